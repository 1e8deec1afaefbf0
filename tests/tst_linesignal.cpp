#include "LineSignal.h"

#include <QTest>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

using namespace tvsignal;

Q_DECLARE_METATYPE(tvsignal::Standard)
Q_DECLARE_METATYPE(tvsignal::Component)

namespace {

// One sample interval, 1 / 17.734475 MHz.
constexpr double SampleUs = 0.0563873;

struct Colour {
    int r, g, b;
};

// The eight 100 % colour bars in their usual order.
constexpr Colour BarColours[8] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                                  {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};

// A row built the way the programs hold their bitmaps, blue, green, red per pixel, so that
// every test also goes through the byte order.
std::vector<Rgb> Row(const std::vector<Colour> &pixels)
{
    std::vector<std::uint8_t> bgr;
    for (const Colour &c : pixels) {
        bgr.push_back(std::uint8_t(c.b));
        bgr.push_back(std::uint8_t(c.g));
        bgr.push_back(std::uint8_t(c.r));
    }
    return RowFromBgr(bgr.data(), int(pixels.size()));
}

std::vector<Rgb> Uniform(int width, Colour c) { return Row(std::vector<Colour>(width, c)); }

std::vector<Rgb> Bars(int width)
{
    std::vector<Colour> pixels;
    for (int x = 0; x < width; ++x)
        pixels.push_back(BarColours[x * 8 / width]);
    return Row(pixels);
}

LineOptions Options(Standard standard, Component component, bool bandLimited)
{
    LineOptions o;
    o.standard = standard;
    o.component = component;
    o.bandLimited = bandLimited;
    return o;
}

int SampleNear(double us) { return int(std::lround(us / SampleUs)); }

// What a synchronous demodulator reads from the 8 samples (two subcarrier cycles) from
// sample n, a multiple of 4: the mean level, and the amplitude and phase of the subcarrier
// against sin wt (the +U axis; the subcarrier has phase 0 at the start of every line).
struct Reading {
    double mean = 0;
    double amplitude = 0;
    double phaseDeg = 0;
};

Reading Demodulate(const std::vector<LineSample> &s, int n)
{
    n -= n % 4;
    double sum = 0, u = 0, v = 0;
    for (int k = 0; k < 8; ++k) {
        const double x = s[std::size_t(n + k)].volts;
        sum += x;
        u += x * std::sin(k * std::numbers::pi / 2) / 4;
        v += x * std::cos(k * std::numbers::pi / 2) / 4;
    }
    return {sum / 8, std::hypot(u, v), std::atan2(v, u) * 180 / std::numbers::pi};
}

// The time at which the signal first passes `level` between fromUs and toUs, read between
// samples along the straight line joining them.
std::optional<double> Crossing(const std::vector<LineSample> &s, double fromUs, double toUs,
                               double level)
{
    for (std::size_t n = 1; n < s.size(); ++n) {
        const LineSample &a = s[n - 1], &b = s[n];
        if (a.timeUs < fromUs || b.timeUs > toUs)
            continue;
        if ((a.volts - level) * (b.volts - level) <= 0 && a.volts != b.volts)
            return a.timeUs + (level - a.volts) / (b.volts - a.volts) * (b.timeUs - a.timeUs);
    }
    return std::nullopt;
}

// Lowest and highest sample between two times.
std::pair<double, double> Range(const std::vector<LineSample> &s, double fromUs, double toUs)
{
    double low = 1e9, high = -1e9;
    for (const LineSample &x : s)
        if (x.timeUs >= fromUs && x.timeUs <= toUs) {
            low = std::min(low, x.volts);
            high = std::max(high, x.volts);
        }
    return {low, high};
}

// Pixels written one letter a pixel, each letter a grey level of its own ('.' the
// background), and back.
std::vector<Rgb> Pixels(const std::string &letters)
{
    std::vector<Rgb> row;
    for (char c : letters) {
        const auto level = std::uint8_t(c);
        row.push_back({level, level, level});
    }
    return row;
}

std::string Letters(const std::vector<Rgb> &row)
{
    std::string letters;
    for (const Rgb &p : row)
        letters += char(p.r);
    return letters;
}

} // namespace

class TestLineSignal : public QObject
{
    Q_OBJECT

private slots:
    void sampling();
    void uniformRows_data();
    void uniformRows();
    void syncPulse_data();
    void syncPulse();
    void burst_data();
    void burst();
    void colourBars_data();
    void colourBars();
    void step_data();
    void step();
    void plateausAgree_data();
    void plateausAgree();
    void detailBeyondTheBand_data();
    void detailBeyondTheBand();
    void previousLineReachesIn();
    void oversampling_data();
    void oversampling();
    void oversampledPeaks_data();
    void oversampledPeaks();
    void csv();
    void tvRow_data();
    void tvRow();
};

void TestLineSignal::sampling()
{
    // 1135 samples at four times the subcarrier, from the start of the front porch; the next
    // line starts 0.0564 us after the last one.
    const std::vector<LineSample> s = MakeLineSignal(Bars(800), 0);
    QCOMPARE(int(s.size()), 1135);
    QCOMPARE(s[0].timeUs, 0.0);
    QVERIFY(std::abs(s[1].timeUs - 0.0563873) < 1e-7);
    QVERIFY(std::abs(s[1134].timeUs - 63.94325) < 1e-5);
}

void TestLineSignal::uniformRows_data()
{
    QTest::addColumn<Standard>("standard");
    QTest::addColumn<Component>("component");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("red");
    QTest::addColumn<int>("green");
    QTest::addColumn<int>("blue");
    QTest::addColumn<double>("active");

    const struct {
        const char *name;
        Standard standard;
        Component component;
    } kinds[] = {{"mono", Standard::Mono, Component::Composite},
                 {"PAL", Standard::Pal, Component::Composite},
                 {"PAL luminance", Standard::Pal, Component::Luminance}};
    for (const auto &k : kinds) {
        QTest::addRow("%s black", k.name) << k.standard << k.component << 800 << 0 << 0 << 0 << 0.0;
        QTest::addRow("%s white", k.name)
            << k.standard << k.component << 800 << 255 << 255 << 255 << 0.7;
        QTest::addRow("%s grey 128", k.name)
            << k.standard << k.component << 640 << 128 << 128 << 128 << 0.351373;
        QTest::addRow("%s one pixel of grey 64", k.name)
            << k.standard << k.component << 1 << 64 << 64 << 64 << 0.175686;
        QTest::addRow("%s empty row", k.name)
            << k.standard << k.component << 0 << 255 << 255 << 255 << 0.0;
    }
    // The luminance of a colour, in the black-and-white signal and alone in the PAL one.
    QTest::addRow("mono yellow") << Standard::Mono << Component::Composite << 720 << 255 << 255 << 0
                                 << 0.62020;
    QTest::addRow("PAL luminance of blue")
        << Standard::Pal << Component::Luminance << 720 << 0 << 0 << 255 << 0.0798;
    // Grey carries no chrominance.
    QTest::addRow("PAL chrominance of grey 200")
        << Standard::Pal << Component::Chrominance << 800 << 200 << 200 << 200 << 0.0;
}

void TestLineSignal::uniformRows()
{
    QFETCH(Standard, standard);
    QFETCH(Component, component);
    QFETCH(int, width);
    QFETCH(int, red);
    QFETCH(int, green);
    QFETCH(int, blue);
    QFETCH(double, active);

    for (bool bandLimited : {false, true}) {
        const std::vector<LineSample> s = MakeLineSignal(Uniform(width, {red, green, blue}), 4,
                                                         Options(standard, component, bandLimited));
        const bool withSync = component != Component::Chrominance;
        const bool withBurst = standard == Standard::Pal && component != Component::Luminance;
        for (const LineSample &x : s) {
            const double t = x.timeUs;
            double expected = std::nan("");
            if (t > 0.7 && t < 1.2) // front porch, clear of the edges either side
                expected = 0;
            else if (t > 2.3 && t < 5.7) // sync tip
                expected = withSync ? -0.3 : 0;
            else if (t > 10.2 && t < 11.4) // back porch after the burst
                expected = 0;
            else if (t > 6.8 && t < 7.0) // back porch before the burst
                expected = 0;
            else if (t > 12.7 && t < 63.3) // the active part
                expected = active;
            if (!std::isnan(expected) && std::abs(x.volts - expected) > 1e-5)
                QFAIL(qPrintable(QStringLiteral("%1 at %2 us: %3 V instead of %4 V")
                                     .arg(bandLimited ? "band-limited" : "ideal")
                                     .arg(t)
                                     .arg(x.volts)
                                     .arg(expected)));
        }
        const auto [low, high] = Range(s, 7.8, 9.0);
        if (withBurst)
            QVERIFY(low < -0.1 && high > 0.1);
        else
            QVERIFY(low == 0 && high == 0);
    }
}

void TestLineSignal::syncPulse_data()
{
    QTest::addColumn<Standard>("standard");
    QTest::addColumn<Component>("component");
    QTest::addColumn<bool>("bandLimited");
    QTest::addColumn<int>("line");
    QTest::newRow("mono ideal") << Standard::Mono << Component::Composite << false << 0;
    QTest::newRow("mono band-limited") << Standard::Mono << Component::Composite << true << 1;
    QTest::newRow("PAL ideal") << Standard::Pal << Component::Composite << false << 2;
    QTest::newRow("PAL band-limited") << Standard::Pal << Component::Composite << true << 3;
    QTest::newRow("PAL luminance") << Standard::Pal << Component::Luminance << true << 5;
}

void TestLineSignal::syncPulse()
{
    // Sync between white lines: the tip at -0.3 V, half-amplitude edges at 1.65 and 6.35 us.
    QFETCH(Standard, standard);
    QFETCH(Component, component);
    QFETCH(bool, bandLimited);
    QFETCH(int, line);
    const std::vector<LineSample> s = MakeLineSignal(Uniform(800, {255, 255, 255}), line,
                                                     Options(standard, component, bandLimited));
    const auto [low, high] = Range(s, 2.0, 6.0);
    QVERIFY(std::abs(low + 0.3) < 1e-9);
    QVERIFY(std::abs(high + 0.3) < 1e-9);

    const std::optional<double> falls = Crossing(s, 0.5, 4.0, -0.15);
    const std::optional<double> rises = Crossing(s, 4.0, 7.0, -0.15);
    QVERIFY(falls && rises);
    QVERIFY2(std::abs(*falls - 1.65) < SampleUs, qPrintable(QString::number(*falls)));
    QVERIFY2(std::abs(*rises - *falls - 4.7) < SampleUs, qPrintable(QString::number(*rises)));

    // Band-limited edges take 0.25 us from 10 to 90 %; ideal ones jump between two samples.
    const double t10 = *Crossing(s, 0.5, 4.0, -0.03);
    const double t90 = *Crossing(s, 0.5, 4.0, -0.27);
    if (bandLimited)
        QVERIFY2(std::abs(t90 - t10 - 0.25) < 0.01, qPrintable(QString::number(t90 - t10)));
    else
        QVERIFY(t90 - t10 <= SampleUs);
}

void TestLineSignal::burst_data()
{
    QTest::addColumn<bool>("bandLimited");
    QTest::addColumn<int>("line");
    QTest::addColumn<double>("phaseDeg");
    QTest::newRow("ideal, line 0") << false << 0 << 135.0;
    QTest::newRow("ideal, line 1") << false << 1 << -135.0;
    QTest::newRow("ideal, line 312") << false << 312 << 135.0;
    QTest::newRow("ideal, line 623") << false << 623 << -135.0;
    QTest::newRow("band-limited, line 0") << true << 0 << 135.0;
    QTest::newRow("band-limited, line 1") << true << 1 << -135.0;
    QTest::newRow("band-limited, line 2") << true << 2 << 135.0;
}

void TestLineSignal::burst()
{
    // On black: 0.3 V peak to peak around blanking, 10 cycles from 7.25 us, at +135 degrees
    // on lines with +V and -135 degrees on the others.
    QFETCH(bool, bandLimited);
    QFETCH(int, line);
    QFETCH(double, phaseDeg);
    const std::vector<LineSample> s = MakeLineSignal(
        Uniform(800, {0, 0, 0}), line, Options(Standard::Pal, Component::Composite, bandLimited));

    const Reading middle = Demodulate(s, SampleNear(8.2));
    QVERIFY2(std::abs(middle.amplitude - 0.15) < 0.001,
             qPrintable(QString::number(middle.amplitude)));
    QVERIFY(std::abs(middle.mean) < 1e-9);
    QVERIFY2(std::abs(middle.phaseDeg - phaseDeg) < 0.5,
             qPrintable(QString::number(middle.phaseDeg)));
    const auto [low, high] = Range(s, 6.6, 11.8);
    QVERIFY(low >= -0.15 - 1e-9 && high <= 0.15 + 1e-9);

    // The envelope, read from each pair of neighbouring samples (a quarter cycle apart),
    // is above half amplitude for 10 cycles, 2.2555 us, from 7.25 us.
    std::vector<std::pair<double, double>> envelope;
    for (int n = SampleNear(6.5); n < SampleNear(11.8); ++n)
        envelope.push_back({(s[std::size_t(n)].timeUs + s[std::size_t(n + 1)].timeUs) / 2,
                            std::hypot(s[std::size_t(n)].volts, s[std::size_t(n + 1)].volts)});
    double begins = 0, ends = 0;
    for (std::size_t i = 1; i < envelope.size(); ++i) {
        const auto [t0, e0] = envelope[i - 1];
        const auto [t1, e1] = envelope[i];
        const double at = t0 + (0.075 - e0) / (e1 - e0) * (t1 - t0);
        if (e0 < 0.075 && e1 >= 0.075)
            begins = at;
        if (e0 >= 0.075 && e1 < 0.075)
            ends = at;
    }
    QVERIFY2(std::abs(begins - 7.25) < SampleUs, qPrintable(QString::number(begins)));
    const double cycles = (ends - begins) * 4.43361875;
    QVERIFY2(std::abs(cycles - 10) < 0.25, qPrintable(QString::number(cycles)));
}

void TestLineSignal::colourBars_data()
{
    // Luminance, peak and trough of the chrominance in the middle of each bar, and the
    // phase of the chrominance against +U on a line with +V.
    QTest::addColumn<int>("bar");
    QTest::addColumn<double>("luminance");
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("trough");
    QTest::addColumn<double>("phaseDeg");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("bandLimited");
    const struct {
        const char *name;
        double y, peak, trough, phase;
    } bars[8] = {
        {"white", 0.700, 0.700, 0.700, 0},       {"yellow", 0.620, 0.934, 0.307, 167.1},
        {"cyan", 0.491, 0.933, 0.048, -76.5},    {"green", 0.411, 0.824, -0.002, -119.3},
        {"magenta", 0.289, 0.702, -0.124, 60.7}, {"red", 0.209, 0.652, -0.233, 103.5},
        {"blue", 0.080, 0.393, -0.234, -12.9},   {"black", 0, 0, 0, 0},
    };
    for (int line : {0, 1}) {
        for (bool bandLimited : {false, true}) {
            for (int k = 0; k < 8; ++k) {
                const auto &b = bars[k];
                // The V switch mirrors the phase about the U axis on odd lines.
                QTest::addRow("%s, line %d, %s", b.name, line,
                              bandLimited ? "band-limited" : "ideal")
                    << k << b.y << b.peak << b.trough << (line ? -b.phase : b.phase) << line
                    << bandLimited;
            }
        }
    }
}

void TestLineSignal::colourBars()
{
    QFETCH(int, bar);
    QFETCH(double, luminance);
    QFETCH(double, peak);
    QFETCH(double, trough);
    QFETCH(double, phaseDeg);
    QFETCH(int, line);
    QFETCH(bool, bandLimited);
    const std::vector<LineSample> s =
        MakeLineSignal(Bars(800), line, Options(Standard::Pal, Component::Composite, bandLimited));
    const int middle = SampleNear(12.05 + (bar + 0.5) * 51.95 / 8);
    const Reading r = Demodulate(s, middle - 4);
    QVERIFY2(std::abs(r.mean - luminance) < 0.005, qPrintable(QString::number(r.mean)));
    QVERIFY2(std::abs(r.mean + r.amplitude - peak) < 0.005,
             qPrintable(QString::number(r.mean + r.amplitude)));
    QVERIFY2(std::abs(r.mean - r.amplitude - trough) < 0.005,
             qPrintable(QString::number(r.mean - r.amplitude)));
    if (r.amplitude > 0.01)
        QVERIFY2(std::abs(r.phaseDeg - phaseDeg) < 1, qPrintable(QString::number(r.phaseDeg)));

    // The samples themselves stay inside the envelope and touch its extremes where the
    // subcarrier lies on an axis the samples fall on.
    const Reading lum = Demodulate(
        MakeLineSignal(Bars(800), line, Options(Standard::Pal, Component::Luminance, bandLimited)),
        middle - 4);
    QVERIFY2(std::abs(lum.mean - luminance) < 0.005, qPrintable(QString::number(lum.mean)));
    QVERIFY(lum.amplitude < 1e-9);
    const Reading chroma =
        Demodulate(MakeLineSignal(Bars(800), line,
                                  Options(Standard::Pal, Component::Chrominance, bandLimited)),
                   middle - 4);
    QVERIFY(std::abs(chroma.mean) < 1e-9);
    QVERIFY(std::abs(chroma.amplitude - r.amplitude) < 1e-9);
}

void TestLineSignal::step_data()
{
    QTest::addColumn<Standard>("standard");
    QTest::addColumn<Component>("component");
    QTest::addColumn<bool>("rising");
    QTest::newRow("mono, black to white") << Standard::Mono << Component::Composite << true;
    QTest::newRow("mono, white to black") << Standard::Mono << Component::Composite << false;
    QTest::newRow("PAL luminance, black to white") << Standard::Pal << Component::Luminance << true;
    QTest::newRow("PAL, white to black") << Standard::Pal << Component::Composite << false;
}

void TestLineSignal::step()
{
    // A black/white edge in the middle of the row, at 38.025 us. Band-limited to 5 MHz it
    // takes about 0.1 us from 10 to 90 %, two samples; ideal, it jumps between two samples.
    // Either way it is halfway at the same place.
    QFETCH(Standard, standard);
    QFETCH(Component, component);
    QFETCH(bool, rising);
    std::vector<Colour> pixels(800, {0, 0, 0});
    for (int x = rising ? 400 : 0; x < (rising ? 800 : 400); ++x)
        pixels[std::size_t(x)] = {255, 255, 255};
    const std::vector<Rgb> row = Row(pixels);

    double halfway[2] = {};
    for (bool bandLimited : {false, true}) {
        const std::vector<LineSample> s =
            MakeLineSignal(row, 0, Options(standard, component, bandLimited));
        const double t10 = *Crossing(s, 37, 39, rising ? 0.07 : 0.63);
        const double t90 = *Crossing(s, 37, 39, rising ? 0.63 : 0.07);
        halfway[bandLimited] = *Crossing(s, 37, 39, 0.35);
        if (bandLimited)
            QVERIFY2(t90 - t10 > 0.09 && t90 - t10 < 0.12, qPrintable(QString::number(t90 - t10)));
        else
            QVERIFY(t90 - t10 <= SampleUs);
    }
    QVERIFY2(std::abs(halfway[1] - 38.025) < 0.005, qPrintable(QString::number(halfway[1])));
    QVERIFY(std::abs(halfway[0] - 38.025) < SampleUs);
}

void TestLineSignal::plateausAgree_data()
{
    QTest::addColumn<Standard>("standard");
    QTest::addColumn<Component>("component");
    QTest::addColumn<int>("line");
    QTest::newRow("mono") << Standard::Mono << Component::Composite << 0;
    QTest::newRow("PAL") << Standard::Pal << Component::Composite << 0;
    QTest::newRow("PAL, odd line") << Standard::Pal << Component::Composite << 7;
    QTest::newRow("PAL luminance") << Standard::Pal << Component::Luminance << 0;
    QTest::newRow("PAL chrominance") << Standard::Pal << Component::Chrominance << 1;
}

void TestLineSignal::plateausAgree()
{
    // Eight bars of eight different colours, each 6.5 us wide: from 0.7 us inside each bar
    // the band-limited signal is the ideal one; so is all blanking away from its edges.
    QFETCH(Standard, standard);
    QFETCH(Component, component);
    QFETCH(int, line);
    std::vector<Colour> pixels;
    const Colour colours[8] = {{10, 200, 30}, {250, 40, 90},   {128, 128, 128}, {0, 0, 0},
                               {30, 60, 255}, {255, 255, 255}, {200, 180, 0},   {90, 0, 160}};
    for (int x = 0; x < 640; ++x)
        pixels.push_back(colours[x / 80]);
    const std::vector<Rgb> row = Row(pixels);
    const std::vector<LineSample> ideal =
        MakeLineSignal(row, line, Options(standard, component, false));
    const std::vector<LineSample> limited =
        MakeLineSignal(row, line, Options(standard, component, true));
    const double barUs = 51.95 / 8;
    int compared = 0;
    for (std::size_t n = 0; n < ideal.size(); ++n) {
        const double t = ideal[n].timeUs;
        bool plateau = (t > 0.7 && t < 1.2) || (t > 2.0 && t < 6.0) || (t > 10.2 && t < 11.4);
        for (int k = 0; k < 8; ++k)
            plateau = plateau || (t > 12.05 + k * barUs + 0.7 && t < 12.05 + (k + 1) * barUs - 0.7);
        if (!plateau)
            continue;
        ++compared;
        if (std::abs(ideal[n].volts - limited[n].volts) > 1e-9)
            QFAIL(qPrintable(QStringLiteral("%1 us: %2 V band-limited, %3 V ideal")
                                 .arg(t)
                                 .arg(limited[n].volts)
                                 .arg(ideal[n].volts)));
    }
    QVERIFY(compared > 800);
}

void TestLineSignal::detailBeyondTheBand_data()
{
    // Alternating black and white pixels: 312 across the line make a 3 MHz square wave, whose
    // fundamental (0.89 V peak to peak) passes nearly whole; 800 make 7.7 MHz, which the
    // 5 MHz luminance band stops.
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("peakToPeak");
    QTest::addColumn<double>("tolerance");
    QTest::newRow("3.0 MHz") << 312 << 0.86 << 0.03;
    QTest::newRow("7.7 MHz") << 800 << 0.0 << 0.01;
}

void TestLineSignal::detailBeyondTheBand()
{
    QFETCH(int, width);
    QFETCH(double, peakToPeak);
    QFETCH(double, tolerance);
    std::vector<Colour> pixels;
    for (int x = 0; x < width; ++x)
        pixels.push_back(x % 2 ? Colour{255, 255, 255} : Colour{0, 0, 0});
    const std::vector<Rgb> row = Row(pixels);
    const auto [low, high] =
        Range(MakeLineSignal(row, 0, Options(Standard::Mono, Component::Composite, true)), 14, 62);
    QVERIFY2(std::abs(high - low - peakToPeak) < tolerance,
             qPrintable(QString::number(high - low)));
    QVERIFY(std::abs((high + low) / 2 - 0.35) < 0.01);
    const auto [idealLow, idealHigh] =
        Range(MakeLineSignal(row, 0, Options(Standard::Mono, Component::Composite, false)), 14, 62);
    QCOMPARE(idealLow, 0.0);
    QCOMPARE(idealHigh, 0.7);
}

void TestLineSignal::previousLineReachesIn()
{
    // The end of the line before (the same white row) falls back to blanking at the very
    // start of this line: the band-limited signal is still on its way down in the first
    // samples and has settled at 0 V by 0.5 us.
    const std::vector<LineSample> s = MakeLineSignal(
        Uniform(800, {255, 255, 255}), 0, Options(Standard::Mono, Component::Composite, true));
    QVERIFY2(s[0].volts > 0.3 && s[0].volts < 0.4, qPrintable(QString::number(s[0].volts)));
    QVERIFY(s[1].volts < s[0].volts && s[1].volts > 0.02);
    QVERIFY(std::abs(s[std::size_t(SampleNear(0.5))].volts) < 1e-9);
    // Its own end is on the way down too, towards the next line.
    QVERIFY(s[1134].volts > 0.35 && s[1134].volts < 0.7);
}

void TestLineSignal::oversampling_data()
{
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("perClock");
    QTest::addColumn<bool>("bandLimited");
    QTest::newRow("0 is 1") << 0 << 1 << true;
    QTest::newRow("2, ideal") << 2 << 2 << false;
    QTest::newRow("2, band-limited") << 2 << 2 << true;
    QTest::newRow("3 is 2") << 3 << 2 << true;
    QTest::newRow("8, ideal") << 8 << 8 << false;
    QTest::newRow("8, band-limited") << 8 << 8 << true;
    QTest::newRow("16, band-limited") << 16 << 16 << true;
    QTest::newRow("100 is 16") << 100 << 16 << true;
}

void TestLineSignal::oversampling()
{
    // More samples of the same signal: every perClock-th one is a sample of the clock.
    QFETCH(int, asked);
    QFETCH(int, perClock);
    QFETCH(bool, bandLimited);
    std::vector<Colour> pixels;
    for (int x = 0; x < 733; ++x)
        pixels.push_back({(x * 37) % 256, (x * x) % 256, x % 3 ? 20 : 240});
    const std::vector<Rgb> row = Row(pixels);
    LineOptions options = Options(Standard::Pal, Component::Composite, bandLimited);
    const std::vector<LineSample> clock = MakeLineSignal(row, 9, options);
    options.oversampling = asked;
    const std::vector<LineSample> fine = MakeLineSignal(row, 9, options);
    QCOMPARE(int(fine.size()), 1135 * perClock);
    QVERIFY(std::abs(fine[1].timeUs - 0.0563873 / perClock) < 1e-7);
    for (std::size_t n = 0; n < clock.size(); ++n) {
        QVERIFY(std::abs(fine[n * std::size_t(perClock)].timeUs - clock[n].timeUs) < 1e-9);
        QVERIFY2(std::abs(fine[n * std::size_t(perClock)].volts - clock[n].volts) < 1e-9,
                 qPrintable(QString::number(n)));
    }
}

void TestLineSignal::oversampledPeaks_data()
{
    // With 32 samples per subcarrier cycle the trace reaches the chrominance's peaks and
    // troughs, which the clock's own samples (four a cycle) mostly miss.
    QTest::addColumn<double>("fromUs");
    QTest::addColumn<double>("toUs");
    QTest::addColumn<double>("peak");
    QTest::addColumn<double>("trough");
    QTest::newRow("burst") << 7.9 << 8.9 << 0.15 << -0.15;
    const struct {
        const char *name;
        double peak, trough;
    } bars[8] = {{"white", 0.700, 0.700},    {"yellow", 0.934, 0.307},
                 {"cyan", 0.933, 0.048},     {"green", 0.824, -0.002},
                 {"magenta", 0.702, -0.124}, {"red", 0.652, -0.233},
                 {"blue", 0.393, -0.234},    {"black", 0, 0}};
    for (int k = 0; k < 8; ++k) {
        const double middle = 12.05 + (k + 0.5) * 51.95 / 8;
        QTest::addRow("%s", bars[k].name)
            << middle - 1 << middle + 1 << bars[k].peak << bars[k].trough;
    }
}

void TestLineSignal::oversampledPeaks()
{
    QFETCH(double, fromUs);
    QFETCH(double, toUs);
    QFETCH(double, peak);
    QFETCH(double, trough);
    LineOptions options;
    options.oversampling = 8;
    const auto [low, high] = Range(MakeLineSignal(Bars(800), 0, options), fromUs, toUs);
    QVERIFY2(std::abs(high - peak) < 0.005, qPrintable(QString::number(high)));
    QVERIFY2(std::abs(low - trough) < 0.005, qPrintable(QString::number(low)));
}

void TestLineSignal::csv()
{
    const std::vector<LineSample> samples = {
        {0.0, 0.0}, {0.0563874, -0.3}, {12.5, -1e-12}, {63.99965, 0.93354}, {1.0, 0.70004999}};
    QCOMPARE(LineCsv(samples), std::string("time_us,level_V\n"
                                           "0.0000,0.0000\n"
                                           "0.0564,-0.3000\n"
                                           "12.5000,0.0000\n"
                                           "63.9997,0.9335\n"
                                           "1.0000,0.7000\n"));
    const std::string whole = LineCsv(MakeLineSignal(Bars(800), 0));
    QCOMPARE(std::count(whole.begin(), whole.end(), '\n'), 1136);
}

void TestLineSignal::tvRow_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("tvWidth");
    QTest::addColumn<QString>("line");
    QTest::newRow("narrower, at the left") << "abc" << 0 << 6 << "abc...";
    QTest::newRow("narrower, inside") << "abc" << 2 << 6 << "..abc.";
    QTest::newRow("at the right edge") << "abc" << 3 << 6 << "...abc";
    QTest::newRow("cut at the right") << "abcd" << 4 << 6 << "....ab";
    QTest::newRow("cut at the left, centred wider picture") << "abcdefgh" << -1 << 6 << "bcdefg";
    QTest::newRow("wider, at the left") << "abcdefgh" << 0 << 6 << "abcdef";
    QTest::newRow("all past the right") << "abc" << 6 << 6 << "......";
    QTest::newRow("all past the left") << "abc" << -3 << 6 << "......";
    QTest::newRow("a line without the picture") << "" << 0 << 4 << "....";
    QTest::newRow("the TV's whole line") << "abcd" << 0 << 4 << "abcd";
    QTest::newRow("no TV") << "abc" << 0 << 0 << "";
}

void TestLineSignal::tvRow()
{
    QFETCH(QString, picture);
    QFETCH(int, left);
    QFETCH(int, tvWidth);
    QFETCH(QString, line);
    const std::vector<Rgb> pixels = Pixels(picture.toStdString());
    const std::vector<Rgb> tv = TvRow(pixels, left, tvWidth, Rgb{'.', '.', '.'});
    QCOMPARE(QString::fromStdString(Letters(tv)), line);
}

QTEST_APPLESS_MAIN(TestLineSignal)
#include "tst_linesignal.moc"
