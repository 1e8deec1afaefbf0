// The stand-in layer under the programs: conversions and their error texts,
// the dispatcher, folder listing, bitmaps and the canvas, docking and the
// controls that keep a setting's edit and up-down in step.
#include "Application.h"
#include "BitmapView.h"
#include "Controls.h"
#include "DockedSize.h"
#include "Forms.h"
#include "Graphics.h"
#include "Image.h"
#include "ImageList.h"
#include "System.h"

#include <QBuffer>
#include <QDir>
#include <QGroupBox>
#include <QLocale>
#include <QPaintEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <new>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

class tst_Platform : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        // The box is replaced by a list, so what Dispatch would show a user ends up in errors.
        // Clearing it before each test means that a test sees its own messages alone.
        errors.clear();
        Application()->SetErrorBox([this](const QString &m) { errors << m; });
    }

    void strToInt_data();
    void strToInt();
    void excerpt_data();
    void excerpt();
    void longTextIsCutInTheMessage();
    void floatToStr();
    void dispatcherShowsAndGoesOn();
    void nestedHandlerErrorGoesToCaller();
    void findFiles();
    void findFilesMissingOrEmptyFolder();
    void findFilesKeepsTheNameBytes_data();
    void findFilesKeepsTheNameBytes();
    void loadErrorsNameTheFile();
    void loadChecksTheContent_data();
    void loadChecksTheContent();
    void loadErrorStatesTheCause();
    void imageRepaintsWhatChanged_data();
    void imageRepaintsWhatChanged();
    void imageJoinsNearbyRepaints_data();
    void imageJoinsNearbyRepaints();
    void imagePaintsTheAskedPart();
    void fillRectClips();
    void copyToRgb32Clips();
    void copyToRgb32EveryStretch();
    void imageShowsEveryChange_data();
    void imageShowsEveryChange();
    void frame3DPixels();
    void drawOpaqueAndTransparent();
    void imageListFitsPictures();
    void notebookIgnoresUnknownPages();
    void dockingStacksFromTheEdges();
    void dockedMinimumSize_data();
    void dockedMinimumSize();
    void pageScrollsWhenItsControlsDoNotFit();
    void upDownWritesItsEdit();
    void upDownChangingSeesNewValue();
    void editChangeOnlyOnRealChange();
    void userTypingIsDispatched();
    void listKeepsItsChoice_data();
    void listKeepsItsChoice();
    void progressBarStartsAtZero();

private:
    QStringList errors;
};

void tst_Platform::strToInt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::newRow("plain") << "75" << true << 75;
    QTest::newRow("plus sign") << "+7" << true << 7;
    QTest::newRow("minus sign") << "-12" << true << -12;
    QTest::newRow("leading zeros") << "007" << true << 7;
    QTest::newRow("int max") << "2147483647" << true << 2147483647;
    // Written as a long long and converted, because the literal 2147483648 without its minus
    // doesn't fit an int.
    QTest::newRow("int min") << "-2147483648" << true << int(-2147483648LL);
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("trailing letter") << "12a" << false << 0;
    QTest::newRow("space") << " 12" << false << 0;
    QTest::newRow("decimal") << "1.5" << false << 0;
    // One past the largest int has to be refused; wrapped round, it would come out as -2147483648.
    QTest::newRow("above int max") << "2147483648" << false << 0;
    QTest::newRow("far too long") << "99999999999999999999" << false << 0;
}

void tst_Platform::strToInt()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    if (valid) {
        QCOMPARE(StrToInt(text), value);
        return;
    }
    try {
        // Reaching the next line means that StrToInt took a text it must refuse. An error of
        // another type isn't caught here and fails the test too.
        StrToInt(text);
        QFAIL("no error raised");
    } catch (const EConvertError &e) {
        QCOMPARE(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

void tst_Platform::excerpt_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    const QString forty = QString(40, u'7');
    QTest::newRow("short") << "12a"
                           << "12a";
    QTest::newRow("40 characters") << forty << forty;
    // The shown text is at most 40 characters, the ellipsis included: 41 characters become the
    // first 39 and the ellipsis, while exactly 40 pass uncut.
    QTest::newRow("41 characters") << forty + u'8' << QString(39, u'7') + QChar(0x2026);
    QTest::newRow("a megabyte") << QString(1 << 20, u'x') << QString(39, u'x') + QChar(0x2026);
    // A character beyond the basic plane (two halves) is kept whole or left out.
    const QString clef = QString::fromUtf8("\U0001D11E");
    // The clef takes two UTF-16 units, at places 38 and 39. Keeping 39 units would leave half of
    // it, so the excerpt drops to 38 letters and the ellipsis.
    QTest::newRow("a clef across the cut")
        << QString(38, u'a') + clef + QString(5, u'b') << QString(38, u'a') + QChar(0x2026);
}

void tst_Platform::excerpt()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(Excerpt(text), shown);
}

void tst_Platform::longTextIsCutInTheMessage()
{
    // A megabyte pasted into a setting's edit makes a box of one line.
    try {
        // 1,048,576 nines and an x. The message quotes 39 nines and the ellipsis, so its length
        // doesn't grow with the input.
        StrToInt(QString(1 << 20, u'9') + u'x');
        QFAIL("no error raised");
    } catch (const EConvertError &e) {
        QCOMPARE(e.Message(),
                 QStringLiteral("'%1…' is not a valid integer value").arg(QString(39, u'9')));
    }
}

void tst_Platform::floatToStr()
{
    const double values[] = {6, 5, 4, 3, 2.5, 1.5, 1, 0.75, 0.5};
    QStringList texts;
    for (double v : values)
        texts << FloatToStr(v);
    // The decimal sign is the system locale's, so the expected texts are put together with it: 2.5
    // is "2,5" under a Russian locale. Whole numbers come without a sign or zeros after them.
    const QString point = QLocale::system().decimalPoint();
    QCOMPARE(texts, (QStringList{"6", "5", "4", "3", "2" + point + "5", "1" + point + "5", "1",
                                 "0" + point + "75", "0" + point + "5"}));
}

void tst_Platform::dispatcherShowsAndGoesOn()
{
    // Counts the one action run between two failing ones: an error caught by Dispatch must not
    // stop the calls that follow.
    int after = 0;
    Application()->Dispatch([] { throw EConvertError("first"); });
    Application()->Dispatch([&] { ++after; });
    Application()->Dispatch([] { throw std::runtime_error("second"); });
    // Out of memory is told in words, not as the library's "std::bad_alloc".
    Application()->Dispatch([] { throw std::bad_alloc(); });
    QCOMPARE(errors, (QStringList{"first", "second",
                                  QStringLiteral("Не хватает памяти: действие не выполнено")}));
    QCOMPARE(after, 1);
}

void tst_Platform::nestedHandlerErrorGoesToCaller()
{
    // A handler run by code ends the code that ran it: the rest of the outer
    // handler does not run, and the error is shown once.
    TEdit edit;
    edit.OnChange = [](TObject *) { throw EConvertError("inner"); };
    bool rest = false;
    // SetText runs OnChange on the spot. The handler's error passes up through SetText, skips the
    // assignment to rest and is caught by this Dispatch, the one place where it is shown. The edit
    // keeps its new text, as the last check states.
    Application()->Dispatch([&] {
        edit.SetText("x");
        rest = true;
    });
    QVERIFY(!rest);
    QCOMPARE(errors, QStringList{"inner"});
    QCOMPARE(edit.Text(), QStringLiteral("x"));
}

void tst_Platform::findFiles()
{
    QTemporaryDir dir;
    const QString root = dir.path() + '/';
    // The pattern has to match the whole name, which leaves out "d.bmpx", but ignores case, which
    // lets in "B.BMP". Hidden files count too.
    for (const char *name : {"a.bmp", "B.BMP", ".hidden.bmp", "c.txt", "d.bmpx"}) {
        QFile f(root + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    // A folder with a fitting name is listed like a file, so a caller can't take each entry for
    // something it can load.
    QVERIFY(QDir(root).mkdir("folder.bmp"));
    QStringList found;
    for (const TSearchRec &entry : FindFiles(root, "*.bmp"))
        found << entry.Name;
    // Sorted here so that the test doesn't depend on the order in which FindFiles lists a folder.
    // The order is by character code: the dot, then capitals, then small letters.
    found.sort();
    QCOMPARE(found, (QStringList{".hidden.bmp", "B.BMP", "a.bmp", "folder.bmp"}));
}

void tst_Platform::findFilesMissingOrEmptyFolder()
{
    QTemporaryDir dir;
    // An empty folder and a missing one both give an empty list and raise nothing.
    QVERIFY(FindFiles(dir.path() + '/', "*.bmp").isEmpty());
    QVERIFY(FindFiles(dir.path() + "/missing/", "*.bmp").isEmpty());
}

void tst_Platform::loadErrorsNameTheFile()
{
    QTemporaryDir dir;
    const QString missing = dir.path() + "/nothing.bmp";
    const QString broken = dir.path() + "/broken.bmp";
    QFile f(broken);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    for (const QString &path : {missing, broken}) {
        // Made anew for each path at 4 x 4, so the width afterwards tells whether the failed load
        // touched the picture.
        TBitmap bitmap(4, 4);
        try {
            bitmap.LoadFromFile(path);
            QFAIL("no error raised");
        } catch (const Exception &e) {
            QVERIFY2(e.Message().contains(path), qPrintable(e.Message()));
        }
        QCOMPARE(bitmap.Width(), 4); // the old picture stays
    }
}

static TColor pixel(TBitmap &b, int x, int y);

// A 4 x 2 picture in the given file format.
static QByteArray pictureBytes(const char *format)
{
    QImage image(4, 2, QImage::Format_RGB888);
    // Three different channel values, so red and blue swapped in loading would be noticed.
    image.fill(QColor(10, 20, 30));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// Writes a file whose name is given by its own bytes, which need not be UTF-8.
static bool writeNative(const QByteArray &path, const QByteArray &content)
{
    // Plain open takes the name as bytes. Going through a QString would need the name to be valid
    // text in the file system's encoding, and some rows here are not.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0)
        return false;
    // A short write counts as a failure, so a test never goes on with half a file.
    const bool written =
        ::write(fd, content.constData(), std::size_t(content.size())) == content.size();
    ::close(fd);
    return written;
}

void tst_Platform::findFilesKeepsTheNameBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("UTF-8") << QByteArray("\xD0\x9C\xD1\x8F\xD1\x87.bmp") << "Мяч.bmp";
    // Copied from a Windows machine with Russian settings.
    QTest::newRow("Windows-1251") << QByteArray("\xCC\xFF\xF7.bmp") << "Мяч.bmp";
    // The letters are UTF-8 and \xB9 is a single Windows-1251 byte, so neither encoding fits the
    // whole name and the stray byte is read by itself. The literal is split before "2" because the
    // \x escape would take it in as another hex digit.
    QTest::newRow("UTF-8 with a stray byte") << QByteArray("\xD0\x9C\xD1\x8F\xD1\x87 \xB9"
                                                           "2.bmp")
                                             << "Мяч №2.bmp";
}

void tst_Platform::findFilesKeepsTheNameBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + '/';
    QVERIFY(writeNative(folder + bytes, pictureBytes("BMP")));
    const QList<TSearchRec> found = FindFiles(dir.path() + '/', "*.bmp");
    QCOMPARE(found.size(), 1);
    QCOMPARE(found[0].Name, shown);
    // The entry carries the name twice: Name to show and NativeName to open. For a Windows-1251
    // name, encoding Name again would give other bytes and miss the file.
    QCOMPARE(found[0].NativeName, bytes);
    // The bytes open the very file, and an error names it readably.
    TBitmap bitmap;
    // The first path opens the file, the second serves for messages.
    bitmap.LoadFromFile(folder + found[0].NativeName, dir.path() + '/' + found[0].Name);
    QCOMPARE(bitmap.Width(), 4);
    // Removed by its bytes, so the same load now fails with "No such file or directory" and the
    // readable name can be checked in the message.
    QVERIFY(::unlink((folder + bytes).constData()) == 0);
    try {
        bitmap.LoadFromFile(folder + found[0].NativeName, dir.path() + '/' + found[0].Name);
        QFAIL("no error raised");
    } catch (const EFOpenError &e) {
        QCOMPARE(e.Message(),
                 QStringLiteral("Cannot open file \"%1/%2\". No such file or directory")
                     .arg(dir.path(), shown));
    }
}

void tst_Platform::loadChecksTheContent_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("loads");
    QTest::newRow("BMP") << pictureBytes("BMP") << true;
    QTest::newRow("PNG") << pictureBytes("PNG") << false;
    QTest::newRow("PPM") << pictureBytes("PPM") << false;
    QTest::newRow("XPM") << pictureBytes("XPM") << false;
    // The BMP file header takes 14 bytes, so a cut at 20 falls inside the info header: the mark at
    // the start is right but the size of the picture is incomplete.
    QTest::newRow("BMP header, then nothing") << pictureBytes("BMP").left(20) << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_Platform::loadChecksTheContent()
{
    // The programs read BMP files: what the file holds decides, not its name.
    QFETCH(QByteArray, content);
    QFETCH(bool, loads);
    QTemporaryDir dir;
    const QString path = dir.path() + "/picture.bmp";
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(content);
    f.close();
    // 7 x 7 against the file's 4 x 2, so the width alone tells which picture the bitmap holds
    // after the load.
    TBitmap bitmap(7, 7);
    try {
        bitmap.LoadFromFile(path);
        // Reached when the load raised nothing, which is wrong for the rows that must be refused.
        QVERIFY(loads);
        QCOMPARE(bitmap.Width(), 4);
        QCOMPARE(pixel(bitmap, 3, 1), RGBColor(10, 20, 30));
    } catch (const EInvalidGraphic &e) {
        QVERIFY2(!loads, qPrintable(e.Message()));
        QCOMPARE(e.Message(), QStringLiteral("Bitmap image is not valid: \"%1\"").arg(path));
        QCOMPARE(bitmap.Width(), 7); // the old picture stays
    }
}

// The message of a failed load. Root reads every file, so when the tests run
// as root and `unprivileged` is set, the load runs in a child process that
// has given up root first.
static QString loadMessage(const QString &path, bool unprivileged)
{
    const auto attempt = [&path] {
        TBitmap bitmap;
        try {
            bitmap.LoadFromFile(path);
        } catch (const Exception &e) {
            return e.Message();
        }
        return QStringLiteral("loaded");
    };
    // An ordinary user is already bound by the file's rights, so the child process is needed for
    // root alone.
    if (!unprivileged || geteuid() != 0)
        return attempt();
    int ends[2];
    if (pipe(ends) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = fork();
    if (child == 0) {
        ::close(ends[0]);
        // The group goes first, because a process that has given up the root user may no longer
        // change its group. If either call fails, "root" is sent, which matches no expected
        // message, so the test fails and doesn't pass by accident.
        const QByteArray message =
            setgid(65534) == 0 && setuid(65534) == 0 ? attempt().toUtf8() : QByteArray("root");
        const bool sent =
            ::write(ends[1], message.constData(), std::size_t(message.size())) == message.size();
        // _exit leaves without running destructors. The child holds a copy of the test's
        // QTemporaryDir, and an ordinary unwinding would delete the folder the parent still uses.
        _exit(sent ? 0 : 1);
    }
    ::close(ends[1]);
    // The parent's copy of the write end is closed by now. While it stayed open, the loop below
    // would never see the end of the data and would wait for ever.
    QByteArray message;
    char chunk[256];
    // Runs until read gives 0, when the child has closed its end, or -1 on an error.
    for (ssize_t n; (n = ::read(ends[0], chunk, sizeof chunk)) > 0;)
        message.append(chunk, n);
    ::close(ends[0]);
    // Collects the child so that it doesn't stay behind as a zombie. Waiting after the read means
    // that a message larger than the pipe can't leave both sides waiting for each other.
    waitpid(child, nullptr, 0);
    return QString::fromUtf8(message);
}

void tst_Platform::loadErrorStatesTheCause()
{
    QTemporaryDir dir;
    // Others may pass through the folder, so only the file's own rights count.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFile::ExeOther |
                                                  QFile::ReadOther));
    const QString folder = dir.path() + "/folder.bmp";
    QVERIFY(QDir().mkdir(folder));
    const QString locked = dir.path() + "/locked.bmp";
    QFile f(locked);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(pictureBytes("BMP"));
    f.close();
    // The owner may write but not read, so opening the file to load it is refused. The content was
    // written first, while the rights still allowed it.
    QVERIFY(QFile::setPermissions(locked, QFile::WriteOwner));
    const QString missing = dir.path() + "/missing.bmp";

    const QString text = QStringLiteral("Cannot open file \"%1\". %2");
    QCOMPARE(loadMessage(missing, false), text.arg(missing, "No such file or directory"));
    QCOMPARE(loadMessage(folder, false), text.arg(folder, "Is a directory"));
    // Of the four cases this one depends on who is asking: root would simply load the file. A
    // missing file or a folder gives the same error to everyone.
    QCOMPARE(loadMessage(locked, true), text.arg(locked, "Permission denied"));
    QCOMPARE(loadMessage(dir.path() + "/missing/x.bmp", false),
             text.arg(dir.path() + "/missing/x.bmp", "No such file or directory"));
}

static TColor pixel(TBitmap &b, int x, int y) { return b.Canvas()->Pixel(x, y); }

void tst_Platform::fillRectClips()
{
    TBitmap b(10, 6);
    b.Canvas()->Brush.Color = RGBColor(10, 20, 30);
    // Left, top, right, bottom, with right and bottom excluded. Cut to the 10 x 6 bitmap, this
    // leaves columns 0 to 2 of rows 4 and 5; the other pixels keep the white of a new bitmap.
    b.Canvas()->FillRect(Rect(-5, 4, 3, 100));
    QCOMPARE(pixel(b, 0, 4), RGBColor(10, 20, 30));
    QCOMPARE(pixel(b, 2, 5), RGBColor(10, 20, 30));
    QCOMPARE(pixel(b, 3, 5), clWhite); // right edge excluded
    QCOMPARE(pixel(b, 0, 3), clWhite);
}

void tst_Platform::copyToRgb32Clips()
{
    // Red, green and blue each in their own byte; outside the rectangle the
    // target keeps what it held.
    TBitmap b(6, 4);
    b.Canvas()->Brush.Color = RGBColor(10, 20, 30);
    b.Canvas()->FillRect(Rect(0, 0, 6, 4));
    b.Canvas()->Brush.Color = RGBColor(200, 100, 1);
    b.Canvas()->FillRect(Rect(5, 3, 6, 4));
    QImage target(6, 4, QImage::Format_RGB32);
    target.fill(0xFF00FF00u);
    // Cut to the 6 x 4 picture, the rectangle leaves columns 2 to 5 of rows 0 to 3. Column 1
    // therefore keeps the green it was filled with.
    CopyToRgb32(b.View(), Rect(2, -3, 9, 9), target.bits(), target.bytesPerLine());
    QCOMPARE(target.pixel(1, 2), 0xFF00FF00u);
    // 10, 20, 30 are 0A, 14, 1E in hex, with the top byte at FF. The corner pixel's 200, 100, 1
    // become C8, 64, 01.
    QCOMPARE(target.pixel(2, 0), 0xFF0A141Eu);
    QCOMPARE(target.pixel(4, 3), 0xFF0A141Eu);
    QCOMPARE(target.pixel(5, 3), 0xFFC86401u);
}

void tst_Platform::copyToRgb32EveryStretch()
{
    // Every stretch of a row of every width up to 40, on rows of pixels that
    // all differ, byte by byte: the rows are copied several pixels at a
    // time, and what is left at either end pixel by pixel, without reading
    // past the row.
    for (int width = 1; width <= 40; ++width) {
        TBitmap b(width, 2);
        // The value wraps at 256, but a step of 37 shares no factor with 256, so the 120 bytes at
        // most in a row all differ. A copy that is off by even one byte can't look right by
        // chance.
        for (int y = 0; y < 2; ++y)
            for (int i = 0; i < 3 * width; ++i)
                b.ScanLine(y)[i] = std::uint8_t(1 + 37 * i + 101 * y);
        // Goes through each start and each later end, right itself excluded: at width 40 that is
        // 820 stretches.
        for (int left = 0; left < width; ++left)
            for (int right = left + 1; right <= width; ++right) {
                QImage target(width, 2, QImage::Format_RGB32);
                target.fill(0xFF345678u);
                // Row 1 is the last row, so the stretch ends where the bitmap does. Row 0 of the
                // target must stay as filled, which the comparison below checks along with the
                // pixels beside the stretch.
                CopyToRgb32(b.View(), Rect(left, 1, right, 2), target.bits(),
                            target.bytesPerLine());
                for (int x = 0; x < width; ++x) {
                    const std::uint8_t *p = b.ScanLine(1) + 3 * x;
                    // The bitmap stores blue, green, red, so byte 2 is the red that qRgb takes
                    // first.
                    const QRgb expected =
                        x < left || x >= right ? 0xFF345678u : qRgb(p[2], p[1], p[0]);
                    if (target.pixel(x, 1) != expected || target.pixel(x, 0) != 0xFF345678u)
                        QFAIL(qPrintable(QStringLiteral("width %1, pixels %2 to %3: pixel %4")
                                             .arg(width)
                                             .arg(left)
                                             .arg(right)
                                             .arg(x)));
                }
            }
    }
}

void tst_Platform::imageShowsEveryChange_data()
{
    // Drawings on a 120 x 80 picture in a 160 x 100 control, the control
    // rendered after each step; `hidden` steps are not rendered after.
    QTest::addColumn<QStringList>("steps");
    // The second square lands 4 right and 2 down of the first and overlaps its old place; the
    // third lies well apart. Both an overlapping and a distant change have to show up whole.
    QTest::newRow("square moved twice")
        << QStringList{"fill 0 0 120 80 white", "square 10 10", "erase 10 10",
                       "square 14 12",          "erase 14 12",  "square 60 40"};
    // The two hidden steps are drawn without a render after them, so the last render has to show
    // all three changes at once. The final square, 30 x 20 at (90, 60), ends exactly at the
    // picture's corner.
    QTest::newRow("several drawings between paints")
        << QStringList{"square 0 0", "hidden erase 0 0", "hidden square 30 5", "square 90 60"};
    QTest::newRow("rows written directly") << QStringList{"square 20 20", "rows", "square 0 0"};
    QTest::newRow("resized and loaded")
        << QStringList{"square 20 20", "resize 150 60", "square 100 30", "load"};
    // Shrinking a centred picture moves it: at 120 x 80 it lies at (20, 10), at 40 x 30 at (60,
    // 35). The area it leaves must turn back to background.
    QTest::newRow("centred") << QStringList{"centre", "square 20 20", "resize 40 30", "square 0 0"};
}

void tst_Platform::imageShowsEveryChange()
{
    // What the control shows is the picture, pixel for pixel, after every
    // change, whatever the order of drawings and paints.
    QFETCH(QStringList, steps);
    const QColor back(7, 8, 9);
    TImage image;
    image.resize(160, 100);
    QPalette palette = image.palette();
    palette.setColor(QPalette::Window, back);
    image.setPalette(palette);
    image.Picture().SetSize(120, 80);
    // A 20 x 10 core in another colour inside the rim, so a square drawn a pixel off differs from
    // the right one in its middle as well as at its edges.
    TBitmap square(30, 20);
    square.Canvas()->Brush.Color = RGBColor(200, 100, 1);
    square.Canvas()->FillRect(Rect(0, 0, 30, 20));
    square.Canvas()->Brush.Color = RGBColor(1, 2, 250);
    square.Canvas()->FillRect(Rect(5, 5, 25, 15));
    QTemporaryDir dir;
    QVERIFY(writeNative(QFile::encodeName(dir.path()) + "/p.bmp", pictureBytes("BMP")));
    for (QString step : steps) {
        const bool hidden = step.startsWith("hidden ");
        if (hidden)
            step.remove(0, 7);
        // The first word names the step and the rest are its numbers; by now the "hidden " prefix
        // of 7 characters is gone.
        const QStringList w = step.split(' ');
        TCanvas *canvas = image.Canvas();
        if (w[0] == "fill") {
            canvas->Brush.Color = clWhite;
            canvas->FillRect(Rect(w[1].toInt(), w[2].toInt(), w[3].toInt(), w[4].toInt()));
        } else if (w[0] == "square") {
            canvas->Draw(w[1].toInt(), w[2].toInt(), square);
        } else if (w[0] == "erase") {
            canvas->Brush.Color = RGBColor(0, 90, 0);
            canvas->FillRect(
                Rect(w[1].toInt(), w[2].toInt(), w[1].toInt() + 30, w[2].toInt() + 20));
        } else if (w[0] == "rows") {
            // Writes the first 40 pixels, 3 bytes each, of every other row straight into memory,
            // past the canvas. Changed() afterwards is what tells the control that the picture is
            // different.
            for (int y = 0; y < image.Picture().Height(); y += 2)
                std::memset(image.Picture().ScanLine(y), 90, std::size_t(3 * 40));
            image.Picture().Changed();
        } else if (w[0] == "resize") {
            image.Picture().SetSize(w[1].toInt(), w[2].toInt());
        } else if (w[0] == "load") {
            image.Picture().LoadFromFile(dir.path() + "/p.bmp");
        } else if (w[0] == "centre") {
            image.Center = true;
        }
        if (hidden)
            continue;
        QImage shown(image.size(), QImage::Format_RGB32);
        // Magenta is neither drawn nor the background, so a pixel the control forgot to paint
        // stays magenta and fails the comparison.
        shown.fill(Qt::magenta);
        image.render(&shown);
        const QImage picture = image.Picture().Image().convertToFormat(QImage::Format_RGB32);
        // Read again after each step, since a resize or load changes the picture's size and with
        // it the centred corner.
        const QPoint at = image.Center
                              ? QPoint((160 - picture.width()) / 2, (100 - picture.height()) / 2)
                              : QPoint(0, 0);
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QPoint p = QPoint(x, y) - at;
                // Inside the picture its own pixel is expected, outside it the palette's Window
                // colour, so remains of an older, larger picture are caught too.
                const QRgb expected = picture.rect().contains(p) ? picture.pixel(p) : back.rgb();
                if (shown.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("after \"%1\": (%2, %3) shows %4, not %5")
                                         .arg(step)
                                         .arg(x)
                                         .arg(y)
                                         .arg(shown.pixel(x, y), 8, 16)
                                         .arg(expected, 8, 16)));
            }
    }
}

void tst_Platform::frame3DPixels()
{
    TBitmap b(8, 6);
    // Right and bottom are excluded, so the frame lies on columns 1 to 6 and rows 1 to 4. Frame3D
    // also shrinks r by the width drawn, here 1 on each side, so that a caller can go on with the
    // inside.
    TRect r = Rect(1, 1, 7, 5);
    const TColor top = RGBColor(255, 0, 0), bottom = RGBColor(0, 0, 255);
    Frame3D(*b.Canvas(), r, top, bottom, 1);
    QCOMPARE(r, Rect(2, 2, 6, 4));
    // Top and left lines in the top colour, but the corner pixels at the
    // top-right and bottom-left belong to the bottom colour.
    QCOMPARE(pixel(b, 1, 1), top);
    QCOMPARE(pixel(b, 5, 1), top);
    QCOMPARE(pixel(b, 6, 1), bottom);
    QCOMPARE(pixel(b, 1, 3), top);
    QCOMPARE(pixel(b, 1, 4), bottom);
    QCOMPARE(pixel(b, 6, 4), bottom);
    QCOMPARE(pixel(b, 6, 3), bottom);
    // One pixel outside on either corner and one inside: the frame draws lines and fills nothing.
    QCOMPARE(pixel(b, 0, 0), clWhite);
    QCOMPARE(pixel(b, 7, 5), clWhite);
    QCOMPARE(pixel(b, 3, 2), clWhite);
}

void tst_Platform::drawOpaqueAndTransparent()
{
    // Three pixels in a row: white, red, white. Which of them turns up where tells how Draw has
    // cut the object.
    TBitmap object(3, 1);
    object.Canvas()->Brush.Color = clWhite;
    object.Canvas()->FillRect(Rect(0, 0, 3, 1));
    object.Canvas()->Brush.Color = clRed;
    object.Canvas()->FillRect(Rect(1, 0, 2, 1));

    TBitmap target(4, 1);
    target.Canvas()->Brush.Color = clBlack;
    target.Canvas()->FillRect(Rect(0, 0, 4, 1));
    // Drawn from column 2 of 4, the object's first two pixels land on 2 and 3 and the third falls
    // off.
    target.Canvas()->Draw(2, 0, object); // cut at the right edge
    QCOMPARE(pixel(target, 2, 0), clWhite);
    QCOMPARE(pixel(target, 3, 0), clRed);

    // The brush is still black from above, so this wipes the first drawing before the transparent
    // one.
    target.Canvas()->FillRect(Rect(0, 0, 4, 1));
    object.Transparent = true;
    object.TransparentColor = clWhite;
    // From column -1 the first pixel falls off on the left, red lands on 0 and white on 1. White
    // is the transparent colour now, so the black under it stays.
    target.Canvas()->Draw(-1, 0, object);
    QCOMPARE(pixel(target, 0, 0), clRed);
    QCOMPARE(pixel(target, 1, 0), clBlack);
}

void tst_Platform::imageListFitsPictures()
{
    TImageList list(32, 24);
    // Wider and lower than the list's 32 x 24. GetBitmap must still give the list's size, whatever
    // was added.
    QImage odd(100, 10, QImage::Format_RGB888);
    odd.fill(Qt::green);
    QCOMPARE(list.Add(odd), 0);
    QCOMPARE(list.Count(), 1);
    TBitmap out;
    list.GetBitmap(0, out);
    QCOMPARE(out.Width(), 32);
    QCOMPARE(out.Height(), 24);
    try {
        // With one picture in the list, 1 is the first index past the end. The message quotes the
        // index asked for.
        list.GetBitmap(1, out);
        QFAIL("no error raised");
    } catch (const EListError &e) {
        QCOMPARE(e.Message(), QStringLiteral("List index out of bounds (1)"));
    }
}

void tst_Platform::notebookIgnoresUnknownPages()
{
    TNotebook book;
    book.AddPage("a");
    book.AddPage("b");
    book.SetPageIndex(1);
    // One below the first page, one past the last and one far beyond: all are passed over without
    // an error and the page stays.
    for (int bad : {-1, 2, 9}) {
        book.SetPageIndex(bad);
        QCOMPARE(book.PageIndex(), 1);
    }
    QCOMPARE(book.PageCaption(0), QStringLiteral("a"));
}

void tst_Platform::dockingStacksFromTheEdges()
{
    QWidget window;
    window.resize(600, 500);
    window.show();
    QWidget &page = *new QWidget(&window);
    page.resize(400, 300);
    page.show();
    auto *options = new QWidget(&page);
    options->resize(10, 149);
    // Alignment works in the order it is given. The first to dock at the bottom gets the edge
    // itself, 300 - 149 = 151, and the next one stacks on it at 151 - 75 = 76.
    SetAlign(options, alBottom);
    auto *task = new QWidget(&page);
    task->resize(10, 75);
    SetAlign(task, alBottom);
    auto *left = new QWidget(&page);
    left->resize(50, 10);
    SetAlign(left, alLeft);
    auto *area = new QWidget(&page);
    // The filling control takes what the others leave: 400 - 50 wide and 76 high. The docked ones
    // keep their own thickness and are stretched along their edge.
    SetAlign(area, alClient);
    QCOMPARE(options->geometry(), QRect(0, 151, 400, 149));
    QCOMPARE(task->geometry(), QRect(0, 76, 400, 75));
    QCOMPARE(left->geometry(), QRect(0, 0, 50, 76));
    QCOMPARE(area->geometry(), QRect(50, 0, 350, 76));
    // Resizing the page docks everything again without a call from here: options moves to 400 -
    // 149 = 251, and the filling control grows to 251 - 75 = 176 high.
    page.resize(500, 400);
    QCOMPARE(options->geometry(), QRect(0, 251, 500, 149));
    QCOMPARE(area->geometry(), QRect(50, 0, 450, 176));
}

using Docked = std::vector<DockedControl>;
// Test columns carry their values as Qt meta types, so the list is declared as one before
// addColumn and QFETCH use it.
Q_DECLARE_METATYPE(Docked)

void tst_Platform::dockedMinimumSize_data()
{
    // A control is given by its alignment, its geometry and its minimum size. Along the docking
    // direction the sizes add up, across it the largest counts: 200 + 3 + 16 beside a filling
    // control of at least 360 make 579 wide, while the height is the largest one, 376.
    QTest::addColumn<Docked>("controls");
    QTest::addColumn<QMargins>("frame");
    QTest::addColumn<QSize>("minimum");
    const QMargins none;
    // A group box: 2 pixels of frame, 13 of caption.
    const QMargins box(2, 13, 2, 2);
    QTest::newRow("nothing") << Docked{} << none << QSize(0, 0);
    // An empty box still needs its frame: 2 + 2 wide and 13 + 2 high.
    QTest::newRow("nothing in a box") << Docked{} << box << QSize(4, 15);
    // A page: options 149 and task 75 at the bottom, the picture filling
    // the rest with at least 100 rows; the options box holds a slider 815
    // pixels wide.
    QTest::newRow("page of boxes and a picture")
        << Docked{{alBottom, QRect(0, 0, 500, 149), QSize(819, 80)},
                  {alBottom, QRect(0, 0, 500, 75), QSize(4, 15)},
                  {alClient, QRect(0, 0, 500, 10), QSize(0, 100)}}
        << none << QSize(819, 324);
    // The docked box counts with its height of 268, not its minimum of 266: 268 + 376 = 644. The
    // width is the larger of 821 and 900.
    QTest::newRow("picture wider than the boxes")
        << Docked{{alBottom, QRect(0, 0, 500, 268), QSize(821, 266)},
                  {alClient, QRect(0, 0, 500, 10), QSize(900, 376)}}
        << none << QSize(900, 644);
    // The navigation bar and a bevel beside the pages.
    QTest::newRow("left and right beside the filling one")
        << Docked{{alLeft, QRect(0, 0, 200, 10), QSize(0, 300)},
                  {alLeft, QRect(0, 0, 3, 10), QSize()},
                  {alRight, QRect(0, 0, 16, 10), QSize()},
                  {alClient, QRect(0, 0, 10, 10), QSize(360, 376)}}
        << none << QSize(579, 376);
    // Heights add up to 24 + 21 + 376 = 421, and the bottom strip's minimum of 700 decides the
    // width.
    QTest::newRow("top and bottom over the filling one")
        << Docked{{alTop, QRect(0, 0, 10, 24), QSize(50, 0)},
                  {alBottom, QRect(0, 0, 10, 21), QSize(700, 0)},
                  {alClient, QRect(0, 0, 10, 10), QSize(360, 376)}}
        << none << QSize(700, 421);
    // Controls placed by hand in a box, coordinates from the box's corner.
    QTest::newRow("placed in a box") << Docked{{alNone, QRect(8, 41, 801, 66), QSize()},
                                               {alNone, QRect(600, 16, 140, 17), QSize()}}
                                     << box << QSize(811, 109);
    // The placed control ends at row 85, the docked strip takes 66 under it and the frame 2 more:
    // 153. The width comes from the strip, 2 + 821 + 2 = 825, as the placed control beside the
    // right-docked one needs less, 728 + 16 + 2 = 746.
    QTest::newRow("placed and docked in a box")
        << Docked{{alNone, QRect(608, 72, 120, 13), QSize()},
                  {alRight, QRect(0, 0, 16, 21), QSize(16, 21)},
                  {alBottom, QRect(0, 0, 10, 66), QSize(821, 60)}}
        << box << QSize(825, 153);
    // The 25 Hz intensity: its edit placed by hand, its up-down docked at
    // the box's right edge, which must not come over the edit.
    QTest::newRow("placed left of one docked right")
        << Docked{{alNone, QRect(728, 68, 49, 21), QSize()},
                  {alRight, QRect(0, 0, 15, 21), QSize()}}
        << box << QSize(794, 91);
    // The chromaticity options: the brightness placed at the top, three
    // colour groups docked at the bottom under it.
    QTest::newRow("placed above those docked at the bottom")
        << Docked{{alNone, QRect(445, 30, 350, 40), QSize()},
                  {alBottom, QRect(0, 0, 10, 66), QSize(821, 60)},
                  {alBottom, QRect(0, 0, 10, 66), QSize(821, 60)},
                  {alBottom, QRect(0, 0, 10, 66), QSize(821, 60)}}
        << box << QSize(825, 270);
}

void tst_Platform::dockedMinimumSize()
{
    QFETCH(Docked, controls);
    QFETCH(QMargins, frame);
    QFETCH(QSize, minimum);
    // Hand-placed coordinates already contain the left and top frame, so only the right and bottom
    // margins are added to them: a control from 8, 801 wide, needs 809 + 2 = 811.
    QCOMPARE(DockedMinimumSize(controls, frame), minimum);
}

void tst_Platform::pageScrollsWhenItsControlsDoNotFit()
{
    // A page as the labs build them: a box of options at the bottom holding
    // a slider's group placed by hand, the picture over the rest.
    TNotebook book;
    // Set before AddPage, which then puts the page in a scroll area. The second notebook below
    // leaves it off and holds its page directly.
    book.ScrollingPages = true;
    QWidget *page = book.AddPage(QStringLiteral("Exp"));
    auto *options = new QGroupBox(QStringLiteral("Опции эксперимента"), page);
    options->resize(10, 149);
    SetAlign(options, alBottom);
    auto *setting = new QWidget(options);
    setting->setGeometry(8, 41, 801, 66);
    auto *overlay = new QWidget(options);
    // Marked as an overlay, this widget of 2000 x 2000 is left out when the minimum is worked out.
    // Counted, it would make the page far larger than the 811 x 249 expected below.
    SetOverlay(overlay);
    overlay->setGeometry(0, 0, 2000, 2000);
    auto *picture = new QWidget(page);
    picture->setMinimumHeight(100);
    SetAlign(picture, alClient);
    // Page() gives the page that AddPage returned, although the notebook's own child at that index
    // is the scroll area around it.
    QCOMPARE(book.Page(0), page);
    QCOMPARE(book.PageCaption(0), QStringLiteral("Exp"));

    // Large enough: the page fills the container as before, no scroll bars.
    book.resize(900, 600);
    book.show();
    QVERIFY(QTest::qWaitForWindowExposed(&book));
    QCOMPARE(page->size(), QSize(900, 600));
    // The 149 rows of options sit at the bottom of 600, hence 451.
    QCOMPARE(options->geometry(), QRect(0, 451, 900, 149));
    auto *scroller = qobject_cast<QScrollArea *>(book.widget(0));
    QVERIFY(scroller);
    QVERIFY(!scroller->horizontalScrollBar()->isVisible());
    QVERIFY(!scroller->verticalScrollBar()->isVisible());

    // Smaller than the setting and the picture's strip need: the page keeps
    // that size and scrolls; the setting's right edge can be brought into
    // sight, and nothing of it lies outside the page.
    book.resize(500, 200);
    // Waited for, because the scroll bars may appear only after the event loop has run.
    QTRY_VERIFY(scroller->horizontalScrollBar()->isVisible());
    QVERIFY(scroller->verticalScrollBar()->isVisible());
    // 8 + 801 for the setting and 2 for the box's frame.
    QCOMPARE(page->width(), 811);
    // 149 for the options and the picture's minimum of 100.
    QCOMPARE(page->height(), 249);
    // The setting's geometry counts from the options box, so it is moved by the box's position
    // before it is compared with the page.
    QVERIFY(page->rect().contains(setting->geometry().translated(options->pos())));
    const QPoint right = setting->mapTo(page, QPoint(setting->width() - 1, 0));
    // The 8 pixels are the margin to keep around the point, so the setting's last column doesn't
    // end up right at the viewport's edge.
    scroller->ensureVisible(right.x(), right.y(), 8, 8);
    QVERIFY(scroller->viewport()->rect().contains(page->mapTo(scroller->viewport(), right)));

    // A TV window's pages do not scroll: the page is the container's own.
    TNotebook tv;
    QWidget *tvPage = tv.AddPage(QStringLiteral("Exp1"));
    QCOMPARE(tv.widget(0), tvPage);
    QCOMPARE(tv.Page(0), tvPage);
}

void tst_Platform::upDownWritesItsEdit()
{
    TEdit edit;
    TUpDown upDown;
    upDown.SetMin(1);
    upDown.SetMax(10);
    upDown.SetAssociate(&edit);
    QStringList seen;
    // Hooked up after SetAssociate, so whatever that call writes into the edit is not among the
    // texts seen.
    edit.OnChange = [&](TObject *) { seen << edit.Text(); };
    upDown.SetPosition(5);
    upDown.SetPosition(5);  // same value: silent
    upDown.SetPosition(50); // clamped
    upDown.Click(+1);       // at the top, no wrap
    upDown.Click(-1);
    // Five calls, three changes: the second 5 is silent, 50 is cut to 10, the step up from 10 goes
    // nowhere and the step down gives 9. A silent call must not run OnChange either.
    QCOMPARE(seen, (QStringList{"5", "10", "9"}));
    QCOMPARE(upDown.Position(), 9);
    // The edit's arrow keys step it too.
    edit.show();
    // Key events go to a window on screen, so the test waits until the edit is shown.
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QTest::keyClick(&edit, Qt::Key_Down);
    QCOMPARE(upDown.Position(), 8);
    QCOMPARE(edit.Text(), QStringLiteral("8"));
}

void tst_Platform::upDownChangingSeesNewValue()
{
    TUpDown upDown;
    upDown.SetMax(255);
    QList<int> asked;
    // Asked before the position moves, with the value wanted. Refusing 7 leaves the position at 3,
    // though the handler has seen both values.
    upDown.OnChangingEx = [&](TObject *, bool &allow, int value) {
        asked << value;
        allow = value != 7;
    };
    upDown.SetPosition(3);
    upDown.SetPosition(7); // refused
    QCOMPARE(asked, (QList<int>{3, 7}));
    QCOMPARE(upDown.Position(), 3);
}

void tst_Platform::editChangeOnlyOnRealChange()
{
    TEdit edit;
    int changes = 0;
    edit.OnChange = [&](TObject *) { ++changes; };
    edit.SetText("1");
    edit.SetText("1");
    edit.SetText("");
    // From empty to "1" and back to empty are two changes; the repeated "1" is none.
    QCOMPARE(changes, 2);
}

void tst_Platform::userTypingIsDispatched()
{
    TEdit edit;
    edit.OnChange = [&](TObject *) { StrToInt(edit.Text()); };
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    // After "4" the text is a valid number and nothing happens; after "x" StrToInt raises. No
    // calling code stands behind a key press, so the error goes to the box and doesn't leave the
    // event handler, unlike in nestedHandlerErrorGoesToCaller. The typed text stays.
    QTest::keyClicks(&edit, "4x");
    QCOMPARE(errors, QStringList{"'4x' is not a valid integer value"});
    QCOMPARE(edit.Text(), QStringLiteral("4x"));
}

// Records what the paint events of a widget cover.
struct PaintRecorder : QObject {
    QRegion painted;
    int paints = 0;
    // The region of each paint event.
    QList<QRegion> regions;
    // Returns false so that the event goes on to the widget, which paints as usual; the recorder
    // merely looks on.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            // Kept in two ways: painted joins everything for tests that ask which pixels were
            // covered, regions keeps each event apart for those that count events and rectangles.
            painted += static_cast<QPaintEvent *>(event)->region();
            regions << static_cast<QPaintEvent *>(event)->region();
            ++paints;
        }
        return false;
    }
    // Shows the image, waits for its first paints to pass and starts counting
    // afresh.
    bool watch(TImage &image)
    {
        image.installEventFilter(this);
        image.show();
        if (!QTest::qWaitForWindowExposed(&image) ||
            !QTest::qWaitFor([this] { return paints > 0; }))
            return false;
        // Showing a window can cause more than one paint. The pause lets the late ones arrive
        // before the counters are cleared, else they would be taken for the effect of the test's
        // change.
        QTest::qWait(50);
        painted = QRegion();
        regions.clear();
        paints = 0;
        return true;
    }
};

void tst_Platform::imageRepaintsWhatChanged_data()
{
    // A 200 x 100 control showing a 100 x 50 picture; centred, the picture
    // lies at (50, 25).
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("change");
    QTest::addColumn<QRegion>("repainted");
    // The fill covers (10, 20) to (40, 50) and the object 20 x 10 pixels at (60, 5). Centred, both
    // move with the picture by (200 - 100) / 2 = 50 and (100 - 50) / 2 = 25.
    const QRegion fillAndDraw = QRegion(10, 20, 30, 30) + QRegion(60, 5, 20, 10);
    QTest::newRow("fill and draw") << "top-left"
                                   << "fill and draw" << fillAndDraw;
    QTest::newRow("fill and draw, centred") << "centre"
                                            << "fill and draw" << fillAndDraw.translated(50, 25);
    // The fill asks for (90, 40) to (150, 80), of which 10 x 10 pixels lie on the picture.
    QTest::newRow("fill cut at the picture's edge")
        << "top-left"
        << "fill past the corner" << QRegion(90, 40, 10, 10);
    QTest::newRow("fill and draw, stretched") << "stretch"
                                              << "fill and draw" << QRegion(0, 0, 200, 100);
    // Rows written through memory don't tell which pixels they touched, so the whole control is
    // repainted.
    QTest::newRow("rows written directly") << "top-left"
                                           << "rows" << QRegion(0, 0, 200, 100);
    QTest::newRow("resized") << "centre"
                             << "resize" << QRegion(0, 0, 200, 100);
    QTest::newRow("loaded") << "top-left"
                            << "load" << QRegion(0, 0, 200, 100);
}

void tst_Platform::imageRepaintsWhatChanged()
{
    QFETCH(QString, mode);
    QFETCH(QString, change);
    QFETCH(QRegion, repainted);
    TImage image;
    // The mode and the picture's size are set before the recorder starts, so the repaints they
    // cause are not counted.
    image.Center = mode == "centre";
    image.Stretch = mode == "stretch";
    image.resize(200, 100);
    image.Picture().SetSize(100, 50);
    PaintRecorder recorder;
    QVERIFY(recorder.watch(image));

    TCanvas *canvas = image.Canvas();
    canvas->Brush.Color = RGBColor(0, 90, 0);
    if (change == "fill and draw") {
        TBitmap object(20, 10);
        canvas->FillRect(Rect(10, 20, 40, 50));
        canvas->Draw(60, 5, object);
    } else if (change == "fill past the corner") {
        canvas->FillRect(Rect(90, 40, 150, 80));
    } else if (change == "rows") {
        image.Picture().ScanLine(3)[0] = 0;
        image.Picture().Changed();
    } else if (change == "resize") {
        image.Picture().SetSize(60, 30);
    } else if (change == "load") {
        QTemporaryDir dir;
        QVERIFY(writeNative(QFile::encodeName(dir.path()) + "/p.bmp", pictureBytes("BMP")));
        image.Picture().LoadFromFile(dir.path() + "/p.bmp");
    }
    // After the first paint the test waits a little longer, so a further paint of too large an
    // area would still be recorded.
    QTRY_VERIFY(recorder.paints > 0);
    QTest::qWait(50);
    // Compared exactly: a missing strip fails, and so does a repaint of more than needed.
    QCOMPARE(recorder.painted, repainted);
}

void tst_Platform::imageJoinsNearbyRepaints_data()
{
    // Fills of a 200 x 100 picture between two paints: x, y, width, height
    // each, and the paint region expected, whose rectangles are compared one
    // by one (a region of three bands covers the same pixels as the rectangle
    // around it, but the raster engine clips it span by span).
    QTest::addColumn<QList<QRect>>("fills");
    QTest::addColumn<QList<QRect>>("painted");
    // The two places overlap and the rectangle around both runs from (40, 30) to (63, 52), hence
    // 23 x 22.
    QTest::newRow("square erased and drawn a step on")
        << QList<QRect>{{40, 30, 20, 20}, {43, 32, 20, 20}} << QList<QRect>{{40, 30, 23, 22}};
    QTest::newRow("square drawn a step back and up")
        << QList<QRect>{{40, 30, 20, 20}, {37, 28, 20, 20}} << QList<QRect>{{37, 28, 23, 22}};
    // The order of the fills is different here, and two of them are thin bands, but the rectangle
    // around them is the same as in the first row.
    QTest::newRow("square drawn, then the bands of its old place it left")
        << QList<QRect>{{43, 32, 20, 20}, {40, 30, 20, 2}, {40, 32, 3, 18}}
        << QList<QRect>{{40, 30, 23, 22}};
    QTest::newRow("three steps") << QList<QRect>{{10, 10, 20, 20},
                                                 {12, 11, 20, 20},
                                                 {14, 12, 20, 20}}
                                 << QList<QRect>{{10, 10, 24, 22}};
    QTest::newRow("far apart: the corners") << QList<QRect>{{0, 0, 10, 10}, {190, 90, 10, 10}}
                                            << QList<QRect>{{0, 0, 10, 10}, {190, 90, 10, 10}};
    // The rectangle around both has 60 x 20 = 1200 pixels against the 800 filled, within twice as
    // many, so they are joined.
    QTest::newRow("two squares a square apart: twice their pixels at most")
        << QList<QRect>{{0, 0, 20, 20}, {40, 0, 20, 20}} << QList<QRect>{{0, 0, 60, 20}};
    // One rectangle would take 81 x 20 = 1620 pixels, just over twice the 800 filled, so the
    // squares stay apart.
    QTest::newRow("two squares further apart") << QList<QRect>{{0, 0, 20, 20}, {61, 0, 20, 20}}
                                               << QList<QRect>{{0, 0, 20, 20}, {61, 0, 20, 20}};
    // The strip and the square fill 500 pixels, while the rectangle around them would have 200 x
    // 50 = 10,000.
    QTest::newRow("a strip and a square beside it")
        << QList<QRect>{{0, 0, 200, 2}, {50, 40, 10, 10}}
        << QList<QRect>{{0, 0, 200, 2}, {50, 40, 10, 10}};
}

void tst_Platform::imageJoinsNearbyRepaints()
{
    QFETCH(QList<QRect>, fills);
    QFETCH(QList<QRect>, painted);
    TImage image;
    image.resize(200, 100);
    image.Picture().SetSize(200, 100);
    PaintRecorder recorder;
    QVERIFY(recorder.watch(image));

    TCanvas *canvas = image.Canvas();
    canvas->Brush.Color = RGBColor(0, 90, 0);
    // QRect's right() and bottom() are the last pixels inside, whereas Rect takes the first ones
    // outside, hence the + 1.
    for (const QRect &r : fills)
        canvas->FillRect(Rect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
    QTRY_VERIFY(recorder.paints > 0);
    QTest::qWait(50);
    // All fills are made before the event loop runs again and must arrive in a single paint event;
    // two events could cover the same pixels and go unnoticed in a joined region.
    QCOMPARE(recorder.regions.size(), 1);
    const QRegion region = recorder.regions.first();
    QCOMPARE(QList<QRect>(region.begin(), region.end()), painted);
}

void tst_Platform::imagePaintsTheAskedPart()
{
    // A 120 x 180 picture centred in a 200 x 200 control lies at (40, 10).
    // Painting a region that reaches past it shows the picture (a square of
    // 150 lines included) and the control's background, and nothing beyond
    // the region.
    const QColor back(7, 8, 9), sentinel(250, 0, 250);
    TImage image;
    image.Center = true;
    image.resize(200, 200);
    QPalette palette = image.palette();
    palette.setColor(QPalette::Window, back);
    image.setPalette(palette);
    image.Picture().SetSize(120, 180);
    TCanvas *canvas = image.Canvas();
    canvas->Brush.Color = RGBColor(0, 0, 200);
    canvas->FillRect(Rect(0, 0, 120, 180));
    canvas->Brush.Color = RGBColor(200, 100, 0);
    // In the control the square covers columns 50 to 149 and rows 30 to 179, the picture's corner
    // of (40, 10) added.
    canvas->FillRect(Rect(10, 20, 110, 170));
    QImage target(200, 200, QImage::Format_RGB32);
    target.fill(sentinel);
    // The region's corner goes to the same place of the target.
    image.render(&target, QPoint(30, 0), QRegion(30, 0, 120, 200));
    const QColor blue(0, 0, 200), square(200, 100, 0);
    // The points sit on both sides of the borders: row 178 is still square and row 180 already
    // blue; column 149 is the last one asked for, while 150, though on the picture, must keep the
    // sentinel.
    const struct {
        int x, y;
        QColor colour;
    } expected[] = {
        {35, 100, back},   {100, 5, back},      {100, 195, back},     {45, 15, blue},
        {60, 40, square},  {60, 104, square},   {60, 178, square},    {60, 180, blue},
        {149, 30, square}, {150, 30, sentinel}, {160, 100, sentinel}, {20, 100, sentinel},
    };
    for (const auto &e : expected)
        QCOMPARE(target.pixelColor(e.x, e.y), e.colour);
}

void tst_Platform::listKeepsItsChoice_data()
{
    // A list of three entries with room below them. `gesture`: where the left
    // button goes down and where it comes up.
    QTest::addColumn<int>("chosen");
    QTest::addColumn<QString>("gesture");
    QTest::addColumn<int>("after");
    QTest::addColumn<QList<int>>("clicksSaw");
    QTest::newRow("click on an entry") << 0 << "entry 1" << 1 << QList<int>{1};
    // Clicking the entry already chosen changes nothing, but OnClick runs all the same.
    QTest::newRow("click on the chosen entry") << 1 << "entry 1" << 1 << QList<int>{1};
    // A click on the empty space neither clears the choice nor runs OnClick.
    QTest::newRow("click below the entries") << 1 << "below" << 1 << QList<int>();
    QTest::newRow("click below, none chosen") << -1 << "below" << -1 << QList<int>();
    // The press has already chosen entry 2, so letting go below the entries keeps it and still
    // counts as one click.
    QTest::newRow("press on an entry, release below")
        << 0 << "entry 2 to below" << 2 << QList<int>{2};
}

void tst_Platform::listKeepsItsChoice()
{
    QFETCH(int, chosen);
    QFETCH(QString, gesture);
    QFETCH(int, after);
    QFETCH(QList<int>, clicksSaw);
    TListBox list;
    list.resize(120, 150);
    for (const char *text : {"a.bmp", "b.bmp", "c.bmp"})
        list.AddItem(text);
    list.SetItemIndex(chosen);
    QList<int> seen;
    // Hooked up after the first choice is made, so seen holds clicks alone. It notes the index as
    // the handler finds it, which shows that the new choice is in place before OnClick runs.
    list.OnClick = [&](TObject *) { seen << list.ItemIndex(); };
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    QWidget *area = list.viewport();
    // 20 pixels under the last entry. The two checks after it make sure that the point is inside
    // the list yet on no entry, whatever the font's height.
    const QPoint below(10, list.visualItemRect(list.item(2)).bottom() + 20);
    QVERIFY(below.y() < area->height());
    QVERIFY(!list.indexAt(below).isValid());
    const auto entry = [&list](int i) { return list.visualItemRect(list.item(i)).center(); };
    if (gesture == "entry 1") {
        QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, entry(1));
    } else if (gesture == "below") {
        QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, below);
    } else {
        QTest::mousePress(area, Qt::LeftButton, Qt::NoModifier, entry(2));
        QTest::mouseMove(area, below);
        QTest::mouseRelease(area, Qt::LeftButton, Qt::NoModifier, below);
    }
    QCOMPARE(list.ItemIndex(), after);
    QCOMPARE(seen, clicksSaw);
    // The gestures reach the list as user input, whose errors would go to the box and not to this
    // test, so the box is checked as well.
    QCOMPARE(errors, QStringList());
}

void tst_Platform::progressBarStartsAtZero()
{
    // The bar reads its minimum until a pass moves it, and a full pass of
    // steps ends on the maximum.
    TProgressBar bar;
    QCOMPARE(bar.Position(), 0);
    bar.setRange(0, 240);
    bar.Step = 1;
    QCOMPARE(bar.Position(), 0);
    // 240 steps of 1 over a range of 240 end exactly on the maximum; a bar that started below 0 or
    // went back to its minimum at the top would read something else.
    for (int i = 0; i < 240; ++i)
        bar.StepIt();
    QCOMPARE(bar.Position(), 240);
}

QTEST_MAIN(tst_Platform)
#include "tst_platform.moc"
