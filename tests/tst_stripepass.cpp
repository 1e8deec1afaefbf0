#include "BitmapView.h"
#include "StripePass.h"

#include <QTest>

#include <cstdint>
#include <vector>

#include "GuardedPicture.h"

namespace {

constexpr std::uint8_t Marker = 0x5A;

struct Picture : GuardedPicture {
    Picture(int w, int h) : GuardedPicture(w, h, Marker) {}
};

// The level the stripes should show at row y: a period of `black` black lines followed by
// `grey` grey lines, 500 periods from the top, the marker below them.
int ExpectedLevel(int y, int black, int grey, int greyLevel)
{
    if (y >= 500 * (black + grey))
        return Marker;
    return y % (black + grey) < black ? 0 : greyLevel;
}

// Checks the stripes row by row in the first min(width, 1024) columns and that columns
// from 1024 on still hold the marker.
void VerifyStripes(const Picture &p, int black, int grey, int greyLevel)
{
    const int covered = std::min(p.width, 1024);
    for (int y = 0; y < p.height; ++y) {
        const int expected = ExpectedLevel(y, black, grey, greyLevel);
        if (!p.rowIs(y, expected, 0, covered))
            QFAIL(qPrintable(QStringLiteral("row %1: expected level %2, found %3")
                                 .arg(y)
                                 .arg(expected)
                                 .arg(p.pixel(0, y)[0])));
        if (!p.rowIs(y, Marker, covered, p.width))
            QFAIL(qPrintable(QStringLiteral("row %1 painted beyond column 1024").arg(y)));
    }
    QVERIFY(p.outsideUntouched());
}

// The table must always alternate, black first, with the heights of the last pass.
void VerifyTable(const std::vector<Stripe> &table, int black, int grey, TColor greyColour)
{
    QCOMPARE(table.size(), std::size_t(1000));
    for (std::size_t i = 0; i < table.size(); ++i) {
        QCOMPARE(table[i].Colour, i % 2 == 0 ? clBlack : greyColour);
        QCOMPARE(table[i].Height, i % 2 == 0 ? black : grey);
    }
}

} // namespace

class TestStripePass : public QObject
{
    Q_OBJECT

private slots:
    void startTable();
    void stripes_data();
    void stripes();
    void intensityZeroKeepsStripesApart();
    void clippedToSmallPictures();
};

void TestStripePass::startTable() { VerifyTable(MakeStripeTable(), 1, 1, clWhite); }

void TestStripePass::stripes_data()
{
    QTest::addColumn<int>("black");
    QTest::addColumn<int>("grey");
    QTest::addColumn<int>("intensity");
    QTest::addColumn<int>("mainHeight");
    QTest::addColumn<int>("greyLevel");

    // At the start values 1000 one-line stripes; rows from 1000 on are not painted.
    QTest::newRow("1/1 at 255") << 1 << 1 << 255 << 1100 << 255;
    // Black lines 0-2, grey 3-4, black 5-7 ... down to row 2499.
    QTest::newRow("3/2 at 77") << 3 << 2 << 77 << 2600 << 77;
    QTest::newRow("10/10 at 200, cut at the bottom") << 10 << 10 << 200 << 768 << 200;
    QTest::newRow("1/10 at 1") << 1 << 10 << 1 << 1200 << 1;
    QTest::newRow("10/1 at 0 draws level 1") << 10 << 1 << 0 << 1200 << 1;
}

void TestStripePass::stripes()
{
    QFETCH(int, black);
    QFETCH(int, grey);
    QFETCH(int, intensity);
    QFETCH(int, mainHeight);
    QFETCH(int, greyLevel);

    // The TV picture is wider than the stripes and usually of another height than the main one.
    Picture main(1024, mainHeight);
    Picture tv(1920, 1080);
    std::vector<Stripe> table = MakeStripeTable();
    RedrawStripes(table, black, grey, intensity, main.view(), tv.view());

    VerifyStripes(main, black, grey, greyLevel);
    VerifyStripes(tv, black, grey, greyLevel);
    VerifyTable(table, black, grey, RGBColor(greyLevel, greyLevel, greyLevel));
}

void TestStripePass::intensityZeroKeepsStripesApart()
{
    // At intensity 0 the grey stripes are drawn at level 1: were they black, the table could
    // no longer tell them from the black ones, and a later pass would paint them black.
    Picture main(1024, 1200);
    Picture tv(1024, 1200);
    std::vector<Stripe> table = MakeStripeTable();

    RedrawStripes(table, 1, 1, 0, main.view(), tv.view());
    VerifyStripes(main, 1, 1, 1);
    VerifyTable(table, 1, 1, RGBColor(1, 1, 1));

    // A width change while the intensity is still 0.
    RedrawStripes(table, 2, 1, 0, main.view(), tv.view());
    VerifyStripes(tv, 2, 1, 1);
    VerifyTable(table, 2, 1, RGBColor(1, 1, 1));

    RedrawStripes(table, 2, 1, 128, main.view(), tv.view());
    VerifyStripes(main, 2, 1, 128);
    VerifyStripes(tv, 2, 1, 128);
    VerifyTable(table, 2, 1, RGBColor(128, 128, 128));
}

void TestStripePass::clippedToSmallPictures()
{
    // Pictures far shorter than the stripes and a main picture narrower than 1024: the pass
    // paints what fits, writes nothing outside, and still updates every stripe of the table.
    Picture main(800, 7);
    Picture tv(1030, 3);
    std::vector<Stripe> table = MakeStripeTable();
    RedrawStripes(table, 2, 3, 40, main.view(), tv.view());

    for (int y = 0; y < 7; ++y)
        QVERIFY(main.rowIs(y, ExpectedLevel(y, 2, 3, 40), 0, 800));
    QVERIFY(main.outsideUntouched());
    VerifyStripes(tv, 2, 3, 40);
    VerifyTable(table, 2, 3, RGBColor(40, 40, 40));

    // Empty views are skipped without harm.
    RedrawStripes(table, 4, 5, 60, BitmapView{}, BitmapView{});
    VerifyTable(table, 4, 5, RGBColor(60, 60, 60));
}

QTEST_MAIN(TestStripePass)
#include "tst_stripepass.moc"
