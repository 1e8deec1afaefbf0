#include "BitmapView.h"
#include "FilterPass.h"
#include "FilterReference.h"

#include <QRandomGenerator>
#include <QStringList>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "GuardedPicture.h"

namespace {

constexpr std::uint8_t Padding = 0xA5;

struct Picture : GuardedPicture {
    Picture(int w, int h) : GuardedPicture(w, h, Padding) {}
};

// Record of combo box entry k (1 to 9).
const FilterRecord &Entry(int k) { return Exp9FilterTable()[std::size_t(k - 1)]; }

void AddEntryRows()
{
    QTest::addColumn<int>("entry");
    for (int k = 1; k <= 9; ++k)
        QTest::addRow("entry %d", k) << k;
}

// The sum behind pixel x - 15 of a row, written in closed form from the unfiltered samples
// rather than with a delay line: the newest x samples run back from s(x - 1), and the rest
// of the line still holds the row's tail as it was loaded, s(w - 31 + j - x).
double ClosedFormValue(const std::vector<int> &s, int x, const FilterRecord &record)
{
    const int w = int(s.size());
    double a = 0;
    for (int j = 0; j <= 30; ++j) {
        const int t = j < x ? s[std::size_t(x - 1 - j)] : s[std::size_t(w - 31 + j - x)];
        a = a + t * record[std::size_t(1 + j)];
    }
    return s[std::size_t(x)] * record[31] + a;
}

// The grey level stored for that sum: rounded up, then clipped.
int ClosedFormLevel(const std::vector<int> &s, int x, const FilterRecord &record)
{
    return int(std::clamp(std::ceil(ClosedFormValue(s, x, record)), 0.0, 255.0));
}

std::vector<int> BlueRow(Picture &p, int y)
{
    std::vector<int> s(std::size_t(p.width));
    for (int x = 0; x < p.width; ++x)
        s[std::size_t(x)] = p.pixel(x, y)[0];
    return s;
}

// Pictures on which the fast pass and the step-by-step pass must agree to the bit.
enum class Kind { Noise, Bars, Edges, Gradient, Natural, Levels };

Picture MakePicture(Kind kind, int w, int h, quint32 seed)
{
    Picture p(w, h);
    QRandomGenerator rnd(seed);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int b = 0;
            switch (kind) {
            case Kind::Noise:
                b = int(rnd.bounded(256));
                break;
            case Kind::Bars: // bars of widths 1 to 8 that change from row to row
                b = ((x / (1 + y % 8)) % 2) ? 255 : 0;
                break;
            case Kind::Edges: // single steps at a place that wanders with the row
                b = x < (y * 37) % w ? 255 : 0;
                break;
            case Kind::Gradient:
                b = (x * 255) / (w - 1);
                break;
            case Kind::Natural: {
                const double v = 128 + 70 * std::sin(x * 0.05 + y * 0.03) +
                                 40 * std::cos(x * 0.21 - y * 0.11) + rnd.bounded(16);
                b = std::clamp(int(v), 0, 255);
                break;
            }
            case Kind::Levels: // flat runs of every level, where a sum may sit on a whole number
                b = (x / 16 + y * 20) % 256;
                break;
            }
            p.set(x, y, int(rnd.bounded(256)), int(rnd.bounded(256)), b);
        }
    }
    return p;
}

} // namespace

Q_DECLARE_METATYPE(FilterVectors)

class TestFilterPass : public QObject
{
    Q_OBJECT

private slots:
    void kernels_data();
    void kernels();
    void cutOffTexts();

    void blackStaysBlack_data();
    void blackStaysBlack();
    void evenGreyLevels_data();
    void evenGreyLevels();
    void uniformLevels_data();
    void uniformLevels();
    void stepIsClipped();
    void colourTurnsGreyFromBlue();
    void everyRowAndProgress();

    void referenceFollowsClosedForm_data();
    void referenceFollowsClosedForm();
    void fastMatchesReference_data();
    void fastMatchesReference();
    void otherWidths_data();
    void otherWidths();
};

void TestFilterPass::kernels_data() { AddEntryRows(); }

void TestFilterPass::kernels()
{
    QFETCH(int, entry);
    const FilterRecord &r = Entry(entry);
    double sum = 0;
    for (int j = 0; j <= 30; ++j) {
        QCOMPARE(r[std::size_t(1 + j)], r[std::size_t(1 + 30 - j)]);
        sum += r[std::size_t(1 + j)];
    }
    // The table's own rounding; the tiny extra covers the binary sum of decimal numbers.
    QVERIFY2(std::abs(sum - 1) <= 0.0002 + 1e-12, qPrintable(QString::number(sum, 'g', 17)));

    // Lower cut-off, flatter kernel: the centre coefficient falls from entry to entry.
    if (entry > 1)
        QVERIFY(r[16] < Entry(entry - 1)[16]);
    // The three lowest cut-offs have no negative lobes, hence no ringing.
    if (entry >= 7)
        QVERIFY(std::all_of(r.begin() + 1, r.end(), [](double c) { return c >= 0; }));
}

void TestFilterPass::cutOffTexts()
{
    // The combo box writes each cut-off in the shortest general form.
    QStringList texts;
    for (const FilterRecord &r : Exp9FilterTable())
        texts << QString::number(r[0], 'g', 15);
    QCOMPARE(texts.join(QLatin1Char(',')), QStringLiteral("6,5,4,3,2.5,1.5,1,0.75,0.5"));
}

void TestFilterPass::blackStaysBlack_data() { AddEntryRows(); }

void TestFilterPass::blackStaysBlack()
{
    QFETCH(int, entry);
    Picture p(320, 3);
    p.fill(0);
    FilterPass(p.view(), Entry(entry), {});
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
            QCOMPARE(p.pixel(x, y)[0] | p.pixel(x, y)[1] | p.pixel(x, y)[2], 0);
    QVERIFY(p.outsideUntouched());
}

void TestFilterPass::evenGreyLevels_data()
{
    // Kernels whose sum, with c30 counted twice as the pass counts it, lies a little above 1
    // lift a flat grey by one level; the others keep it.
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("lift");
    for (int k : {1, 3, 6})
        QTest::addRow("entry %d keeps", k) << k << 0;
    for (int k : {2, 4, 5, 7, 8, 9})
        QTest::addRow("entry %d lifts", k) << k << 1;
}

void TestFilterPass::evenGreyLevels()
{
    QFETCH(int, entry);
    QFETCH(int, lift);
    for (int g = 2; g <= 254; g += 2) {
        Picture p(320, 1);
        p.fill(g);
        FilterPass(p.view(), Entry(entry), {});
        for (int x = 0; x < 320; ++x) {
            const int expected = x < 305 ? g + lift : g;
            if (p.pixel(x, 0)[0] != expected || p.pixel(x, 0)[2] != expected)
                QFAIL(qPrintable(QStringLiteral("grey %1, pixel %2: %3 instead of %4")
                                     .arg(g)
                                     .arg(x)
                                     .arg(p.pixel(x, 0)[0])
                                     .arg(expected)));
        }
    }
}

void TestFilterPass::uniformLevels_data()
{
    QTest::addColumn<int>("entry");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("expected");
    QTest::newRow("128 under entry 2 (128.09)") << 2 << 128 << 129;
    QTest::newRow("128 under entry 6 (127.76)") << 6 << 128 << 128;
    // White comes out as 255 under every kernel: the sums of 256 are clipped, not wrapped to 0.
    for (int k = 1; k <= 9; ++k)
        QTest::addRow("white under entry %d", k) << k << 255 << 255;
}

void TestFilterPass::uniformLevels()
{
    QFETCH(int, entry);
    QFETCH(int, level);
    QFETCH(int, expected);
    Picture fast(320, 2);
    fast.fill(level);
    Picture literal = fast;
    FilterPass(fast.view(), Entry(entry), {});
    FilterPassReference(literal.view(), Entry(entry), {});
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 305; ++x) {
            QCOMPARE(int(fast.pixel(x, y)[1]), expected);
            QCOMPARE(int(literal.pixel(x, y)[1]), expected);
        }
    }
}

void TestFilterPass::stepIsClipped()
{
    // A step from black to white rings under the sharpest kernel: the sums overshoot
    // above 255 and below 0 on either side of both edges (the one in the middle and the
    // one the delay line sees between the row's tail and its head).
    Picture p(320, 1);
    for (int x = 0; x < 320; ++x) {
        const int b = x < 160 ? 0 : 255;
        p.set(x, 0, b, b, b);
    }
    const std::vector<int> s = BlueRow(p, 0);
    const FilterRecord &r = Entry(1);
    double low = 0, high = 0;
    for (int x = 15; x < 320; ++x) {
        low = std::min(low, ClosedFormValue(s, x, r));
        high = std::max(high, ClosedFormValue(s, x, r));
    }
    QVERIFY2(low < -20 && high > 275, "the fixture must ring past both ends");

    Picture literal = p;
    FilterPass(p.view(), r, {});
    FilterPassReference(literal.view(), r, {});
    for (int x = 15; x < 320; ++x) {
        const int expected = ClosedFormLevel(s, x, r);
        QCOMPARE(int(p.pixel(x - 15, 0)[0]), expected);
        QCOMPARE(int(literal.pixel(x - 15, 0)[0]), expected);
    }
}

void TestFilterPass::colourTurnsGreyFromBlue()
{
    // Red and green vary wildly; only blue carries the picture.
    Picture colour = MakePicture(Kind::Natural, 320, 4, 7);
    Picture blueOnly(320, 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 320; ++x)
            blueOnly.set(x, y, 0, 0, colour.pixel(x, y)[0]);
    const Picture original = colour;

    FilterPass(colour.view(), Entry(6), {});
    FilterPass(blueOnly.view(), Entry(6), {});
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 305; ++x) {
            const std::uint8_t *q = colour.pixel(x, y);
            QCOMPARE(q[0], blueOnly.pixel(x, y)[0]);
            QCOMPARE(q[1], q[0]);
            QCOMPARE(q[2], q[0]);
        }
        for (int x = 305; x < 320; ++x)
            for (int i = 0; i < 3; ++i)
                QCOMPARE(colour.pixel(x, y)[i],
                         original.bytes[std::size_t(y * colour.stride + 3 * x + i)]);
    }
}

void TestFilterPass::everyRowAndProgress()
{
    // The bottom row is filtered like the others, and the progress bar is stepped after each
    // row is done, so it reaches its maximum of 240.
    Picture p(320, 240);
    p.fill(128);
    int steps = 0;
    FilterPass(p.view(), Entry(2), [&] {
        // Rows up to this one are done; the next one is still untouched.
        QCOMPARE(int(p.pixel(0, steps)[0]), 129);
        if (steps + 1 < 240)
            QCOMPARE(int(p.pixel(0, steps + 1)[0]), 128);
        ++steps;
    });
    QCOMPARE(steps, 240);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            QCOMPARE(int(p.pixel(x, y)[2]), x < 305 ? 129 : 128);
    QVERIFY(p.outsideUntouched());
}

void TestFilterPass::referenceFollowsClosedForm_data() { AddEntryRows(); }

void TestFilterPass::referenceFollowsClosedForm()
{
    // The step-by-step pass is the yardstick of the fast one; it must itself agree with
    // the closed form, which needs no delay line at all.
    QFETCH(int, entry);
    for (Kind kind : {Kind::Noise, Kind::Bars}) {
        Picture p = MakePicture(kind, 320, 8, 11 + entry);
        std::vector<std::vector<int>> rows;
        for (int y = 0; y < p.height; ++y)
            rows.push_back(BlueRow(p, y));
        FilterPassReference(p.view(), Entry(entry), {});
        for (int y = 0; y < p.height; ++y)
            for (int x = 15; x < 320; ++x)
                QCOMPARE(int(p.pixel(x - 15, y)[0]),
                         ClosedFormLevel(rows[std::size_t(y)], x, Entry(entry)));
    }
}

void TestFilterPass::fastMatchesReference_data()
{
    // Both vector widths the pass may run with; on a processor without the wider units
    // both rows run the baseline.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("entry");
    QTest::addColumn<FilterVectors>("vectors");
    const std::pair<Kind, const char *> kinds[] = {
        {Kind::Noise, "noise"},       {Kind::Bars, "bars"},       {Kind::Edges, "edges"},
        {Kind::Gradient, "gradient"}, {Kind::Natural, "natural"}, {Kind::Levels, "levels"}};
    for (const auto &[kind, name] : kinds) {
        for (int k = 1; k <= 9; ++k) {
            QTest::addRow("%s, entry %d, widest", name, k)
                << int(kind) << k << FilterVectors::Widest;
            QTest::addRow("%s, entry %d, baseline", name, k)
                << int(kind) << k << FilterVectors::Baseline;
        }
    }
}

void TestFilterPass::fastMatchesReference()
{
    QFETCH(int, kind);
    QFETCH(int, entry);
    QFETCH(FilterVectors, vectors);
    Picture fast = MakePicture(Kind(kind), 320, 240, quint32(kind * 100 + entry));
    Picture literal = fast;
    int fastRows = 0, literalRows = 0;
    const std::function<void()> fastStep = [&] { ++fastRows; };
    FilterPass(fast.view(), Entry(entry), fastStep, vectors);
    FilterPassReference(literal.view(), Entry(entry), [&] { ++literalRows; });
    QCOMPARE(fastRows, literalRows);
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 320; ++x)
            if (std::memcmp(fast.pixel(x, y), literal.pixel(x, y), 3) != 0)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2): %3 instead of %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(fast.pixel(x, y)[0])
                                     .arg(literal.pixel(x, y)[0])));
    QVERIFY(fast.bytes == literal.bytes);
}

void TestFilterPass::otherWidths_data()
{
    // Other widths are filtered by the same rule, whatever part of a row the vector loops
    // leave over; views too narrow for the delay line are left alone.
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("filtered");
    for (int w : {0, 1, 30})
        QTest::addRow("%d wide", w) << w << false;
    for (int w : {31, 32, 33, 34, 35, 46, 47, 48, 49, 50, 321, 640, 1001})
        QTest::addRow("%d wide", w) << w << true;
}

void TestFilterPass::otherWidths()
{
    QFETCH(int, width);
    QFETCH(bool, filtered);
    const Picture original = MakePicture(Kind::Noise, width, 5, quint32(width));
    Picture literal = original;
    FilterPassReference(literal.view(), Entry(1), {});
    for (FilterVectors vectors : {FilterVectors::Widest, FilterVectors::Baseline}) {
        Picture fast = original;
        int rows = 0;
        const std::function<void()> step = [&] { ++rows; };
        FilterPass(fast.view(), Entry(1), step, vectors);
        QVERIFY(fast.bytes == literal.bytes);
        QVERIFY(fast.outsideUntouched());
        QCOMPARE(rows, filtered ? 5 : 0);
        QCOMPARE(fast.bytes != original.bytes, filtered);
    }
}

QTEST_MAIN(TestFilterPass)
#include "tst_filterpass.moc"
