// The colour lab's test patterns as rectangles: the eight colour bars and the
// white, colour and black stripes, for picture widths that divide evenly and
// widths that leave columns over.
#include "ColourPatterns.h"

#include <QTest>

#include <algorithm>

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
    QTest::addColumn<QList<int>>("widths");
    // TVs: eight bars of one width, nothing left over.
    QTest::newRow("PAL TV 720") << 720 << QList<int>{0, 90, 180, 270, 360, 450, 540, 630}
                                << QList<int>{90, 90, 90, 90, 90, 90, 90, 90};
    QTest::newRow("TV 800") << 800 << QList<int>{0, 100, 200, 300, 400, 500, 600, 700}
                            << QList<int>{100, 100, 100, 100, 100, 100, 100, 100};
    QTest::newRow("TV 1920") << 1920 << QList<int>{0, 240, 480, 720, 960, 1200, 1440, 1680}
                             << QList<int>{240, 240, 240, 240, 240, 240, 240, 240};
    QTest::newRow("TV 3840") << 3840 << QList<int>{0, 480, 960, 1440, 1920, 2400, 2880, 3360}
                             << QList<int>{480, 480, 480, 480, 480, 480, 480, 480};
    // The main window's picture beside a 200-pixel navigation bar.
    QTest::newRow("824") << 824 << QList<int>{0, 103, 206, 309, 412, 515, 618, 721}
                         << QList<int>{103, 103, 103, 103, 103, 103, 103, 103};
    // 803 = 8 * 100 + 3: the three columns over go to bars 2, 5 and 7.
    QTest::newRow("803") << 803 << QList<int>{0, 100, 200, 301, 401, 501, 602, 702}
                         << QList<int>{100, 100, 101, 100, 100, 101, 100, 101};
    // A laptop panel as the TV: 1366 = 8 * 170 + 6.
    QTest::newRow("TV 1366") << 1366 << QList<int>{0, 170, 341, 512, 683, 853, 1024, 1195}
                             << QList<int>{170, 171, 171, 171, 170, 171, 171, 171};
    QTest::newRow("7, narrower than 8")
        << 7 << QList<int>{0, 0, 1, 2, 3, 4, 5, 6} << QList<int>{0, 1, 1, 1, 1, 1, 1, 1};
}

void tst_ColourPatterns::bars()
{
    QFETCH(int, width);
    QFETCH(QList<int>, lefts);
    QFETCH(QList<int>, widths);
    const std::array<TRect, 8> bars = ColourBarRects(width, 576);
    for (int j = 0; j < 8; ++j) {
        const TRect &bar = bars[std::size_t(j)];
        QCOMPARE(bar, Rect(lefts[j], 0, lefts[j] + widths[j], 576));
    }
    // Every column of the picture lies in exactly one bar.
    for (int x = 0; x < width; ++x) {
        int covering = 0;
        for (const TRect &bar : bars)
            covering += bar.Contains(x, 0) ? 1 : 0;
        if (covering != 1)
            QFAIL(qPrintable(QStringLiteral("column %1 in %2 bars").arg(x).arg(covering)));
    }
    const auto [narrowest, widest] = std::minmax_element(widths.begin(), widths.end());
    QVERIFY(*widest - *narrowest <= 1);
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
