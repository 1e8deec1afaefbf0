// The raster lab's TV pictures when the TV window takes another size while a
// page is open (another TV plugged in, another mode of it, the window resized):
// the open page draws its picture again for the TV's new size, through the
// dispatcher: the 25 Hz stripes on every line of the TV and across it, the
// motion page's field over the whole TV. The TV switched to 50 Hz says so
// everywhere its rate is told.
#include "Buttons.h"
#include "DevicePixels.h"
#include "DisplayModes.h"
#include "Extrackbar.h"
#include "Gx_outlook.h"
#include "JudgementFields.h"
#include "LabProtocol.h"
#include "PageReach.h"
#include "RasterLab.h"
#include "StandInModes.h"
#include "SysUtils.h"
#include "Timer.h"
#include "TvModeSwitch.h"
#include "TvScreenChoice.h"
#include "TwoScreens.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"
#include "Workbook.h"

#include <QApplication>
#include <QComboBox>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(OutputModes)

class tst_RasterTvSize : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void stripesOnEveryLine_data();
    void stripesOnEveryLine();
    void motionRunsOverTheWholeTv();
    void refreshRateUnderTheFlickerPictures();
    void refreshLineWithoutTv();
    void modeSetByAnotherProgram();
    void switchToFiftyHz_data();
    void switchToFiftyHz();
    void noteAndButtonInSight_data();
    void noteAndButtonInSight();
    void monitorStripesOnEveryLine();

private:
    void choose(int section, int item);
    void resizeTv(QSize size, TImage *picture);

    std::optional<RasterLab> lab;
    QStringList errors;
};

void tst_RasterTvSize::init()
{
    errors.clear();
    Application()->SetErrorBox([this](const QString &m) { errors << m; });
    RandSeed(7);
    lab.emplace();
    QVERIFY(lab->start());
}

void tst_RasterTvSize::cleanup() { lab.reset(); }

void tst_RasterTvSize::choose(int section, int item)
{
    TFEGXOutlookBar *bar = Form1->OutLookBar;
    if (bar->SelectedButton() != section)
        bar->SetSelectedButton(section);
    bar->SetSelectedItem(item);
    Fire(bar->OnItemClick, bar);
}

void tst_RasterTvSize::resizeTv(QSize size, TImage *picture)
{
    // Over a TV screen the window keeps to the screen's size: the picture in
    // its window on the monitor instead, resized by the user to the size.
    Form_Tv->SetChosenScreen(TvInWindowChoice());
    SetDeviceGeometry(Form_Tv, QRect(DeviceGeometry(Form_Tv).topLeft(), size));
    QTRY_COMPARE(Form_Tv->TvDeviceSize(), size);
    QTRY_COMPARE(QSize(picture->Picture().Width(), picture->Picture().Height()), size);
}

void tst_RasterTvSize::stripesOnEveryLine_data()
{
    QTest::addColumn<QSize>("tv");
    QTest::addColumn<int>("black");
    QTest::addColumn<int>("grey");
    // The TV's last line: black or grey (white at full intensity).
    QTest::addColumn<TColor>("lastLine");
    QTest::newRow("PAL 720 x 576, 1/1") << QSize(720, 576) << 1 << 1 << clWhite;
    QTest::newRow("1920 x 1080, 1/1") << QSize(1920, 1080) << 1 << 1 << clWhite;
    // 1080 = 216 periods of 5 lines.
    QTest::newRow("1920 x 1080, 3/2") << QSize(1920, 1080) << 3 << 2 << clWhite;
    // 576 = 64 periods of 9 lines: the last line ends a period, grey.
    QTest::newRow("PAL 720 x 576, 7/2") << QSize(720, 576) << 7 << 2 << clWhite;
    // 1080 = 98 periods of 11 lines and 2 over: black.
    QTest::newRow("1920 x 1080, 10/1") << QSize(1920, 1080) << 10 << 1 << clBlack;
}

void tst_RasterTvSize::stripesOnEveryLine()
{
    QFETCH(QSize, tv);
    QFETCH(int, black);
    QFETCH(int, grey);
    QFETCH(TColor, lastLine);
    choose(2, 1);
    Form1->TrackBar_Exp3Black->SetPosition(black);
    Form1->TrackBar_Exp3White->SetPosition(grey);
    TImage *picture = Form_Tv->Image_Exp3;
    resizeTv(tv, picture);
    const QImage &shown = picture->Picture().Image();
    for (int y = 0; y < tv.height(); ++y) {
        const TColor expected = y % (black + grey) < black ? clBlack : clWhite;
        for (const int x : {0, tv.width() / 2, tv.width() - 1}) {
            if (picture->Canvas()->Pixel(x, y) != expected)
                QFAIL(qPrintable(
                    QStringLiteral("(%1, %2) is %3").arg(x).arg(y).arg(shown.pixel(x, y), 8, 16)));
        }
    }
    QCOMPARE(picture->Canvas()->Pixel(tv.width() - 1, tv.height() - 1), lastLine);
    QCOMPARE(errors, QStringList());
}

void tst_RasterTvSize::motionRunsOverTheWholeTv()
{
    choose(1, 0);
    Form1->SwitchExp1Timers(false);
    Form1->CheckBox1->SetChecked(true);
    TImage *picture = Form_Tv->Image_Exp1;
    resizeTv(QSize(720, 576), picture);
    // A new field is cleared to the background, black here.
    QCOMPARE(picture->Canvas()->Pixel(719, 575), clBlack);
    QCOMPARE(picture->Canvas()->Pixel(300, 300), clBlack);
    // The object turns back once it passes 720 - 100 and 576 - 100, whatever the width of
    // the main window's picture.
    int right = 0, bottom = 0;
    for (int tick = 0; tick < 3000; ++tick) {
        Form1->Timer_Exp1StepTimer(Form1->Timer_Exp1Step);
        right = std::max(right, Form1->Exp1.X);
        bottom = std::max(bottom, Form1->Exp1.Y);
    }
    QVERIFY2(right > 620 && right <= 623, qPrintable(QString::number(right)));
    QVERIFY2(bottom > 476 && bottom <= 479, qPrintable(QString::number(bottom)));
    QCOMPARE(errors, QStringList());
}

void tst_RasterTvSize::refreshRateUnderTheFlickerPictures()
{
    // The offscreen TV screen runs at 60 Hz: every page with flicker or motion says so, in
    // red, between its picture and its task, each with what it then cannot show.
    if (Form_Tv->InWindow())
        QSKIP("the main window reaches the TV's screen at this scale");
    const QString flicker = QStringLiteral("ТВ работает с частотой 60 Гц: мерцания 50 и 25 Гц на "
                                           "нём не наблюдаются, переключите ТВ на 50 Гц");
    const QString motion = QStringLiteral("ТВ работает с частотой 60 Гц: смена кадров с частотой "
                                          "25 Гц на нём неравномерна, переключите ТВ на 50 Гц");
    const struct {
        int section, item;
        TLabel *note;
        QWidget *picture;
        QString text;
    } pages[] = {{1, 0, Form1->Label_Exp1Refresh, Form1->Image_Exp1Draw, motion},
                 {2, 0, Form1->Label_Exp2Refresh, Form1->Label_Exp2Draw, flicker},
                 {2, 1, Form1->Label_Exp3Refresh, Form1->Image_Exp3Draw, flicker},
                 {2, 2, Form1->Label_Exp4Refresh, Form1->Image_Exp4Draw, flicker}};
    for (const auto &page : pages) {
        choose(page.section, page.item);
        QCOMPARE(page.note->text(), page.text);
        QVERIFY(page.note->isVisible());
        QCOMPARE(page.note->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        // Under the picture, over its whole width, on one line that is not cut.
        QCOMPARE(page.note->y(), page.picture->geometry().bottom() + 1);
        QCOMPARE(page.note->width(), page.picture->width());
        QVERIFY(page.note->height() >= page.note->sizeHint().height());
        QVERIFY2(page.note->sizeHint().width() <= page.note->width(),
                 qPrintable(QStringLiteral("%1 wide in %2")
                                .arg(page.note->sizeHint().width())
                                .arg(page.note->width())));
    }
    QCOMPARE(errors, QStringList());
}

void tst_RasterTvSize::refreshLineWithoutTv()
{
    // The picture in the window "ТВ" on the monitor: no TV to switch to 50 Hz, and the
    // pages say so, the flicker pages that their flicker is not seen there.
    const DisplayMode hd60{1, 1920, 1080, 60.0, 0x5};
    const OutputModes hdmi{{hd60, {2, 1920, 1080, 50.0, 0x5}}, hd60};
    Form_Tv->SetOutputs(std::make_unique<TvModeSwitch>(
        std::make_unique<StandInModes>(QStringLiteral("RIGHT"), hdmi)));
    Form_Tv->SetChosenScreen(TvInWindowChoice());
    QCoreApplication::processEvents();
    QVERIFY(Form_Tv->InWindow());
    const QString flicker = QStringLiteral("ТВ не подключён: изображение ТВ показано в окне на "
                                           "мониторе, мерцания 50 и 25 Гц ТВ в нём не наблюдаются");
    const struct {
        int section, item;
        TLabel *note;
        TSpeedButton *button;
        bool flicker;
    } pages[] = {{1, 0, Form1->Label_Exp1Refresh, Form1->SpeedButton_Exp1Tv50, false},
                 {2, 0, Form1->Label_Exp2Refresh, Form1->SpeedButton_Exp2Tv50, true},
                 {2, 1, Form1->Label_Exp3Refresh, Form1->SpeedButton_Exp3Tv50, true},
                 {2, 2, Form1->Label_Exp4Refresh, Form1->SpeedButton_Exp4Tv50, true}};
    for (const auto &page : pages) {
        choose(page.section, page.item);
        QVERIFY2(!page.note->text().contains(QStringLiteral("50 Гц")) || page.flicker,
                 qPrintable(page.note->text()));
        QVERIFY2(!page.note->text().contains(QStringLiteral("переключите")),
                 qPrintable(page.note->text()));
        QVERIFY(!page.button->isVisible());
        if (page.flicker)
            QCOMPARE(page.note->text(), flicker);
        else
            QVERIFY2(page.note->text().startsWith(QStringLiteral("ТВ не подключён")),
                     qPrintable(page.note->text()));
    }
    QCOMPARE(errors, QStringList());
}

void tst_RasterTvSize::modeSetByAnotherProgram()
{
    // The TV's output set to 50 Hz by another program while the lab runs: a page entered
    // reads the mode again, and offers no switch.
    const DisplayMode hd60{1, 1920, 1080, 60.0, 0x5};
    const DisplayMode hd50{2, 1920, 1080, 50.0, 0x5};
    auto modes =
        std::make_unique<StandInModes>(QStringLiteral("RIGHT"), OutputModes{{hd60, hd50}, hd60});
    StandInModes *output = modes.get();
    Form_Tv->SetOutputs(std::make_unique<TvModeSwitch>(std::move(modes)));
    Form_Tv->SetChosenScreen(QStringLiteral("RIGHT"));
    QCoreApplication::processEvents();
    if (Form_Tv->InWindow())
        QSKIP("the main window reaches the TV's screen at this scale");
    choose(2, 0);
    QVERIFY(Form1->SpeedButton_Exp2Tv50->isVisible());
    output->SetFromOutside(hd50);
    choose(2, 1);
    QCOMPARE(Form1->Label_Exp3Refresh->text(), QStringLiteral("ТВ работает с частотой 50 Гц"));
    QVERIFY(!Form1->SpeedButton_Exp3Tv50->isVisible());
    // A switch asked for then (the button pressed before the page learnt it) is no error.
    Form1->SpeedButton_Tv50Click(Form1->SpeedButton_Exp3Tv50);
    QCOMPARE(errors, QStringList());
    Form_Tv->SetOutputs(std::make_unique<TvModeSwitch>(nullptr));
}

void tst_RasterTvSize::switchToFiftyHz_data()
{
    QTest::addColumn<bool>("systemModes"); // false: a session without modes (Wayland)
    QTest::addColumn<OutputModes>("tv");
    QTest::addColumn<bool>("inWindow");
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<bool>("offered");
    const DisplayMode hd60{1, 1920, 1080, 60.0, 0x5};
    const OutputModes hdmi{{hd60, {2, 1920, 1080, 50.0, 0x5}, {3, 1280, 720, 50.0, 0x5}}, hd60};
    QTest::newRow("the TV's output has 1080p50") << true << hdmi << false << false << true;
    QTest::newRow("50 Hz only at another size")
        << true << OutputModes{{hd60, {3, 1280, 720, 50.0, 0x5}}, hd60} << false << false << false;
    QTest::newRow("no modes to switch") << false << hdmi << false << false << false;
    QTest::newRow("TV picture in a window on the monitor")
        << true << hdmi << true << false << false;
    QTest::newRow("the window system refuses") << true << hdmi << false << true << true;
}

void tst_RasterTvSize::switchToFiftyHz()
{
    QFETCH(bool, systemModes);
    QFETCH(OutputModes, tv);
    QFETCH(bool, inWindow);
    QFETCH(bool, refuse);
    QFETCH(bool, offered);
    const QString sixty = QStringLiteral("ТВ работает с частотой 60 Гц: мерцания 50 и 25 Гц на "
                                         "нём не наблюдаются, переключите ТВ на 50 Гц");
    auto log = std::make_shared<ModesLog>();
    std::unique_ptr<DisplayModes> modes;
    if (systemModes)
        modes = std::make_unique<StandInModes>(QStringLiteral("RIGHT"), tv, refuse, log);
    Form_Tv->SetOutputs(std::make_unique<TvModeSwitch>(std::move(modes)));
    // The TV's screen by name, or the picture in a window on the monitor.
    Form_Tv->SetChosenScreen(inWindow ? TvInWindowChoice() : QStringLiteral("RIGHT"));
    QCoreApplication::processEvents();
    // At 200 % the main window's pages are larger than the 1024 x 768 primary and reach
    // onto the TV's screen, which the TV picture then leaves.
    if (!inWindow && Form_Tv->InWindow())
        QSKIP("the main window reaches the TV's screen at this scale");
    QCOMPARE(Form_Tv->InWindow(), inWindow);
    Form1->ShowTvRefresh();
    const struct {
        int section, item;
        TLabel *note;
        TSpeedButton *button;
    } pages[] = {{1, 0, Form1->Label_Exp1Refresh, Form1->SpeedButton_Exp1Tv50},
                 {2, 0, Form1->Label_Exp2Refresh, Form1->SpeedButton_Exp2Tv50},
                 {2, 2, Form1->Label_Exp4Refresh, Form1->SpeedButton_Exp4Tv50},
                 {2, 1, Form1->Label_Exp3Refresh, Form1->SpeedButton_Exp3Tv50}};
    for (const auto &page : pages) {
        choose(page.section, page.item);
        QCOMPARE(page.button->isVisible(), offered);
        if (!offered)
            continue;
        QCOMPARE(page.button->text(), QStringLiteral("Переключить ТВ на 50 Гц"));
        // At the right end of the note's part in sight, whole, and the note's text clear of
        // it. The page is wider than its view in this window: that end is the view's.
        const QWidget *view = page.note->parentWidget()->parentWidget();
        QCOMPARE(page.button->mapTo(view, QPoint(page.button->width(), 0)).x(), view->width() - 2);
        QVERIFY(page.note->rect().contains(page.button->geometry()));
        QVERIFY(page.note->contentsRect().right() < page.button->x());
        QVERIFY2(page.note->sizeHint().width() <= page.note->width(),
                 qPrintable(QStringLiteral("%1 wide in %2")
                                .arg(page.note->sizeHint().width())
                                .arg(page.note->width())));
    }
    // In a window on the monitor there is no TV to switch, and the note says so.
    QCOMPARE(Form1->Label_Exp3Refresh->text(),
             inWindow ? QStringLiteral("ТВ не подключён: изображение ТВ показано в окне на "
                                       "мониторе, мерцания 50 и 25 Гц ТВ в нём не наблюдаются")
                      : sixty);
    QCOMPARE(errors, QStringList());
    if (!offered)
        return;

    QTest::mouseClick(Form1->SpeedButton_Exp3Tv50, Qt::LeftButton);
    if (refuse) {
        QCOMPARE(errors,
                 QStringList{QStringLiteral("Не удалось переключить режим экрана «RIGHT»")});
        QCOMPARE(Form1->Label_Exp3Refresh->text(), sixty);
        QVERIFY(Form1->SpeedButton_Exp3Tv50->isVisible());
        Form_Tv->SetOutputs(std::make_unique<TvModeSwitch>(nullptr));
        QCOMPARE(log->restored, 0);
        return;
    }
    QCOMPARE(log->switched, QStringList{QStringLiteral("RIGHT 2")});
    // The note reads the new rate at once, in the page's ordinary colour, and the switch
    // is no longer offered.
    QCOMPARE(Form1->Label_Exp3Refresh->text(), QStringLiteral("ТВ работает с частотой 50 Гц"));
    QVERIFY(Form1->Label_Exp3Refresh->palette().color(QPalette::WindowText) != QColor(255, 0, 0));
    QVERIFY(!Form1->SpeedButton_Exp3Tv50->isVisible());
    // One rate everywhere: the line under the pages names the TV at 50 Hz, and the
    // protocol's header and a motion record made now say 50, where the toolkit's
    // screen still says 60.
    const auto *line = Form1->findChild<TTvScreenChoice *>();
    QVERIFY(line);
    const QString named = line->List()->currentText();
    QVERIFY2(named.startsWith(QLatin1String("RIGHT, ")) &&
                 named.endsWith(QStringLiteral(", 50 Гц")),
             qPrintable(named));
    choose(1, 0);
    QTest::keyClick(Form1, Qt::Key_F5);
    QTest::keyClick(Form1->Edit_Exp1Redraw, Qt::Key_4);
    const auto *book = Form1->findChild<workbook::Workbook *>();
    QVERIFY(book);
    const workbook::Protocol &protocol = book->Current();
    QCOMPARE(protocol.records.size(), std::size_t(1));
    QCOMPARE(protocol.records.back().page, workbook::judgement::MotionPage);
    QCOMPARE(protocol.records.back().Value(workbook::judgement::TvRefresh).toDouble(), 50.0);
    QCOMPARE(protocol.header.tv.name, QStringLiteral("RIGHT"));
    QCOMPARE(protocol.header.tv.refreshHz, 50.0);
    QCOMPARE(protocol.header.monitor.name, QStringLiteral("LEFT"));
    QCOMPARE(protocol.header.monitor.refreshHz, 60.0);
    QCOMPARE(errors, QStringList());
    // The program's end puts the TV's mode back, once, and the line says 60 again.
    Form_Tv->SetOutputs(std::make_unique<TvModeSwitch>(nullptr));
    QCOMPARE(log->restored, 1);
    QVERIFY2(line->List()->currentText().endsWith(QStringLiteral(", 60 Гц")),
             qPrintable(line->List()->currentText()));
}

void tst_RasterTvSize::noteAndButtonInSight_data()
{
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("item");
    QTest::addColumn<int>("scrollX");
    const struct {
        const char *name;
        int section, item;
    } pages[] = {{"motion", 1, 0}, {"flicker 50 Hz", 2, 0}, {"flicker 25 Hz", 2, 1}};
    for (const auto &page : pages) {
        QTest::addRow("%s, at the left end", page.name) << page.section << page.item << 0;
        QTest::addRow("%s, scrolled 40", page.name) << page.section << page.item << 40;
        QTest::addRow("%s, at the right end", page.name) << page.section << page.item << 100000;
    }
}

void tst_RasterTvSize::noteAndButtonInSight()
{
    // The TV at 60 Hz with a 50 Hz mode to offer: the note under the picture with the
    // switch at its end. The window's pages are wider than their view (767 x 542, as on a
    // 1024 x 768 screen at 150 %): the note's text, wrapped where one line does not fit
    // beside the button, and the button lie in the view wherever the page is scrolled.
    QFETCH(int, section);
    QFETCH(int, item);
    QFETCH(int, scrollX);
    const DisplayMode hd60{1, 1920, 1080, 60.0, 0x5};
    const OutputModes hdmi{{hd60, {2, 1920, 1080, 50.0, 0x5}}, hd60};
    Form_Tv->SetOutputs(std::make_unique<TvModeSwitch>(
        std::make_unique<StandInModes>(QStringLiteral("RIGHT"), hdmi)));
    Form_Tv->SetChosenScreen(QStringLiteral("RIGHT"));
    QCoreApplication::processEvents();
    if (Form_Tv->InWindow())
        QSKIP("the main window reaches the TV's screen at this scale");
    Form1->ShowTvRefresh();
    choose(section, item);
    const int page = Form1->Notebook->PageIndex();
    const auto *view = qobject_cast<QScrollArea *>(Form1->Notebook->currentWidget());
    QVERIFY(view);
    QVERIFY(Form1->Notebook->Page(page)->width() > view->viewport()->width());
    const TSpeedButton *buttons[] = {nullptr, Form1->SpeedButton_Exp1Tv50,
                                     Form1->SpeedButton_Exp2Tv50, Form1->SpeedButton_Exp3Tv50};
    QVERIFY(buttons[page]->isVisible());
    const QStringList out = TextsOutOfSight(Form1->Notebook, page, scrollX);
    QVERIFY2(out.isEmpty(), qPrintable(out.join(u'\n')));
    QCOMPARE(errors, QStringList());
}

void tst_RasterTvSize::monitorStripesOnEveryLine()
{
    // "Are they visible on the monitor?" is asked of one-line stripes: on a scaled desktop
    // too, each stripe is one line of the monitor, never two lines for one.
    choose(2, 1);
    const QImage shown = ShownOnScreen(Form1);
    QVERIFY(!shown.isNull());
    const qreal ratio = Form1->devicePixelRatioF();
    const QRect area(Form1->Image_Exp3Draw->mapTo(Form1, QPoint(0, 0)),
                     Form1->Image_Exp3Draw->size());
    // Inside the picture's device rectangle, clear of the rounding at its edges.
    const int left = int(std::ceil(area.left() * ratio)) + 2;
    const int top = int(std::ceil(area.top() * ratio)) + 2;
    const int bottom = int(std::floor((area.bottom() + 1) * ratio)) - 2;
    QVERIFY(bottom - top > 100);
    for (const int x : {left, left + 40}) {
        for (int y = top; y < bottom; ++y) {
            const QRgb line = shown.pixel(x, y) & 0xFFFFFF;
            const QRgb next = shown.pixel(x, y + 1) & 0xFFFFFF;
            if ((line != 0 && line != 0xFFFFFF) || line == next)
                QFAIL(qPrintable(QStringLiteral("monitor lines %1 and %2 at x = %3: %4 %5")
                                     .arg(y)
                                     .arg(y + 1)
                                     .arg(x)
                                     .arg(line, 6, 16)
                                     .arg(next, 6, 16)));
        }
    }
    QCOMPARE(errors, QStringList());
}

int main(int argc, char *argv[])
{
    // A TV screen large enough for every size the window takes here.
    if (!UseTwoOffscreenScreens(QStringLiteral("tvlab-raster-tv-size"), QSize(1024, 768),
                                QSize(1920, 1080)))
        return 1;
    QApplication app(argc, argv);
    tst_RasterTvSize test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_rastertvsize.moc"
