// The colour lab's two windows over a temporary program folder, on a desktop
// of two screens of different sizes, an 800 x 600 TV right of the primary: the
// start and its missing diagram, the catalogue driving both windows' pages by
// real clicks, the colour bars, the luminance stripes and their settings, and
// the pages that only hold their controls.
#include "Application.h"
#include "BuildTree.h"
#include "CaptionFit.h"
#include "ColourIcons.h"
#include "ColourLab.h"
#include "Extrackbar.h"
#include "Gx_outlook.h"
#include "IconChecks.h"
#include "LineMeasure.h"
#include "LineScope.h"
#include "PageReach.h"
#include "System.h"
#include "TwoScreens.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"
#include "WebBrowser.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScreen>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>

using linescope::ScopeCursors;

namespace {

// Writes a 24-bit diagram picture of one colour below `folder`.
void WriteDiagram(const QString &folder, QColor colour)
{
    QDir().mkpath(folder + "/Data");
    QImage image(400, 380, QImage::Format_RGB888);
    image.fill(colour);
    image.save(folder + "/Data/1.bmp", "BMP");
}

TColor pixel(TImage *image, int x, int y) { return image->Picture().Canvas()->Pixel(x, y); }

} // namespace

class tst_Chromabench : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startOnTwoScreens();
    void startFromAnotherFolder_data();
    void startFromAnotherFolder();
    void cutOffDiagramIsRefused_data();
    void cutOffDiagramIsRefused();
    void tvPageList();
    void catalogueByClicks_data();
    void catalogueByClicks();
    void colourBarsOnBothWindows_data();
    void colourBarsOnBothWindows();
    void luminanceStripes();
    void luminanceSliderRepaintsOnlyTheMiddle();
    void luminanceTriples_data();
    void luminanceTriples();
    void luminanceBadTextStopsAtItsChannel();
    void luminanceErrorBoxEndsTheSlidersPress();
    void scopeMeasuresTheMiddleStripe();
    void chromaticityPageControlsAndStripes();
    void dataPage();
    void catalogueIcons_data();
    void catalogueIcons();
    void introductoryPageBesideTheProgram();
    void everyControlWithinReach_data();
    void everyControlWithinReach();
    void pageTextsInSight_data();
    void pageTextsInSight();

private:
    void start();
    void clickAt(const TRect &r);
    void clickSection(int section);

    std::optional<ColourLab> lab;
    QStringList errors;
};

void tst_Chromabench::init()
{
    errors.clear();
    Application()->SetErrorBox([this](const QString &m) { errors << m; });
    lab.emplace();
}

void tst_Chromabench::cleanup() { lab.reset(); }

void tst_Chromabench::start() { QVERIFY(lab->start()); }

void tst_Chromabench::clickAt(const TRect &r)
{
    QVERIFY(!r.IsEmpty());
    Form1->OutLookBar->UpdateLayout();
    QTest::mouseClick(Form1->OutLookBar, Qt::LeftButton, Qt::NoModifier,
                      QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
}

void tst_Chromabench::clickSection(int section)
{
    Form1->OutLookBar->UpdateLayout();
    clickAt(Form1->OutLookBar->GetIcons(section)->HeaderRect());
}

void tst_Chromabench::startOnTwoScreens()
{
    QCOMPARE(QGuiApplication::screens().size(), 2);
    QCOMPARE(ScreenWidth(), 1280);
    CreateChromabenchWindows();
    QVERIFY(!Form_Tv->isVisible());
    QCOMPARE(Form_Tv->Notebook->PageIndex(), 3);
    Form1->showMaximized();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QCOMPARE(errors, QStringList());
    QCOMPARE(Form1->Caption(), QStringLiteral("Лабораторная работа \"Исследование свойств "
                                              "изображений и сигналов цветного ТВ\""));
    // The TV window: over the whole TV screen, right of the 1280-wide primary.
    QVERIFY(Form_Tv->isVisible());
    QCOMPARE(Form_Tv->geometry(), QRect(1280, 0, 800, 600));
    QCOMPARE(Form_Tv->screen()->name(), QStringLiteral("RIGHT"));
    QCOMPARE(Form1->Notebook->PageIndex(), 0);
    QCOMPARE(Form_Tv->Notebook->PageIndex(), 0);
    QCOMPARE(Form1->LastSelectedButton, 0);
    QCOMPARE(Form1->OutLookBar->SelectedButton(), 0);
    // The single border is fixed: the window holds the size it opened
    // maximized at, the primary display's.
    QCOMPARE(Form1->frameGeometry().size(),
             QGuiApplication::primaryScreen()->availableGeometry().size());
    QCOMPARE(Form1->minimumSize(), Form1->size());
    QCOMPARE(Form1->maximumSize(), Form1->size());
    // The navigation bar and its pictures.
    TFEGXOutlookBar *bar = Form1->OutLookBar;
    QCOMPARE(bar->Color(), RGBColor(211, 229, 250));
    QCOMPARE(bar->width(), 200);
    QCOMPARE(bar->x(), 0);
    QCOMPARE(Form1->Notebook->x(), 200);
    QCOMPARE(Form1->ImageList_OutLookBarItems->Count(), 2);
    QCOMPARE(Form1->ImageList_OutLookBarButtons->Count(), 6);
    QVERIFY(Form1->ApplicationEvents);
    const QStringList sections = {"Теоретическое введение", "Структура экрана", "ПЦТС системы PAL",
                                  "      Сигналы яркости и цветности", "Цветовой график"};
    QCOMPARE(bar->GetCount(), 5);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(bar->GetIcons(i)->Caption(), sections[i]);
        QCOMPARE(bar->GetIcons(i)->Count(), 1);
        QCOMPARE(bar->GetIcons(i)->GetItem(0)->ImageIndex(), i == 0 ? 0 : 1);
    }
    CheckSectionCaptionsFit(*bar);
    QCOMPARE(bar->GetIcons(1)->GetItem(0)->Caption(),
             QStringLiteral("Изучение принципов формирования цветных изображений на экранах "
                            "кинескопов "));
    QCOMPARE(bar->GetIcons(3)->GetItem(0)->Caption(),
             QStringLiteral("Изучение закономерностей формирования сигнала цветности"));
    // The seven sliders, set up without running a handler.
    QCOMPARE(Form1->TrackBar_Exp3Brightness->Position(), 128);
    QCOMPARE(Form1->TrackBar_Exp3Brightness->Max(), 256);
    QVERIFY(Form1->TrackBar_Exp3Brightness->isEnabled());
    QCOMPARE(Form1->Edit_Exp4R->Text(), QStringLiteral("0"));
}

void tst_Chromabench::startFromAnotherFolder_data()
{
    QTest::addColumn<bool>("diagramInCurrent");
    QTest::addColumn<bool>("diagramInProgram");
    QTest::addColumn<QStringList>("errorsExpected");
    QTest::newRow("diagram in the current folder") << true << false << QStringList();
    // The diagram beside the program is not looked at.
    QTest::newRow("diagram only beside the program")
        << false << true
        << QStringList{"Cannot open file \"Data/1.bmp\". No such file or directory"};
}

void tst_Chromabench::startFromAnotherFolder()
{
    QFETCH(bool, diagramInCurrent);
    QFETCH(bool, diagramInProgram);
    QFETCH(QStringList, errorsExpected);
    if (!diagramInCurrent)
        QVERIFY(QDir(lab->current.filePath("Data")).removeRecursively());
    if (diagramInProgram)
        WriteDiagram(lab->program.path(), QColor(190, 190, 190));
    start();
    QCOMPARE(errors, errorsExpected);
    // The introduction comes from the program folder either way.
    QCOMPARE(Form1->CppWebBrowser->source().toLocalFile(),
             QDir(lab->program.path()).filePath("Data1.htm"));
    QVERIFY(Form1->CppWebBrowser->toPlainText().contains(QStringLiteral("Основы цветного ТВ")));
    if (diagramInCurrent) {
        QCOMPARE(Form1->DiagramBitmap->Width(), 400);
        QCOMPARE(Form1->DiagramBitmap->Canvas()->Pixel(0, 0), RGBColor(250, 250, 250));
    } else {
        QVERIFY(Form1->DiagramBitmap->Empty());
    }
    // Everything before the diagram was set up, and the window opened.
    QVERIFY(Form1->isVisible());
    QVERIFY(Form_Tv->isVisible());
    QCOMPARE(Form_Tv->Notebook->PageIndex(), 0);
    QCOMPARE(Form1->OutLookBar->GetCount(), 5);
    errors.clear();
    for (int section = 1; section < 5; ++section)
        clickSection(section);
    QCOMPARE(Form1->Notebook->PageIndex(), 4);
    QCOMPARE(errors, QStringList());
}

void tst_Chromabench::cutOffDiagramIsRefused_data()
{
    // The 400 x 380 diagram is 456054 bytes: header, then rows from the bottom.
    QTest::addColumn<int>("length");
    QTest::newRow("inside the header") << 30;
    QTest::newRow("first 1000 bytes") << 1000;
    QTest::newRow("bottom half") << 200000;
    QTest::newRow("one byte short") << 456053;
}

void tst_Chromabench::cutOffDiagramIsRefused()
{
    // A diagram missing rows would read their black as inside the triangle.
    QFETCH(int, length);
    QVERIFY(QFile::resize(lab->current.filePath("Data/1.bmp"), length));
    start();
    QCOMPARE(errors, QStringList{"Bitmap image is not valid: \"Data/1.bmp\""});
    QVERIFY(Form1->DiagramBitmap->Empty());
    QVERIFY(Form_Tv->isVisible());
}

void tst_Chromabench::tvPageList()
{
    start();
    const QStringList captions = {"Start", "Exp1", "Exp2", "Exp3", "Exp4",
                                  "Exp5",  "Exp6", "Exp7", "Exp8", "Exp9"};
    QCOMPARE(Form_Tv->Notebook->count(), 10);
    for (int i = 0; i < 10; ++i)
        QCOMPARE(Form_Tv->Notebook->PageCaption(i), captions[i]);
    const QList<QPair<int, TImage *>> images = {{1, Form_Tv->Image_Exp1}, {2, Form_Tv->Image_Exp2},
                                                {3, Form_Tv->Image_Exp5}, {4, Form_Tv->Image_Exp4},
                                                {5, Form_Tv->Image_Exp3}, {7, Form_Tv->Image_Exp6},
                                                {8, Form_Tv->Image_Exp8}, {9, Form_Tv->Image_Exp9}};
    for (const auto &[page, image] : images) {
        QVERIFY(image);
        QCOMPARE(image->parentWidget(), Form_Tv->Notebook->Page(page));
    }
    QVERIFY(Form_Tv->Notebook->Page(0)->children().isEmpty());
    QVERIFY(Form_Tv->Notebook->Page(6)->children().isEmpty());
    QVERIFY(!Form_Tv->Label_Exp2 && !Form_Tv->Image_Exp7 && !Form_Tv->Image1);
    // The controls fill the 800 x 600 window.
    Form1->Notebook->SetPageIndex(3);
    Form_Tv->Notebook->SetPageIndex(3);
    QCOMPARE(Form_Tv->Image_Exp5->size(), QSize(800, 600));
}

void tst_Chromabench::catalogueByClicks_data()
{
    QTest::addColumn<int>("section");
    for (int section = 0; section < 5; ++section)
        QTest::newRow(qPrintable(QStringLiteral("section %1").arg(section))) << section;
}

void tst_Chromabench::catalogueByClicks()
{
    QFETCH(int, section);
    start();
    // Open another section first, so that the click on this one is a change.
    clickSection(section == 4 ? 3 : 4);
    clickSection(section);
    // Item n of the catalogue opens page n: with one item per section, the
    // section's number.
    QCOMPARE(Form1->Notebook->PageIndex(), section);
    QCOMPARE(Form_Tv->Notebook->PageIndex(), section);
    QCOMPARE(Form1->LastSelectedButton, section);
    QCOMPARE(Form1->OutLookBar->SelectedItem(), 0);
    // A click on the open section's button changes nothing.
    Form1->Notebook->SetPageIndex(5);
    clickSection(section);
    QCOMPARE(Form1->Notebook->PageIndex(), 5);
    // A click on its item, also when already selected, opens the page again.
    Form1->OutLookBar->UpdateLayout();
    clickAt(Form1->OutLookBar->GetIcons(section)->GetItem(0)->IconRect());
    QCOMPARE(Form1->Notebook->PageIndex(), section);
    QCOMPARE(Form_Tv->Notebook->PageIndex(), section);
    QCOMPARE(errors, QStringList());
}

void tst_Chromabench::colourBarsOnBothWindows_data()
{
    QTest::addColumn<int>("section");
    QTest::newRow("screen structure") << 1;
    QTest::newRow("PAL signal") << 2;
}

void tst_Chromabench::colourBarsOnBothWindows()
{
    QFETCH(int, section);
    start();
    clickSection(section);
    TImage *main = section == 1 ? Form1->Image_Exp1Draw : Form1->Image_Exp2Draw;
    TImage *tv = section == 1 ? Form_Tv->Image_Exp1 : Form_Tv->Image_Exp2;
    const TColor colours[8] = {
        RGBColor(255, 255, 255), RGBColor(255, 255, 0), RGBColor(0, 255, 255), RGBColor(0, 255, 0),
        RGBColor(255, 0, 255),   RGBColor(255, 0, 0),   RGBColor(0, 0, 255),   RGBColor(0, 0, 0)};
    // Eight bars of exactly 100 pixels on the 800-wide TV, down to its last row.
    QCOMPARE(tv->Picture().Width(), 800);
    for (int j = 0; j < 8; ++j) {
        for (const int x : {100 * j, 100 * j + 99}) {
            QCOMPARE(pixel(tv, x, 0), colours[j]);
            QCOMPARE(pixel(tv, x, 599), colours[j]);
        }
    }
    // The monitor mirrors the TV at the TV's coordinates: the same 100-pixel
    // bars, as far as the page's picture reaches, and the window's colour
    // right of the TV's last column.
    const int w = main->Picture().Width();
    const int h = main->Picture().Height();
    QCOMPARE(w, Form1->Notebook->width());
    for (int j = 0; j < 8; ++j) {
        for (const int x : {100 * j, 100 * j + 99}) {
            if (x < w) {
                QCOMPARE(pixel(main, x, 0), colours[j]);
                QCOMPARE(pixel(main, x, std::min(h, 600) - 1), colours[j]);
            }
        }
    }
    if (w > 800)
        QCOMPARE(pixel(main, 800, 0), ColorToRGB(clBtnFace));
    if (h > 600)
        QCOMPARE(pixel(main, 0, 600), ColorToRGB(clBtnFace));
    // A second entry draws the same picture.
    tv->Canvas()->Brush.Color = RGBColor(1, 2, 3);
    tv->Canvas()->FillRect(Rect(0, 0, 800, 600));
    clickAt(Form1->OutLookBar->GetIcons(section)->GetItem(0)->IconRect());
    QCOMPARE(pixel(tv, 150, 300), colours[1]);
    QCOMPARE(errors, QStringList());
}

void tst_Chromabench::luminanceStripes()
{
    start();
    clickSection(3);
    // All values 0: white, then a black colour stripe, then black.
    TImage *tv = Form_Tv->Image_Exp5;
    QCOMPARE(pixel(tv, 0, 0), clWhite);
    QCOMPARE(pixel(tv, 199, 599), clWhite);
    QCOMPARE(pixel(tv, 200, 0), clBlack);
    QCOMPARE(pixel(tv, 799, 599), clBlack);
    // The monitor shows the TV's picture, made the TV's size and stretched
    // into the page's area.
    TImage *main = Form1->Image_Exp4Draw;
    QVERIFY(main->Stretch && main->Center);
    QCOMPARE(main->Picture().Width(), 800);
    QCOMPARE(main->Picture().Height(), 600);
    QCOMPARE(pixel(main, 199, 599), clWhite);
    QCOMPARE(pixel(main, 200, 0), clBlack);
    QCOMPARE(pixel(main, 600, 0), clBlack);
    QCOMPARE(errors, QStringList());
}

void tst_Chromabench::luminanceErrorBoxEndsTheSlidersPress()
{
    // A bad red text, then the mouse held on the green slider's channel: the
    // green change runs into the red text once, and its error box ends the
    // press, so the slider neither repeats nor raises again behind the box.
    start();
    clickSection(3);
    Form1->TrackBar_Exp4G->SetPosition(20);
    Form1->Edit_Exp4R->setFocus();
    Form1->Edit_Exp4R->selectAll();
    QTest::keyClicks(Form1->Edit_Exp4R, "0r");
    QCOMPARE(errors, QStringList{"'0r' is not a valid integer value"});
    errors.clear();
    TExTrackBar *green = Form1->TrackBar_Exp4G;
    const TRect channel = green->ChannelRect();
    const QPoint at(channel.Right - 10, (channel.Top + channel.Bottom) / 2);
    QTest::mousePress(green, Qt::LeftButton, {}, at);
    const int stepped = green->Position();
    QVERIFY(stepped > 20);
    QTest::qWait(1200);
    QCOMPARE(errors, QStringList{"'0r' is not a valid integer value"});
    QCOMPARE(green->Position(), stepped);
    QTest::mouseRelease(green, Qt::LeftButton, {}, at);
    QCOMPARE(errors.size(), 1);
    errors.clear();
}

void tst_Chromabench::scopeMeasuresTheMiddleStripe()
{
    start();
    clickSection(3);
    Form1->TrackBar_Exp4R->SetPosition(255);
    Form1->TrackBar_Exp4G->SetPosition(255);
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    QTest::keyClick(Form1, Qt::Key_F2);
    auto *scope = Form1->findChild<TLineScope *>();
    QVERIFY(scope && scope->isVisible());
    // The time cursors over the yellow middle stripe (pixels 200 to 599 of 800, 25.04 to
    // 51.01 us), clear of its edges; its levels measured between them.
    QTRY_COMPARE(scope->PictureSize(), QSize(800, 600));
    const ScopeCursors &c = scope->Screen->Cursors();
    QVERIFY2(c.timeUs[0] > 25.04 + 0.6 && c.timeUs[0] < 27,
             qPrintable(QString::number(c.timeUs[0])));
    QVERIFY2(c.timeUs[1] < 51.01 - 0.6 && c.timeUs[1] > 49,
             qPrintable(QString::number(c.timeUs[1])));
    scope->CursorBox->click();
    QVERIFY(scope->Screen->Cursors().shown);
    const tvsignal::LineMeasurement &m = scope->Measurement();
    QVERIFY2(qAbs(m.lowerVolts - 0.307) < 0.002, qPrintable(QString::number(m.lowerVolts)));
    QVERIFY2(qAbs(m.upperVolts - 0.934) < 0.002, qPrintable(QString::number(m.upperVolts)));
    // Another colour is measured as soon as the scope follows the picture.
    Form1->TrackBar_Exp4G->SetPosition(0);
    QTRY_VERIFY(qAbs(scope->Measurement().lowerVolts - -0.233) < 0.002);
    QVERIFY(qAbs(scope->Measurement().upperVolts - 0.652) < 0.002);
    QCOMPARE(errors, QStringList());
}

void tst_Chromabench::luminanceSliderRepaintsOnlyTheMiddle()
{
    start();
    clickSection(3);
    // Marks in the white and the black stripe: a slider does not touch them.
    for (TImage *image : {Form1->Image_Exp4Draw, Form_Tv->Image_Exp5}) {
        const int w = image->Picture().Width();
        image->Canvas()->Brush.Color = RGBColor(7, 7, 7);
        image->Canvas()->FillRect(Rect(0, 0, 10, 10));
        image->Canvas()->FillRect(Rect(w - 10, 0, w, 10));
    }
    Form1->TrackBar_Exp4R->SetPosition(200);
    Form1->TrackBar_Exp4B->SetPosition(17);
    QCOMPARE(Form1->Edit_Exp4R->Text(), QStringLiteral("200"));
    QCOMPARE(Form1->UpDown_Exp4B->Position(), 17);
    QCOMPARE(Form1->Edit_Exp4B->Text(), QStringLiteral("17"));
    TImage *tv = Form_Tv->Image_Exp5;
    QCOMPARE(pixel(tv, 5, 5), RGBColor(7, 7, 7));
    QCOMPARE(pixel(tv, 795, 5), RGBColor(7, 7, 7));
    QCOMPARE(pixel(tv, 10, 5), clWhite);
    QCOMPARE(pixel(tv, 200, 5), RGBColor(200, 0, 17));
    QCOMPARE(pixel(tv, 599, 599), RGBColor(200, 0, 17));
    QCOMPARE(pixel(tv, 600, 5), clBlack);
    TImage *main = Form1->Image_Exp4Draw;
    const int w = main->Picture().Width();
    QCOMPARE(pixel(main, 5, 5), RGBColor(7, 7, 7));
    QCOMPARE(pixel(main, w - 5, 5), RGBColor(7, 7, 7));
    QCOMPARE(pixel(main, w / 2, 5), RGBColor(200, 0, 17));
    // Entering the page again draws all three stripes.
    clickAt(Form1->OutLookBar->GetIcons(3)->GetItem(0)->IconRect());
    QCOMPARE(pixel(tv, 5, 5), clWhite);
    QCOMPARE(pixel(tv, 795, 5), clBlack);
    QCOMPARE(pixel(tv, 300, 5), RGBColor(200, 0, 17));
    QCOMPARE(errors, QStringList());
}

void tst_Chromabench::luminanceTriples_data()
{
    QTest::addColumn<int>("channel");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("shown");
    QTest::newRow("red 128") << 0 << "128" << 128 << "128";
    QTest::newRow("green 255") << 1 << "255" << 255 << "255";
    QTest::newRow("blue 300 clamps") << 2 << "300" << 255 << "255";
    QTest::newRow("red -1 clamps") << 0 << "-1" << 0 << "0";
    QTest::newRow("green 0") << 1 << "0" << 0 << "0";
}

void tst_Chromabench::luminanceTriples()
{
    QFETCH(int, channel);
    QFETCH(QString, typed);
    QFETCH(int, slider);
    QFETCH(QString, shown);
    start();
    clickSection(3);
    TEdit *edits[3] = {Form1->Edit_Exp4R, Form1->Edit_Exp4G, Form1->Edit_Exp4B};
    TExTrackBar *bars[3] = {Form1->TrackBar_Exp4R, Form1->TrackBar_Exp4G, Form1->TrackBar_Exp4B};
    TUpDown *upDowns[3] = {Form1->UpDown_Exp4R, Form1->UpDown_Exp4G, Form1->UpDown_Exp4B};
    // Start from 5 in every channel, then put the number into the edit as a
    // paste does.
    for (TExTrackBar *bar : bars)
        bar->SetPosition(5);
    Application()->Dispatch([&] { edits[channel]->SetText(typed); });
    QCOMPARE(errors, QStringList());
    for (int c = 0; c < 3; ++c) {
        QCOMPARE(bars[c]->Position(), c == channel ? slider : 5);
        QCOMPARE(upDowns[c]->Position(), c == channel ? slider : 5);
        QCOMPARE(edits[c]->Text(), c == channel ? shown : QStringLiteral("5"));
    }
    int rgb[3] = {5, 5, 5};
    rgb[channel] = slider;
    QCOMPARE(pixel(Form_Tv->Image_Exp5, 400, 300), RGBColor(rgb[0], rgb[1], rgb[2]));
}

void tst_Chromabench::luminanceBadTextStopsAtItsChannel()
{
    start();
    clickSection(3);
    Form1->TrackBar_Exp4R->SetPosition(10);
    Form1->TrackBar_Exp4G->SetPosition(20);
    Form1->TrackBar_Exp4B->SetPosition(30);
    // Emptying the green edit: the conversion error of the empty text.
    Form1->Edit_Exp4G->setFocus();
    Form1->Edit_Exp4G->selectAll();
    QTest::keyClick(Form1->Edit_Exp4G, Qt::Key_Backspace);
    QCOMPARE(errors, QStringList{"'' is not a valid integer value"});
    QCOMPARE(Form1->TrackBar_Exp4G->Position(), 20);
    // Red still works, but every run stops again at the empty green edit, so
    // blue, typed after it, is never taken.
    errors.clear();
    Form1->Edit_Exp4B->setFocus();
    Form1->Edit_Exp4B->selectAll();
    QTest::keyClicks(Form1->Edit_Exp4B, "99");
    QCOMPARE(errors,
             QStringList({"'' is not a valid integer value", "'' is not a valid integer value"}));
    QCOMPARE(Form1->TrackBar_Exp4B->Position(), 30);
    errors.clear();
    Form1->Edit_Exp4R->setFocus();
    Form1->Edit_Exp4R->selectAll();
    QTest::keyClicks(Form1->Edit_Exp4R, "x");
    QCOMPARE(errors, QStringList{"'x' is not a valid integer value"});
    QCOMPARE(Form1->TrackBar_Exp4R->Position(), 10);
    QCOMPARE(Form1->TrackBar_Exp4G->Position(), 20);
    QCOMPARE(Form1->TrackBar_Exp4B->Position(), 30);
    QCOMPARE(pixel(Form_Tv->Image_Exp5, 400, 300), RGBColor(10, 20, 30));
}

void tst_Chromabench::chromaticityPageControlsAndStripes()
{
    start();
    // The entry picks its colour from the generator: red, green, blue.
    std::srand(77);
    const int R = std::rand() % 256, G = std::rand() % 256, B = std::rand() % 256;
    std::srand(77);
    clickSection(4);
    QCOMPARE(Form1->Notebook->PageIndex(), 4);
    QCOMPARE(Form_Tv->Notebook->PageIndex(), 4);
    QCOMPARE(Form1->TrackBar_Exp3R->Position(), R);
    QCOMPARE(Form1->TrackBar_Exp3G->Position(), G);
    QCOMPARE(Form1->TrackBar_Exp3B->Position(), B);
    const TColor colour = RGBColor(R, G, B);
    TImage *main = Form1->Image_Exp3Draw;
    const int w = main->Picture().Width();
    const int quarter = (w - 360) / 4;
    // This suite's diagram is a 400 x 380 field: drawn at every colour, it
    // takes the first 40 columns of the white stripe.
    QCOMPARE(pixel(main, 399, 379), RGBColor(250, 250, 250));
    QCOMPARE(pixel(main, 400, 0), clWhite);
    QCOMPARE(pixel(main, 360, 380), clWhite);
    QCOMPARE(pixel(main, 360 + quarter - 1, 0), clWhite);
    QCOMPARE(pixel(main, 360 + quarter, 0), colour);
    QCOMPARE(pixel(main, 360 + 3 * quarter - 1, 0), colour);
    QCOMPARE(pixel(main, w - 1, 0), clBlack);
    TImage *tv = Form_Tv->Image_Exp4;
    QCOMPARE(pixel(tv, 199, 599), clWhite);
    QCOMPARE(pixel(tv, 200, 0), colour);
    QCOMPARE(pixel(tv, 599, 599), colour);
    QCOMPARE(pixel(tv, 600, 0), clBlack);
    QCOMPARE(pixel(tv, 799, 0), clBlack);
    QVERIFY(Form1->Label_Exp3XC->text().startsWith(QStringLiteral("Xc = ")));

    // The controls of the options box.
    QCOMPARE(Form1->GroupBox4_Exp3->height(), 268);
    QCOMPARE(Form1->SpeedButton_Exp3NewColor->Caption(), QStringLiteral("Новый цвет"));
    QCOMPARE(Form1->SpeedButton_Exp3NewColor->geometry(), QRect(8, 24, 225, 25));
    QCOMPARE(Form1->Label_Exp3XC->geometry(), QRect(240, 24, 100, 25));
    QCOMPARE(Form1->Label_Exp3YC->geometry(), QRect(345, 24, 100, 25));
    QCOMPARE(Form1->Label5->text(), QStringLiteral("Значение суммарной яркости"));
    QCOMPARE(main->Cursor(), crCross);
    TExTrackBar *brightness = Form1->TrackBar_Exp3Brightness;
    QCOMPARE(brightness->parentWidget(), Form1->GroupBox4_Exp3);
    QCOMPARE(brightness->geometry(), QRect(445, 30, 350, 40));
    QCOMPARE(brightness->LabelsInterval(), 64);
    QCOMPARE(brightness->Frequency(), 4);
    QCOMPARE(brightness->Font()->Name(), QStringLiteral("MS Serif"));
    QCOMPARE(brightness->Font()->Size(), 7);
    const QList<QPair<TGroupBox *, QString>> groups = {{Form1->GroupBox_Exp3R, "Красный"},
                                                       {Form1->GroupBox_Exp3G, "Зеленый"},
                                                       {Form1->GroupBox_Exp3B, "Синий"}};
    // Three groups 66 high at the bottom, red on top.
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(groups[i].first->title(), groups[i].second);
        QCOMPARE(groups[i].first->height(), 66);
        QCOMPARE(groups[i].first->y() + 66 * (3 - i), Form1->GroupBox4_Exp3->height() - 2);
    }
    TExTrackBar *red = Form1->TrackBar_Exp3R;
    QCOMPARE(red->parentWidget(), Form1->GroupBox_Exp3R);
    QCOMPARE(red->geometry(), QRect(65, 15, 750, 49));
    QCOMPARE(red->Max(), 255);
    QCOMPARE(red->LabelsInterval(), 15);
    QCOMPARE(Form1->Edit_Exp3G->geometry().topLeft(), QPoint(8, 22));
    QCOMPARE(Form1->Edit_Exp3G->width(), 33);
    QCOMPARE(Form1->UpDown_Exp3B->Max(), 255);
    QCOMPARE(errors, QStringList());
}

void tst_Chromabench::dataPage()
{
    start();
    QCOMPARE(Form1->Notebook->count(), 6);
    const QStringList names = {
        "Устройство цветных кинескопов",
        "Изучение принципов формирования цветных изображений на экранах кинескопов ",
        "Изучение формы ПЦТС системы PAL",
        "Изучение закономерностей формирования сигнала яркости",
        "Изучение закономерностей формирования сигнала цветности",
        "Получение и обработка данных"};
    for (int i = 0; i < 6; ++i)
        QCOMPARE(Form1->Notebook->PageCaption(i), names[i]);
    QCOMPARE(Form1->OleContainer->parentWidget(), Form1->Notebook->Page(5));
    QCOMPARE(Form1->OleContainer->Caption(), QStringLiteral("OleContainer"));
    QVERIFY(!Form1->OleContainer->Active());
    Form1->Notebook->SetPageIndex(5);
    QCOMPARE(Form1->OleContainer->size(), Form1->Notebook->size());
    // No section or item leads there.
    for (int section = 4; section >= 0; --section) {
        clickSection(section);
        QVERIFY(Form1->Notebook->PageIndex() != 5);
    }
}

void tst_Chromabench::catalogueIcons_data()
{
    QTest::addColumn<QImage>("image");
    for (int i = 0; i < 2; ++i)
        QTest::newRow(qPrintable(QStringLiteral("item %1").arg(i))) << CatalogueItemIcon(i);
    for (int i = 0; i < 6; ++i)
        QTest::newRow(qPrintable(QStringLiteral("section %1").arg(i))) << ColourSectionPicture(i);
}

void tst_Chromabench::catalogueIcons()
{
    QFETCH(QImage, image);
    CheckCatalogueIcon(image);
}

void tst_Chromabench::introductoryPageBesideTheProgram()
{
    const QString folder = BuildDir() + QStringLiteral("/chromabench/");
    QFile page(folder + QStringLiteral("Data1.htm"));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    for (const char *topic : {"теневая маска", "триад", "полоск", "сигнал яркости", "цветоразностн",
                              "4,43 МГц", "вспышка", "PAL"})
        QVERIFY2(html.contains(QString::fromUtf8(topic)), topic);
    static const QRegularExpression img(QStringLiteral("<img[^>]*\\ssrc=\"([^\"]+)\""),
                                        QRegularExpression::CaseInsensitiveOption);
    int count = 0;
    for (auto it = img.globalMatch(html); it.hasNext(); ++count) {
        const QString src = it.next().captured(1);
        QVERIFY2(!QImage(folder + src).isNull(), qPrintable(src));
    }
    QCOMPARE(count, 2);
}

void tst_Chromabench::everyControlWithinReach_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<bool>("scrolls");
    // The window as designed leaves the pages 824 x 695 beside the
    // navigation bar and above the TV screen's line: the chromaticity page
    // needs 719 rows for its boxes and the diagram's 376.
    QTest::newRow("bars, designed size") << 1 << QSize(1024, 719) << false;
    QTest::newRow("luminance, designed size") << 3 << QSize(1024, 719) << false;
    QTest::newRow("chromaticity, designed size") << 4 << QSize(1024, 719) << true;
    QTest::newRow("chromaticity, 1024 x 768 maximized") << 4 << QSize(1024, 768) << false;
    // 1366 x 768 at 125 %, less the window's frame and a panel.
    QTest::newRow("luminance, 1366 x 768 at 125 %") << 3 << QSize(1092, 560) << false;
    QTest::newRow("chromaticity, 1366 x 768 at 125 %") << 4 << QSize(1092, 560) << true;
    // 1024 x 768 at 150 %.
    QTest::newRow("luminance, 1024 x 768 at 150 %") << 3 << QSize(682, 480) << true;
    QTest::newRow("chromaticity, 1024 x 768 at 150 %") << 4 << QSize(682, 480) << true;
}

void tst_Chromabench::everyControlWithinReach()
{
    QFETCH(int, page);
    QFETCH(QSize, window);
    QFETCH(bool, scrolls);
    CreateChromabenchWindows();
    Form1->setFixedSize(window);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    const QStringList out = ControlsOutOfReach(Form1->Notebook, page);
    QVERIFY2(out.isEmpty(), qPrintable(out.join(u'\n')));
    const auto *view = qobject_cast<QScrollArea *>(Form1->Notebook->currentWidget());
    QVERIFY(view);
    const QWidget *shown = Form1->Notebook->Page(page);
    QCOMPARE(shown->width() > view->viewport()->width() ||
                 shown->height() > view->viewport()->height(),
             scrolls);
    if (page == 4) {
        // The diagram whole, however small the window.
        QVERIFY(Form1->Image_Exp3Draw->width() >= 360);
        QVERIFY(Form1->Image_Exp3Draw->height() >= 376);
    }
    QCOMPARE(errors, QStringList());
}

void tst_Chromabench::pageTextsInSight_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("scrollX");
    // The pages wider than their view: 1024 x 768 at 150 %, scrolled to the
    // left end, a little, and to the right end.
    for (const auto &[name, page] : {std::pair("luminance", 3), std::pair("chromaticity", 4)}) {
        for (const auto &[where, scrollX] :
             {std::pair("at the left end", 0), std::pair("scrolled 40", 40),
              std::pair("at the right end", 100000)})
            QTest::addRow("%s, %s", name, where) << page << QSize(682, 480) << scrollX;
    }
}

void tst_Chromabench::pageTextsInSight()
{
    // The page's explanation is read in the part of the page in sight,
    // wherever it is scrolled.
    QFETCH(int, page);
    QFETCH(QSize, window);
    QFETCH(int, scrollX);
    CreateChromabenchWindows();
    Form1->setFixedSize(window);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    Form1->Notebook->SetPageIndex(page);
    const auto *view = qobject_cast<QScrollArea *>(Form1->Notebook->currentWidget());
    QVERIFY(view);
    QVERIFY(Form1->Notebook->Page(page)->width() > view->viewport()->width());
    const QStringList out = TextsOutOfSight(Form1->Notebook, page, scrollX);
    QVERIFY2(out.isEmpty(), qPrintable(out.join(u'\n')));
    QCOMPARE(errors, QStringList());
}

int main(int argc, char *argv[])
{
    // A primary of 1280 x 1024 and a TV screen of 800 x 600 to its right.
    if (!UseTwoOffscreenScreens(QStringLiteral("tvlab-colour-screens"), QSize(1280, 1024),
                                QSize(800, 600)))
        return 1;
    QApplication app(argc, argv);
    tst_Chromabench test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chromabench.moc"
