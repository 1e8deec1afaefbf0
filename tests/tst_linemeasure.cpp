#include "LineMeasure.h"

#include <QTest>

#include <cmath>
#include <vector>

using namespace tvsignal;

namespace {

struct Colour {
    int r, g, b;
};

// The eight 100 % colour bars in their usual order.
constexpr Colour BarColours[8] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                  {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};

// Luminance, and the lower and upper level of the chrominance on it, in volts, of the
// eight bars: the standard's figures.
struct BarLevels {
    double luminance, lower, upper;
};
constexpr BarLevels BarFigures[8] = {
    {0.700, 0.700, 0.700},  {0.620, 0.307, 0.934},  {0.491, 0.048, 0.933},  {0.411, -0.002, 0.824},
    {0.289, -0.124, 0.702}, {0.209, -0.233, 0.652}, {0.080, -0.234, 0.393}, {0.000, 0.000, 0.000}};

std::vector<Rgb> Uniform(int width, Colour c)
{
    return std::vector<Rgb>(std::size_t(width),
                            Rgb{std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b)});
}

std::vector<Rgb> Bars(int width)
{
    std::vector<Rgb> row;
    for (int x = 0; x < width; ++x) {
        const Colour c = BarColours[x * 8 / width];
        row.push_back({std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b)});
    }
    return row;
}

LineOptions Options(Standard standard, bool bandLimited, int oversampling = 1)
{
    LineOptions o;
    o.standard = standard;
    o.bandLimited = bandLimited;
    o.oversampling = oversampling;
    return o;
}

// The subcarrier period, and one sample interval at the clock.
constexpr double CycleUs = 1 / SubcarrierMHz;
constexpr double ClockUs = 1 / SampleRateMHz;

} // namespace

class TestLineMeasure : public QObject
{
    Q_OBJECT

private slots:
    // The envelope of every bar, over a span that starts at every phase of the subcarrier
    // against the clock (quarter samples apart over a whole cycle) on lines of either V
    // switch, band-limited or not: within 2 mV of the standard's figures. Reading the sampled
    // extremes instead misses a peak by up to 45 degrees, 30 % of the amplitude.
    void barEnvelope_data()
    {
        QTest::addColumn<int>("bar");
        QTest::addColumn<int>("line");
        QTest::addColumn<bool>("bandLimited");
        const char *names[8] = {"white",   "yellow", "cyan", "green",
                                "magenta", "red",    "blue", "black"};
        for (int bar = 0; bar < 8; ++bar)
            for (int line : {22, 23})
                for (bool limited : {true, false})
                    QTest::addRow("%s line %d%s", names[bar], line, limited ? "" : " ideal")
                        << bar << line << limited;
    }
    void barEnvelope()
    {
        QFETCH(int, bar);
        QFETCH(int, line);
        QFETCH(bool, bandLimited);
        const int width = 720;
        const std::vector<Rgb> row = Bars(width);
        const auto [a, b] = PixelSpanUs(bar * width / 8, (bar + 1) * width / 8, width);
        const BarLevels &want = BarFigures[bar];
        for (int step = 0; step < 16; ++step) {
            const double t0 = a + step * CycleUs / 16;
            const double t1 = t0 + 3.0;
            QVERIFY2(t1 < b, "the span lies within the bar");
            for (int oversampling : {1, 16}) {
                const std::vector<LineSample> samples =
                    MakeLineSignal(row, line, Options(Standard::Pal, bandLimited, oversampling));
                const LineMeasurement m = MeasureSamples(samples, true, t0, t1);
                const QString where =
                    QString("start %1 us, %2 per clock").arg(t0, 0, 'f', 4).arg(oversampling);
                QVERIFY2(std::abs(m.lowerVolts - want.lower) < 0.002,
                         qPrintable(where + QString(": lower %1").arg(m.lowerVolts)));
                QVERIFY2(std::abs(m.upperVolts - want.upper) < 0.002,
                         qPrintable(where + QString(": upper %1").arg(m.upperVolts)));
                // Over whole cycles the subcarrier averages out: the mean is the luminance.
                const LineMeasurement whole = MeasureSamples(samples, true, t0, t0 + 10 * CycleUs);
                QVERIFY2(std::abs(whole.meanVolts - want.luminance) < 0.002,
                         qPrintable(where + QString(": mean %1").arg(whole.meanVolts)));
            }
            // The row measured directly reads the same.
            const LineMeasurement direct =
                MeasureLine(row, line, Options(Standard::Pal, bandLimited), t0, t1);
            QVERIFY(std::abs(direct.lowerVolts - want.lower) < 0.002);
            QVERIFY(std::abs(direct.upperVolts - want.upper) < 0.002);
            // Read finely, the extremes reach the envelope within the 2.8 degrees between
            // samples.
            QVERIFY2(std::abs(direct.maxVolts - want.upper) < 0.002,
                     qPrintable(QString("max %1").arg(direct.maxVolts)));
            QVERIFY2(std::abs(direct.minVolts - want.lower) < 0.002,
                     qPrintable(QString("min %1").arg(direct.minVolts)));
        }
    }

    // A stripe's span lies inside it, clear of both edges by more than the band limits reach
    // (0.6 us); a stripe too narrow for that gives its middle.
    void pixelSpan_data()
    {
        QTest::addColumn<int>("x0");
        QTest::addColumn<int>("x1");
        QTest::addColumn<int>("width");
        QTest::newRow("middle third of 768") << 256 << 512 << 768;
        QTest::newRow("first bar") << 0 << 90 << 720;
        QTest::newRow("last bar") << 630 << 720 << 720;
        QTest::newRow("whole row") << 0 << 800 << 800;
        QTest::newRow("one pixel of 100") << 50 << 51 << 100;
    }
    void pixelSpan()
    {
        QFETCH(int, x0);
        QFETCH(int, x1);
        QFETCH(int, width);
        const double left = ActiveStartUs + ActiveUs * x0 / width;
        const double right = ActiveStartUs + ActiveUs * x1 / width;
        const auto [a, b] = PixelSpanUs(x0, x1, width);
        QVERIFY(a < b);
        QVERIFY(left < a && b < right);
        QCOMPARE_LT(std::abs((a + b) / 2 - (left + right) / 2), 1e-9);
        if (right - left > 2.0)
            QVERIFY(a - left > 0.6 && right - b > 0.6);
    }

    // Extremes and mean of known stretches of a line; the envelope of a mono signal, or of a
    // stretch without subcarrier, is its extremes.
    void levels_data()
    {
        QTest::addColumn<int>("standard");
        QTest::addColumn<int>("grey");
        QTest::addColumn<double>("t0");
        QTest::addColumn<double>("t1");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("mean");
        QTest::addColumn<double>("lower");
        QTest::addColumn<double>("upper");
        const double grey = 0.7 * 128 / 255;
        // The sync tip, clear of its edges.
        QTest::newRow("mono sync tip")
            << int(Standard::Mono) << 128 << 2.5 << 5.5 << -0.3 << -0.3 << -0.3 << -0.3 << -0.3;
        QTest::newRow("mono grey")
            << int(Standard::Mono) << 128 << 20.0 << 50.0 << grey << grey << grey << grey << grey;
        // From the back porch into the picture: half a microsecond at 0 V and 1.5 at the
        // grey, with a sharp edge at 12.05 us.
        QTest::newRow("mono porch to grey") << int(Standard::Mono) << 128 << 11.55 << 13.55 << 0.0
                                            << grey << grey * 1.5 / 2.0 << 0.0 << grey;
        // A grey has no chrominance: PAL reads the same as mono.
        QTest::newRow("pal grey") << int(Standard::Pal) << 128 << 20.0 << 50.0 << grey << grey
                                  << grey << grey << grey;
        // The burst, 0.3 V peak to peak around blanking, over its middle whole cycles.
        QTest::newRow("pal burst") << int(Standard::Pal) << 128 << 8.3 << 8.3 + 5 * CycleUs << -0.15
                                   << 0.15 << 0.0 << -0.15 << 0.15;
    }
    void levels()
    {
        QFETCH(int, standard);
        QFETCH(int, grey);
        QFETCH(double, t0);
        QFETCH(double, t1);
        const std::vector<Rgb> row = Uniform(64, {grey, grey, grey});
        const LineMeasurement m = MeasureLine(row, 0, Options(Standard(standard), false), t0, t1);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, mean);
        QFETCH(double, lower);
        QFETCH(double, upper);
        const double tolerance = 0.003; // the mean counts samples, 1/284 us apart
        QCOMPARE_LT(std::abs(m.minVolts - min), tolerance);
        QCOMPARE_LT(std::abs(m.maxVolts - max), tolerance);
        QCOMPARE_LT(std::abs(m.meanVolts - mean), tolerance);
        QCOMPARE_LT(std::abs(m.lowerVolts - lower), tolerance);
        QCOMPARE_LT(std::abs(m.upperVolts - upper), tolerance);
    }
};

QTEST_APPLESS_MAIN(TestLineMeasure)
#include "tst_linemeasure.moc"
