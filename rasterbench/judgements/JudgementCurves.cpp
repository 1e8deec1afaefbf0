/*
 * Averages grades by setting value and finds where the curve reaches a level. Both searches rely
 * on the rising x order that MeanCurve gives.
 */
#include "JudgementCurves.h"

#include <map>

namespace workbook {

std::vector<CurvePoint> MeanCurve(std::span<const Graded> grades)
{
    std::map<double, CurvePoint> byValue;
    for (const Graded &g : grades) {
        // A new entry starts at zero; mean holds the sum until the loop below divides it.
        CurvePoint &p = byValue[g.x];
        p.x = g.x;
        p.mean += g.grade;
        ++p.count;
    }
    std::vector<CurvePoint> curve;
    curve.reserve(byValue.size());
    for (auto &[x, p] : byValue) {
        p.mean /= p.count;
        curve.push_back(p);
    }
    return curve;
}

std::optional<double> FirstReaching(std::span<const CurvePoint> curve, double level)
{
    for (std::size_t i = 0; i < curve.size(); ++i) {
        if (curve[i].mean < level)
            continue;
        if (i == 0)
            return curve[i].x;
        // Here lo.mean < level <= hi.mean, so the divisor is positive. Points (10, 2) and (20, 4)
        // with level 3 give 15.
        const CurvePoint &lo = curve[i - 1], &hi = curve[i];
        return lo.x + (level - lo.mean) / (hi.mean - lo.mean) * (hi.x - lo.x);
    }
    return std::nullopt;
}

std::optional<double> LowestStillReaching(std::span<const CurvePoint> curve, double level)
{
    std::optional<double> lowest;
    for (auto p = curve.rbegin(); p != curve.rend() && p->mean >= level; ++p)
        lowest = p->x;
    return lowest;
}

} // namespace workbook
