// The pictures of the picture tube's fields made from a page's picture: field
// 1 its odd rows (indexes 0, 2, 4 …) at their own levels, field 2 its even
// rows, the rows between them and the black picture an opaque black, at the
// page's size and device pixel ratio.
#include "FieldPictures.h"

#include <QTest>

#include <cstring>

class tst_FieldPictures : public QObject
{
    Q_OBJECT
private slots:
    void rows_data();
    void rows();
    void stripe_data();
    void stripe();
    void remake_data();
    void remake();
    void nullPage();
};

namespace {

constexpr QRgb OpaqueBlack = 0xff000000;

// A page whose every row and column differ, so that a row copied from the
// wrong place or shifted shows.
QImage testPage(QSize size, QImage::Format format)
{
    QImage page(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(page.scanLine(y));
        for (int x = 0; x < size.width(); ++x)
            row[x] = qRgb(y % 256, (y / 256) * 40 + x % 7, x % 256);
    }
    return page.convertToFormat(format);
}

bool rowEquals(const QImage &image, int y, const QImage &page)
{
    return std::memcmp(image.constScanLine(y), page.constScanLine(y),
                       std::size_t(page.width()) * 4) == 0;
}

// The raw pixels, alpha byte included: RGB32 black is 0xff000000.
bool rowBlack(const QImage &image, int y)
{
    const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
    return std::all_of(row, row + image.width(), [](QRgb p) { return p == OpaqueBlack; });
}

} // namespace

void tst_FieldPictures::rows_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QImage::Format>("format");
    QTest::addColumn<qreal>("dpr");
    QTest::newRow("800 x 600") << QSize(800, 600) << QImage::Format_RGB32 << qreal(1);
    QTest::newRow("1920 x 1080") << QSize(1920, 1080) << QImage::Format_RGB32 << qreal(1);
    QTest::newRow("odd height 800 x 601") << QSize(800, 601) << QImage::Format_RGB32 << qreal(1);
    QTest::newRow("one row") << QSize(5, 1) << QImage::Format_RGB32 << qreal(1);
    QTest::newRow("1920 x 1080 at 150 %") << QSize(1920, 1080) << QImage::Format_RGB32 << 1.5;
    QTest::newRow("a 24-bit page") << QSize(801, 600) << QImage::Format_RGB888 << qreal(2);
}

void tst_FieldPictures::rows()
{
    QFETCH(QSize, size);
    QFETCH(QImage::Format, format);
    QFETCH(qreal, dpr);
    QImage page = testPage(size, format);
    page.setDevicePixelRatio(dpr);
    const FieldPictures fields = MakeFieldPictures(page);
    const QImage rgb = page.convertToFormat(QImage::Format_RGB32);
    for (const QImage *picture : {&fields.Field1, &fields.Field2, &fields.Black}) {
        QCOMPARE(picture->size(), size);
        QCOMPARE(picture->format(), QImage::Format_RGB32);
        QCOMPARE(picture->devicePixelRatio(), dpr);
    }
    for (int y = 0; y < size.height(); ++y) {
        // Row y is the tube's line y + 1: odd lines in field 1.
        const bool inFieldOne = y % 2 == 0;
        const QImage &lit = inFieldOne ? fields.Field1 : fields.Field2;
        const QImage &dark = inFieldOne ? fields.Field2 : fields.Field1;
        if (!rowEquals(lit, y, rgb))
            QFAIL(qPrintable(QStringLiteral("row %1 not at its own levels").arg(y)));
        if (!rowBlack(dark, y) || !rowBlack(fields.Black, y))
            QFAIL(qPrintable(QStringLiteral("row %1 not black").arg(y)));
    }
    QCOMPARE(&fields.Picture(FieldPicture::Field1), &fields.Field1);
    QCOMPARE(&fields.Picture(FieldPicture::Field2), &fields.Field2);
    QCOMPARE(&fields.Picture(FieldPicture::Black), &fields.Black);
}

void tst_FieldPictures::stripe_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("inFieldOne");
    QTest::newRow("800 x 600, row index 300: line 301, field 1") << QSize(800, 600) << 300 << true;
    QTest::newRow("800 x 600, row index 301: line 302, field 2") << QSize(800, 600) << 301 << false;
    QTest::newRow("1920 x 1080, the last row: field 2") << QSize(1920, 1080) << 1079 << false;
    QTest::newRow("800 x 601, the last row: field 1") << QSize(800, 601) << 600 << true;
}

// The 25 Hz page's kind of picture: a grey stripe one row high on black is lit
// in one field only, so it flickers at 25 Hz.
void tst_FieldPictures::stripe()
{
    QFETCH(QSize, size);
    QFETCH(int, row);
    QFETCH(bool, inFieldOne);
    QImage page(size, QImage::Format_RGB32);
    page.fill(Qt::black);
    const QRgb grey = qRgb(75, 75, 75);
    std::fill_n(reinterpret_cast<QRgb *>(page.scanLine(row)), size.width(), grey);
    const FieldPictures fields = MakeFieldPictures(page);
    const QImage &lit = inFieldOne ? fields.Field1 : fields.Field2;
    const QImage &dark = inFieldOne ? fields.Field2 : fields.Field1;
    for (int y = 0; y < size.height(); ++y) {
        QVERIFY(rowBlack(dark, y));
        if (y != row)
            QVERIFY(rowBlack(lit, y));
    }
    QCOMPARE(lit.pixel(0, row), grey);
    QCOMPARE(lit.pixel(size.width() - 1, row), grey);
}

void tst_FieldPictures::remake_data()
{
    QTest::addColumn<QSize>("before");
    QTest::addColumn<QSize>("after");
    QTest::newRow("same size") << QSize(800, 600) << QSize(800, 600);
    QTest::newRow("another size") << QSize(1920, 1080) << QSize(800, 601);
}

// Made again over the pictures of the page before: the same as made anew, and
// a copy of the old ones (a texture not yet uploaded) kept as it was.
void tst_FieldPictures::remake()
{
    QFETCH(QSize, before);
    QFETCH(QSize, after);
    QImage first(before, QImage::Format_RGB32);
    first.fill(qRgb(200, 10, 10));
    FieldPictures fields = MakeFieldPictures(first);
    const FieldPictures held = fields;
    QImage page = testPage(after, QImage::Format_RGB32);
    page.setDevicePixelRatio(1.25);
    RemakeFieldPictures(fields, page);
    const FieldPictures fresh = MakeFieldPictures(page);
    QCOMPARE(fields.Field1, fresh.Field1);
    QCOMPARE(fields.Field2, fresh.Field2);
    QCOMPARE(fields.Black, fresh.Black);
    QCOMPARE(fields.Field1.devicePixelRatio(), 1.25);
    QCOMPARE(held.Field1.pixel(0, 0), qRgb(200, 10, 10));
    QCOMPARE(held.Field2.pixel(0, 1), qRgb(200, 10, 10));
    QCOMPARE(held.Field1.size(), before);

    RemakeFieldPictures(fields, QImage());
    QVERIFY(fields.Field1.isNull());
}

void tst_FieldPictures::nullPage()
{
    const FieldPictures fields = MakeFieldPictures(QImage());
    QVERIFY(fields.Field1.isNull());
    QVERIFY(fields.Field2.isNull());
    QVERIFY(fields.Black.isNull());
}

QTEST_MAIN(tst_FieldPictures)
#include "tst_fieldpictures.moc"
