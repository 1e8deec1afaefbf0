#include "StepFilter.h"

#include "LineTiming.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tvsignal {

void RenderSteps(std::span<const Step> steps, double start, std::span<double> out)
{
    const int count = int(out.size());
    double level = start;
    int n = 0;
    for (const Step &s : steps) {
        // The step shows from the first sample at or after it.
        const int first = int(std::clamp(std::ceil(s.at), 0.0, double(count)));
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
    const int width = 2 * reach + 1;
    r.table_.resize(std::size_t((Phases + 1) * width));
    for (int p = 0; p <= Phases; ++p)
        for (int m = -reach; m <= reach; ++m)
            r.table_[std::size_t(p * width + m + reach)] = response(m - double(p) / Phases);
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
    const int points = 2 * reach * Phases;
    const double h = 1.0 / (Phases * Fine);
    std::vector<double> integral(std::size_t(points + 1));
    double sum = 0;
    for (int j = 0; j < points; ++j) {
        const double x0 = -reach + double(j) / Phases;
        for (int k = 0; k < Fine; ++k) {
            const double a = x0 + k * h;
            sum += h / 6 * (kernel(a) + 4 * kernel(a + h / 2) + kernel(a + h));
        }
        integral[std::size_t(j + 1)] = sum;
    }
    for (double &v : integral)
        v /= sum;
    // Offsets m - p / Phases are whole points of that grid.
    return Tabulate(reach, [&](double x) {
        const long j = std::lround((x + reach) * Phases);
        return integral[std::size_t(std::clamp(j, 0L, long(points)))];
    });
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

double StepResponse::at(double offset) const
{
    if (offset <= -reach_)
        return 0;
    if (offset >= reach_)
        return 1;
    // Offset m - f with f in [0, 1): whole sample m of the rows at fraction f.
    const double m = std::ceil(offset);
    const double f = (m - offset) * Phases;
    const int p = std::min(int(f), Phases - 1);
    const double w = f - p;
    const int i = int(m) + reach_;
    return (1 - w) * row(p)[i] + w * row(p + 1)[i];
}

void StepResponse::smooth(std::span<const Step> steps, std::span<double> out) const
{
    const int count = int(out.size());
    for (const Step &s : steps) {
        if (s.at <= -reach_ - 1 || s.at >= count + reach_ + 1)
            continue;
        // Sample n0 + m lies m - f samples after the step; the rows for the fractions either
        // side of f are blended.
        const double n0 = std::floor(s.at);
        const double f = (s.at - n0) * Phases;
        const int p = std::min(int(f), Phases - 1);
        const double w = f - p;
        const double *r0 = row(p);
        const double *r1 = row(p + 1);
        // RenderSteps took the step from the first sample at or after it; the response
        // replaces that plain jump.
        const int firstAfter = s.at == n0 ? 0 : 1;
        const int from = std::max(-reach_, -int(n0));
        const int to = std::min(reach_, count - 1 - int(n0));
        double *o = out.data() + std::ptrdiff_t(n0);
        for (int m = from; m <= to; ++m) {
            const double plain = m >= firstAfter ? 1.0 : 0.0;
            o[m] += s.jump * ((1 - w) * r0[m + reach_] + w * r1[m + reach_] - plain);
        }
    }
}

} // namespace tvsignal
