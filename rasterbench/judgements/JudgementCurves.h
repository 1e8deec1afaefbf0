#pragma once

// Curves of grades: the grades given at each value of a setting (a redraw frequency, a cut-off)
// averaged, and where the curve reaches a grade. Plain C++ on plain values; the motion and the
// bandwidth sheets draw and report them.

#include <optional>
#include <span>
#include <vector>

namespace workbook {

// One grade given at a setting's value.
struct Graded {
    double x = 0;
    double grade = 0;
};

// The mean grade at one value of the setting, of `count` grades.
struct CurvePoint {
    double x = 0;
    double mean = 0;
    int count = 0;
};

// The mean grade at each value graded, by rising value.
std::vector<CurvePoint> MeanCurve(std::span<const Graded> grades);

// The lowest value from which the curve reaches `level`: the first point (by rising value) at or
// above it, interpolated linearly between it and the point before; the first point itself when
// it already reaches it. Empty when no point reaches it.
std::optional<double> FirstReaching(std::span<const CurvePoint> curve, double level);

// The lowest value still graded `level` or better, going down from the highest value graded:
// the last point before the first that falls below it. Empty when the highest already does.
std::optional<double> LowestStillReaching(std::span<const CurvePoint> curve, double level);

} // namespace workbook
