// The colour lab's test patterns as rectangles: the eight colour bars and the
// white, colour and black stripes, for picture widths that divide evenly and
// widths that leave columns over.
#include "ColourPatterns.h"

#include <QTest>

Q_DECLARE_METATYPE(TRect)

class tst_ColourPatterns : public QObject
{
    Q_OBJECT
private slots:
    void barTable();
    void bars_data();
    void bars();
    void stripes_data();
    void stripes();
};

void tst_ColourPatterns::barTable()
{
    const std::array<TColor, 8> expected = {
        RGBColor(255, 255, 255), RGBColor(255, 255, 0), RGBColor(0, 255, 255), RGBColor(0, 255, 0),
        RGBColor(255, 0, 255),   RGBColor(255, 0, 0),   RGBColor(0, 0, 255),   RGBColor(0, 0, 0)};
    QCOMPARE(ColourBarTable, expected);
}

void tst_ColourPatterns::bars_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("lefts");
    QTest::addColumn<int>("barWidth");
    // The TV window: eight bars of exactly 100 pixels, nothing left over.
    QTest::newRow("800") << 800 << QList<int>{0, 100, 200, 300, 400, 500, 600, 700} << 100;
    // The main window's picture beside a 200-pixel navigation bar.
    QTest::newRow("824") << 824 << QList<int>{0, 103, 206, 309, 412, 515, 618, 721} << 103;
    // 803 = 8 * 100 + 3: bars 100 wide; columns 300, 601 and 802 stay as they were.
    QTest::newRow("803") << 803 << QList<int>{0, 100, 200, 301, 401, 501, 602, 702} << 100;
    QTest::newRow("7, narrower than 8") << 7 << QList<int>{0, 0, 1, 2, 3, 4, 5, 6} << 0;
}

void tst_ColourPatterns::bars()
{
    QFETCH(int, width);
    QFETCH(QList<int>, lefts);
    QFETCH(int, barWidth);
    const std::array<TRect, 8> bars = ColourBarRects(width, 600);
    for (int j = 0; j < 8; ++j) {
        const TRect &bar = bars[std::size_t(j)];
        QCOMPARE(bar, Rect(lefts[j], 0, lefts[j] + barWidth, 600));
    }
    // Which columns no bar covers.
    QList<int> uncovered;
    for (int x = 0; x < width; ++x) {
        bool covered = false;
        for (const TRect &bar : bars)
            covered = covered || bar.Contains(x, 0);
        if (!covered)
            uncovered << x;
    }
    const QMap<int, QList<int>> expected = {
        {800, {}}, {824, {}}, {803, {300, 601, 802}}, {7, {0, 1, 2, 3, 4, 5, 6}}};
    QCOMPARE(uncovered, expected.value(width));
}

void tst_ColourPatterns::stripes_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("width");
    QTest::addColumn<TRect>("white");
    QTest::addColumn<TRect>("colour");
    QTest::addColumn<TRect>("black");
    // Divisible by 4: the three stripes meet exactly.
    QTest::newRow("TV 800") << 0 << 800 << Rect(0, 0, 200, 600) << Rect(200, 0, 600, 600)
                            << Rect(600, 0, 800, 600);
    QTest::newRow("main 824") << 0 << 824 << Rect(0, 0, 206, 600) << Rect(206, 0, 618, 600)
                              << Rect(618, 0, 824, 600);
    // 802: the colour ends at 600, black starts at 601; column 600 is left.
    QTest::newRow("802, one column left")
        << 0 << 802 << Rect(0, 0, 200, 600) << Rect(200, 0, 600, 600) << Rect(601, 0, 802, 600);
    // 803: black starts at 602; columns 600 and 601 are left.
    QTest::newRow("803, two columns left")
        << 0 << 803 << Rect(0, 0, 200, 600) << Rect(200, 0, 600, 600) << Rect(602, 0, 803, 600);
    QTest::newRow("801, stripes meet")
        << 0 << 801 << Rect(0, 0, 200, 600) << Rect(200, 0, 600, 600) << Rect(600, 0, 801, 600);
    // Right of the 360 columns of the diagram: 824 - 360 = 464 = 4 * 116.
    QTest::newRow("diagram page 824")
        << 360 << 824 << Rect(360, 0, 476, 600) << Rect(476, 0, 708, 600) << Rect(708, 0, 824, 600);
    // 1023 - 360 = 663: quarters of 165, black from 360 + 497.
    QTest::newRow("diagram page 1023") << 360 << 1023 << Rect(360, 0, 525, 600)
                                       << Rect(525, 0, 855, 600) << Rect(857, 0, 1023, 600);
}

void tst_ColourPatterns::stripes()
{
    QFETCH(int, left);
    QFETCH(int, width);
    QFETCH(TRect, white);
    QFETCH(TRect, colour);
    QFETCH(TRect, black);
    const ThreeStripes s = StripeRects(left, width, 600);
    QCOMPARE(s.White, white);
    QCOMPARE(s.Colour, colour);
    QCOMPARE(s.Black, black);
}

QTEST_MAIN(tst_ColourPatterns)
#include "tst_colourpatterns.moc"
