#pragma once

// The processing of the luminance page's measurements: from the R, G, B values of a test
// colour and the lower and upper levels of its signal, the luminance level, the colour
// difference signals and the chrominance amplitude; from all test colours, the slopes of the
// luminance level against R, G and B and the luminance shares they give. Plain C++ on plain
// values: a table of measurements in, levels, slopes and shares out.

#include <array>
#include <optional>
#include <span>

namespace processing {

// R, G, B of 0..255 give 0..0.7 V above blanking.
constexpr double WhiteVolts = 0.7;
constexpr double FullScale = 255;
// The luminance shares of red, green and blue in the standard.
constexpr std::array<double, 3> StandardShares = {0.299, 0.587, 0.114};
// The weights of the colour difference signals in the chrominance amplitude: the squares of
// the V and U scale factors 0.877 and 0.493.
constexpr double RedDifferenceWeight = 0.769;
constexpr double BlueDifferenceWeight = 0.243;

// One test colour: its channel values (0..255) and the lower and upper levels of its signal
// (volts above blanking); a value that is missing or unusable is empty.
struct ColourMeasurement {
    std::array<std::optional<double>, 3> rgb;
    std::optional<double> lower;
    std::optional<double> upper;
};

// What one test colour gives; empty where its inputs are missing. All in volts.
struct ColourResults {
    std::optional<double> luminance;         // (upper + lower) / 2
    std::optional<double> redDifference;     // ER-Y from R, G, B
    std::optional<double> blueDifference;    // EB-Y from R, G, B
    std::optional<double> computedAmplitude; // (0.769 ER-Y^2 + 0.243 EB-Y^2)^1/2
    std::optional<double> measuredAmplitude; // (upper - lower) / 2
};

ColourResults ProcessColour(const ColourMeasurement &colour);

// The luminance level fitted as sR R + sG G + sB B by least squares over every colour that
// has all five values.
struct LuminanceFit {
    // Volts per unit of channel value; empty for a channel that no usable colour carries, or
    // when the colours do not tell the channels apart (all of them grey, say).
    std::array<std::optional<double>, 3> slopes;
    // Each slope over the sum of the three: the measured luminance shares; empty unless all
    // three slopes are known and their sum is not zero.
    std::array<std::optional<double>, 3> shares;
    // The colours that took part.
    int colours = 0;
};

LuminanceFit FitLuminance(std::span<const ColourMeasurement> colours);

} // namespace processing
