// The stand-in layer under the programs: conversions and their error texts,
// the dispatcher, folder listing, bitmaps and the canvas, docking and the
// controls that keep a setting's edit and up-down in step.
#include "Application.h"
#include "Controls.h"
#include "Forms.h"
#include "Graphics.h"
#include "ImageList.h"
#include "System.h"

#include <QDir>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

class tst_Platform : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        errors.clear();
        Application()->SetErrorBox([this](const QString &m) { errors << m; });
    }

    void strToInt_data();
    void strToInt();
    void floatToStr();
    void dispatcherShowsAndGoesOn();
    void nestedHandlerErrorGoesToCaller();
    void findFiles();
    void findFilesMissingOrEmptyFolder();
    void loadErrorsNameTheFile();
    void fillRectClips();
    void frame3DPixels();
    void drawOpaqueAndTransparent();
    void imageListFitsPictures();
    void notebookIgnoresUnknownPages();
    void dockingStacksFromTheEdges();
    void upDownWritesItsEdit();
    void upDownChangingSeesNewValue();
    void editChangeOnlyOnRealChange();
    void userTypingIsDispatched();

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
    QTest::newRow("int min") << "-2147483648" << true << int(-2147483648LL);
    QTest::newRow("empty") << "" << false << 0;
    QTest::newRow("sign only") << "-" << false << 0;
    QTest::newRow("letters") << "abc" << false << 0;
    QTest::newRow("trailing letter") << "12a" << false << 0;
    QTest::newRow("space") << " 12" << false << 0;
    QTest::newRow("decimal") << "1.5" << false << 0;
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
        StrToInt(text);
        QFAIL("no error raised");
    } catch (const EConvertError &e) {
        QCOMPARE(e.Message(), QStringLiteral("'%1' is not a valid integer value").arg(text));
    }
}

void tst_Platform::floatToStr()
{
    const double values[] = {6, 5, 4, 3, 2.5, 1.5, 1, 0.75, 0.5};
    QStringList texts;
    for (double v : values)
        texts << FloatToStr(v);
    const QString point = QLocale::system().decimalPoint();
    QCOMPARE(texts, (QStringList{"6", "5", "4", "3", "2" + point + "5", "1" + point + "5", "1",
                                 "0" + point + "75", "0" + point + "5"}));
}

void tst_Platform::dispatcherShowsAndGoesOn()
{
    int after = 0;
    Application()->Dispatch([] { throw EConvertError("first"); });
    Application()->Dispatch([&] { ++after; });
    Application()->Dispatch([] { throw std::runtime_error("second"); });
    QCOMPARE(errors, (QStringList{"first", "second"}));
    QCOMPARE(after, 1);
}

void tst_Platform::nestedHandlerErrorGoesToCaller()
{
    // A handler run by code ends the code that ran it: the rest of the outer
    // handler does not run, and the error is shown once.
    TEdit edit;
    edit.OnChange = [](TObject *) { throw EConvertError("inner"); };
    bool rest = false;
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
    for (const char *name : {"a.bmp", "B.BMP", ".hidden.bmp", "c.txt", "d.bmpx"}) {
        QFile f(root + name);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }
    QVERIFY(QDir(root).mkdir("folder.bmp"));
    QStringList found = FindFiles(root, "*.bmp");
    found.sort();
    QCOMPARE(found, (QStringList{".hidden.bmp", "B.BMP", "a.bmp", "folder.bmp"}));
}

void tst_Platform::findFilesMissingOrEmptyFolder()
{
    QTemporaryDir dir;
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

static TColor pixel(TBitmap &b, int x, int y) { return b.Canvas()->Pixel(x, y); }

void tst_Platform::fillRectClips()
{
    TBitmap b(10, 6);
    b.Canvas()->Brush.Color = RGBColor(10, 20, 30);
    b.Canvas()->FillRect(Rect(-5, 4, 3, 100));
    QCOMPARE(pixel(b, 0, 4), RGBColor(10, 20, 30));
    QCOMPARE(pixel(b, 2, 5), RGBColor(10, 20, 30));
    QCOMPARE(pixel(b, 3, 5), clWhite); // right edge excluded
    QCOMPARE(pixel(b, 0, 3), clWhite);
}

void tst_Platform::frame3DPixels()
{
    TBitmap b(8, 6);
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
    QCOMPARE(pixel(b, 0, 0), clWhite);
    QCOMPARE(pixel(b, 7, 5), clWhite);
    QCOMPARE(pixel(b, 3, 2), clWhite);
}

void tst_Platform::drawOpaqueAndTransparent()
{
    TBitmap object(3, 1);
    object.Canvas()->Brush.Color = clWhite;
    object.Canvas()->FillRect(Rect(0, 0, 3, 1));
    object.Canvas()->Brush.Color = clRed;
    object.Canvas()->FillRect(Rect(1, 0, 2, 1));

    TBitmap target(4, 1);
    target.Canvas()->Brush.Color = clBlack;
    target.Canvas()->FillRect(Rect(0, 0, 4, 1));
    target.Canvas()->Draw(2, 0, object); // cut at the right edge
    QCOMPARE(pixel(target, 2, 0), clWhite);
    QCOMPARE(pixel(target, 3, 0), clRed);

    target.Canvas()->FillRect(Rect(0, 0, 4, 1));
    object.Transparent = true;
    object.TransparentColor = clWhite;
    target.Canvas()->Draw(-1, 0, object);
    QCOMPARE(pixel(target, 0, 0), clRed);
    QCOMPARE(pixel(target, 1, 0), clBlack);
}

void tst_Platform::imageListFitsPictures()
{
    TImageList list(32, 24);
    QImage odd(100, 10, QImage::Format_RGB888);
    odd.fill(Qt::green);
    QCOMPARE(list.Add(odd), 0);
    QCOMPARE(list.Count(), 1);
    TBitmap out;
    list.GetBitmap(0, out);
    QCOMPARE(out.Width(), 32);
    QCOMPARE(out.Height(), 24);
    try {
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
    SetAlign(options, alBottom);
    auto *task = new QWidget(&page);
    task->resize(10, 75);
    SetAlign(task, alBottom);
    auto *left = new QWidget(&page);
    left->resize(50, 10);
    SetAlign(left, alLeft);
    auto *area = new QWidget(&page);
    SetAlign(area, alClient);
    QCOMPARE(options->geometry(), QRect(0, 151, 400, 149));
    QCOMPARE(task->geometry(), QRect(0, 76, 400, 75));
    QCOMPARE(left->geometry(), QRect(0, 0, 50, 76));
    QCOMPARE(area->geometry(), QRect(50, 0, 350, 76));
    page.resize(500, 400);
    QCOMPARE(options->geometry(), QRect(0, 251, 500, 149));
    QCOMPARE(area->geometry(), QRect(50, 0, 450, 176));
}

void tst_Platform::upDownWritesItsEdit()
{
    TEdit edit;
    TUpDown upDown;
    upDown.SetMin(1);
    upDown.SetMax(10);
    upDown.SetAssociate(&edit);
    QStringList seen;
    edit.OnChange = [&](TObject *) { seen << edit.Text(); };
    upDown.SetPosition(5);
    upDown.SetPosition(5);  // same value: silent
    upDown.SetPosition(50); // clamped
    upDown.Click(+1);       // at the top, no wrap
    upDown.Click(-1);
    QCOMPARE(seen, (QStringList{"5", "10", "9"}));
    QCOMPARE(upDown.Position(), 9);
    // The edit's arrow keys step it too.
    edit.show();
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
    QCOMPARE(changes, 2);
}

void tst_Platform::userTypingIsDispatched()
{
    TEdit edit;
    edit.OnChange = [&](TObject *) { StrToInt(edit.Text()); };
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QTest::keyClicks(&edit, "4x");
    QCOMPARE(errors, QStringList{"'4x' is not a valid integer value"});
    QCOMPARE(edit.Text(), QStringLiteral("4x"));
}

QTEST_MAIN(tst_Platform)
#include "tst_platform.moc"
