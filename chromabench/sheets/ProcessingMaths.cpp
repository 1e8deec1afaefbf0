/*
 * Computes what the measurements give, with no state kept between calls. ProcessColour handles one
 * colour on its own; FitLuminance takes all of them, builds the normal equations of a
 * least-squares plane through the origin and has Solve reduce them. A missing input or an
 * undetermined system leaves the results empty instead of raising an error.
 */
#include "ProcessingMaths.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace processing {

// The levels and the R, G, B values are handled apart, so either half can be given without the
// other. Levels of 0.3 and 0.5 V give luminance 0.4 and measured amplitude 0.1. Pure red 255, 0, 0
// gives r = 0.7 and y = 0.2093, so the differences are 0.4907 and -0.2093 and the computed
// amplitude is about 0.4425.
ColourResults ProcessColour(const ColourMeasurement &c)
{
    ColourResults out;
    if (c.lower && c.upper) {
        out.luminance = (*c.upper + *c.lower) / 2;
        out.measuredAmplitude = (*c.upper - *c.lower) / 2;
    }
    if (c.rgb[0] && c.rgb[1] && c.rgb[2]) {
        const double volts = WhiteVolts / FullScale;
        const double r = *c.rgb[0] * volts, g = *c.rgb[1] * volts, b = *c.rgb[2] * volts;
        const double y = StandardShares[0] * r + StandardShares[1] * g + StandardShares[2] * b;
        out.redDifference = r - y;
        out.blueDifference = b - y;
        out.computedAmplitude = std::sqrt(RedDifferenceWeight * (r - y) * (r - y) +
                                          BlueDifferenceWeight * (b - y) * (b - y));
    }
    return out;
}

namespace {

bool Usable(const ColourMeasurement &c)
{
    return c.rgb[0] && c.rgb[1] && c.rgb[2] && c.lower && c.upper;
}

// Solves the n x n system a x = y in place by elimination with the largest pivot; false when
// it is singular, a pivot being negligible beside the largest entry of the matrix.
bool Solve(std::vector<std::vector<double>> &a, std::vector<double> &y)
{
    const std::size_t n = y.size();
    double largest = 0;
    for (const auto &row : a)
        for (double v : row)
            largest = std::max(largest, std::abs(v));
    // Relative to the matrix's own size, because the entries are sums of squared channel values
    // and grow with the number of colours.
    const double negligible = largest * 1e-10;
    for (std::size_t k = 0; k < n; ++k) {
        std::size_t pivot = k;
        for (std::size_t i = k + 1; i < n; ++i)
            if (std::abs(a[i][k]) > std::abs(a[pivot][k]))
                pivot = i;
        // Written as a negated comparison so that a NaN pivot, or a matrix of zeros, also counts
        // as singular.
        if (!(std::abs(a[pivot][k]) > negligible))
            return false;
        std::swap(a[k], a[pivot]);
        std::swap(y[k], y[pivot]);
        for (std::size_t i = k + 1; i < n; ++i) {
            const double f = a[i][k] / a[k][k];
            for (std::size_t j = k; j < n; ++j)
                a[i][j] -= f * a[k][j];
            y[i] -= f * y[k];
        }
    }
    // Back substitution from the last row up: y[j] for j > k already holds a solved unknown.
    for (std::size_t k = n; k-- > 0;) {
        for (std::size_t j = k + 1; j < n; ++j)
            y[k] -= a[k][j] * y[j];
        y[k] /= a[k][k];
    }
    return true;
}

} // namespace

LuminanceFit FitLuminance(std::span<const ColourMeasurement> colours)
{
    LuminanceFit fit;
    // The channels that some usable colour carries; a channel at zero in every colour has no
    // slope to find.
    std::vector<int> channels;
    // A channel left in at zero everywhere would add a row of zeros and make the whole system
    // singular, losing the other slopes too.
    for (int ch = 0; ch < 3; ++ch) {
        bool carried = false;
        for (const ColourMeasurement &c : colours)
            carried = carried || (Usable(c) && *c.rgb[std::size_t(ch)] != 0);
        if (carried)
            channels.push_back(ch);
    }
    for (const ColourMeasurement &c : colours)
        fit.colours += Usable(c) ? 1 : 0;

    // The normal equations of the fit through the origin over the carried channels.
    const std::size_t n = channels.size();
    // With one usable colour 200, 0, 0 at level 0.2 V, a is {40000} and y is {40}, so the red
    // slope is 0.001 V per unit.
    std::vector<std::vector<double>> a(n, std::vector<double>(n, 0.0));
    std::vector<double> y(n, 0.0);
    for (const ColourMeasurement &c : colours) {
        if (!Usable(c))
            continue;
        const double level = (*c.upper + *c.lower) / 2;
        for (std::size_t i = 0; i < n; ++i) {
            const double xi = *c.rgb[std::size_t(channels[i])];
            y[i] += xi * level;
            for (std::size_t j = 0; j < n; ++j)
                a[i][j] += xi * *c.rgb[std::size_t(channels[j])];
        }
    }
    // Greys alone end here: their three rows are equal and the second pivot vanishes. fit.colours
    // is already set.
    if (n == 0 || !Solve(a, y))
        return fit;
    for (std::size_t i = 0; i < n; ++i)
        fit.slopes[std::size_t(channels[i])] = y[i];

    // Slopes 0.001, 0.002 and 0.001 give shares 0.25, 0.5 and 0.25.
    if (fit.slopes[0] && fit.slopes[1] && fit.slopes[2]) {
        const double sum = *fit.slopes[0] + *fit.slopes[1] + *fit.slopes[2];
        if (sum != 0)
            for (std::size_t ch = 0; ch < 3; ++ch)
                fit.shares[ch] = *fit.slopes[ch] / sum;
    }
    return fit;
}

} // namespace processing
