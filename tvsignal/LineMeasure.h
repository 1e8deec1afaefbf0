#pragma once

// Levels measured over a span of one line's signal, as a student reads them off an
// oscilloscope: the extremes, the mean and, for PAL, the envelope of the chrominance riding on
// the luminance. Plain C++ on plain values, shared by the oscilloscope and the tvline tool.

#include "LineSignal.h"

#include <span>
#include <string>
#include <utility>

namespace tvsignal {

// Levels in volts above blanking over a span of one line's signal.
struct LineMeasurement {
    double minVolts = 0;  // lowest sample of the signal in the span
    double maxVolts = 0;  // highest
    double meanVolts = 0; // mean over the span
    double lowerVolts =
        0; // envelope: luminance minus the chrominance amplitude (PAL), = min for mono
    double upperVolts =
        0; // envelope: luminance plus the chrominance amplitude (PAL), = max for mono
};

// Samples per clock period that measuring reads the signal at: between the clock's samples
// the extremes of the chrominance lie up to 45 degrees away, at 16 per period 2.8 degrees.
constexpr int MeasureOversampling = 16;

// Measures the signal of line `line` carrying `row` (as MakeLineSignal forms it with `options`)
// over t0Us..t1Us microseconds from the start of the line. The extremes and the mean are read
// at MeasureOversampling (or options.oversampling if finer) samples per clock period; the
// span is clipped to the line.
LineMeasurement MeasureLine(std::span<const Rgb> row, int line, const LineOptions &options,
                            double t0Us, double t1Us);

// The same measurement over samples already made by MakeLineSignal (any oversampling, the
// whole line). `pal`: the signal carries a subcarrier, so the envelope is fitted; otherwise
// the envelope is the extremes.
LineMeasurement MeasureSamples(std::span<const LineSample> samples, bool pal, double t0Us,
                               double t1Us);

// The measurement as CSV text: the header "min_V,max_V,mean_V,lower_V,upper_V" and one line
// of the five levels with four decimals and a point for the decimal separator.
std::string MeasurementCsv(const LineMeasurement &m);

// The span in microseconds of pixels x0..x1 (exclusive) of a row `width` pixels wide, shrunk
// clear of the edges' transitions, for measuring over one stripe or bar.
std::pair<double, double> PixelSpanUs(int x0, int x1, int width);

} // namespace tvsignal
