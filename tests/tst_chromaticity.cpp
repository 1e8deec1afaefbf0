// The colour arithmetic of the chromaticity page: brightness and point of a
// colour, the diagram's pixel mapping, the click rule and the click loop.

#include "Chromaticity.h"

#include <QTest>

#include <cfenv>
#include <cmath>

// QTest carries column values through QVariant, so a column of type Rgb needs this declaration. It
// must stand at global scope, outside the namespace below.
Q_DECLARE_METATYPE(Rgb)

namespace {

// Distance in diagram pixels between two points.
double PixelDistance(const Chromaticity &a, const Chromaticity &b)
{
    // 410 is the number of pixels for one unit of x or y, the same scale as in the pixel mapping:
    // from column 27 to column 109 is 82 pixels, or 0.2.
    return std::hypot(a.x - b.x, a.y - b.y) * 410;
}

// A page whose sliders have just been set to `colour` (from another colour, so
// that the colour handler has run for it).
ChromaticityPage PageWith(const Rgb &colour)
{
    ChromaticityPage page;
    // The detour through a neighbouring colour makes the second call a real change. For {255, 0,
    // 0} this first call passes {256, 1, 1}, one step beyond a channel's top value.
    page.SetChannels({colour.R + 1, colour.G + 1, colour.B + 1});
    page.SetChannels(colour);
    return page;
}

} // namespace

// Qt Test calls each _data slot first and then runs the slot of the same name once for every row,
// where QFETCH reads the columns by name and type. A column's name and type must therefore match
// in both slots. The tests build their own pages, so none depends on what another left behind.
class TestChromaticity : public QObject
{
    Q_OBJECT

private slots:
    void edges();
    void greys_data();
    void greys();
    void colours_data();
    void colours();
    void sharesRoundTrip_data();
    void sharesRoundTrip();
    void pixelMapping_data();
    void pixelMapping();
    void brightnessKeepsPoint_data();
    void brightnessKeepsPoint();
    void colourSliderEnablesBrightness();
    void clickRule_data();
    void clickRule();
    void bottomRowDividesByNothing();
    void clicks_data();
    void clicks();
    void everyClickEnds_data();
    void everyClickEnds();
    void labels_data();
    void labels();
};

void TestChromaticity::edges()
{
    const TriangleEdges &e = Edges();
    // D is twice the area of the primaries' triangle. With red (0.67, 0.33), green (0.21, 0.71)
    // and blue (0.14, 0.08) it is 0.46 * 0.25 + 0.53 * 0.38 = 0.3164.
    QCOMPARE(e.D, 0.3164);
    // Each primary has weight 1 at its own vertex and 0 at the other two.
    const auto weight = [&](double a, double b, double c, const Chromaticity &p) {
        // The numerator is linear in x and y, and dividing by D scales it to 1 at the primary's
        // own vertex. A negative weight means that the point lies beyond the edge opposite that
        // vertex, which is what the click rule rests on.
        return (p.x * a - p.y * b + c) / e.D;
    };
    // The bounds are absolute because QCOMPARE compares doubles with a relative tolerance, which
    // is of no use where the expected value is 0.
    QVERIFY(std::abs(weight(e.aR, e.bR, e.cR, PrimaryR) - 1) < 1e-15);
    QVERIFY(std::abs(weight(e.aR, e.bR, e.cR, PrimaryG)) < 1e-15);
    QVERIFY(std::abs(weight(e.aG, e.bG, e.cG, PrimaryG) - 1) < 1e-15);
    QVERIFY(std::abs(weight(e.aG, e.bG, e.cG, PrimaryB)) < 1e-15);
    QVERIFY(std::abs(weight(e.aB, e.bB, e.cB, PrimaryB) - 1) < 1e-15);
    QVERIFY(std::abs(weight(e.aB, e.bB, e.cB, PrimaryR)) < 1e-15);
}

void TestChromaticity::greys_data()
{
    QTest::addColumn<int>("n");
    // Starts at 1 because black has no shares of its own; it has a row in colours_data.
    for (int n = 1; n <= 255; ++n)
        QTest::addRow("grey %d", n) << n;
}

void TestChromaticity::greys()
{
    QFETCH(int, n);
    // A grey's luminance must come out as exactly n, so the three luminance weights have to add up
    // to 1 without a rounding error that tips some n to its neighbour.
    QCOMPARE(LuminanceOfColour({n, n, n}).brightness, n);

    ChromaticityPage page = PageWith({n, n, n});
    QCOMPARE(page.Brightness(), n);
    // A channel at 255 cannot be made brighter, so of the greys only white locks the brightness
    // slider.
    QCOMPARE(page.BrightnessEnabled(), n < 255);
    QCOMPARE(XcLabelText(page.Point().x, QStringLiteral(".")), QStringLiteral("Xc = 0.310"));
    QCOMPARE(YcLabelText(page.Point().y, QStringLiteral(".")), QStringLiteral("Yc = 0.316"));
    // Every grey sits on the white point (0.3101, 0.3162): 27 + 0.3101 * 410 = 154.1 and 354 -
    // 0.3162 * 410 = 224.4, cut down to (154, 224).
    QCOMPARE(PixelFromChromaticity(page.Point()), (DiagramPixel{154, 224}));
}

void TestChromaticity::colours_data()
{
    QTest::addColumn<Rgb>("colour");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<QString>("xc");
    QTest::addColumn<QString>("yc");
    QTest::addColumn<int>("markX");
    QTest::addColumn<int>("markY");
    QTest::addColumn<bool>("enabled");

    // The mark is cut down to whole pixels, not rounded: red's vertex is at 27 + 0.67 * 410 =
    // 301.7 and 354 - 0.33 * 410 = 218.7, which gives (301, 218).
    QTest::newRow("red") << Rgb{255, 0, 0} << 76 << "0.670"
                         << "0.330" << 301 << 218 << false;
    QTest::newRow("green") << Rgb{0, 255, 0} << 149 << "0.210"
                           << "0.710" << 113 << 62 << false;
    QTest::newRow("blue") << Rgb{0, 0, 255} << 29 << "0.140"
                          << "0.080" << 84 << 321 << false;
    // With all channels at 0 the shares would be 0 / 0. Brightness and point are taken from (1, 1,
    // 1) instead, while the channels themselves still read (0, 0, 0).
    QTest::newRow("black as (1, 1, 1)") << Rgb{0, 0, 0} << 1 << "0.310"
                                        << "0.316" << 154 << 224 << true;
    QTest::newRow("orange") << Rgb{200, 100, 50} << 124 << "0.444"
                            << "0.370" << 208 << 202 << true;
    QTest::newRow("white") << Rgb{255, 255, 255} << 255 << "0.310"
                           << "0.316" << 154 << 224 << false;
}

void TestChromaticity::colours()
{
    QFETCH(Rgb, colour);
    QFETCH(int, brightness);
    QFETCH(QString, xc);
    QFETCH(QString, yc);
    QFETCH(int, markX);
    QFETCH(int, markY);
    QFETCH(bool, enabled);

    const ChromaticityPage page = PageWith(colour);
    QCOMPARE(page.Channels(), colour);
    QCOMPARE(page.Brightness(), brightness);
    QCOMPARE(page.BrightnessEnabled(), enabled);
    QCOMPARE(XcLabelText(page.Point().x, QStringLiteral(".")), QStringLiteral("Xc = ") + xc);
    QCOMPARE(YcLabelText(page.Point().y, QStringLiteral(".")), QStringLiteral("Yc = ") + yc);
    QCOMPARE(PixelFromChromaticity(page.Point()), (DiagramPixel{markX, markY}));
}

void TestChromaticity::sharesRoundTrip_data()
{
    QTest::addColumn<Rgb>("colour");
    QTest::newRow("red") << Rgb{255, 0, 0};
    QTest::newRow("green") << Rgb{0, 255, 0};
    QTest::newRow("blue") << Rgb{0, 0, 255};
    QTest::newRow("grey") << Rgb{77, 77, 77};
    QTest::newRow("orange") << Rgb{200, 100, 50};
    QTest::newRow("sky") << Rgb{40, 170, 250};
    QTest::newRow("purple") << Rgb{120, 1, 130};
    // The luminance here is below 1, so the shares have to be formed from the unrounded luminance;
    // a whole-number brightness of 0 could not divide them.
    QTest::newRow("darkest red") << Rgb{1, 0, 0};
}

// Goes from shares to a point and back, so the mixing of the primaries and the edge coefficients
// that undo it must agree. A change to a primary that reaches just one of the two directions fails
// here.
void TestChromaticity::sharesRoundTrip()
{
    QFETCH(Rgb, colour);
    const Shares s = LuminanceOfColour(colour).shares;
    QVERIFY(std::abs(s.r + s.g + s.b - 1) < 1e-15);
    const Shares back = SharesFromChromaticity(ChromaticityFromShares(s));
    QVERIFY(std::abs(back.r - s.r) < 1e-12);
    QVERIFY(std::abs(back.g - s.g) < 1e-12);
    QVERIFY(std::abs(back.b - s.b) < 1e-12);
}

void TestChromaticity::pixelMapping_data()
{
    QTest::addColumn<int>("X");
    QTest::addColumn<int>("Y");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("origin") << 27 << 354 << 0.0 << 0.0;
    QTest::newRow("0.2 steps") << 109 << 272 << 0.2 << 0.2;
    // The origin of the chart lies inside the picture, so pixels left of column 27 have a negative
    // x and rows below 354 a negative y.
    QTest::newRow("top left") << 0 << 0 << -27 / 410.0 << 354 / 410.0;
    QTest::newRow("bottom right") << 359 << 375 << 332 / 410.0 << -21 / 410.0;
}

void TestChromaticity::pixelMapping()
{
    QFETCH(int, X);
    QFETCH(int, Y);
    QFETCH(double, x);
    QFETCH(double, y);
    const Chromaticity c = ChromaticityFromPixel(X, Y);
    // A pixel stands for its top left corner. The way back is tried half a pixel inside, since a
    // value right on the corner could fall to the neighbour through rounding; y is lowered because
    // rows count downwards.
    QVERIFY(std::abs(c.x - x) < 1e-15);
    QVERIFY(std::abs(c.y - y) < 1e-15);
    // A point a little inside the pixel maps back to the pixel.
    QCOMPARE(PixelFromChromaticity({x + 0.5 / 410, y - 0.5 / 410}), (DiagramPixel{X, Y}));
}

void TestChromaticity::brightnessKeepsPoint_data()
{
    QTest::addColumn<int>("brightness");
    QTest::addColumn<Rgb>("colour");
    QTest::addColumn<bool>("enabled");
    // From (200, 100, 50), luminance 124.165.
    QTest::newRow("darker") << 60 << Rgb{96, 48, 24} << true;
    // The channels are scaled by 150 / 124.165 and cut down: 241.6, 120.8 and 60.4 become 241, 120
    // and 60.
    QTest::newRow("lighter") << 150 << Rgb{241, 120, 60} << true;
    // Red would be 200 * 160 / 124.165 = 257.7 and is held at 255, which locks the slider. Green
    // and blue still get their full scaled values, 128 and 64.
    QTest::newRow("red reaches 255") << 160 << Rgb{255, 128, 64} << false;
    QTest::newRow("zero") << 0 << Rgb{0, 0, 0} << true;
}

void TestChromaticity::brightnessKeepsPoint()
{
    QFETCH(int, brightness);
    QFETCH(Rgb, colour);
    QFETCH(bool, enabled);

    ChromaticityPage page = PageWith({200, 100, 50});
    const Chromaticity before = page.Point();
    page.SetBrightness(brightness);
    QCOMPARE(page.Brightness(), brightness);
    QCOMPARE(page.Channels(), colour);
    QCOMPARE(page.BrightnessEnabled(), enabled);
    // The point must be the one from before the move, not one worked out again from the cut-down
    // channels: (241, 120, 60) is no longer exactly 4 : 2 : 1, and black has no point at all.
    QVERIFY(PixelDistance(page.Point(), before) < 1e-9);
    QCOMPARE(XcLabelText(page.Point().x, QStringLiteral(".")), QStringLiteral("Xc = 0.444"));
    QCOMPARE(YcLabelText(page.Point().y, QStringLiteral(".")), QStringLiteral("Yc = 0.370"));
}

void TestChromaticity::colourSliderEnablesBrightness()
{
    ChromaticityPage page = PageWith({200, 100, 50});
    page.SetBrightness(160);
    QVERIFY(!page.BrightnessEnabled());
    page.SetChannel(0, 254);
    QVERIFY(page.BrightnessEnabled());
    // Green and blue stay as they were, so the brightness slider's move to 158 must not run back
    // into the channels and scale them again.
    QCOMPARE(page.Channels(), (Rgb{254, 128, 64}));
    // The colour handler moved the brightness slider to the new luminance.
    QCOMPARE(page.Brightness(), 158);
}

void TestChromaticity::clickRule_data()
{
    QTest::addColumn<int>("X");
    QTest::addColumn<int>("Y");
    QTest::addColumn<bool>("taken");

    QTest::newRow("white point") << 154 << 224 << true;
    QTest::newRow("middle of the triangle") << 166 << 200 << true;
    QTest::newRow("next to red vertex") << 300 << 219 << true;
    QTest::newRow("next to green vertex") << 113 << 64 << true;
    QTest::newRow("next to blue vertex") << 85 << 320 << true;
    // The vertices lie inside their pixels, below and right of the corner
    // point that a pixel stands for.
    QTest::newRow("red vertex pixel") << 301 << 218 << false;
    // Row 62 stands for y = 292 / 410 = 0.7122, already above green's 0.71.
    QTest::newRow("green vertex pixel") << 113 << 62 << false;
    QTest::newRow("blue vertex pixel") << 84 << 321 << false;
    QTest::newRow("beyond red") << 302 << 219 << false;
    // Row 63 is y = 0.7098, below green's 0.71, but there the edge to blue runs at x = 0.20997 and
    // column 113 is x = 0.20976, just outside. One row down the edge is at 0.20970, so that pixel
    // is taken.
    QTest::newRow("above green") << 113 << 63 << false;
    QTest::newRow("left of blue") << 84 << 320 << false;
    // Inside the spectral locus, outside the triangle: one share negative.
    QTest::newRow("cyan region") << 60 << 200 << false;
    QTest::newRow("purple region") << 200 << 320 << false;
    QTest::newRow("yellow region") << 230 << 150 << false;
    QTest::newRow("y = 0 row") << 154 << 354 << false;
    QTest::newRow("below y = 0") << 154 << 370 << false;
    // Valid columns are 0 to 359 and valid rows 0 to 375, so these two rows test the first values
    // past the end.
    QTest::newRow("x = 360") << 360 << 200 << false;
    QTest::newRow("y = 376") << 154 << 376 << false;
    QTest::newRow("left of the picture") << -1 << 224 << false;
    QTest::newRow("above the picture") << 154 << -1 << false;
}

void TestChromaticity::clickRule()
{
    QFETCH(int, X);
    QFETCH(int, Y);
    QFETCH(bool, taken);

    // No taken click can yield -1, so the value shows whether TakesClick wrote to the shares.
    // Callers may rely on them only when it returns true.
    Shares s{-1, -1, -1};
    QCOMPARE(TakesClick(X, Y, &s), taken);
    if (taken) {
        QVERIFY(s.r >= 0 && s.r <= 1 && s.g >= 0 && s.g <= 1 && s.b >= 0 && s.b <= 1);
        QVERIFY(std::abs(s.r + s.g + s.b - 1) < 1e-12);
    } else {
        QCOMPARE(s.r, -1.0); // left alone
    }
}

void TestChromaticity::bottomRowDividesByNothing()
{
    // At y = 0 the shares would divide by zero; such clicks are refused before.
    std::feclearexcept(FE_ALL_EXCEPT);
    for (int X = 0; X < DiagramWidth; ++X)
        QVERIFY(!TakesClick(X, 354));
    // Dividing a double by zero does not stop the program; it just leaves a flag set until
    // cleared. Hence the flags are cleared before the loop and read after it: one for a nonzero
    // value over 0, the other for 0 / 0.
    QVERIFY(!std::fetestexcept(FE_DIVBYZERO | FE_INVALID));
}

void TestChromaticity::clicks_data()
{
    QTest::addColumn<int>("X");
    QTest::addColumn<int>("Y");
    QTest::addColumn<Rgb>("colour");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("markX");
    QTest::addColumn<int>("markY");

    // From colour (10, 20, 30) with the brightness slider then set to 128,
    // which makes the colour (70, 141, 211).
    QTest::newRow("white point") << 154 << 224 << Rgb{127, 128, 127} << 127 << 154 << 224;
    QTest::newRow("orange") << 200 << 200 << Rgb{186, 112, 55} << 127 << 199 << 200;
    // Full red has a luminance of only 76, so the slider's 128 cannot be kept here and the click
    // has to settle lower, with red under 255. The result is pure red, so the mark lands on the
    // vertex and not on the clicked pixel.
    QTest::newRow("red corner, lowered once") << 300 << 219 << Rgb{249, 0, 0} << 74 << 301 << 218;
    // Full green reaches 149, so 128 fits without lowering; 127 is the luminance of the cut-down
    // 218.
    QTest::newRow("green corner") << 113 << 64 << Rgb{0, 218, 0} << 127 << 113 << 62;
    QTest::newRow("blue corner, lowered twice") << 85 << 320 << Rgb{0, 1, 234} << 27 << 84 << 320;
    QTest::newRow("outside: nothing changes") << 100 << 150 << Rgb{70, 141, 211} << 128 << -1 << -1;
}

void TestChromaticity::clicks()
{
    QFETCH(int, X);
    QFETCH(int, Y);
    QFETCH(Rgb, colour);
    QFETCH(int, brightness);
    QFETCH(int, markX);
    QFETCH(int, markY);

    ChromaticityPage page = PageWith({10, 20, 30});
    page.SetBrightness(128);
    const Chromaticity before = page.Point();
    page.Click(X, Y);
    QCOMPARE(page.Channels(), colour);
    QCOMPARE(page.Brightness(), brightness);
    // A negative markX stands for a refused click, after which the point must be unchanged.
    if (markX < 0) {
        QCOMPARE(page.Point().x, before.x);
        QCOMPARE(page.Point().y, before.y);
    } else {
        QCOMPARE(PixelFromChromaticity(page.Point()), (DiagramPixel{markX, markY}));
    }
}

void TestChromaticity::everyClickEnds_data()
{
    QTest::addColumn<int>("brightness");
    QTest::addColumn<double>("reach");
    // How far the colour's point may land from the click, in pixels: the
    // channels are whole numbers, so the darker the start, the coarser.
    QTest::newRow("brightest start") << 256 << 2.5;
    QTest::newRow("middle start") << 128 << 3.0;
    // A negative reach switches off the distance check alone; the end state is still checked for
    // every click.
    QTest::newRow("darkest start: not checked") << 1 << -1.0;
}

void TestChromaticity::everyClickEnds()
{
    QFETCH(int, brightness);
    QFETCH(double, reach);

    // Should end near 0.3164 * 410 * 410 / 2 = 26593; the margin of 300 is for pixels cut by the
    // edges.
    int taken = 0;
    for (int Y = 0; Y < DiagramHeight; ++Y) {
        for (int X = 0; X < DiagramWidth; ++X) {
            if (!TakesClick(X, Y))
                continue;
            ++taken;
            // A new page for each click gives them all the same start, as a click's result depends
            // on the brightness it begins with. A click whose loop did not end would hang the test
            // here.
            ChromaticityPage page = PageWith({10, 20, 30});
            page.SetBrightness(brightness);
            QVERIFY(page.Click(X, Y) >= 1);
            const Rgb c = page.Channels();
            if (AnyChannelAt255(c) || !page.BrightnessEnabled())
                QFAIL(qPrintable(QStringLiteral("(%1, %2) ends at 255").arg(X).arg(Y)));
            // The slider shows the brightness the last pass used: the new
            // colour's luminance, or one more where that pass moved no slider.
            const int luminance = LuminanceOfColour(c).brightness;
            if (page.Brightness() != luminance && page.Brightness() != luminance + 1)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) brightness %3, luminance %4")
                                     .arg(X)
                                     .arg(Y)
                                     .arg(page.Brightness())
                                     .arg(luminance)));
            if (reach >= 0 && PixelDistance(page.Point(), ChromaticityFromPixel(X, Y)) > reach)
                QFAIL(qPrintable(QStringLiteral("(%1, %2) lands far off").arg(X).arg(Y)));
        }
    }
    // The whole triangle, and nothing beyond it: twice its area in pixels is
    // 0.3164 * 410 * 410.
    QVERIFY(std::abs(taken - 0.3164 * 410 * 410 / 2) < 300);
}

void TestChromaticity::labels_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("xc");
    QTest::addColumn<QString>("yc");
    QTest::newRow("point") << 0.31004 << "."
                           << "Xc = 0.310"
                           << "Yc = 0.310";
    QTest::newRow("comma") << 0.31004 << ","
                           << "Xc = 0,310"
                           << "Yc = 0,310";
    QTest::newRow("rounds up") << 0.7096 << ","
                               << "Xc = 0,710"
                               << "Yc = 0,710";
    QTest::newRow("three places kept") << 0.08 << "."
                                       << "Xc = 0.080"
                                       << "Yc = 0.080";
    // Rounding carries into the whole part, so the label must show 1,000 and not 0,1000 or 0,999.
    QTest::newRow("one") << 0.99996 << ","
                         << "Xc = 1,000"
                         << "Yc = 1,000";
}

void TestChromaticity::labels()
{
    QFETCH(double, value);
    QFETCH(QString, separator);
    QFETCH(QString, xc);
    QFETCH(QString, yc);
    // The separator is passed in, so the result does not hang on the locale of the machine that
    // runs the test.
    QCOMPARE(XcLabelText(value, separator), xc);
    QCOMPARE(YcLabelText(value, separator), yc);
}

// The class with Q_OBJECT is defined in a .cpp file, so the moc output has to be included after
// it, or the build lacks its meta-object.
QTEST_MAIN(TestChromaticity)
#include "tst_chromaticity.moc"
