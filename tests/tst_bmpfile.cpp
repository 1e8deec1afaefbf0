// Reading BMP files: our decoder against Qt's reader on every form the labs
// meet, files cut off at every part, and files far longer than their picture.
#include "BmpDecoder.h"
#include "BmpFile.h"
#include "BuildTree.h"
#include "Graphics.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>

#include <cstring>
#include <utility>

namespace {

// How a test picture is written.
struct Form {
    // The defaults give a plain 24-bit picture of 5 x 3 pixels: rows of 16 bytes after 54 bytes of
    // headers, 102 bytes in the file.
    int width = 5;
    int height = 3;
    int bits = 24;
    bool topDown = false;
    // 12 writes the old short header; from 52 on the colour masks lie inside the header, with the
    // fourth one from 56 on.
    std::uint32_t headerSize = 40;
    std::uint32_t colours = 0; // palette entries written; 0: all of them
    std::uint32_t compression = 0;
    // Red, green, blue and alpha, in this order. They reach the file when the header has room for
    // them, or after a 40-byte header when the compression is 3.
    std::array<std::uint32_t, 4> masks{};
};

// Writes the low byte first, as BMP files store numbers, whatever the byte order of the machine;
// bits above the sixteenth are dropped.
void Put16(QByteArray &b, std::uint32_t v)
{
    b.append(char(v & 0xff));
    b.append(char(v >> 8 & 0xff));
}

// A negative number passed as unsigned keeps its two's complement: a height of -3 is written as FD
// FF FF FF.
void Put32(QByteArray &b, std::uint32_t v)
{
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}

// A byte that differs from pixel to pixel and from picture to picture.
std::uint8_t Scramble(int x, int y, int k)
{
    // The sum wraps at 256. The product x * y keeps a row from being the row above with one
    // constant added, which could hide a mix-up of rows.
    return std::uint8_t(x * 37 + y * 91 + k * 53 + x * y);
}

// The rows of a picture of the given form, bottom row first unless top-down.
QByteArray Rows(const Form &f)
{
    // Rows are padded to a multiple of 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32
    // = 4 words, so 16 bytes with one of them padding.
    const int stride = (f.width * f.bits + 31) / 32 * 4;
    QByteArray rows;
    for (int i = 0; i < f.height; ++i) {
        // y counts from the top of the picture while i counts rows in the file, so both row orders
        // describe the same picture. With 3 rows stored bottom-up, i = 0 writes y = 2.
        const int y = f.topDown ? i : f.height - 1 - i;
        QByteArray row(stride, '\0');
        auto *p = reinterpret_cast<std::uint8_t *>(row.data());
        for (int x = 0; x < f.width; ++x) {
            if (f.bits <= 8) {
                // Indexes over the whole range, past a short palette too.
                const unsigned index = Scramble(x, y, 0) % (1u << f.bits);
                const int perByte = 8 / f.bits;
                // The leftmost pixel takes the highest bits. At 4 bits, x = 0 is shifted by 4 and
                // x = 1 by 0; at 1 bit, x = 0 is shifted by 7.
                p[x / perByte] |= std::uint8_t(index << (8 - f.bits * (x % perByte + 1)));
            } else {
                // At 32 bits the fourth byte is filled as well, so the pictures show what a reader
                // makes of a byte that is neither constantly 0 nor 255.
                const int bytes = f.bits / 8;
                for (int k = 0; k < bytes; ++k)
                    p[x * bytes + k] = Scramble(x, y, k + 1);
            }
        }
        rows += row;
    }
    return rows;
}

// Puts a file together from its 14-byte file header, the picture header with any masks, the
// palette and the rows. Pixels passed in replace the generated rows, which is how run-length data
// gets in. The form is not checked for sense, so that a test can also write a header that must be
// refused.
QByteArray Bmp(const Form &f, const QByteArray &pixels = {})
{
    const QByteArray rows = pixels.isEmpty() ? Rows(f) : pixels;
    const bool core = f.headerSize == 12;
    QByteArray palette;
    if (f.bits <= 8) {
        // Taken as given even beyond what the bits can address; the test with 300 colours at 8
        // bits depends on this.
        const std::uint32_t count = f.colours ? f.colours : 1u << f.bits;
        for (std::uint32_t i = 0; i < count; ++i) {
            // Entries are stored blue, green, red, and the values wrap at 256. The old header's
            // entries have 3 bytes; the others get a fourth, which is no part of the colour and is
            // not zero here.
            palette.append(char(i * 29 + 3));
            palette.append(char(i * 71 + 5));
            palette.append(char(i * 13 + 200));
            if (!core)
                palette.append(char(0x7f));
        }
    }
    QByteArray header;
    // The old header holds 16-bit sizes and has no field for compression, palette count or masks,
    // so a form with this header cannot tell a reader of a shortened palette.
    if (core) {
        Put32(header, 12);
        Put16(header, std::uint32_t(f.width));
        Put16(header, std::uint32_t(f.height));
        Put16(header, 1);
        Put16(header, std::uint32_t(f.bits));
    } else {
        Put32(header, f.headerSize);
        Put32(header, std::uint32_t(f.width));
        // A negative height is the format's mark for rows stored top row first.
        Put32(header, std::uint32_t(f.topDown ? -f.height : f.height));
        Put16(header, 1);
        Put16(header, std::uint32_t(f.bits));
        Put32(header, f.compression);
        Put32(header, std::uint32_t(rows.size()));
        Put32(header, 2835);
        Put32(header, 2835);
        Put32(header, f.colours);
        Put32(header, 0);
        if (f.headerSize >= 52)
            for (int i = 0; i < (f.headerSize >= 56 ? 4 : 3); ++i)
                Put32(header, f.masks[std::size_t(i)]);
        // Fills the header up to its declared size with zeros. The fields above make exactly 40
        // bytes, so the usual header gets nothing; one of 124 bytes has 56 after its masks and
        // gets 68.
        header.append(QByteArray(qsizetype(f.headerSize) - header.size(), '\0'));
        // Here the masks follow the header instead of belonging to it, yet they are appended to
        // the same array, so that the pixel offset below counts them.
        if (f.headerSize == 40 && f.compression == 3)
            for (int i = 0; i < 3; ++i)
                Put32(header, f.masks[std::size_t(i)]);
    }
    // The palette lies between header and pixels, so the offset moves with it: 14 + 40 is 54 at 24
    // bits, and 54 + 1024 is 1078 with 256 colours.
    const std::uint32_t offset = std::uint32_t(14 + header.size() + palette.size());
    QByteArray file("BM");
    Put32(file, offset + std::uint32_t(rows.size()));
    Put32(file, 0);
    Put32(file, offset);
    return file + header + palette + rows;
}

// An 8-bit picture of run-length pairs: each row runs of 3 pixels.
QByteArray Rle8(int width, int height)
{
    QByteArray data;
    for (int y = 0; y < height; ++y) {
        // Writes pairs of a count and a palette index. For a width of 10 the runs start at 0, 3, 6
        // and 9 and are 3, 3, 3 and 1 long, so a row ends exactly at the width.
        for (int x = 0; x < width; x += 3) {
            data.append(char(std::min(3, width - x)));
            data.append(char((x + 7 * y) % 256));
        }
        // A zero count followed by 0 ends the row; followed by 1, as after the loop, it ends the
        // picture.
        data.append('\0');
        data.append('\0');
    }
    data.append('\0');
    data.append('\1');
    return data;
}

// The reference for our decoder. A picture Qt cannot read stays null through the conversion, so a
// caller can tell a failed reference from a real difference.
QImage QtReads(const QByteArray &bytes, QImage::Format format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    return reader.read().convertToFormat(format);
}

// False also when fewer bytes were written than given. The file is closed on return, so it can be
// read or resized right after.
bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The first difference of two pictures, or nothing.
QString Difference(const QImage &a, const QImage &b)
{
    // Sizes are compared first because the loop below reads both pictures at the same coordinates.
    // Formats count as well, so callers convert or ask for the same one.
    if (a.size() != b.size() || a.format() != b.format())
        return QStringLiteral("size or format: %1 x %2 / %3 x %4")
            .arg(a.width())
            .arg(a.height())
            .arg(b.width())
            .arg(b.height());
    // Compares pixel by pixel instead of whole buffers, so the message can name the first place
    // that differs, in rows from the top, with both colours in hexadecimal.
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel (%1, %2): %3 / %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16)
                    .arg(b.pixel(x, y), 8, 16);
    return {};
}

} // namespace

// Lets the failure kind travel as a column of a test table.
Q_DECLARE_METATYPE(BmpFileResult::Failure)

class tst_BmpFile : public QObject
{
    Q_OBJECT
private slots:
    void readsAsQt_data();
    void readsAsQt();
    void generatedPicturesReadAsQt_data();
    void generatedPicturesReadAsQt();
    void cutOffIsRefused_data();
    void cutOffIsRefused();
    void paddedFileReadsOnlyThePicture();
    void refusesWhatIsNoPicture_data();
    void refusesWhatIsNoPicture();
    void byteFlipsStayInsideTheFile();
    void runLengthsDecodeTheSameEveryTime_data();
    void runLengthsDecodeTheSameEveryTime();
    void hugeCompressedSizeIsRefusedUnread();

private:
    // Shared by the tests, which use different file names in it. A later row of the same test
    // overwrites the file of the row before. The folder goes with the test object, including the
    // sparse files of 1 and 2 GiB.
    QTemporaryDir dir;
};

void tst_BmpFile::readsAsQt_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // True where ReadLayout must accept the form itself, false where it must answer OtherForm and
    // ReadBmpFile falls back on Qt's reader.
    QTest::addColumn<bool>("ownForm");
    const auto form = [](int width, int height, int bits) {
        Form f;
        f.width = width;
        f.height = height;
        f.bits = bits;
        return f;
    };
    for (int bits : {1, 4, 8, 24, 32}) {
        // The widths end rows at different places. At 24 bits, widths 1, 2 and 3 leave 1, 2 and 3
        // bytes of padding; at 1 bit, widths 7, 13 and 21 end inside the first, second and third
        // byte.
        for (int width : {1, 2, 3, 5, 7, 13, 18, 21}) {
            for (bool topDown : {false, true}) {
                Form f = form(width, 4, bits);
                f.topDown = topDown;
                QTest::addRow("%d bits, %d wide, %s", bits, width,
                              topDown ? "top-down" : "bottom-up")
                    << Bmp(f) << true;
            }
        }
    }
    Form shortPalette = form(9, 3, 8);
    // The rows still use indexes up to 255: pixel (1, 0) has index 37, beyond the 20 entries, and
    // must come out as Qt shows it.
    shortPalette.colours = 20;
    QTest::newRow("8 bits, 20 colours: indexes past the palette") << Bmp(shortPalette) << true;
    Form shortPalette4 = form(9, 3, 4);
    // Here pixel (1, 0) has index 37 % 16 = 5, the first one past the entries 0 to 4.
    shortPalette4.colours = 5;
    QTest::newRow("4 bits, 5 colours") << Bmp(shortPalette4) << true;
    for (int bits : {1, 4, 8, 24}) {
        Form core = form(6, 3, bits);
        core.headerSize = 12;
        QTest::addRow("old header, %d bits", bits) << Bmp(core) << true;
    }
    Form v5 = form(7, 5, 32);
    v5.headerSize = 124;
    v5.compression = 3;
    // These masks describe the byte order of plain 32-bit pixels, blue first, so the decoder takes
    // the form itself although it is marked as bit fields.
    v5.masks = {0xff0000, 0xff00, 0xff, 0};
    QTest::newRow("V5 header, 32-bit bit fields") << Bmp(v5) << true;
    Form v5alpha = v5;
    // The formats compared in readsAsQt have no alpha, so this row checks that an alpha mask
    // leaves the colours as they are.
    v5alpha.masks[3] = 0xff000000;
    QTest::newRow("V5 header, 32-bit with alpha") << Bmp(v5alpha) << true;
    Form fields40 = form(3, 2, 32);
    fields40.compression = 3;
    fields40.masks = {0xff0000, 0xff00, 0xff, 0};
    QTest::newRow("masks after the usual header") << Bmp(fields40) << true;
    Form v4 = form(5, 5, 24);
    v4.headerSize = 108;
    QTest::newRow("V4 header, 24 bits") << Bmp(v4) << true;
    // Left to Qt's reader.
    QTest::newRow("16 bits") << Bmp(form(5, 3, 16)) << false;
    Form rgb565 = form(5, 3, 16);
    rgb565.compression = 3;
    rgb565.masks = {0xf800, 0x07e0, 0x001f, 0};
    QTest::newRow("16 bits, 565") << Bmp(rgb565) << false;
    Form bgr32 = fields40;
    // Differs from the accepted form in the order of the masks alone, which is enough to hand the
    // picture to Qt's reader.
    bgr32.masks = {0xff, 0xff00, 0xff0000, 0};
    QTest::newRow("32 bits, blue and red swapped") << Bmp(bgr32) << false;
    Form rle = form(10, 4, 8);
    rle.compression = 1;
    QTest::newRow("8-bit run lengths") << Bmp(rle, Rle8(10, 4)) << true;
}

void tst_BmpFile::readsAsQt()
{
    // The pixels the labs showed when Qt's reader decoded every picture.
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ownForm);
    const QString path = dir.filePath(QStringLiteral("form.bmp"));
    QVERIFY(WriteFile(path, bytes));

    // Lets ReadLayout be asked on its own. ReadBmpFile reports None whichever reader did the work,
    // so the status is what shows whether our decoder took the form.
    struct Memory : bmp::Source {
        QByteArray bytes;
        std::uint64_t Size() const override { return std::uint64_t(bytes.size()); }
        bool Read(std::uint64_t offset, void *to, std::size_t n) override
        {
            std::memcpy(to, bytes.constData() + offset, n);
            return true;
        }
    } memory;
    memory.bytes = bytes;
    bmp::Layout layout;
    const bmp::Result result = bmp::ReadLayout(memory, layout);
    QCOMPARE(result.status, ownForm ? bmp::Status::Ok : bmp::Status::OtherForm);

    // Two orders of 3-byte pixels and one of 4-byte pixels, because the decoder writes the rows in
    // the format asked for.
    for (QImage::Format format :
         {QImage::Format_BGR888, QImage::Format_RGB32, QImage::Format_RGB888}) {
        const QImage expected = QtReads(bytes, format);
        QVERIFY(!expected.isNull());
        const BmpFileResult read = ReadBmpFile(QFile::encodeName(path), {format});
        QCOMPARE(read.failure, BmpFileResult::None);
        const QString difference = Difference(read.image, expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
        // Every byte once, or, for Qt's reader, the headers and then the whole file.
        if (ownForm)
            QCOMPARE(read.bytesRead, std::uint64_t(bytes.size()));
        else
            QVERIFY(read.bytesRead <= std::uint64_t(2 * bytes.size()));
    }
}

void tst_BmpFile::generatedPicturesReadAsQt_data()
{
    QTest::addColumn<QString>("path");
    const QString build = BuildDir();
    int count = 0;
    // Real pictures from the build tree, in addition to the small ones made here; a row's name is
    // the path below the build folder.
    for (const QString &folder :
         {build + "/rasterbench/Изображения", build + "/chromabench/Data"}) {
        QDirIterator it(folder, {QStringLiteral("*.bmp")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            QTest::newRow(qPrintable(path.mid(build.size() + 1))) << path;
            ++count;
        }
    }
    // Without this an empty or misplaced folder would pass with no picture compared.
    QVERIFY(count > 0);
}

void tst_BmpFile::generatedPicturesReadAsQt()
{
    QFETCH(QString, path);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    TBitmap bitmap;
    bitmap.LoadFromFile(path);
    // The bitmap loads by path, as a program would, and Qt gets the same bytes from memory. Both
    // sides are converted to one format, so the bitmap's own choice of format does not matter.
    const QString difference = Difference(bitmap.Image().convertToFormat(QImage::Format_RGB888),
                                          QtReads(bytes, QImage::Format_RGB888));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));
}

void tst_BmpFile::cutOffIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // How many bytes of the good file are kept.
    QTest::addColumn<int>("length");
    Form indexed;
    indexed.width = 7;
    indexed.height = 6;
    indexed.bits = 8;
    const QByteArray palettePicture = Bmp(indexed); // 14 + 40 + 1024 + 6 rows of 8
    QTest::newRow("8 bits: inside the signature") << palettePicture << 1;
    QTest::newRow("8 bits: inside the file header") << palettePicture << 10;
    QTest::newRow("8 bits: inside the header size") << palettePicture << 16;
    QTest::newRow("8 bits: inside the header") << palettePicture << 30;
    QTest::newRow("8 bits: at the palette") << palettePicture << 54;
    QTest::newRow("8 bits: inside the palette") << palettePicture << 600;
    // 1078 bytes hold both headers and the whole palette but no pixel.
    QTest::newRow("8 bits: at the rows") << palettePicture << 1078;
    QTest::newRow("8 bits: inside the first row") << palettePicture << 1081;
    // The rows are 8 bytes long, so 24 bytes are three of the six.
    QTest::newRow("8 bits: half the rows") << palettePicture << 1078 + 24;
    QTest::newRow("8 bits: one byte short") << palettePicture << int(palettePicture.size()) - 1;
    Form colour;
    colour.width = 101;
    colour.height = 40;
    const QByteArray colourPicture = Bmp(colour); // rows of 304 bytes
    QTest::newRow("24 bits: inside the header") << colourPicture << 40;
    // Ten whole rows and 100 bytes of the eleventh.
    QTest::newRow("24 bits: inside a row") << colourPicture << 54 + 304 * 10 + 100;
    // 101 pixels take 303 bytes, so the byte missing here is padding. No pixel is lost, but the
    // file is still shorter than its header says and must be refused.
    QTest::newRow("24 bits: the last row's padding")
        << colourPicture << int(colourPicture.size()) - 1;
    Form fields;
    fields.bits = 32;
    fields.compression = 3;
    fields.masks = {0xff0000, 0xff00, 0xff, 0};
    // The masks start at byte 54, so 58 bytes keep the red one and lose the other two.
    QTest::newRow("32 bits: inside the masks") << Bmp(fields) << 58;
    Form core;
    core.headerSize = 12;
    core.bits = 4;
    // The old header ends at 26, and 20 of the 48 bytes of its 16 three-byte entries remain.
    QTest::newRow("old header: inside the palette") << Bmp(core) << 14 + 12 + 20;
    Form rle;
    rle.width = 10;
    rle.height = 4;
    rle.bits = 8;
    rle.compression = 1;
    const QByteArray rlePicture = Bmp(rle, Rle8(10, 4));
    // Five bytes less take away the end of the picture, the end of the last row and the index of
    // the last run, whose count stays.
    QTest::newRow("run lengths: inside the pixels") << rlePicture << int(rlePicture.size()) - 5;
}

void tst_BmpFile::cutOffIsRefused()
{
    // A file shorter than its header says is no picture; the bitmap keeps
    // what it had and raises the error of an invalid picture.
    QFETCH(QByteArray, bytes);
    QFETCH(int, length);
    const QString path = dir.filePath(QStringLiteral("cut.bmp"));
    QVERIFY(WriteFile(path, bytes.left(length)));
    const BmpFileResult read = ReadBmpFile(QFile::encodeName(path));
    // With fewer than 2 bytes the signature cannot be recognised, so the file does not count as a
    // BMP at all; past that point a short file is reported as cut off.
    QCOMPARE(read.failure, length < 2 ? BmpFileResult::NotBmp : BmpFileResult::CutOff);
    QVERIFY(read.image.isNull());
    QVERIFY(read.bytesRead <= std::uint64_t(length));

    // None of the cut pictures is 3 pixels wide, so a width of 3 after the failed load shows that
    // the old picture is still there.
    TBitmap bitmap(3, 3);
    try {
        bitmap.LoadFromFile(path);
        QFAIL("a cut-off file loaded");
    } catch (const EInvalidGraphic &e) {
        QCOMPARE(e.Message(), QStringLiteral("Bitmap image is not valid: \"%1\"").arg(path));
    }
    QCOMPARE(bitmap.Width(), 3);
}

void tst_BmpFile::paddedFileReadsOnlyThePicture()
{
    // A good picture at the start of a 2 GiB file (sparse: no disk is used).
    Form f;
    f.width = 33;
    f.height = 21;
    const QByteArray bytes = Bmp(f);
    const QString path = dir.filePath(QStringLiteral("padded.bmp"));
    QVERIFY(WriteFile(path, bytes));
    // The header still describes the small picture; what follows it is filler that the reader must
    // not touch.
    QVERIFY(QFile::resize(path, qint64(2) << 30));

    const BmpFileResult read = ReadBmpFile(QFile::encodeName(path));
    QCOMPARE(read.failure, BmpFileResult::None);
    QCOMPARE(read.fileSize, std::uint64_t(2) << 30);
    // 33 pixels make rows of 100 bytes, so the picture is 54 + 21 * 100 = 2154 bytes long, and
    // that is all that may be read of the 2 GiB.
    QCOMPARE(read.bytesRead, std::uint64_t(bytes.size()));
    // No format was asked for, so this also holds the reader to BGR888 as its default: Difference
    // reports another format as a difference.
    const QString difference = Difference(read.image, QtReads(bytes, QImage::Format_BGR888));
    QVERIFY2(difference.isEmpty(), qPrintable(difference));

    TBitmap bitmap;
    bitmap.LoadFromFile(path);
    QCOMPARE(bitmap.Width(), 33);

    // A limit on the file refuses it before a byte is read.
    BmpFileOptions options;
    // The same file was accepted above with the default options, so it is this limit that refuses
    // it.
    options.largestFile = bmp::MaxFileBytes;
    const BmpFileResult refused = ReadBmpFile(QFile::encodeName(path), options);
    QCOMPARE(refused.failure, BmpFileResult::TooLarge);
    QCOMPARE(refused.bytesRead, std::uint64_t(0));
}

void tst_BmpFile::refusesWhatIsNoPicture_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<BmpFileResult::Failure>("failure");
    Form f;
    QByteArray good = Bmp(f);
    // Returns a copy of the good file with one or two 32-bit fields overwritten at the given
    // offsets. Offset 0 means no field, which is why the loop skips it. The offsets used are 10
    // for the start of the pixels, 14 for the header size, 18 and 22 for width and height, 28 for
    // the bits and 30 for the compression.
    const auto patched = [&good](int at, std::uint32_t value, int at2 = 0,
                                 std::uint32_t value2 = 0) {
        QByteArray b = good;
        for (const auto &[where, what] : {std::pair{at, value}, std::pair{at2, value2}}) {
            if (where == 0)
                continue;
            QByteArray v;
            Put32(v, what);
            b.replace(where, 4, v);
        }
        return b;
    };
    QTest::newRow("empty") << QByteArray() << BmpFileResult::NotBmp;
    QTest::newRow("PNG signature") << QByteArray("\x89PNG\r\n\x1a\n") << BmpFileResult::NotBmp;
    QTest::newRow("header of 41 bytes") << patched(14, 41) << BmpFileResult::Invalid;
    QTest::newRow("width 0") << patched(18, 0) << BmpFileResult::Invalid;
    QTest::newRow("height 0") << patched(22, 0) << BmpFileResult::Invalid;
    // The field has 16 bits, so the write also covers the low half of the compression, which is 0
    // in the good file and stays 0.
    QTest::newRow("7 bits a pixel") << patched(28, 7) << BmpFileResult::Invalid;
    QTest::newRow("JPEG inside") << patched(30, 4) << BmpFileResult::Invalid;
    // The headers end at 54, so pixels at 20 would overlap them.
    QTest::newRow("pixels inside the header") << patched(10, 20) << BmpFileResult::Invalid;
    // 2^32 pixels, a number that wraps to 0 in 32 bits: a size computed too narrowly would let
    // this through.
    QTest::newRow("65536 x 65536") << patched(18, 65536, 22, 65536) << BmpFileResult::TooLarge;
    // The file has 102 bytes, so it is also too short for this offset; the expected answer shows
    // that the limit is checked first.
    QTest::newRow("pixels past 1 GiB") << patched(10, 0x7fffffff) << BmpFileResult::TooLarge;
    // One index byte addresses 256 entries, so a count of 300 contradicts the header's own bits.
    QTest::newRow("300 colours at 8 bits") << [] {
        Form p;
        p.bits = 8;
        p.colours = 300;
        return Bmp(p);
    }() << BmpFileResult::Invalid;
}

void tst_BmpFile::refusesWhatIsNoPicture()
{
    QFETCH(QByteArray, bytes);
    QFETCH(BmpFileResult::Failure, failure);
    const QString path = dir.filePath(QStringLiteral("bad.bmp"));
    QVERIFY(WriteFile(path, bytes));
    const BmpFileResult read = ReadBmpFile(QFile::encodeName(path));
    QCOMPARE(read.failure, failure);
    QVERIFY(read.image.isNull());
}

void tst_BmpFile::byteFlipsStayInsideTheFile()
{
    // Thousands of headers with one byte changed, of every form: whatever
    // they say, the decoder asks for no byte outside the file, and a picture
    // it accepts fills exactly its rows.
    struct Strict : bmp::Source {
        QByteArray bytes;
        // Stays set once a read went astray, so the test sees it even if the decoder carries on
        // after the refused read.
        bool outside = false;
        std::uint64_t Size() const override { return std::uint64_t(bytes.size()); }
        bool Read(std::uint64_t offset, void *to, std::size_t n) override
        {
            // Compares n with what is left after the offset instead of adding the two, since a
            // huge offset plus n could wrap around and look small. The first test keeps the
            // subtraction from wrapping.
            if (offset > Size() || n > Size() - offset) {
                outside = true;
                return false;
            }
            std::memcpy(to, bytes.constData() + offset, n);
            return true;
        }
    };
    std::vector<Form> forms(6);
    forms[0].bits = 1;
    forms[1].bits = 4;
    forms[1].colours = 3;
    forms[2].bits = 8;
    forms[2].headerSize = 12;
    forms[3].topDown = true;
    forms[4].bits = 32;
    forms[4].headerSize = 124;
    forms[4].compression = 3;
    forms[4].masks = {0xff0000, 0xff00, 0xff, 0};
    forms[5].bits = 32;
    // A fixed start makes the same changes on every run, so a failure can be repeated.
    std::uint32_t seed = 1;
    // A linear congruential generator in unsigned arithmetic, which may wrap. The comma makes the
    // shifted value the result; the low 8 bits are dropped because they repeat after short
    // periods.
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u, seed >> 8; };
    for (const Form &form : forms) {
        const QByteArray good = Bmp(form);
        for (int round = 0; round < 2000; ++round) {
            Strict source;
            source.bytes = good;
            // Changes fall within the first 70 bytes, where the headers are. With the 124-byte
            // header that reaches to the end of the four masks: 14 + 40 + 16.
            const int at = int(next() % std::uint32_t(std::min<qsizetype>(good.size(), 70)));
            source.bytes[at] = char(next());
            bmp::Layout layout;
            const bmp::Result result = bmp::ReadLayout(source, layout);
            QVERIFY(!source.outside);
            // Refusing a changed header is a good answer, as is leaving it to Qt's reader; the
            // checks below are for layouts the decoder accepts.
            if (result.status != bmp::Status::Ok)
                continue;
            QVERIFY(layout.end() <= std::uint64_t(source.bytes.size()));
            // Three bytes a pixel, rounded up to a multiple of 4: a width of 5 gives 16 bytes.
            const std::ptrdiff_t bytesPerLine = (layout.width * 3 + 3) / 4 * 4;
            // One byte more than the rows need, filled with a known value: if decoding runs on
            // into it, the last check of the round fails.
            std::vector<std::uint8_t> rows(std::size_t(bytesPerLine * layout.height + 1), 0xA5);
            const bmp::Result decoded =
                bmp::DecodeRows(source, layout, {rows.data(), bytesPerLine, 3});
            // A layout reported as Ok must also decode, so a fault in the header has to show up in
            // ReadLayout.
            QCOMPARE(decoded.status, bmp::Status::Ok);
            QVERIFY(!source.outside);
            QCOMPARE(rows.back(), std::uint8_t(0xA5));
        }
    }
}

void tst_BmpFile::runLengthsDecodeTheSameEveryTime_data()
{
    // Pictures of 4 x 2 pixels; `rows` gives the palette index of each pixel,
    // top row first, or is empty for a picture that is refused.
    QTest::addColumn<int>("bits");
    QTest::addColumn<QByteArray>("runs");
    QTest::addColumn<QList<int>>("rows");
    // The bytes 00 06 announce six single pixels, packed in 12 34 56 and padded with 00 to an even
    // count; the row has room for four.
    QTest::newRow("4 bits: an absolute run of 6 in a row of 4")
        << 4 << QByteArray::fromHex("0006123456000001") << QList<int>{};
    QTest::newRow("8 bits: a run of 5 in a row of 4")
        << 8 << QByteArray::fromHex("05070001") << QList<int>{};
    // 00 02 01 03 moves one pixel right and three rows up, out of a picture of two rows, before a
    // run is drawn there.
    QTest::newRow("8 bits: a delta past the last row")
        << 8 << QByteArray::fromHex("000201030107") << QList<int>{};
    // Rows come bottom first: two pixels of 9 and two of 3, then the end of the row. 00 03 copies
    // 4, 1 and 5 and is followed by a padding byte. The top row's fourth pixel is not written and
    // keeps index 0.
    QTest::newRow("8 bits: both rows whole")
        << 8 << QByteArray::fromHex("0209020300000003040105000001")
        << QList<int>{4, 1, 5, 0, 9, 9, 3, 3};
    // Two pixels of 7 start the bottom row, and then the data stops. A missing end mark alone is
    // no reason to refuse the picture.
    QTest::newRow("8 bits: an early end of row, no end of picture")
        << 8 << QByteArray::fromHex("02070000") << QList<int>{0, 0, 0, 0, 7, 7, 0, 0};
    // The move goes one right and one up, into the top row. The run of 2 then takes the two halves
    // of 35 in turn, 3 at x = 1 and 5 at x = 2.
    QTest::newRow("4 bits: a delta up and right")
        << 4 << QByteArray::fromHex("0002010102350001") << QList<int>{0, 3, 5, 0, 0, 0, 0, 0};
}

void tst_BmpFile::runLengthsDecodeTheSameEveryTime()
{
    // A corrupt picture is refused; pixels the runs leave out take the
    // palette's first colour, the same on every reading.
    QFETCH(int, bits);
    QFETCH(QByteArray, runs);
    QFETCH(QList<int>, rows);
    Form f;
    f.width = 4;
    f.height = 2;
    f.bits = bits;
    // Compression 1 stands for runs of 8-bit indexes, 2 for runs of 4-bit ones.
    f.compression = bits == 8 ? 1 : 2;
    const QString path = dir.filePath(QStringLiteral("runs.bmp"));
    QVERIFY(WriteFile(path, Bmp(f, runs)));
    const BmpFileResult first = ReadBmpFile(QFile::encodeName(path), {QImage::Format_RGB32});
    // Read twice because pixels left unset would hold whatever the memory held before, and that
    // could match by chance on a single reading.
    const BmpFileResult second = ReadBmpFile(QFile::encodeName(path), {QImage::Format_RGB32});
    if (rows.isEmpty()) {
        QCOMPARE(first.failure, BmpFileResult::Invalid);
        QCOMPARE(second.failure, BmpFileResult::Invalid);
        return;
    }
    QCOMPARE(first.failure, BmpFileResult::None);
    QCOMPARE(second.failure, BmpFileResult::None);
    QCOMPARE(first.image, second.image);
    for (int i = 0; i < rows.size(); ++i) {
        // The palette Bmp() writes: index i is (i * 13 + 200, i * 71 + 5, i * 29 + 3).
        const int index = rows[i];
        // The mask repeats the cut to one byte in Bmp(): index 9 gives 317, 644 and 264, which
        // become 61, 132 and 8.
        const QRgb expected =
            qRgb((index * 13 + 200) & 255, (index * 71 + 5) & 255, (index * 29 + 3) & 255);
        // The list is row by row with 4 pixels to a row, so entry 5 is x = 1, y = 1.
        QCOMPARE(first.image.pixel(i % 4, i / 4), expected);
    }
}

void tst_BmpFile::hugeCompressedSizeIsRefusedUnread()
{
    // A picture of 16 x 16 whose header declares nearly 1 GiB of runs, in a
    // file (sparse) long enough to hold them: refused from its header.
    Form f;
    f.width = 16;
    f.height = 16;
    f.bits = 8;
    f.compression = 1;
    QByteArray bytes = Bmp(f, Rle8(16, 16));
    QByteArray declared;
    // The pixels start at 1078, and 1078 + 2^30 - 4096 is below the 2^30 bytes the file is given.
    // The declared data therefore fits in the file, and the refusal cannot come from a cut-off
    // file.
    Put32(declared, (1u << 30) - 4096);
    // Offset 34 is the header's field for the size of the pixel data.
    bytes.replace(34, 4, declared);
    const QString path = dir.filePath(QStringLiteral("huge runs.bmp"));
    QVERIFY(WriteFile(path, bytes));
    QVERIFY(QFile::resize(path, qint64(1) << 30));
    const BmpFileResult read = ReadBmpFile(QFile::encodeName(path));
    QCOMPARE(read.failure, BmpFileResult::Invalid);
    // Leaves room for the headers and the palette, 1078 bytes, but shows that the declared runs
    // were not fetched before the refusal.
    QVERIFY2(read.bytesRead < 4096, qPrintable(QString::number(read.bytesRead)));
}

QTEST_MAIN(tst_BmpFile)
#include "tst_bmpfile.moc"
