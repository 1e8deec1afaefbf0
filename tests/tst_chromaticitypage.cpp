// The chromaticity page of the colour lab through its real window: colours set
// by the sliders, the edits, the brightness slider, clicks and drags on the
// generated diagram, and the "Новый цвет" button; the point, the red mark, the
// labels and the colour patches on both windows; the two guards; and the page
// without its diagram.
#include "Application.h"
#include "BuildTree.h"
#include "Extrackbar.h"
#include "Gx_outlook.h"
#include "System.h"
#include "TwoScreens.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

namespace {

QString GeneratedDiagram() { return BuildDir() + QStringLiteral("/chromabench/Data/1.bmp"); }

// What the current folder's Data/1.bmp holds.
enum class Diagram { Chart, PlainField, Missing };

// A program folder with its introductory page, and a current folder with the
// diagram picture (or without).
struct PageFolders {
    QTemporaryDir program;
    QTemporaryDir current;
    QString previousCurrent = QDir::currentPath();

    explicit PageFolders(Diagram diagram)
    {
        QFile page(program.filePath("Data1.htm"));
        if (page.open(QIODevice::WriteOnly))
            page.write("<html><body>Цвет</body></html>");
        QDir().mkpath(current.filePath("Data"));
        const QString target = current.filePath("Data/1.bmp");
        if (diagram == Diagram::Chart) {
            QFile::copy(GeneratedDiagram(), target);
        } else if (diagram == Diagram::PlainField) {
            // Inside-coloured everywhere, beyond the diagram's 360 x 376 too:
            // only the click rule itself can refuse a pixel.
            QImage image(400, 400, QImage::Format_RGB888);
            image.fill(QColor(250, 250, 250));
            image.save(target, "BMP");
        }
        OverrideProgramFolder(program.path());
        QDir::setCurrent(current.path());
    }
    ~PageFolders()
    {
        OverrideProgramFolder(QString());
        QDir::setCurrent(previousCurrent);
    }
};

TColor pixel(TImage *image, int x, int y) { return image->Picture().Canvas()->Pixel(x, y); }

// A label text as shown with the user's decimal separator.
QString shown(QString text) { return text.replace(u'.', QLocale::system().decimalPoint()); }

struct Colour {
    int R, G, B;
};

} // namespace

Q_DECLARE_METATYPE(Diagram)

class tst_ChromaticityPage : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();

    void greysGiveTheirLevel();
    void primariesAndBlack_data();
    void primariesAndBlack();
    void patchesOnBothWindows();
    void brightnessKeepsThePoint_data();
    void brightnessKeepsThePoint();
    void guardsLoweredAfterFailure_data();
    void guardsLoweredAfterFailure();
    void clickInside_data();
    void clickInside();
    void clickIgnored_data();
    void clickIgnored();
    void dragPicksAllTheWay();
    void pointerShape_data();
    void pointerShape();
    void edits_data();
    void edits();
    void badEditStopsItsRun();
    void disabledBrightnessLeavesKeysToTheForm();
    void newColour();
    void withoutDiagram();

private:
    void start(Diagram diagram = Diagram::Chart);
    void setColour(const Colour &c);
    Colour colour() const;
    void clickItem();

    PageFolders *folders = nullptr;
    QStringList errors;
};

void tst_ChromaticityPage::start(Diagram diagram)
{
    errors.clear();
    Application()->SetErrorBox([this](const QString &m) { errors << m; });
    folders = new PageFolders(diagram);
    CreateChromabenchWindows();
    Form1->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    // Open the section "Цветовой график" by a click on its button.
    Form1->OutLookBar->UpdateLayout();
    const TRect r = Form1->OutLookBar->GetIcons(4)->HeaderRect();
    QTest::mouseClick(Form1->OutLookBar, Qt::LeftButton, Qt::NoModifier,
                      QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    QCOMPARE(Form1->Notebook->PageIndex(), 4);
    QCOMPARE(Form_Tv->Notebook->PageIndex(), 4);
}

void tst_ChromaticityPage::cleanup()
{
    delete Form_Tv;
    Form_Tv = nullptr;
    delete Form1;
    Form1 = nullptr;
    delete folders;
    folders = nullptr;
}

void tst_ChromaticityPage::clickItem()
{
    Form1->OutLookBar->UpdateLayout();
    const TRect r = Form1->OutLookBar->GetIcons(4)->GetItem(0)->IconRect();
    QTest::mouseClick(Form1->OutLookBar, Qt::LeftButton, Qt::NoModifier,
                      QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
}

void tst_ChromaticityPage::setColour(const Colour &c)
{
    Form1->TrackBar_Exp3R->SetPosition(c.R);
    Form1->TrackBar_Exp3G->SetPosition(c.G);
    Form1->TrackBar_Exp3B->SetPosition(c.B);
}

Colour tst_ChromaticityPage::colour() const
{
    return {Form1->TrackBar_Exp3R->Position(), Form1->TrackBar_Exp3G->Position(),
            Form1->TrackBar_Exp3B->Position()};
}

void tst_ChromaticityPage::greysGiveTheirLevel()
{
    start();
    TImage *main = Form1->Image_Exp3Draw;
    for (int n = 1; n <= 255; ++n) {
        setColour({n, n, n});
        const QByteArray row = QByteArray::number(n);
        QVERIFY2(Form1->TrackBar_Exp3Brightness->Position() == n, row);
        QVERIFY2(Form1->Label_Exp3XC->text() == shown("Xc = 0.310"), row);
        QVERIFY2(Form1->Label_Exp3YC->text() == shown("Yc = 0.316"), row);
        // The white point's pixel (154, 224) is the mark's centre.
        QVERIFY2(pixel(main, 152, 222) == clRed && pixel(main, 155, 225) == clRed, row);
        QVERIFY2(Form1->TrackBar_Exp3Brightness->isEnabled() == (n < 255), row);
    }
    QCOMPARE(errors, QStringList());
}

void tst_ChromaticityPage::primariesAndBlack_data()
{
    QTest::addColumn<int>("R");
    QTest::addColumn<int>("G");
    QTest::addColumn<int>("B");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<QString>("xc");
    QTest::addColumn<QString>("yc");
    QTest::addColumn<QPoint>("mark");
    QTest::addColumn<bool>("brightnessEnabled");
    // The marks sit on the triangle's corners.
    QTest::newRow("red") << 255 << 0 << 0 << 76 << shown("Xc = 0.670") << shown("Yc = 0.330")
                         << QPoint(301, 218) << false;
    QTest::newRow("green") << 0 << 255 << 0 << 149 << shown("Xc = 0.210") << shown("Yc = 0.710")
                           << QPoint(113, 62) << false;
    QTest::newRow("blue") << 0 << 0 << 255 << 29 << shown("Xc = 0.140") << shown("Yc = 0.080")
                          << QPoint(84, 321) << false;
    // Black is reckoned as (1, 1, 1): the white point, brightness 1.
    QTest::newRow("black") << 0 << 0 << 0 << 1 << shown("Xc = 0.310") << shown("Yc = 0.316")
                           << QPoint(154, 224) << true;
}

void tst_ChromaticityPage::primariesAndBlack()
{
    QFETCH(int, R);
    QFETCH(int, G);
    QFETCH(int, B);
    QFETCH(int, brightness);
    QFETCH(QString, xc);
    QFETCH(QString, yc);
    QFETCH(QPoint, mark);
    QFETCH(bool, brightnessEnabled);
    start();
    setColour({100, 100, 100});
    setColour({R, G, B});
    QCOMPARE(Form1->TrackBar_Exp3Brightness->Position(), brightness);
    QCOMPARE(Form1->Label_Exp3XC->text(), xc);
    QCOMPARE(Form1->Label_Exp3YC->text(), yc);
    QCOMPARE(Form1->TrackBar_Exp3Brightness->isEnabled(), brightnessEnabled);
    // The 4 x 4 mark covers two pixels left of and above its centre and one
    // right of and below it; around it the diagram shows again.
    TImage *main = Form1->Image_Exp3Draw;
    const QImage diagram(GeneratedDiagram());
    for (int y = mark.y() - 3; y <= mark.y() + 2; ++y) {
        for (int x = mark.x() - 3; x <= mark.x() + 2; ++x) {
            const bool inMark =
                x >= mark.x() - 2 && x <= mark.x() + 1 && y >= mark.y() - 2 && y <= mark.y() + 1;
            const QRgb d = diagram.pixel(x, y);
            const TColor expected = inMark ? clRed : RGBColor(qRed(d), qGreen(d), qBlue(d));
            QVERIFY2(pixel(main, x, y) == expected,
                     qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
        }
    }
    QCOMPARE(pixel(Form_Tv->Image_Exp4, 400, 300), RGBColor(R, G, B));
    QCOMPARE(errors, QStringList());
}

void tst_ChromaticityPage::patchesOnBothWindows()
{
    start();
    setColour({12, 200, 77});
    const TColor c = RGBColor(12, 200, 77);
    // The TV: white, the colour and black on 200, 400 and 200 columns, down to
    // the 1024 rows of the primary screen (the TV picture has 600).
    TImage *tv = Form_Tv->Image_Exp4;
    QCOMPARE(pixel(tv, 199, 599), clWhite);
    QCOMPARE(pixel(tv, 200, 0), c);
    QCOMPARE(pixel(tv, 599, 599), c);
    QCOMPARE(pixel(tv, 600, 0), clBlack);
    // The main picture: the same stripes over the part right of the diagram.
    TImage *main = Form1->Image_Exp3Draw;
    const int w = main->Picture().Width();
    QCOMPARE(w, 1080);
    const int h = main->Picture().Height() - 1;
    QCOMPARE(pixel(main, 360, 0), clWhite);
    QCOMPARE(pixel(main, 539, h), clWhite);
    QCOMPARE(pixel(main, 540, 0), c);
    QCOMPARE(pixel(main, 899, h), c);
    QCOMPARE(pixel(main, 900, 0), clBlack);
    QCOMPARE(pixel(main, 1079, h), clBlack);
    // The settings show the colour.
    QCOMPARE(Form1->Edit_Exp3G->Text(), QStringLiteral("200"));
    QCOMPARE(Form1->UpDown_Exp3B->Position(), 77);
    // Below the diagram the picture keeps its white.
    QCOMPARE(pixel(main, 100, 376), clWhite);
}

void tst_ChromaticityPage::brightnessKeepsThePoint_data()
{
    QTest::addColumn<int>("R");
    QTest::addColumn<int>("G");
    QTest::addColumn<int>("B");
    QTest::addColumn<int>("brightness");
    QTest::addColumn<int>("newR");
    QTest::addColumn<int>("newG");
    QTest::addColumn<int>("newB");
    QTest::addColumn<QString>("xc");
    QTest::addColumn<QString>("yc");
    QTest::newRow("orange darker") << 100 << 50 << 20 << 40 << 65 << 32 << 13 << "0.457"
                                   << "0.383";
    // Red would need 325: it stops at 255, and the slider goes grey.
    QTest::newRow("orange to the top") << 100 << 50 << 20 << 200 << 255 << 162 << 65 << "0.457"
                                       << "0.383";
    // A grey's shares come back from its point a hair off, and truncation
    // takes blue a step below.
    QTest::newRow("grey brighter") << 50 << 50 << 50 << 200 << 200 << 200 << 199 << "0.310"
                                   << "0.316";
    QTest::newRow("grey darker") << 50 << 50 << 50 << 7 << 7 << 7 << 6 << "0.310"
                                 << "0.316";
    QTest::newRow("sky") << 30 << 120 << 200 << 100 << 29 << 117 << 195 << "0.192"
                         << "0.248";
    QTest::newRow("purple") << 200 << 10 << 90 << 90 << 236 << 11 << 106 << "0.444"
                            << "0.239";
}

void tst_ChromaticityPage::brightnessKeepsThePoint()
{
    QFETCH(int, R);
    QFETCH(int, G);
    QFETCH(int, B);
    QFETCH(int, brightness);
    QFETCH(int, newR);
    QFETCH(int, newG);
    QFETCH(int, newB);
    QFETCH(QString, xc);
    QFETCH(QString, yc);
    start();
    setColour({R, G, B});
    QCOMPARE(Form1->Label_Exp3XC->text(), shown("Xc = " + xc));
    const double Xc = Form1->Xc, Yc = Form1->Yc;
    // As the user moves the slider.
    Application()->Dispatch([&] { Form1->TrackBar_Exp3Brightness->SetPosition(brightness); });
    QCOMPARE(errors, QStringList());
    const Colour c = colour();
    QCOMPARE(c.R, newR);
    QCOMPARE(c.G, newG);
    QCOMPARE(c.B, newB);
    // The slider stays where the user put it, and the point where it was.
    QCOMPARE(Form1->TrackBar_Exp3Brightness->Position(), brightness);
    QCOMPARE(Form1->Label_Exp3XC->text(), shown("Xc = " + xc));
    QCOMPARE(Form1->Label_Exp3YC->text(), shown("Yc = " + yc));
    QVERIFY(qAbs(Form1->Xc - Xc) < 1e-12 && qAbs(Form1->Yc - Yc) < 1e-12);
    QCOMPARE(Form1->TrackBar_Exp3Brightness->isEnabled(), newR < 255);
    QCOMPARE(Form1->Edit_Exp3R->Text(), QString::number(newR));
    QCOMPARE(pixel(Form_Tv->Image_Exp4, 400, 300), RGBColor(newR, newG, newB));
    QVERIFY(!Form1->FromBrightness && !Form1->FromColour);
}

void tst_ChromaticityPage::guardsLoweredAfterFailure_data()
{
    // Which slider's handler fails: 0..2 a colour slider set by the
    // brightness handler, 3 the brightness slider set by the colour handler.
    QTest::addColumn<int>("failing");
    QTest::newRow("red under brightness") << 0;
    QTest::newRow("green under brightness") << 1;
    QTest::newRow("blue under brightness") << 2;
    QTest::newRow("brightness under colour") << 3;
}

void tst_ChromaticityPage::guardsLoweredAfterFailure()
{
    QFETCH(int, failing);
    start();
    setColour({40, 80, 120});
    TExTrackBar *bars[4] = {Form1->TrackBar_Exp3R, Form1->TrackBar_Exp3G, Form1->TrackBar_Exp3B,
                            Form1->TrackBar_Exp3Brightness};
    const TNotifyEvent handler = bars[failing]->OnChange;
    bool raisedInside = false;
    bars[failing]->OnChange = [&](TObject *) {
        raisedInside = failing < 3 ? Form1->FromBrightness : Form1->FromColour;
        throw Exception(QStringLiteral("broken"));
    };
    if (failing < 3)
        Application()->Dispatch([] { Form1->TrackBar_Exp3Brightness->SetPosition(60); });
    else
        Application()->Dispatch([] { Form1->TrackBar_Exp3R->SetPosition(90); });
    QCOMPARE(errors, QStringList{"broken"});
    QVERIFY(raisedInside);
    QVERIFY(!Form1->FromBrightness);
    QVERIFY(!Form1->FromColour);
    // With the handler back, both handlers work as before: a colour moves the
    // brightness, and the brightness moves the colour.
    bars[failing]->OnChange = handler;
    errors.clear();
    setColour({100, 50, 20});
    QCOMPARE(Form1->TrackBar_Exp3Brightness->Position(), 61);
    Form1->TrackBar_Exp3Brightness->SetPosition(40);
    const Colour c = colour();
    QCOMPARE(QList<int>({c.R, c.G, c.B}), QList<int>({65, 32, 13}));
    QCOMPARE(errors, QStringList());
}

void tst_ChromaticityPage::clickInside_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::newRow("middle") << QPoint(170, 250) << Qt::LeftButton;
    // Closer to the green corner red and blue take so few steps that the
    // point can land up to three pixels off.
    QTest::newRow("toward green") << QPoint(140, 130) << Qt::LeftButton;
    QTest::newRow("near red") << QPoint(290, 220) << Qt::LeftButton;
    QTest::newRow("near blue") << QPoint(90, 316) << Qt::LeftButton;
    QTest::newRow("white point") << QPoint(154, 224) << Qt::LeftButton;
    QTest::newRow("right button") << QPoint(200, 200) << Qt::RightButton;
}

void tst_ChromaticityPage::clickInside()
{
    QFETCH(QPoint, at);
    QFETCH(Qt::MouseButton, button);
    start();
    setColour({100, 100, 100});
    QTest::mouseClick(Form1->Image_Exp3Draw, button, Qt::NoModifier, at);
    QCOMPARE(errors, QStringList());
    // The colour's point lies within a pixel or two of the click.
    const double X = 27 + Form1->Xc * 410, Y = 354 - Form1->Yc * 410;
    QVERIFY2(qAbs(X - at.x()) <= 2 && qAbs(Y - at.y()) <= 2,
             qPrintable(QStringLiteral("%1, %2").arg(X).arg(Y)));
    // The loop ended with every channel below 255, the brightness slider at
    // the colour's luminance (one above it when the last pass moved no slider).
    const Colour c = colour();
    QVERIFY(c.R < 255 && c.G < 255 && c.B < 255);
    const double luminance = 0.2989 * c.R + 0.5866 * c.G + 0.1145 * c.B;
    const int brightness = Form1->TrackBar_Exp3Brightness->Position();
    QVERIFY2(brightness == int(luminance) || brightness == int(luminance) + 1,
             qPrintable(QStringLiteral("%1 for %2").arg(brightness).arg(luminance)));
    QVERIFY(Form1->TrackBar_Exp3Brightness->isEnabled());
    // The red mark moved there; the blue click mark went with the redraw.
    TImage *main = Form1->Image_Exp3Draw;
    QCOMPARE(pixel(main, int(X), int(Y)), clRed);
    for (int y = at.y() - 2; y <= at.y() + 1; ++y)
        for (int x = at.x() - 2; x <= at.x() + 1; ++x)
            QVERIFY(pixel(main, x, y) != clBlue);
    QCOMPARE(pixel(Form_Tv->Image_Exp4, 400, 300), RGBColor(c.R, c.G, c.B));
}

void tst_ChromaticityPage::clickIgnored_data()
{
    QTest::addColumn<Diagram>("diagram");
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QString>("mark"); // "red", "blue" or none
    QTest::newRow("on the red mark") << Diagram::Chart << QPoint(0, 0) << "red";
    QTest::newRow("on a blue click mark") << Diagram::Chart << QPoint(200, 180) << "blue";
    QTest::newRow("spectral colours") << Diagram::Chart << QPoint(40, 200) << "";
    QTest::newRow("below the triangle") << Diagram::Chart << QPoint(250, 300) << "";
    QTest::newRow("white stripe") << Diagram::Chart << QPoint(360, 100) << "";
    // A picture of inside colour all over: only the click rule refuses.
    QTest::newRow("field right of the diagram") << Diagram::PlainField << QPoint(360, 100) << "";
    QTest::newRow("field below the diagram") << Diagram::PlainField << QPoint(150, 376) << "";
    QTest::newRow("field outside the triangle") << Diagram::PlainField << QPoint(40, 200) << "";
    QTest::newRow("field on the x axis") << Diagram::PlainField << QPoint(150, 354) << "";
    QTest::newRow("field under the x axis") << Diagram::PlainField << QPoint(150, 360) << "";
}

void tst_ChromaticityPage::clickIgnored()
{
    QFETCH(Diagram, diagram);
    QFETCH(QPoint, at);
    QFETCH(QString, mark);
    start(diagram);
    setColour({120, 60, 30});
    TImage *main = Form1->Image_Exp3Draw;
    if (mark == "red") {
        at = QPoint(int(27 + Form1->Xc * 410), int(354 - Form1->Yc * 410));
        QCOMPARE(pixel(main, at.x(), at.y()), clRed);
    } else if (mark == "blue") {
        // What a click leaves while no slider has moved yet.
        main->Canvas()->Brush.Color = clBlue;
        main->Canvas()->FillRect(Rect(at.x() - 2, at.y() - 2, at.x() + 2, at.y() + 2));
    }
    const QImage before = main->Picture().Image().copy();
    const int brightness = Form1->TrackBar_Exp3Brightness->Position();
    QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier, at);
    QCOMPARE(errors, QStringList());
    const Colour c = colour();
    QCOMPARE(QList<int>({c.R, c.G, c.B}), QList<int>({120, 60, 30}));
    QCOMPARE(Form1->TrackBar_Exp3Brightness->Position(), brightness);
    QVERIFY(main->Picture().Image() == before);
}

void tst_ChromaticityPage::dragPicksAllTheWay()
{
    start();
    setColour({100, 100, 100});
    TImage *main = Form1->Image_Exp3Draw;
    QTest::mousePress(main, Qt::LeftButton, Qt::NoModifier, QPoint(120, 120));
    const QPoint path[] = {{140, 150}, {170, 200}, {200, 240}, {230, 250}};
    for (const QPoint at : path) {
        QTest::mouseMove(main, at);
        const double X = 27 + Form1->Xc * 410, Y = 354 - Form1->Yc * 410;
        QVERIFY2(
            qAbs(X - at.x()) <= 2 && qAbs(Y - at.y()) <= 2,
            qPrintable(QStringLiteral("%1, %2 for %3, %4").arg(X).arg(Y).arg(at.x()).arg(at.y())));
        QCOMPARE(main->Cursor(), crCross);
    }
    // Out of the triangle the colour stays the last one picked.
    const Colour last = colour();
    QTest::mouseMove(main, QPoint(250, 330));
    QCOMPARE(main->Cursor(), crDefault);
    const Colour c = colour();
    QCOMPARE(QList<int>({c.R, c.G, c.B}), QList<int>({last.R, last.G, last.B}));
    QTest::mouseRelease(main, Qt::LeftButton, Qt::NoModifier, QPoint(250, 330));
    // Moving without a button only changes the pointer.
    QTest::mouseMove(main, QPoint(150, 150));
    QCOMPARE(main->Cursor(), crCross);
    const Colour after = colour();
    QCOMPARE(QList<int>({after.R, after.G, after.B}), QList<int>({last.R, last.G, last.B}));
    QCOMPARE(errors, QStringList());
}

void tst_ChromaticityPage::pointerShape_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<int>("cursor");
    QTest::newRow("inside the triangle") << QPoint(170, 250) << int(crCross);
    QTest::newRow("triangle's edge") << QPoint(301, 218) << int(crDefault);
    QTest::newRow("spectral colours") << QPoint(40, 200) << int(crDefault);
    QTest::newRow("axis labels") << QPoint(20, 365) << int(crDefault);
    QTest::newRow("white stripe") << QPoint(400, 100) << int(crDefault);
}

void tst_ChromaticityPage::pointerShape()
{
    QFETCH(QPoint, at);
    QFETCH(int, cursor);
    start();
    setColour({255, 0, 0}); // the red mark sits on the red corner
    setColour({0, 0, 200});
    TImage *main = Form1->Image_Exp3Draw;
    QTest::mouseMove(main, QPoint(150, 150));
    QCOMPARE(main->Cursor(), crCross);
    QTest::mouseMove(main, at);
    QCOMPARE(int(main->Cursor()), cursor);
    QCOMPARE(main->cursor().shape(), cursor == crCross ? Qt::CrossCursor : Qt::ArrowCursor);
}

void tst_ChromaticityPage::edits_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("shown");
    QTest::newRow("red 128") << 0 << "128" << 128 << "128";
    QTest::newRow("green 255") << 1 << "255" << 255 << "255";
    QTest::newRow("blue 300 clamps") << 2 << "300" << 255 << "255";
    QTest::newRow("red -1 clamps") << 0 << "-1" << 0 << "0";
    // An emptied edit sets its channel to 0, and the up-down writes the 0.
    QTest::newRow("green emptied") << 1 << "" << 0 << "0";
    QTest::newRow("blue emptied") << 2 << "" << 0 << "0";
}

void tst_ChromaticityPage::edits()
{
    QFETCH(int, channel);
    QFETCH(QString, typed);
    QFETCH(int, slider);
    QFETCH(QString, shown);
    start();
    setColour({5, 5, 5});
    TEdit *edits[3] = {Form1->Edit_Exp3R, Form1->Edit_Exp3G, Form1->Edit_Exp3B};
    TExTrackBar *bars[3] = {Form1->TrackBar_Exp3R, Form1->TrackBar_Exp3G, Form1->TrackBar_Exp3B};
    TUpDown *upDowns[3] = {Form1->UpDown_Exp3R, Form1->UpDown_Exp3G, Form1->UpDown_Exp3B};
    Application()->Dispatch([&] { edits[channel]->SetText(typed); });
    QCOMPARE(errors, QStringList());
    int rgb[3] = {5, 5, 5};
    rgb[channel] = slider;
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(bars[c]->Position(), rgb[c]);
        QCOMPARE(upDowns[c]->Position(), rgb[c]);
        QCOMPARE(edits[c]->Text(), c == channel ? shown : QStringLiteral("5"));
    }
    QCOMPARE(pixel(Form_Tv->Image_Exp4, 400, 300), RGBColor(rgb[0], rgb[1], rgb[2]));
    QCOMPARE(Form1->TrackBar_Exp3Brightness->isEnabled(), slider < 255);
}

void tst_ChromaticityPage::badEditStopsItsRun()
{
    start();
    setColour({10, 20, 30});
    Form1->Edit_Exp3G->setFocus();
    Form1->Edit_Exp3G->selectAll();
    QTest::keyClicks(Form1->Edit_Exp3G, "x");
    QCOMPARE(errors, QStringList{"'x' is not a valid integer value"});
    // Every run now stops at green, so blue, typed after it, is never taken.
    errors.clear();
    Form1->Edit_Exp3B->setFocus();
    Form1->Edit_Exp3B->selectAll();
    QTest::keyClicks(Form1->Edit_Exp3B, "99");
    QCOMPARE(errors,
             QStringList({"'x' is not a valid integer value", "'x' is not a valid integer value"}));
    const Colour c = colour();
    QCOMPARE(QList<int>({c.R, c.G, c.B}), QList<int>({10, 20, 30}));
    QCOMPARE(pixel(Form_Tv->Image_Exp4, 400, 300), RGBColor(10, 20, 30));
    QCOMPARE(Form1->Label_Exp3XC->text(), shown("Xc = 0.227"));
    // Red, before green, is still taken.
    errors.clear();
    Form1->Edit_Exp3R->setFocus();
    Form1->Edit_Exp3R->selectAll();
    QTest::keyClicks(Form1->Edit_Exp3R, "7");
    QCOMPARE(Form1->TrackBar_Exp3R->Position(), 7);
    QCOMPARE(errors, QStringList{"'x' is not a valid integer value"});
}

// The student types a colour, takes the brightness thumb and pages it up
// until a channel reaches 255: the bar is disabled then, and the keys that
// follow must change nothing (the form keeps the focus, no other control
// takes it).
void tst_ChromaticityPage::disabledBrightnessLeavesKeysToTheForm()
{
    start();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    const struct {
        TEdit *edit;
        const char *text;
    } typed[] = {{Form1->Edit_Exp3R, "10"}, {Form1->Edit_Exp3G, "200"}, {Form1->Edit_Exp3B, "40"}};
    for (const auto &t : typed) {
        t.edit->setFocus();
        t.edit->selectAll();
        QTest::keyClicks(t.edit, QString::fromLatin1(t.text));
    }
    QCOMPARE(colour().G, 200);
    TExTrackBar *brightness = Form1->TrackBar_Exp3Brightness;
    const TRect thumb = brightness->ThumbRect();
    QTest::mouseClick(Form1->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      brightness->mapTo(Form1, QPoint((thumb.Left + thumb.Right) / 2,
                                                      (thumb.Top + thumb.Bottom) / 2)));
    QCOMPARE(QApplication::focusWidget(), brightness);
    for (int i = 0; i < 40 && brightness->isEnabled(); ++i)
        QTest::keyClick(Form1->windowHandle(), Qt::Key_PageDown);
    QVERIFY(!brightness->isEnabled());
    QCOMPARE(colour().G, 255);
    const Colour c = colour();
    const TColor patch = pixel(Form_Tv->Image_Exp4, 400, 300);
    const QString xc = Form1->Label_Exp3XC->text();
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(Form1->windowHandle(), Qt::Key_PageDown);
    QCOMPARE(QList<int>({colour().R, colour().G, colour().B}), QList<int>({c.R, c.G, c.B}));
    QCOMPARE(pixel(Form_Tv->Image_Exp4, 400, 300), patch);
    QCOMPARE(Form1->Label_Exp3XC->text(), xc);
    QVERIFY(!QApplication::focusWidget() || QApplication::focusWidget() == Form1);
    QVERIFY(Form1->isActiveWindow());
    QCOMPARE(errors, QStringList());
}

void tst_ChromaticityPage::newColour()
{
    start();
    // The button: red, then green, then blue from the generator.
    std::srand(2024);
    const int R = std::rand() % 256, G = std::rand() % 256, B = std::rand() % 256;
    std::srand(2024);
    QTest::mouseClick(Form1->SpeedButton_Exp3NewColor, Qt::LeftButton);
    Colour c = colour();
    QCOMPARE(QList<int>({c.R, c.G, c.B}), QList<int>({R, G, B}));
    QCOMPARE(pixel(Form_Tv->Image_Exp4, 400, 300), RGBColor(R, G, B));
    QCOMPARE(Form1->Edit_Exp3B->Text(), QString::number(B));
    // Entering the page again draws its stripes and takes the next colour.
    const int R2 = std::rand() % 256, G2 = std::rand() % 256, B2 = std::rand() % 256;
    std::srand(2024);
    for (int i = 0; i < 3; ++i)
        std::rand();
    TImage *tv = Form_Tv->Image_Exp4;
    tv->Canvas()->Brush.Color = RGBColor(1, 2, 3);
    tv->Canvas()->FillRect(Rect(0, 0, 800, 600));
    clickItem();
    c = colour();
    QCOMPARE(QList<int>({c.R, c.G, c.B}), QList<int>({R2, G2, B2}));
    QCOMPARE(pixel(tv, 0, 0), clWhite);
    QCOMPARE(pixel(tv, 400, 300), RGBColor(R2, G2, B2));
    QCOMPARE(pixel(tv, 799, 599), clBlack);
    QCOMPARE(errors, QStringList());
}

void tst_ChromaticityPage::withoutDiagram()
{
    start(Diagram::Missing);
    QCOMPARE(errors, QStringList{"Cannot open file \"Data/1.bmp\". No such file or directory"});
    errors.clear();
    QVERIFY(Form1->DiagramBitmap->Empty());
    TImage *main = Form1->Image_Exp3Draw;
    setColour({200, 30, 60});
    // Sliders, labels and patches work; the diagram's area stays empty, with
    // no mark either.
    QCOMPARE(Form1->TrackBar_Exp3Brightness->Position(), 84);
    QCOMPARE(Form1->Label_Exp3XC->text(), shown("Xc = 0.475"));
    QCOMPARE(Form1->Label_Exp3YC->text(), shown("Yc = 0.289"));
    QCOMPARE(pixel(Form_Tv->Image_Exp4, 400, 300), RGBColor(200, 30, 60));
    for (int y = 0; y < 376; ++y)
        for (int x = 0; x < 360; ++x)
            QVERIFY(pixel(main, x, y) == clWhite);
    // Clicks and drags pick nothing.
    QTest::mouseClick(main, Qt::LeftButton, Qt::NoModifier, QPoint(170, 250));
    QTest::mousePress(main, Qt::LeftButton, Qt::NoModifier, QPoint(150, 200));
    QTest::mouseMove(main, QPoint(160, 210));
    QTest::mouseRelease(main, Qt::LeftButton, Qt::NoModifier, QPoint(160, 210));
    QCOMPARE(main->Cursor(), crDefault);
    const Colour c = colour();
    QCOMPARE(QList<int>({c.R, c.G, c.B}), QList<int>({200, 30, 60}));
    // The brightness slider still scales the colour.
    Form1->TrackBar_Exp3Brightness->SetPosition(42);
    QCOMPARE(Form1->Label_Exp3XC->text(), shown("Xc = 0.475"));
    QCOMPARE(errors, QStringList());
}

int main(int argc, char *argv[])
{
    // A primary of 1280 x 1024 and a TV screen of 800 x 600 to its right.
    if (!UseTwoOffscreenScreens(QStringLiteral("tvlab-chromaticity-screens"), QSize(1280, 1024),
                                QSize(800, 600)))
        return 1;
    QApplication app(argc, argv);
    tst_ChromaticityPage test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chromaticitypage.moc"
