// The raster lab's two windows over a temporary program folder: start-up and
// its failures, the catalogue driving both windows' pages, and the pages'
// settings and pictures as the student changes them.
#include "CaptionFit.h"
#include "ComboBox.h"
#include "DevicePixels.h"
#include "Extrackbar.h"
#include "Gx_outlook.h"
#include "PageReach.h"
#include "RasterLab.h"
#include "Timer.h"
#include "TvScreenChoice.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"
#include "WebBrowser.h"

#include <QApplication>
#include <QBuffer>
#include <QLineEdit>
#include <QTest>

#include <fcntl.h>
#include <unistd.h>

class tst_Rasterbench : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void startShowsPageZeroOnBothWindows();
    void startupFailures_data();
    void startupFailures();
    void catalogueOpensPages_data();
    void catalogueOpensPages();
    void hiddenItemIsNeverSelected();
    void mouseOpensEveryVisibleItem();
    void motionTimersFollowThePage();
    void settingTriples_data();
    void settingTriples();
    void nonNumericEditChangesNothing();
    void drawTickErasesThenDraws();
    void drawTicksShowWhatAFullEraseShows_data();
    void drawTicksShowWhatAFullEraseShows();
    void invertedBackgroundAndTransparentObject();
    void stripesFollowTheSettings();
    void intensityUpDownDrawsNewIntensity();
    void picturePagesShowTheChosenFile();
    void bandwidthFilterAndOriginal();
    void bandwidthListClickAndTyping();
    void bandwidthProgressFollowsEveryPass();
    void clickBelowTheEntriesKeepsTheChoice_data();
    void clickBelowTheEntriesKeepsTheChoice();
    void picturesWithNamesThatAreNotUtf8_data();
    void picturesWithNamesThatAreNotUtf8();
    void everyControlWithinReach_data();
    void everyControlWithinReach();
    void pageTextsInSight_data();
    void pageTextsInSight();

private:
    void start(bool show = true);
    // Opens a catalogue item the way a click on it does.
    void choose(int section, int item);
    TColor mainPixel(TImage *image, int x, int y) { return image->Picture().Canvas()->Pixel(x, y); }

    std::optional<RasterLab> lab;
    QStringList errors;
};

void tst_Rasterbench::init()
{
    errors.clear();
    Application()->SetErrorBox([this](const QString &m) { errors << m; });
    RandSeed(7);
    lab.emplace();
}

void tst_Rasterbench::cleanup() { lab.reset(); }

void tst_Rasterbench::start(bool show)
{
    if (show)
        QVERIFY(lab->start());
    else
        lab->make();
}

void tst_Rasterbench::choose(int section, int item)
{
    TFEGXOutlookBar *bar = Form1->OutLookBar;
    if (bar->SelectedButton() != section)
        bar->SetSelectedButton(section);
    bar->SetSelectedItem(item);
    Fire(bar->OnItemClick, bar);
}

void tst_Rasterbench::startShowsPageZeroOnBothWindows()
{
    start();
    QCOMPARE(errors, QStringList());
    QCOMPARE(Form1->Notebook->PageIndex(), 0);
    QCOMPARE(Form_Tv->Notebook->PageIndex(), 0);
    QVERIFY(Form_Tv->isVisible());
    // One screen, no TV: the TV picture in a window on it, top right, as large as the
    // 800 x 800 screen leaves room for beside the window's frame and the main window's
    // navigation bar and bottom line, which stay in sight.
    QVERIFY(Form_Tv->InWindow());
    QCOMPARE(Form_Tv->Caption(), QStringLiteral("ТВ"));
    const QRect tv = DeviceGeometry(Form_Tv);
    QCOMPARE(tv.top(), 32);
    QCOMPARE(tv.right(), 791);
    const QRect frame = tv.adjusted(-8, -32, 8, 8);
    for (const QWidget *part : {static_cast<QWidget *>(Form1->OutLookBar),
                                static_cast<QWidget *>(Form1->findChild<TTvScreenChoice *>())}) {
        QVERIFY(part);
        const QRect shown(part->mapToGlobal(QPoint(0, 0)), part->size());
        QVERIFY2(!frame.intersects(shown), qPrintable(part->metaObject()->className()));
    }
    QCOMPARE(Form1->LastSelectedButton, 0);
    // The single border is fixed: the window holds the size it was shown with.
    QCOMPARE(Form1->size(), QSize(767, 542));
    QCOMPARE(Form1->minimumSize(), QSize(767, 542));
    QCOMPARE(Form1->maximumSize(), QSize(767, 542));
    CheckSectionCaptionsFit(*Form1->OutLookBar);
    // The 50 Hz field starts at 75 on both windows.
    QCOMPARE(Form1->TrackBar_Exp2RGB->Position(), 75);
    QCOMPARE(Form1->Edit_Exp2RGB->Text(), QStringLiteral("75"));
    QCOMPARE(Form1->Label_Exp2Draw->Color(), RGBColor(75, 75, 75));
    QCOMPARE(Form_Tv->Label_Exp2->Color(), RGBColor(75, 75, 75));
    // The combo box: "Оригинал" and the nine cut-off values, none chosen.
    QCOMPARE(Form1->ComboBox_Exp9Filtr->Count(), 10);
    QCOMPARE(Form1->ComboBox_Exp9Filtr->Item(0), QStringLiteral("Оригинал"));
    QCOMPARE(Form1->ComboBox_Exp9Filtr->Item(9), FloatToStr(0.5));
    QCOMPARE(Form1->ComboBox_Exp9Filtr->Text(), QStringLiteral("Выберите фильтрацию"));
    QCOMPARE(Form1->ListBox_Exp9Pictures->ItemIndex(), 0);
    QCOMPARE(Form1->ListBox_Exp9Pictures->Count(), 3);
    QCOMPARE(Form1->ImageList_Exp9Picture->Count(), 3);
    QCOMPARE(Form1->ListBox_Exp1Pictures->Count(), 2);
    QCOMPARE(Form1->ListBox_Exp1Pictures->x(), 600);
    QVERIFY(!Form1->Image_Exp4Draw->Picture().Empty());
    QVERIFY(!Form_Tv->Image_Exp4->Picture().Empty());
    // The test chart is read and decoded once: both windows hold the same rows.
    QCOMPARE(Form_Tv->Image_Exp4->Picture().Image().constBits(),
             Form1->Image_Exp4Draw->Picture().Image().constBits());
    QCOMPARE(Form1->ListBox_5->Count(), 2);
    QCOMPARE(Form1->ListBox_7->Count(), 1);
    // Bold box captions; what the options boxes hold, inner boxes included, is regular.
    QVERIFY(Form1->GroupBox4->font().bold());
    QVERIFY(!Form1->GroupBox_Exp3Black->font().bold());
    QVERIFY(!Form1->GroupBox_Exp1Redraw->font().bold());
    QVERIFY(!Form1->Edit_Exp3Light->font().bold());
    QVERIFY(Form1->CppWebBrowser->source().toLocalFile().endsWith("Data1.htm") ||
            !Form1->CppWebBrowser->toPlainText().isEmpty());
}

void tst_Rasterbench::startupFailures_data()
{
    QTest::addColumn<QString>("remove");
    QTest::addColumn<QStringList>("messagesNaming");
    QTest::addColumn<bool>("filterValuesSet");
    QTest::addColumn<bool>("picturePagesListed");
    QTest::newRow("no default object") << QStringLiteral("Изображения/Эксперемент 1/Объект 1.bmp")
                                       << QStringList{"Объект 1.bmp"} << false << false;
    QTest::newRow("no test chart")
        << QStringLiteral("Изображения/Эксперемент 4/Испытательная таблица.bmp")
        << QStringList{"Испытательная таблица.bmp", "Испытательная таблица.bmp"} << true << false;
    QTest::newRow("no bars folder")
        << QStringLiteral("Изображения/Эксперемент 5") << QStringList() << true << true;
    QTest::newRow("broken bandwidth picture")
        << QStringLiteral("Изображения/Эксперемент 8/Плохая.bmp") << QStringList{"Плохая.bmp"}
        << false << false;
}

void tst_Rasterbench::startupFailures()
{
    QFETCH(QString, remove);
    QFETCH(QStringList, messagesNaming);
    QFETCH(bool, filterValuesSet);
    QFETCH(bool, picturePagesListed);
    const QString path = lab->root() + remove;
    if (QFileInfo(path).isDir()) {
        QVERIFY(QDir(path).removeRecursively());
    } else if (QFileInfo::exists(path)) {
        QVERIFY(QFile::remove(path));
    } else {
        // A file that is there but is no picture.
        QFile broken(path);
        QVERIFY(broken.open(QIODevice::WriteOnly));
        broken.write("BM not really a bitmap");
    }
    start();
    QCOMPARE(errors.size(), messagesNaming.size());
    for (int i = 0; i < errors.size(); ++i)
        QVERIFY2(errors[i].contains(messagesNaming[i]), qPrintable(errors[i]));
    // The window still opens with what was set up, on page 0 on both windows.
    QVERIFY(Form1->isVisible());
    QCOMPARE(Form_Tv->Notebook->PageIndex(), 0);
    QCOMPARE(Form1->ComboBox_Exp9Filtr->Count(), filterValuesSet ? 10 : 1);
    QCOMPARE(Form1->ListBox_7->Count(), picturePagesListed ? 1 : 0);
    QCOMPARE(Form1->TrackBar_Exp2RGB->Position(), 75);
    // Every page still works with what was set up.
    errors.clear();
    for (int section = 0; section < 6; ++section)
        choose(section, 0);
    choose(1, 0);
    Form1->Timer_Exp1StepTimer(nullptr);
    Form1->Timer_Exp1DrawTimer(nullptr);
    QCOMPARE(errors, QStringList());
}

void tst_Rasterbench::catalogueOpensPages_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("page");
    QTest::newRow("introduction") << 0 << 0 << 0;
    QTest::newRow("motion") << 1 << 0 << 1;
    QTest::newRow("50 Hz") << 2 << 0 << 2;
    QTest::newRow("25 Hz") << 2 << 1 << 3;
    QTest::newRow("test chart flicker") << 2 << 2 << 4;
    QTest::newRow("vertical bars") << 3 << 0 << 5;
    QTest::newRow("gradations after the hidden item") << 4 << 0 << 7;
    QTest::newRow("bandwidth") << 5 << 0 << 8;
}

void tst_Rasterbench::catalogueOpensPages()
{
    QFETCH(int, section);
    QFETCH(int, item);
    QFETCH(int, page);
    start();
    choose(section, item);
    QCOMPARE(Form1->Notebook->PageIndex(), page);
    QCOMPARE(Form_Tv->Notebook->PageIndex(), page);
    QCOMPARE(Form1->LastSelectedButton, section);
    QCOMPARE(errors, QStringList());
    // Opening a section alone shows its first item's page.
    choose(0, 0);
    Form1->OutLookBar->SetSelectedButton(section);
    QCOMPARE(Form1->OutLookBar->SelectedItem(), 0);
    QCOMPARE(Form_Tv->Notebook->PageIndex(), page - item);
}

void tst_Rasterbench::hiddenItemIsNeverSelected()
{
    start();
    choose(3, 0);
    Form1->OutLookBar->SetSelectedItem(1);
    QCOMPARE(Form1->OutLookBar->SelectedItem(), -1);
    QCOMPARE(Form1->OutLookBar->GetIcons(3)->Count(), 2);
}

void tst_Rasterbench::mouseOpensEveryVisibleItem()
{
    start();
    TFEGXOutlookBar *bar = Form1->OutLookBar;
    const auto click = [bar](const TRect &r) {
        QVERIFY(!r.IsEmpty());
        const QPoint at((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, at);
    };
    const int expected[6][2] = {{0, -1}, {1, -1}, {2, 3}, {5, -1}, {7, -1}, {8, -1}};
    for (int section = 0; section < bar->GetCount(); ++section) {
        bar->UpdateLayout();
        click(bar->GetIcons(section)->HeaderRect());
        QCOMPARE(Form1->Notebook->PageIndex(), expected[section][0]);
        QCOMPARE(Form_Tv->Notebook->PageIndex(), expected[section][0]);
        if (expected[section][1] < 0)
            continue;
        bar->UpdateLayout();
        click(bar->GetIcons(section)->GetItem(1)->IconRect());
        QCOMPARE(Form1->Notebook->PageIndex(), expected[section][1]);
        QCOMPARE(Form_Tv->Notebook->PageIndex(), expected[section][1]);
    }
    // The hidden item takes no room: nothing in the vertical-bars section
    // lies below its one visible item.
    bar->UpdateLayout();
    click(bar->GetIcons(3)->HeaderRect());
    bar->UpdateLayout();
    QVERIFY(bar->GetIcons(3)->GetItem(1)->IconRect().IsEmpty());
    QCOMPARE(errors, QStringList());
}

void tst_Rasterbench::motionTimersFollowThePage()
{
    start();
    choose(1, 0);
    QVERIFY(Form1->Exp1Running);
    QVERIFY(Form1->Timer_Exp1Draw->Enabled());
    // The steps run at the frames: the step timer does not wake the page.
    QVERIFY(Form1->Exp1Ticks.StepsOn());
    QVERIFY(!Form1->Timer_Exp1Step->Enabled());
    QVERIFY(Form1->Exp1.StepX >= 1 && Form1->Exp1.StepX <= 3);
    QVERIFY(Form1->Exp1.StepY >= 1 && Form1->Exp1.StepY <= 3);
    // Re-clicking restarts at the corner.
    Form1->Exp1.X = 77;
    choose(1, 0);
    QCOMPARE(Form1->Exp1.X, 0);
    QVERIFY(Form1->Timer_Exp1Draw->Enabled());
    // The object is drawn away from the corner by the steps run at a frame.
    QTRY_VERIFY(Form1->Exp1.DrawnX > 0 && Form1->Exp1.DrawnY > 0);
    choose(2, 0);
    QVERIFY(!Form1->Exp1Running);
    QVERIFY(!Form1->Timer_Exp1Draw->Enabled());
    QVERIFY(!Form1->Exp1Ticks.StepsOn());
    QVERIFY(!Form1->Timer_Exp1Step->Enabled());
    // Timers enabled by hand stay alone when the motion was not running.
    Form1->Timer_Exp1Step->SetEnabled(true);
    choose(2, 1);
    QVERIFY(Form1->Timer_Exp1Step->Enabled());
}

void tst_Rasterbench::settingTriples_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("sliderBefore");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("slider");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("interval");
    QTest::newRow("redraw 30 clamps to 25") << "Edit_Exp1Redraw" << 1 << "30" << 25 << "25" << 40;
    QTest::newRow("redraw 7") << "Edit_Exp1Redraw" << 1 << "7" << 7 << "7" << 142;
    QTest::newRow("speed 2") << "Edit_Exp1Step" << 1 << "2" << 2 << "2" << 20;
    QTest::newRow("speed 3 typed 7") << "Edit_Exp1Step" << 3 << "7" << 3 << "7" << 10;
    QTest::newRow("speed 1 typed 7") << "Edit_Exp1Step" << 1 << "7" << 3 << "3" << 10;
    QTest::newRow("brightness 300") << "Edit_Exp2RGB" << 75 << "300" << 255 << "255" << -1;
    QTest::newRow("black stripes 15") << "Edit_Exp3Black" << 1 << "15" << 10 << "10" << -1;
}

void tst_Rasterbench::settingTriples()
{
    QFETCH(QString, edit);
    QFETCH(int, sliderBefore);
    QFETCH(QString, typed);
    QFETCH(int, slider);
    QFETCH(QString, shown);
    QFETCH(int, interval);
    start();
    struct Triple {
        TEdit *edit;
        TUpDown *upDown;
        TExTrackBar *bar;
        TTimer *timer;
    };
    const QMap<QString, Triple> triples = {
        {"Edit_Exp1Redraw",
         {Form1->Edit_Exp1Redraw, Form1->UpDown_Exp1Redraw, Form1->TrackBar_Exp1Redraw,
          Form1->Timer_Exp1Draw}},
        {"Edit_Exp1Step",
         {Form1->Edit_Exp1Step, Form1->UpDown_Exp1Step, Form1->TrackBar_Exp1Step,
          Form1->Timer_Exp1Step}},
        {"Edit_Exp2RGB",
         {Form1->Edit_Exp2RGB, Form1->UpDown_Exp2RGB, Form1->TrackBar_Exp2RGB, nullptr}},
        {"Edit_Exp3Black",
         {Form1->Edit_Exp3Black, Form1->UpDown_Exp3Black, Form1->TrackBar_Exp3Black, nullptr}},
    };
    const Triple t = triples.value(edit);
    t.bar->SetPosition(sliderBefore);
    QCOMPARE(t.edit->Text(), QString::number(sliderBefore));
    t.edit->SetText(typed);
    QCOMPARE(errors, QStringList());
    QCOMPARE(t.bar->Position(), slider);
    QCOMPARE(t.edit->Text(), shown);
    if (t.timer)
        QCOMPARE(t.timer->Interval(), interval);
}

void tst_Rasterbench::nonNumericEditChangesNothing()
{
    start();
    choose(1, 0);
    Form1->TrackBar_Exp1Redraw->SetPosition(5);
    Form1->Edit_Exp1Redraw->setFocus();
    Form1->Edit_Exp1Redraw->selectAll();
    QTest::keyClicks(Form1->Edit_Exp1Redraw, "x");
    QCOMPARE(errors, QStringList{"'x' is not a valid integer value"});
    QCOMPARE(Form1->TrackBar_Exp1Redraw->Position(), 5);
    QCOMPARE(Form1->UpDown_Exp1Redraw->Position(), 5);
    QCOMPARE(Form1->Timer_Exp1Draw->Interval(), 200);
    // Emptying the intensity edit is ignored without a message.
    errors.clear();
    Form1->Edit_Exp3Light->setFocus();
    Form1->Edit_Exp3Light->selectAll();
    QTest::keyClick(Form1->Edit_Exp3Light, Qt::Key_Backspace);
    QCOMPARE(errors, QStringList());
    QCOMPARE(Form1->UpDown_Exp3Light->Position(), 255);
}

void tst_Rasterbench::drawTickErasesThenDraws()
{
    start();
    choose(1, 0);
    Form1->SwitchExp1Timers(false);
    for (TImage *image : {Form1->Image_Exp1Draw, Form_Tv->Image_Exp1}) {
        image->Canvas()->Brush.Color = RGBColor(1, 2, 3); // mark the old place
        image->Canvas()->FillRect(Rect(0, 0, 300, 300));
        image->Canvas()->Brush.Color = clWhite;
    }
    Form1->Exp1.DrawnX = 0;
    Form1->Exp1.DrawnY = 0;
    Form1->Exp1.X = 150;
    Form1->Exp1.Y = 20;
    Form1->Timer_Exp1DrawTimer(Form1->Timer_Exp1Draw);
    for (TImage *image : {Form1->Image_Exp1Draw, Form_Tv->Image_Exp1}) {
        QCOMPARE(mainPixel(image, 0, 0), clWhite); // old square erased
        QCOMPARE(mainPixel(image, 99, 99), clWhite);
        QCOMPARE(mainPixel(image, 100, 100), RGBColor(1, 2, 3)); // outside it untouched
        QCOMPARE(mainPixel(image, 150, 20), clWhite);            // the object's own white corner
        QCOMPARE(mainPixel(image, 200, 70), RGBColor(200, 0, 0));
        QCOMPARE(mainPixel(image, 260, 200), RGBColor(1, 2, 3));
    }
    QCOMPARE(Form1->Exp1.DrawnX, 150);
    QCOMPARE(Form1->Exp1.DrawnY, 20);
}

void tst_Rasterbench::drawTicksShowWhatAFullEraseShows_data()
{
    // The object as loaded at start (opaque) or chosen from the list (white
    // transparent), on the white or the black background; `steps`: the step
    // ticks between two frames, in turn.
    QTest::addColumn<bool>("chosen");
    QTest::addColumn<bool>("black");
    QTest::addColumn<QList<int>>("steps");
    QTest::newRow("opaque, speed 3 at 25 Hz") << false << false << QList<int>{4};
    QTest::newRow("opaque, uneven steps, black") << false << true << QList<int>{1, 0, 3, 7, 2};
    QTest::newRow("transparent, speed 3 at 25 Hz") << true << false << QList<int>{4};
    QTest::newRow("transparent, uneven steps, black") << true << true << QList<int>{1, 0, 3, 7, 2};
}

void tst_Rasterbench::drawTicksShowWhatAFullEraseShows()
{
    // Frame after frame, over the edges and back, both pictures are what
    // erasing the whole last place and drawing the object at the new one
    // makes, however much of the last place the draw tick fills itself.
    QFETCH(bool, chosen);
    QFETCH(bool, black);
    QFETCH(QList<int>, steps);
    start();
    choose(1, 0);
    Form1->SwitchExp1Timers(false);
    if (chosen) {
        const QList<QListWidgetItem *> ball =
            Form1->ListBox_Exp1Pictures->findItems("Мяч.BMP", Qt::MatchExactly);
        QVERIFY(!ball.isEmpty());
        Form1->ListBox_Exp1Pictures->SetItemIndex(Form1->ListBox_Exp1Pictures->row(ball.first()));
        Form1->ListBox_Exp1PicturesClick(Form1->ListBox_Exp1Pictures);
        QVERIFY(Form1->Exp1Object->Transparent);
    }
    Form1->CheckBox1->SetChecked(black);
    TImage *const images[] = {Form1->Image_Exp1Draw, Form_Tv->Image_Exp1};
    TBitmap expected[2];
    for (int i = 0; i < 2; ++i) {
        images[i]->Canvas(); // the picture made as the first draw tick makes it
        expected[i].Assign(images[i]->Picture());
    }
    for (int frame = 0; frame < 160; ++frame) {
        for (int k = 0; k < steps[frame % steps.size()]; ++k)
            Form1->Timer_Exp1StepTimer(Form1->Timer_Exp1Step);
        const int lastX = Form1->Exp1.DrawnX, lastY = Form1->Exp1.DrawnY;
        Form1->Timer_Exp1DrawTimer(Form1->Timer_Exp1Draw);
        for (int i = 0; i < 2; ++i) {
            TCanvas *canvas = expected[i].Canvas();
            canvas->Brush.Color = images[i]->Canvas()->Brush.Color;
            canvas->FillRect(Rect(lastX, lastY, lastX + 100, lastY + 100));
            canvas->Draw(Form1->Exp1.X, Form1->Exp1.Y, *Form1->Exp1Object);
            if (images[i]->Picture().Image() != expected[i].Image())
                QFAIL(qPrintable(QStringLiteral("frame %1, window %2, object at (%3, %4)")
                                     .arg(frame)
                                     .arg(i)
                                     .arg(Form1->Exp1.X)
                                     .arg(Form1->Exp1.Y)));
        }
    }
}

void tst_Rasterbench::invertedBackgroundAndTransparentObject()
{
    start();
    choose(1, 0);
    Form1->SwitchExp1Timers(false);
    Form1->CheckBox1->SetChecked(true);
    for (TImage *image : {Form1->Image_Exp1Draw, Form_Tv->Image_Exp1}) {
        QCOMPARE(mainPixel(image, 0, 0), clBlack);
        QCOMPARE(mainPixel(image, image->width() - 1, image->height() - 1), clBlack);
    }
    // The object loaded at start is opaque: its white corner shows.
    Form1->Exp1.X = 10;
    Form1->Exp1.Y = 10;
    Form1->Timer_Exp1DrawTimer(nullptr);
    QCOMPARE(mainPixel(Form1->Image_Exp1Draw, 10, 10), clWhite);
    // A picture chosen from the list is drawn with white transparent.
    const int ball =
        Form1->ListBox_Exp1Pictures->findItems("Мяч.BMP", Qt::MatchExactly).isEmpty()
            ? -1
            : Form1->ListBox_Exp1Pictures->row(
                  Form1->ListBox_Exp1Pictures->findItems("Мяч.BMP", Qt::MatchExactly).first());
    QVERIFY(ball >= 0);
    Form1->ListBox_Exp1Pictures->SetItemIndex(ball);
    Form1->ListBox_Exp1PicturesClick(Form1->ListBox_Exp1Pictures);
    Form1->Timer_Exp1DrawTimer(nullptr);
    for (TImage *image : {Form1->Image_Exp1Draw, Form_Tv->Image_Exp1}) {
        QCOMPARE(mainPixel(image, 10, 10), clBlack);
        QCOMPARE(mainPixel(image, 60, 60), RGBColor(0, 0, 200));
    }
    // Unchecking turns both white again.
    Form1->CheckBox1->SetChecked(false);
    QCOMPARE(mainPixel(Form_Tv->Image_Exp1, 60, 60), clWhite);
    // Taking the focus chooses no object.
    Form1->ListBox_Exp1Pictures->SetItemIndex(-1);
    Form1->Exp1Object->Transparent = false;
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->ListBox_Exp1Pictures->setFocus(Qt::TabFocusReason);
    QTRY_COMPARE(QApplication::focusWidget(), Form1->ListBox_Exp1Pictures);
    QCOMPARE(Form1->ListBox_Exp1Pictures->ItemIndex(), -1);
    QVERIFY(!Form1->Exp1Object->Transparent);
    // A click with no entry chosen fails in the list lookup.
    Form1->ListBox_Exp1Pictures->SetItemIndex(-1);
    Application()->Dispatch([] { Form1->ListBox_Exp1PicturesClick(nullptr); });
    QCOMPARE(errors, QStringList{"List index out of bounds (-1)"});
}

void tst_Rasterbench::stripesFollowTheSettings()
{
    start();
    choose(2, 1);
    for (TImage *image : {Form1->Image_Exp3Draw, Form_Tv->Image_Exp3}) {
        QCOMPARE(mainPixel(image, 0, 0), clBlack);
        QCOMPARE(mainPixel(image, 5, 1), clWhite);
        QCOMPARE(mainPixel(image, 5, 2), clBlack);
    }
    Form1->TrackBar_Exp3Black->SetPosition(3);
    Form1->TrackBar_Exp3White->SetPosition(2);
    QCOMPARE(Form1->Edit_Exp3Black->Text(), QStringLiteral("3"));
    for (TImage *image : {Form1->Image_Exp3Draw, Form_Tv->Image_Exp3}) {
        QCOMPARE(mainPixel(image, 1, 2), clBlack);
        QCOMPARE(mainPixel(image, 1, 3), clWhite);
        QCOMPARE(mainPixel(image, 1, 4), clWhite);
        QCOMPARE(mainPixel(image, 1, 5), clBlack);
    }
}

void tst_Rasterbench::intensityUpDownDrawsNewIntensity()
{
    start();
    choose(2, 1);
    Application()->Dispatch([] { Form1->UpDown_Exp3Light->Click(-1); });
    QCOMPARE(Form1->Edit_Exp3Light->Text(), QStringLiteral("254"));
    QCOMPARE(mainPixel(Form_Tv->Image_Exp3, 3, 1), RGBColor(254, 254, 254));
    Form1->Edit_Exp3Light->SetText("0");
    QCOMPARE(mainPixel(Form1->Image_Exp3Draw, 3, 1), RGBColor(1, 1, 1));
    Form1->TrackBar_Exp3White->SetPosition(4);
    Form1->Edit_Exp3Light->SetText("128");
    QCOMPARE(mainPixel(Form_Tv->Image_Exp3, 3, 4), RGBColor(128, 128, 128));
    QCOMPARE(errors, QStringList());
}

void tst_Rasterbench::picturePagesShowTheChosenFile()
{
    start();
    choose(3, 0);
    const TColor first = RGBColor(10, 10, 10), second = RGBColor(20, 20, 20);
    const int firstIndex = Form1->ListBox_5->Item(0) == QStringLiteral("Полосы 1.bmp") ? 0 : 1;
    QCOMPARE(Form1->ListBox_5->ItemIndex(), 0);
    QCOMPARE(mainPixel(Form1->Image_Exp5Draw, 1, 1), firstIndex == 0 ? first : second);
    Form1->ListBox_5->SetItemIndex(1);
    Form1->ListBox_5Click(Form1->ListBox_5);
    QCOMPARE(mainPixel(Form1->Image_Exp5Draw, 1, 1), firstIndex == 0 ? second : first);
    QCOMPARE(mainPixel(Form_Tv->Image_Exp5, 1, 1), firstIndex == 0 ? second : first);
    // Back to the page: the first file again.
    choose(0, 0);
    choose(3, 0);
    QCOMPARE(Form1->ListBox_5->ItemIndex(), 0);
    QCOMPARE(mainPixel(Form_Tv->Image_Exp5, 1, 1), firstIndex == 0 ? first : second);
    // A file removed since the start fails when chosen; both keep their picture.
    QVERIFY(QFile::remove(lab->folder(5) + Form1->ListBox_5->Item(1)));
    Form1->ListBox_5->SetItemIndex(1);
    Application()->Dispatch([] { Form1->ListBox_5Click(Form1->ListBox_5); });
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors[0].contains(Form1->ListBox_5->Item(1)));
    QCOMPARE(mainPixel(Form1->Image_Exp5Draw, 1, 1), firstIndex == 0 ? first : second);
    // Gradations come from folder 6.
    choose(4, 0);
    QCOMPARE(Form1->Notebook->PageIndex(), 7);
    QCOMPARE(mainPixel(Form_Tv->Image_Exp7, 1, 1), RGBColor(30, 30, 30));
}

void tst_Rasterbench::bandwidthFilterAndOriginal()
{
    start();
    // The window "ТВ" made as large as the screen leaves room for, as the user may: the
    // copies lie at their places on a TV of 784 x 760.
    SetDeviceGeometry(Form_Tv, QRect(8, 32, 784, 760));
    const int blue = [] {
        for (int i = 0; i < Form1->ListBox_Exp9Pictures->Count(); ++i)
            if (Form1->ListBox_Exp9Pictures->Item(i) == QStringLiteral("Первая.bmp"))
                return i;
        return -1;
    }();
    QVERIFY(blue >= 0);
    Form1->ListBox_Exp9Pictures->SetItemIndex(blue);
    choose(5, 0);
    for (TImage *image : {Form1->Image_Exp9Draw, Form_Tv->Image_Exp9}) {
        QCOMPARE(mainPixel(image, 50, 100), RGBColor(0, 0, 128));
        QCOMPARE(mainPixel(image, 400 + 160, 100 + 120), RGBColor(255, 255, 0));
    }
    auto chooseFilter = [](int entry) {
        Form1->ComboBox_Exp9Filtr->SetItemIndex(entry);
        Fire(Form1->ComboBox_Exp9Filtr->OnChange, Form1->ComboBox_Exp9Filtr);
    };
    chooseFilter(9);
    for (TImage *image : {Form1->Image_Exp9Draw, Form_Tv->Image_Exp9}) {
        // Grey from the blue component on the left; the right copy unfiltered.
        const TColor left = mainPixel(image, 50 + 10, 100 + 10);
        QCOMPARE(GetRValue(left), GetBValue(left));
        QCOMPARE(GetGValue(left), GetBValue(left));
        QVERIFY(GetBValue(left) >= 128 && GetBValue(left) <= 130);
        QCOMPARE(mainPixel(image, 50 + 160, 100 + 120), RGBColor(0, 0, 0));
        QCOMPARE(mainPixel(image, 400 + 160, 100 + 120), RGBColor(255, 255, 0));
        QCOMPARE(mainPixel(image, 50 + 310, 100 + 10), RGBColor(0, 0, 128));
    }
    QCOMPARE(Form1->ProgressBar_Exp9->Position(), 0);
    // Another kernel starts from the stored picture again.
    chooseFilter(1);
    const TColor once = mainPixel(Form1->Image_Exp9Draw, 60, 110);
    chooseFilter(9);
    chooseFilter(1);
    QCOMPARE(mainPixel(Form1->Image_Exp9Draw, 60, 110), once);
    chooseFilter(0);
    for (TImage *image : {Form1->Image_Exp9Draw, Form_Tv->Image_Exp9})
        QCOMPARE(mainPixel(image, 50 + 160, 100 + 120), RGBColor(255, 255, 0));
    // A mouse click on the entry already chosen shows it unfiltered again.
    chooseFilter(9);
    TListBox *list = Form1->ListBox_Exp9Pictures;
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                      list->visualItemRect(list->item(blue)).center());
    QCOMPARE(list->ItemIndex(), blue);
    QCOMPARE(Form1->ComboBox_Exp9Filtr->ItemIndex(), 0);
    for (TImage *image : {Form1->Image_Exp9Draw, Form_Tv->Image_Exp9})
        QCOMPARE(mainPixel(image, 50 + 160, 100 + 120), RGBColor(255, 255, 0));
    QCOMPARE(errors, QStringList());
}

void tst_Rasterbench::bandwidthListClickAndTyping()
{
    start();
    // The window "ТВ" made as large as the screen leaves room for, as the user may: the
    // copies lie at their places on a TV of 784 x 760.
    SetDeviceGeometry(Form_Tv, QRect(8, 32, 784, 760));
    choose(5, 0);
    Form1->ComboBox_Exp9Filtr->SetItemIndex(4);
    const int small = [] {
        for (int i = 0; i < Form1->ListBox_Exp9Pictures->Count(); ++i)
            if (Form1->ListBox_Exp9Pictures->Item(i) == QStringLiteral("Маленькая.bmp"))
                return i;
        return -1;
    }();
    Form1->ListBox_Exp9Pictures->SetItemIndex(small);
    Form1->ListBox_Exp9PicturesClick(Form1->ListBox_Exp9Pictures);
    QCOMPARE(Form1->ComboBox_Exp9Filtr->ItemIndex(), 0);
    // The 100 x 100 picture was fitted into the 320 x 240 store.
    for (TImage *image : {Form1->Image_Exp9Draw, Form_Tv->Image_Exp9}) {
        QCOMPARE(mainPixel(image, 50, 100), RGBColor(10, 200, 30));
        QCOMPARE(mainPixel(image, 369, 100), RGBColor(10, 200, 30));
        QCOMPARE(mainPixel(image, 370, 100), clWhite);
    }
    // Typing into the combo box changes nothing; a change that leaves no
    // entry chosen does nothing either.
    QLineEdit *field = Form1->ComboBox_Exp9Filtr->lineEdit();
    const QString before = field->text();
    field->setFocus();
    QTest::keyClicks(field, "0,5");
    QTest::keyClick(field, Qt::Key_Backspace);
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClick(field, Qt::Key_X, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), before);
    QCOMPARE(Form1->ComboBox_Exp9Filtr->ItemIndex(), 0);
    Form1->ComboBox_Exp9Filtr->SetItemIndex(-1);
    Application()->Dispatch(
        [] { Fire(Form1->ComboBox_Exp9Filtr->OnChange, Form1->ComboBox_Exp9Filtr); });
    QCOMPARE(errors, QStringList());
}

void tst_Rasterbench::bandwidthProgressFollowsEveryPass()
{
    start();
    TProgressBar *bar = Form1->ProgressBar_Exp9;
    QCOMPARE(bar->Position(), 0);
    choose(5, 0);
    QCOMPARE(bar->Position(), 0);
    QList<int> seen;
    connect(bar, &QProgressBar::valueChanged, this, [&seen](int v) { seen << v; });
    // One step per row up to the full 240, then back to 0; the first pass too.
    QList<int> expected;
    for (int row = 1; row <= 240; ++row)
        expected << row;
    expected << 0;
    for (int entry : {9, 3}) {
        seen.clear();
        Form1->ComboBox_Exp9Filtr->SetItemIndex(entry);
        Fire(Form1->ComboBox_Exp9Filtr->OnChange, Form1->ComboBox_Exp9Filtr);
        QCOMPARE(seen, expected);
    }
    seen.clear();
    Form1->ComboBox_Exp9Filtr->SetItemIndex(0);
    Fire(Form1->ComboBox_Exp9Filtr->OnChange, Form1->ComboBox_Exp9Filtr);
    QCOMPARE(seen, QList<int>());
    QCOMPARE(bar->Position(), 0);
    QCOMPARE(errors, QStringList());
}

void tst_Rasterbench::clickBelowTheEntriesKeepsTheChoice_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("chooseFirst");
    QTest::newRow("motion, nothing chosen") << 1 << "ListBox_Exp1Pictures" << false;
    QTest::newRow("motion, an object chosen") << 1 << "ListBox_Exp1Pictures" << true;
    QTest::newRow("vertical bars") << 3 << "ListBox_5" << false;
    QTest::newRow("gradations") << 4 << "ListBox_7" << false;
    QTest::newRow("bandwidth") << 5 << "ListBox_Exp9Pictures" << false;
}

void tst_Rasterbench::clickBelowTheEntriesKeepsTheChoice()
{
    QFETCH(int, section);
    QFETCH(QString, list);
    QFETCH(bool, chooseFirst);
    // Two bar pictures would fill their short list; one leaves room below it.
    QVERIFY(QFile::remove(lab->folder(5) + QStringLiteral("Полосы 2.bmp")));
    start();
    choose(section, 0);
    Form1->SwitchExp1Timers(false);
    const QMap<QString, TListBox *> lists = {
        {"ListBox_Exp1Pictures", Form1->ListBox_Exp1Pictures},
        {"ListBox_5", Form1->ListBox_5},
        {"ListBox_7", Form1->ListBox_7},
        {"ListBox_Exp9Pictures", Form1->ListBox_Exp9Pictures},
    };
    TListBox *box = lists.value(list);
    QWidget *area = box->viewport();
    if (chooseFirst)
        QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier,
                          box->visualItemRect(box->item(0)).center());
    const int chosen = box->ItemIndex();
    const QPoint below(10, box->visualItemRect(box->item(box->Count() - 1)).bottom() + 4);
    QVERIFY(below.y() < area->height());
    QTest::mouseClick(area, Qt::LeftButton, Qt::NoModifier, below);
    QCOMPARE(errors, QStringList());
    QCOMPARE(box->ItemIndex(), chosen);
}

void tst_Rasterbench::picturesWithNamesThatAreNotUtf8_data()
{
    QTest::addColumn<int>("folder");
    QTest::newRow("motion objects") << 1;
    QTest::newRow("vertical bars") << 5;
    QTest::newRow("gradations") << 6;
    QTest::newRow("bandwidth") << 8;
}

void tst_Rasterbench::picturesWithNamesThatAreNotUtf8()
{
    QFETCH(int, folder);
    // "Мяч.bmp" as a Windows machine with Russian settings writes it.
    const QByteArray name("\xCC\xFF\xF7.bmp");
    const TColor colour = RGBColor(0, 150, 250);
    {
        QImage image(folder == 8 ? QSize(320, 240) : QSize(100, 100), QImage::Format_RGB888);
        image.fill(ToQColor(colour));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "BMP");
        const QByteArray path = QFile::encodeName(lab->folder(folder)) + name;
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, bytes.constData(), std::size_t(bytes.size())), bytes.size());
        ::close(fd);
    }
    start();
    QCOMPARE(errors, QStringList());
    struct Page {
        int section;
        TListBox *list;
        std::function<void()> click;
        std::function<TColor()> shown;
    };
    const QMap<int, Page> pages = {
        {1,
         {1, Form1->ListBox_Exp1Pictures, [] { Form1->ListBox_Exp1PicturesClick(nullptr); },
          [] { return Form1->Exp1Object->Canvas()->Pixel(50, 50); }}},
        {5,
         {3, Form1->ListBox_5, [] { Form1->ListBox_5Click(Form1->ListBox_5); },
          [this] { return mainPixel(Form_Tv->Image_Exp5, 50, 50); }}},
        {6,
         {4, Form1->ListBox_7, [] { Form1->ListBox_7Click(Form1->ListBox_7); },
          [this] { return mainPixel(Form_Tv->Image_Exp7, 50, 50); }}},
        {8,
         {5, Form1->ListBox_Exp9Pictures,
          [] { Form1->ListBox_Exp9PicturesClick(Form1->ListBox_Exp9Pictures); },
          [this] { return mainPixel(Form_Tv->Image_Exp9, 60, 110); }}},
    };
    const Page page = pages.value(folder);
    choose(page.section, 0);
    Form1->SwitchExp1Timers(false);
    const QList<QListWidgetItem *> entries =
        page.list->findItems(QStringLiteral("Мяч.bmp"), Qt::MatchExactly);
    QCOMPARE(entries.size(), 1);
    page.list->SetItemIndex(page.list->row(entries.first()));
    Application()->Dispatch(page.click);
    QCOMPARE(errors, QStringList());
    QCOMPARE(page.shown(), colour);
}

void tst_Rasterbench::everyControlWithinReach_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("scrolls");
    QTest::newRow("introduction") << 0 << false;
    QTest::newRow("motion") << 1 << true;
    QTest::newRow("flicker 50 Hz") << 2 << true;
    QTest::newRow("flicker 25 Hz") << 3 << true;
    QTest::newRow("flicker on the chart") << 4 << false;
    QTest::newRow("vertical bars") << 5 << false;
    QTest::newRow("gradations") << 7 << false;
    QTest::newRow("bandwidth") << 8 << false;
}

void tst_Rasterbench::everyControlWithinReach()
{
    // The window as designed, 767 x 542, where a window manager does not
    // maximize it (and on this test platform): the pages beside the
    // navigation bar get 564 pixels of width, less than the motion and
    // flicker settings need. Those pages scroll; every control lies whole
    // on its page and comes into sight.
    QFETCH(int, page);
    QFETCH(bool, scrolls);
    start();
    QCOMPARE(Form1->size(), QSize(767, 542));
    const QStringList out = ControlsOutOfReach(Form1->Notebook, page);
    QVERIFY2(out.isEmpty(), qPrintable(out.join(u'\n')));
    const auto *view = qobject_cast<QScrollArea *>(Form1->Notebook->currentWidget());
    QVERIFY(view);
    QCOMPARE(Form1->Notebook->Page(page)->width() > view->viewport()->width(), scrolls);
    if (page == 3) {
        // The intensity's up-down, once beyond the window's right edge.
        const QPoint right = Form1->UpDown_Exp3Light->mapTo(
            Form1->Notebook->Page(3), QPoint(Form1->UpDown_Exp3Light->width(), 0));
        QVERIFY2(right.x() > 564, qPrintable(QString::number(right.x())));
        // Docked at the options box's right edge, it keeps clear of its edit.
        QVERIFY(!Form1->UpDown_Exp3Light->geometry().intersects(Form1->Edit_Exp3Light->geometry()));
    }
    QCOMPARE(errors, QStringList());
}

void tst_Rasterbench::pageTextsInSight_data()
{
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("scrollX");
    // The pages wider than their view in the window as designed; scrolled
    // to the left end, a little, and to the right end.
    for (const auto &[name, page] :
         {std::pair("motion", 1), std::pair("flicker 50 Hz", 2), std::pair("flicker 25 Hz", 3)}) {
        QTest::addRow("%s, at the left end", name) << page << 0;
        QTest::addRow("%s, scrolled 40", name) << page << 40;
        QTest::addRow("%s, at the right end", name) << page << 100000;
    }
}

void tst_Rasterbench::pageTextsInSight()
{
    // The task's text and the note about the TV's rate under the picture
    // (red: the test screen runs at 60 Hz) are read in the part of the page
    // in sight, wherever it is scrolled.
    QFETCH(int, page);
    QFETCH(int, scrollX);
    start();
    QCOMPARE(Form1->size(), QSize(767, 542));
    Form1->Notebook->SetPageIndex(page);
    const auto *view = qobject_cast<QScrollArea *>(Form1->Notebook->currentWidget());
    QVERIFY(view);
    QVERIFY(Form1->Notebook->Page(page)->width() > view->viewport()->width());
    const TLabel *notes[] = {nullptr, Form1->Label_Exp1Refresh, Form1->Label_Exp2Refresh,
                             Form1->Label_Exp3Refresh};
    QVERIFY(!notes[page]->text().isEmpty());
    const QStringList out = TextsOutOfSight(Form1->Notebook, page, scrollX);
    QVERIFY2(out.isEmpty(), qPrintable(out.join(u'\n')));
    QCOMPARE(errors, QStringList());
}

QTEST_MAIN(tst_Rasterbench)
#include "tst_rasterbench.moc"
