// The dominant (or complementary) wavelength and the excitation purity of points of the
// chromaticity diagram against the white C: the primaries and secondaries of the lab against a
// search over the finely divided locus written here, the edge cases, and the texts the sheet
// shows; the published locus table as the build reads it.

#include "Chromaticity.h"
#include "DominantWavelength.h"
#include "MonochromaticLocus.h"

#include <QTest>

#include <cmath>
#include <numbers>
#include <vector>

Q_DECLARE_METATYPE(Rgb)
Q_DECLARE_METATYPE(Chromaticity)
Q_DECLARE_METATYPE(DominantWavelength::Kind)

namespace {

using Kind = DominantWavelength::Kind;

double Distance(const Chromaticity &a, const Chromaticity &b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

double Angle(const Chromaticity &from, const Chromaticity &to)
{
    return std::atan2(to.y - from.y, to.x - from.x);
}

double AngleBetween(double a, double b)
{
    const double d = std::remainder(a - b, 2 * std::numbers::pi);
    return std::abs(d);
}

Chromaticity Lerp(const Chromaticity &a, const Chromaticity &b, double s)
{
    return {a.x + (b.x - a.x) * s, a.y + (b.y - a.y) * s};
}

Chromaticity LocusAt(int nm)
{
    for (const LocusPoint &l : MonochromaticLocus())
        if (l.nm == nm)
            return {l.x, l.y};
    qFatal("no %d nm in the table", nm);
}

// The lab's point of a colour, as the page shows it.
Chromaticity PointOf(const Rgb &colour)
{
    return ChromaticityFromShares(LuminanceOfColour(colour).shares);
}

// The answer found another way: the locus divided every 0.01 nm and the line of purples into
// 100000 pieces, and the piece whose direction from the white is nearest the point's taken.
struct Reference {
    bool purple = false;
    double nm = 0;
    double purity = 0;
};

struct Sample {
    double nm;
    Chromaticity at;
    double angle;
};

std::vector<Sample> FineLocus(const Chromaticity &white)
{
    std::vector<Sample> samples;
    const auto locus = MonochromaticLocus();
    for (std::size_t i = 0; i + 1 < locus.size(); ++i)
        for (int k = 0; k < 500; ++k) {
            const double s = k / 500.0;
            const Chromaticity at =
                Lerp({locus[i].x, locus[i].y}, {locus[i + 1].x, locus[i + 1].y}, s);
            samples.push_back({locus[i].nm + 5 * s, at, Angle(white, at)});
        }
    return samples;
}

const Sample &NearestInAngle(const std::vector<Sample> &samples, double angle)
{
    const Sample *best = &samples.front();
    for (const Sample &s : samples)
        if (AngleBetween(s.angle, angle) < AngleBetween(best->angle, angle))
            best = &s;
    return *best;
}

Reference ByAngle(const Chromaticity &point, const Chromaticity &white)
{
    const std::vector<Sample> locus = FineLocus(white);
    const double angle = Angle(white, point);
    const Sample &spectral = NearestInAngle(locus, angle);
    // Some piece of the locus lies in every direction but those of the purples.
    if (AngleBetween(spectral.angle, angle) < 1e-3)
        return {false, spectral.nm, Distance(white, point) / Distance(white, spectral.at)};
    std::vector<Sample> purples;
    const Chromaticity red = LocusAt(780), violet = LocusAt(380);
    for (int k = 0; k <= 100000; ++k) {
        const Chromaticity at = Lerp(red, violet, k / 100000.0);
        purples.push_back({0, at, Angle(white, at)});
    }
    const Sample &edge = NearestInAngle(purples, angle);
    return {true, NearestInAngle(locus, angle + std::numbers::pi).nm,
            Distance(white, point) / Distance(white, edge.at)};
}

} // namespace

class TestDominantWavelength : public QObject
{
    Q_OBJECT

private slots:
    void publishedLocus_data();
    void publishedLocus();
    void primariesAndSecondaries_data();
    void primariesAndSecondaries();
    void edgeCases_data();
    void edgeCases();
    void texts_data();
    void texts();
};

// The table as the build reads it from its file, at points well known from the publication.
void TestDominantWavelength::publishedLocus_data()
{
    QTest::addColumn<int>("nm");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("380 nm") << 380 << 0.1741 << 0.0050;
    QTest::newRow("470 nm") << 470 << 0.1241 << 0.0578;
    QTest::newRow("520 nm") << 520 << 0.0743 << 0.8338;
    QTest::newRow("580 nm") << 580 << 0.5125 << 0.4866;
    QTest::newRow("700 nm") << 700 << 0.7347 << 0.2653;
    QTest::newRow("780 nm") << 780 << 0.7347 << 0.2653;
}

void TestDominantWavelength::publishedLocus()
{
    QFETCH(int, nm);
    QFETCH(double, x);
    QFETCH(double, y);
    QCOMPARE(MonochromaticLocus().size(), std::size_t(81));
    QCOMPARE(LocusAt(nm).x, x);
    QCOMPARE(LocusAt(nm).y, y);
}

void TestDominantWavelength::primariesAndSecondaries_data()
{
    QTest::addColumn<Rgb>("colour");
    QTest::addColumn<Kind>("kind");
    // Where the hue lies on the spectrum, whichever way it is worked out.
    QTest::addColumn<int>("fromNm");
    QTest::addColumn<int>("toNm");
    QTest::newRow("red") << Rgb{255, 0, 0} << Kind::Spectral << 595 << 630;
    QTest::newRow("green") << Rgb{0, 255, 0} << Kind::Spectral << 530 << 560;
    QTest::newRow("blue") << Rgb{0, 0, 255} << Kind::Spectral << 455 << 480;
    QTest::newRow("yellow") << Rgb{255, 255, 0} << Kind::Spectral << 565 << 580;
    QTest::newRow("cyan") << Rgb{0, 255, 255} << Kind::Spectral << 480 << 500;
    QTest::newRow("magenta, a purple") << Rgb{255, 0, 255} << Kind::Complementary << 495 << 570;
}

void TestDominantWavelength::primariesAndSecondaries()
{
    QFETCH(Rgb, colour);
    QFETCH(Kind, kind);
    QFETCH(int, fromNm);
    QFETCH(int, toNm);
    const Chromaticity point = PointOf(colour);
    const DominantWavelength d = DominantWavelengthOf(point);
    const Reference expected = ByAngle(point, IlluminantC);
    QCOMPARE(d.kind, kind);
    QCOMPARE(expected.purple, kind == Kind::Complementary);
    QVERIFY2(std::abs(d.nm - expected.nm) <= 1,
             qPrintable(QStringLiteral("%1 nm, by angle %2").arg(d.nm).arg(expected.nm)));
    QVERIFY2(std::abs(d.purity - expected.purity) <= 0.01,
             qPrintable(QStringLiteral("%1, by angle %2").arg(d.purity).arg(expected.purity)));
    QVERIFY(d.nm >= fromNm && d.nm <= toNm);
    // The primaries lie on the locus or within it (red, at 0.67, 0.33, on it to 0.0003).
    QVERIFY(d.purity > 0.2 && d.purity < 1.001);
    // The construction: the point lies on the way from the white to the edge, and the
    // wavelength's locus point on that line, beyond the point or behind the white.
    const double along = Distance(IlluminantC, point) / Distance(IlluminantC, d.edge);
    QVERIFY(std::abs(along - d.purity) < 1e-9);
    const Chromaticity onLine = Lerp(IlluminantC, d.edge, d.purity);
    QVERIFY(Distance(onLine, point) < 1e-9);
    const double turn = AngleBetween(Angle(IlluminantC, d.spectral), Angle(IlluminantC, point));
    QVERIFY(kind == Kind::Spectral ? turn < 1e-9 : std::abs(turn - std::numbers::pi) < 1e-9);
}

void TestDominantWavelength::edgeCases_data()
{
    QTest::addColumn<Chromaticity>("point");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<double>("nm");
    QTest::addColumn<double>("purity");
    const Chromaticity C = IlluminantC;
    QTest::newRow("the white") << C << Kind::White << 0.0 << 0.0;
    QTest::newRow("a grey of the page") << PointOf({128, 128, 128}) << Kind::White << 0.0 << -1.0;
    QTest::newRow("on the locus at 520 nm") << LocusAt(520) << Kind::Spectral << 520.0 << 1.0;
    QTest::newRow("on the locus between 560 and 565 nm")
        << Lerp(LocusAt(560), LocusAt(565), 0.5) << Kind::Spectral << 562.5 << 1.0;
    QTest::newRow("halfway to 600 nm")
        << Lerp(C, LocusAt(600), 0.5) << Kind::Spectral << 600.0 << 0.5;
    QTest::newRow("beyond the locus at 520 nm")
        << Lerp(C, LocusAt(520), 1.5) << Kind::Spectral << 520.0 << 1.5;
    // The locus is one point from 700 nm on, and ends the line of purples there.
    QTest::newRow("700 nm, not 780") << LocusAt(700) << Kind::Spectral << 700.0 << 1.0;
    QTest::newRow("380 nm, where the purples begin")
        << LocusAt(380) << Kind::Spectral << 380.0 << 1.0;
    const Chromaticity purple = Lerp(LocusAt(780), LocusAt(380), 0.5);
    QTest::newRow("on the line of purples") << purple << Kind::Complementary << -1.0 << 1.0;
    QTest::newRow("halfway to the line of purples")
        << Lerp(C, purple, 0.5) << Kind::Complementary << -1.0 << 0.5;
}

void TestDominantWavelength::edgeCases()
{
    QFETCH(Chromaticity, point);
    QFETCH(Kind, kind);
    QFETCH(double, nm);
    QFETCH(double, purity);
    const DominantWavelength d = DominantWavelengthOf(point);
    QCOMPARE(d.kind, kind);
    if (nm >= 0)
        QVERIFY2(std::abs(d.nm - nm) < 1e-6, qPrintable(QString::number(d.nm)));
    if (purity >= 0)
        QVERIFY2(std::abs(d.purity - purity) < 1e-6, qPrintable(QString::number(d.purity)));
    if (kind == Kind::White)
        QVERIFY(d.purity < WhitePurity);
    if (kind == Kind::Complementary) {
        // Behind the white, on the green part of the locus.
        QVERIFY(d.nm > 490 && d.nm < 570);
        const double turn = AngleBetween(Angle(IlluminantC, d.spectral), Angle(IlluminantC, point));
        QVERIFY(std::abs(turn - std::numbers::pi) < 1e-9);
    }
}

void TestDominantWavelength::texts_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<double>("nm");
    QTest::addColumn<double>("purity");
    QTest::addColumn<QString>("wavelength");
    QTest::addColumn<QString>("purityText");
    QTest::newRow("spectral") << Kind::Spectral << 469.6 << 0.854 << QStringLiteral("470 нм")
                              << QStringLiteral("0.85");
    QTest::newRow("purple") << Kind::Complementary << 537.2 << 0.3
                            << QStringLiteral("537 нм (доп.)") << QStringLiteral("0.30");
    QTest::newRow("white") << Kind::White << 0.0 << 0.0004 << QStringLiteral("нет (белый)")
                           << QStringLiteral("0.00");
}

void TestDominantWavelength::texts()
{
    QFETCH(Kind, kind);
    QFETCH(double, nm);
    QFETCH(double, purity);
    DominantWavelength d;
    d.kind = kind;
    d.nm = nm;
    d.purity = purity;
    QTEST(WavelengthText(d), "wavelength");
    QTEST(PurityText(d), "purityText");
}

QTEST_MAIN(TestDominantWavelength)
#include "tst_dominantwavelength.moc"
