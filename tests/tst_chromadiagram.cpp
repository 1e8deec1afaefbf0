// The chromaticity diagram that the generator writes beside the colour lab:
// its size, the colour triangle's inside colours exactly where a click picks a
// colour, and the chart around it in the page's pixel mapping.

#include "BuildTree.h"
#include "Chromaticity.h"

#include <QFile>
#include <QImage>
#include <QtEndian>
#include <QTest>

namespace {

QString DiagramPath() { return BuildDir() + QStringLiteral("/chromabench/Data/1.bmp"); }

Rgb At(const QImage &image, int X, int Y)
{
    const QRgb p = image.pixel(X, Y);
    return {qRed(p), qGreen(p), qBlue(p)};
}

// The darkest level (smallest channel sum) among a pixel and its neighbours.
int DarkestAround(const QImage &image, int X, int Y)
{
    int darkest = 3 * 255;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
            const Rgb c = At(image, X + dx, Y + dy);
            darkest = std::min(darkest, c.R + c.G + c.B);
        }
    return darkest;
}

} // namespace

Q_DECLARE_METATYPE(Rgb)

class TestChromaDiagram : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void fileFormat();
    void insideColoursExactlyWhereClicksTake();
    void triangleCorners_data();
    void triangleCorners();
    void triangleDrawing();
    void locus_data();
    void locus();
    void shadedBetweenLocusAndTriangle_data();
    void shadedBetweenLocusAndTriangle();
    void axes();

private:
    QImage diagram;
};

void TestChromaDiagram::initTestCase()
{
    QVERIFY2(diagram.load(DiagramPath()), qPrintable(DiagramPath()));
    diagram = diagram.convertToFormat(QImage::Format_RGB32);
}

void TestChromaDiagram::fileFormat()
{
    QCOMPARE(diagram.size(), QSize(360, 376));
    QFile file(DiagramPath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(30);
    QVERIFY(header.startsWith("BM"));
    QCOMPARE(qFromLittleEndian<quint16>(header.constData() + 28), quint16(24));
}

void TestChromaDiagram::insideColoursExactlyWhereClicksTake()
{
    for (int Y = 0; Y < diagram.height(); ++Y) {
        for (int X = 0; X < diagram.width(); ++X) {
            const Rgb c = At(diagram, X, Y);
            if (IsInsideColour(c) != TakesClick(X, Y))
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is (%3, %4, %5)")
                                     .arg(X)
                                     .arg(Y)
                                     .arg(c.R)
                                     .arg(c.G)
                                     .arg(c.B)));
        }
    }
}

void TestChromaDiagram::triangleCorners_data()
{
    QTest::addColumn<int>("X");
    QTest::addColumn<int>("Y");
    QTest::newRow("red") << 301 << 218;
    QTest::newRow("green") << 113 << 62;
    QTest::newRow("blue") << 84 << 321;
}

void TestChromaDiagram::triangleCorners()
{
    // Each vertex pixel is drawn dark (the outline passes through it; the
    // pixel itself takes no click) and lies within two pixels of the black edge.
    QFETCH(int, X);
    QFETCH(int, Y);
    const Rgb vertex = At(diagram, X, Y);
    QVERIFY(vertex.R + vertex.G + vertex.B < 3 * 128);
    bool near = false;
    for (int dy = -2; dy <= 2; ++dy)
        for (int dx = -2; dx <= 2; ++dx)
            near = near || At(diagram, X + dx, Y + dy) == (Rgb{0, 0, 0});
    QVERIFY(near);

    // And the triangle reaches no further than its vertices: columns 85 to 301,
    // rows 64 to 320.
    int left = 360, right = -1, top = 376, bottom = -1;
    for (int y = 0; y < diagram.height(); ++y)
        for (int x = 0; x < diagram.width(); ++x)
            if (IsInsideColour(At(diagram, x, y))) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    QCOMPARE(left, 85);
    QCOMPARE(right, 301);
    QCOMPARE(top, 64);
    QCOMPARE(bottom, 320);
}

void TestChromaDiagram::triangleDrawing()
{
    // A light field with the grid every 0.1 and black edges.
    QCOMPARE(At(diagram, 170, 240), (Rgb{250, 250, 250}));
    QCOMPARE(At(diagram, 191, 240), (Rgb{190, 190, 190})); // x = 0.4
    QCOMPARE(At(diagram, 170, 231), (Rgb{190, 190, 190})); // y = 0.3
    QCOMPARE(At(diagram, 301, 219), (Rgb{0, 0, 0}));
    QCOMPARE(At(diagram, 113, 64), (Rgb{0, 0, 0}));
    QCOMPARE(At(diagram, 85, 320), (Rgb{0, 0, 0}));
    // The white point C (0.3101, 0.3162) is ringed in black; its centre stays light.
    QCOMPARE(At(diagram, 154, 224), (Rgb{250, 250, 250}));
    QCOMPARE(At(diagram, 149, 224), (Rgb{0, 0, 0}));
    QCOMPARE(At(diagram, 159, 224), (Rgb{0, 0, 0}));
}

void TestChromaDiagram::locus_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("380 nm") << 0.1741 << 0.0050;
    QTest::newRow("520 nm") << 0.0743 << 0.8338;
    QTest::newRow("700 nm") << 0.7347 << 0.2653;
    QTest::newRow("500 nm") << 0.0082 << 0.5384;
    QTest::newRow("570 nm") << 0.4441 << 0.5547;
}

void TestChromaDiagram::locus()
{
    // The locus line passes through the pixel of each spectral colour.
    QFETCH(double, x);
    QFETCH(double, y);
    const DiagramPixel p = PixelFromChromaticity({x, y});
    QVERIFY2(DarkestAround(diagram, p.X, p.Y) < 250,
             qPrintable(QStringLiteral("(%1, %2)").arg(p.X).arg(p.Y)));
}

void TestChromaDiagram::shadedBetweenLocusAndTriangle_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<int>("strongest"); // 0 red, 1 green, 2 blue
    QTest::newRow("green") << 0.10 << 0.70 << 1;
    QTest::newRow("cyan-blue") << 0.08 << 0.20 << 2;
    QTest::newRow("purple") << 0.40 << 0.15 << 0;
    QTest::newRow("outside the locus: white") << 0.60 << 0.60 << -1;
}

void TestChromaDiagram::shadedBetweenLocusAndTriangle()
{
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(int, strongest);
    const DiagramPixel p = PixelFromChromaticity({x, y});
    const Rgb c = At(diagram, p.X + 2, p.Y + 2); // off the grid lines
    const int channels[3] = {c.R, c.G, c.B};
    if (strongest < 0) {
        QCOMPARE(c, (Rgb{255, 255, 255}));
        return;
    }
    const int spread =
        *std::max_element(channels, channels + 3) - *std::min_element(channels, channels + 3);
    QVERIFY2(spread > 100, qPrintable(QStringLiteral("(%1, %2, %3)").arg(c.R).arg(c.G).arg(c.B)));
    QCOMPARE(int(std::max_element(channels, channels + 3) - channels), strongest);
}

void TestChromaDiagram::axes()
{
    // The x axis along y = 0 and the y axis along x = 0, in dark ink.
    for (int X = 30; X <= 350; ++X)
        QVERIFY2(DarkestAround(diagram, X, 354) < 200, qPrintable(QString::number(X)));
    for (int Y = 30; Y <= 350; ++Y)
        QVERIFY2(DarkestAround(diagram, 27, Y) < 200, qPrintable(QString::number(Y)));
}

QTEST_MAIN(TestChromaDiagram)
#include "tst_chromadiagram.moc"
