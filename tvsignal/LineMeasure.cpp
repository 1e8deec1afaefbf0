#include "LineMeasure.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace tvsignal {

namespace {

// The band limits reach 0.6 us either side of an edge; a little more keeps a span clear of
// them whatever the rounding of the edge's place.
constexpr double EdgeClearanceUs = 0.7;

// The envelope over samples n0..n1 (inclusive) at `perClock` samples per clock period: a least
// squares fit of level + a sin wt + b cos wt over every whole subcarrier cycle of samples in
// the span, one cycle after another sample by sample. Over a whole cycle of evenly spaced
// samples the three functions are orthogonal, so the fit is the three correlations. Gives
// false when the span holds no whole cycle.
bool FitEnvelope(std::span<const LineSample> samples, int perClock, std::size_t n0, std::size_t n1,
                 double &lower, double &upper)
{
    const std::size_t cycle = std::size_t(4 * perClock);
    if (n1 < n0 || n1 - n0 + 1 < cycle)
        return false;
    std::vector<double> sine(cycle), cosine(cycle);
    for (std::size_t j = 0; j < cycle; ++j) {
        const double phase = 2 * std::numbers::pi * double(j) / double(cycle);
        sine[j] = std::sin(phase);
        cosine[j] = std::cos(phase);
    }
    const auto phaseOf = [&](std::size_t n) { return n % cycle; };
    double sum = 0, sumSin = 0, sumCos = 0;
    for (std::size_t n = n0; n < n0 + cycle; ++n) {
        const double x = samples[n].volts;
        sum += x;
        sumSin += x * sine[phaseOf(n)];
        sumCos += x * cosine[phaseOf(n)];
    }
    lower = std::numeric_limits<double>::infinity();
    upper = -lower;
    const double count = double(cycle);
    for (std::size_t start = n0;; ++start) {
        const double level = sum / count;
        const double amplitude = std::hypot(2 * sumSin / count, 2 * sumCos / count);
        lower = std::min(lower, level - amplitude);
        upper = std::max(upper, level + amplitude);
        const std::size_t next = start + cycle;
        if (next > n1)
            break;
        // Slide the cycle on by one sample: the sample leaving and the one entering have the
        // same phase.
        const double delta = samples[next].volts - samples[start].volts;
        sum += delta;
        sumSin += delta * sine[phaseOf(start)];
        sumCos += delta * cosine[phaseOf(start)];
    }
    return true;
}

} // namespace

LineMeasurement MeasureSamples(std::span<const LineSample> samples, bool pal, double t0Us,
                               double t1Us)
{
    LineMeasurement m;
    if (samples.empty())
        return m;
    const int perClock = std::max(1, int(samples.size() / SamplesPerLine));
    const double perUs = SampleRateMHz * perClock;
    const double last = double(samples.size() - 1);
    const double a = std::clamp(std::min(t0Us, t1Us) * perUs, 0.0, last);
    const double b = std::clamp(std::max(t0Us, t1Us) * perUs, 0.0, last);
    std::size_t n0 = std::size_t(std::ceil(a - 1e-9));
    std::size_t n1 = std::size_t(std::floor(b + 1e-9));
    if (n1 < n0) // a span between two samples: the one nearest its middle
        n0 = n1 = std::size_t(std::lround((a + b) / 2));

    double lo = samples[n0].volts, hi = lo, sum = 0;
    for (std::size_t n = n0; n <= n1; ++n) {
        const double v = samples[n].volts;
        lo = std::min(lo, v);
        hi = std::max(hi, v);
        sum += v;
    }
    m.minVolts = lo;
    m.maxVolts = hi;
    m.meanVolts = sum / double(n1 - n0 + 1);
    m.lowerVolts = lo;
    m.upperVolts = hi;
    if (pal)
        FitEnvelope(samples, perClock, n0, n1, m.lowerVolts, m.upperVolts);
    return m;
}

LineMeasurement MeasureLine(std::span<const Rgb> row, int line, const LineOptions &options,
                            double t0Us, double t1Us)
{
    LineOptions fine = options;
    fine.oversampling = std::max(options.oversampling, MeasureOversampling);
    const std::vector<LineSample> samples = MakeLineSignal(row, line, fine);
    const bool subcarrier =
        options.standard == Standard::Pal && options.component != Component::Luminance;
    return MeasureSamples(samples, subcarrier, t0Us, t1Us);
}

std::string MeasurementCsv(const LineMeasurement &m)
{
    std::string text = "min_V,max_V,mean_V,lower_V,upper_V\n";
    const double levels[] = {m.minVolts, m.maxVolts, m.meanVolts, m.lowerVolts, m.upperVolts};
    for (std::size_t i = 0; i < std::size(levels); ++i) {
        double v = std::round(levels[i] * 1e4) / 1e4;
        if (v == 0) // never -0.0000
            v = 0;
        char buffer[32];
        const auto result =
            std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 4);
        if (i > 0)
            text += ',';
        text.append(buffer, result.ptr);
    }
    text += '\n';
    return text;
}

std::pair<double, double> PixelSpanUs(int x0, int x1, int width)
{
    if (width <= 0)
        return {ActiveStartUs, LineUs};
    x0 = std::clamp(x0, 0, width);
    x1 = std::clamp(x1, x0, width);
    const double a = ActiveStartUs + ActiveUs * x0 / width;
    const double b = ActiveStartUs + ActiveUs * x1 / width;
    const double middle = (a + b) / 2;
    // Clear of the edges, or the middle third of a stripe too narrow for that.
    const double half = std::max((b - a) / 2 - EdgeClearanceUs, (b - a) / 6);
    return {middle - half, middle + half};
}

} // namespace tvsignal
