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
// `grey` grey lines from the top down to the picture's last row.
int ExpectedLevel(int y, int black, int grey, int greyLevel)
{
    return y % (black + grey) < black ? 0 : greyLevel;
}

// Checks the stripes row by row across the whole width of the picture.
void VerifyStripes(const Picture &p, int black, int grey, int greyLevel)
{
    for (int y = 0; y < p.height; ++y) {
        const int expected = ExpectedLevel(y, black, grey, greyLevel);
        if (!p.rowIs(y, expected, 0, p.width))
            QFAIL(qPrintable(QStringLiteral("row %1: expected level %2 across %3 columns, "
                                            "found %4 at the left, %5 at the right")
                                 .arg(y)
                                 .arg(expected)
                                 .arg(p.width)
                                 .arg(p.pixel(0, y)[0])
                                 .arg(p.pixel(p.width - 1, y)[0])));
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
    void stripesCoverTheWholeTv_data();
    void stripesCoverTheWholeTv();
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

    // At the start values 1000 one-line stripes, then the table again to the bottom.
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

    // The TV picture is usually of another size than the main one.
    Picture main(1024, mainHeight);
    Picture tv(1920, 1080);
    std::vector<Stripe> table = MakeStripeTable();
    RedrawStripes(table, black, grey, intensity, main.view(), tv.view());

    VerifyStripes(main, black, grey, greyLevel);
    VerifyStripes(tv, black, grey, greyLevel);
    VerifyTable(table, black, grey, RGBColor(greyLevel, greyLevel, greyLevel));
}

void TestStripePass::stripesCoverTheWholeTv_data()
{
    QTest::addColumn<QSize>("tv");
    QTest::addColumn<int>("black");
    QTest::addColumn<int>("grey");
    // The last line's level: black (0) or grey.
    QTest::addColumn<int>("lastLine");
    QTest::newRow("PAL 720 x 576, 1/1") << QSize(720, 576) << 1 << 1 << 200;
    QTest::newRow("800 x 600, 1/1") << QSize(800, 600) << 1 << 1 << 200;
    QTest::newRow("1920 x 1080, 1/1") << QSize(1920, 1080) << 1 << 1 << 200;
    QTest::newRow("3840 x 2160, 1/1") << QSize(3840, 2160) << 1 << 1 << 200;
    // 2160 = 432 periods of 5: the last line is the second grey one.
    QTest::newRow("3840 x 2160, 3/2") << QSize(3840, 2160) << 3 << 2 << 200;
    // 1080 = 54 periods of 20 lines: the last line is the tenth grey one.
    QTest::newRow("1920 x 1080, 10/10") << QSize(1920, 1080) << 10 << 10 << 200;
    // 576 = 52 periods of 11, and 4 lines more: black.
    QTest::newRow("PAL 720 x 576, 10/1") << QSize(720, 576) << 10 << 1 << 0;
}

void TestStripePass::stripesCoverTheWholeTv()
{
    // Every line of the TV, from the first column to the last, belongs to a stripe, whatever
    // the TV's size; the monitor's picture beside it is smaller.
    QFETCH(QSize, tv);
    QFETCH(int, black);
    QFETCH(int, grey);
    QFETCH(int, lastLine);
    Picture main(824, 413);
    Picture screen(tv.width(), tv.height());
    std::vector<Stripe> table = MakeStripeTable();
    RedrawStripes(table, black, grey, 200, main.view(), screen.view());

    QVERIFY(screen.rowIs(0, 0, 0, tv.width()));
    QVERIFY(screen.rowIs(tv.height() - 1, lastLine, 0, tv.width()));
    VerifyStripes(screen, black, grey, 200);
    VerifyStripes(main, black, grey, 200);
    VerifyTable(table, black, grey, RGBColor(200, 200, 200));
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
    // Pictures far shorter than the stripes, one narrower than the other: the pass paints
    // what fits, writes nothing outside, and still updates every stripe of the table.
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
