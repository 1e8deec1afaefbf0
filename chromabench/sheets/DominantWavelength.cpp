#include "DominantWavelength.h"

#include "MonochromaticLocus.h"

#include <QLocale>

#include <cmath>
#include <optional>

namespace {

struct Vec {
    double x = 0;
    double y = 0;
};
Vec operator-(const Chromaticity &a, const Chromaticity &b) { return {a.x - b.x, a.y - b.y}; }
double Cross(const Vec &a, const Vec &b) { return a.x * b.y - a.y * b.x; }

// Where the ray from `from` along `d` crosses the segment a..b: the ray's parameter t > 0 and
// the share s of the way from a to b.
struct Crossing {
    double t = 0;
    double s = 0;
};
std::optional<Crossing> RayCrossesSegment(const Chromaticity &from, const Vec &d,
                                          const Chromaticity &a, const Chromaticity &b)
{
    const Vec ab = b - a;
    const double den = Cross(d, ab);
    // Parallel, or a segment of no length (the locus past 700 nm is one point).
    if (std::abs(den) < 1e-15)
        return std::nullopt;
    const Vec fa = a - from;
    const Crossing c{Cross(fa, ab) / den, Cross(fa, d) / den};
    // A ray through a table point meets both of its segments: either answers.
    constexpr double Slack = 1e-12;
    if (c.t <= 0 || c.s < -Slack || c.s > 1 + Slack)
        return std::nullopt;
    return c;
}

Chromaticity Along(const Chromaticity &a, const Chromaticity &b, double s)
{
    return {a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s};
}

// The first crossing of the ray from `from` along `d` with the locus (each 5 nm piece straight)
// and, when `purples`, the line of purples.
struct Exit {
    double t = 0;
    bool purple = false;
    double nm = 0; // on the locus
    Chromaticity at;
};
std::optional<Exit> LeaveDiagram(const Chromaticity &from, const Vec &d, bool purples)
{
    const std::span<const LocusPoint> locus = MonochromaticLocus();
    std::optional<Exit> first;
    const auto consider = [&](const LocusPoint &a, const LocusPoint &b, bool purple) {
        const Chromaticity ca{a.x, a.y}, cb{b.x, b.y};
        const auto c = RayCrossesSegment(from, d, ca, cb);
        // At a tie the locus, met first, keeps it: 380 and 700 nm are spectral.
        if (c && (!first || c->t < first->t))
            first = Exit{c->t, purple, a.nm + (b.nm - a.nm) * c->s, Along(ca, cb, c->s)};
    };
    for (std::size_t i = 0; i + 1 < locus.size(); ++i)
        consider(locus[i], locus[i + 1], false);
    if (purples)
        consider(locus.back(), locus.front(), true);
    return first;
}

} // namespace

DominantWavelength DominantWavelengthOf(const Chromaticity &point, const Chromaticity &white)
{
    DominantWavelength result;
    const Vec d = point - white;
    if (d.x == 0 && d.y == 0)
        return result;
    // Every ray from a white inside the diagram leaves it somewhere; one from outside may not.
    const auto exit = LeaveDiagram(white, d, true);
    if (!exit)
        return result;
    result.edge = exit->at;
    // The point is white + d, the edge white + t d.
    result.purity = 1 / exit->t;
    if (result.purity < WhitePurity)
        return result;
    if (!exit->purple) {
        result.kind = DominantWavelength::Kind::Spectral;
        result.nm = exit->nm;
        result.spectral = exit->at;
        return result;
    }
    const auto behind = LeaveDiagram(white, {-d.x, -d.y}, false);
    if (!behind)
        return result;
    result.kind = DominantWavelength::Kind::Complementary;
    result.nm = behind->nm;
    result.spectral = behind->at;
    return result;
}

QString WavelengthText(const DominantWavelength &d)
{
    switch (d.kind) {
    case DominantWavelength::Kind::Spectral:
        return QStringLiteral("%1 нм").arg(std::lround(d.nm));
    case DominantWavelength::Kind::Complementary:
        return QStringLiteral("%1 нм (доп.)").arg(std::lround(d.nm));
    case DominantWavelength::Kind::White:
        break;
    }
    return QStringLiteral("нет (белый)");
}

QString PurityText(const DominantWavelength &d) { return QLocale().toString(d.purity, 'f', 2); }
