#include "StepFilter.h"

#include "LineTiming.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace tvsignal {

void RenderSteps(std::span<const Step> steps, double start, std::span<double> out, int perClock)
{
    const int count = int(out.size());
    double level = start;
    int n = 0;
    for (const Step &s : steps) {
        // The step shows from the first sample at or after it.
        const int first = int(std::clamp(std::ceil(s.at * perClock), 0.0, double(count)));
        for (; n < first; ++n)
            out[std::size_t(n)] = level;
        level += s.jump;
    }
    for (; n < count; ++n)
        out[std::size_t(n)] = level;
}

template <class F> StepResponse StepResponse::Tabulate(int reach, F response)
{
    StepResponse r;
    r.reach_ = reach;
    r.table_.resize(std::size_t(2 * reach * Resolution + 1));
    for (std::size_t q = 0; q < r.table_.size(); ++q)
        r.table_[q] = response(double(q) / Resolution - reach);
    return r;
}

StepResponse StepResponse::LowPass(double cutoffMHz, double halfWidthUs)
{
    using std::numbers::pi;
    // Everything in samples: the cut-off in cycles per sample, the window's half width.
    const double fc = cutoffMHz / SampleRateMHz;
    const double half = halfWidthUs * SampleRateMHz;
    const auto kernel = [&](double x) {
        if (std::abs(x) >= half)
            return 0.0;
        const double sinc = x == 0 ? 2 * fc : std::sin(2 * pi * fc * x) / (pi * x);
        const double w = 0.42 + 0.5 * std::cos(pi * x / half) + 0.08 * std::cos(2 * pi * x / half);
        return sinc * w;
    };

    // The step response is the running integral of the kernel, by Simpson's rule on a grid
    // eight times finer than the table, then scaled so that it ends at exactly 1: a wide area
    // keeps its level whatever the filter.
    const int reach = int(std::ceil(half));
    constexpr int Fine = 8;
    const int points = 2 * reach * Resolution;
    const double h = 1.0 / (Resolution * Fine);
    std::vector<double> integral(std::size_t(points + 1));
    double sum = 0;
    for (int j = 0; j < points; ++j) {
        const double x0 = -reach + double(j) / Resolution;
        for (int k = 0; k < Fine; ++k) {
            const double a = x0 + k * h;
            sum += h / 6 * (kernel(a) + 4 * kernel(a + h / 2) + kernel(a + h));
        }
        integral[std::size_t(j + 1)] = sum;
    }
    StepResponse r;
    r.reach_ = reach;
    r.table_ = std::move(integral);
    for (double &v : r.table_)
        v /= sum;
    return r;
}

StepResponse StepResponse::RaisedCosine(double riseUs)
{
    // The edge goes from 10 to 90 % in (acos(-0.8) - acos(0.8)) / pi of its whole length.
    const double d = riseUs * SampleRateMHz * std::numbers::pi / (std::acos(-0.8) - std::acos(0.8));
    const int reach = int(std::ceil(d / 2));
    return Tabulate(reach, [d](double x) {
        if (x <= -d / 2)
            return 0.0;
        if (x >= d / 2)
            return 1.0;
        return 0.5 - 0.5 * std::cos(std::numbers::pi * (x + d / 2) / d);
    });
}

void StepResponse::smooth(std::span<const Step> steps, std::span<double> out, int perClock) const
{
    const int count = int(out.size());
    // Sample n lies n / perClock - at clock periods after a step: at point
    // n * stride - (at - reach_) * Resolution of the table, whose fraction is the same for
    // every sample, so one blend of neighbouring points serves them all.
    const int stride = Resolution / perClock;
    const int last = int(table_.size()) - 1;
    for (const Step &s : steps) {
        const double origin = (s.at - reach_) * Resolution;
        // The samples the response reaches: from the first at or after the table's start.
        const double firstSample = std::ceil(origin / stride);
        if (firstSample >= count || origin + last < 0)
            continue;
        const double x = firstSample * stride - origin; // in [0, stride)
        const int i0 = int(x);
        const double w = x - i0;
        // RenderSteps took the step from this sample on; the response replaces that jump.
        const double plainFrom = std::ceil(s.at * perClock);
        int n = int(firstSample);
        for (int i = i0; i < last && n < count; i += stride, ++n) {
            if (n < 0)
                continue;
            const double plain = n >= plainFrom ? 1.0 : 0.0;
            out[std::size_t(n)] += s.jump * ((1 - w) * table_[std::size_t(i)] +
                                             w * table_[std::size_t(i + 1)] - plain);
        }
    }
}

} // namespace tvsignal
