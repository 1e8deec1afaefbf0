// The raster lab's TV pictures when the TV window takes another size while a
// page is open (another TV plugged in, another mode of it, the window resized):
// the open page draws its picture again for the TV's new size, through the
// dispatcher: the 25 Hz stripes on every line of the TV and across it, the
// motion page's field over the whole TV.
#include "DevicePixels.h"
#include "Extrackbar.h"
#include "Gx_outlook.h"
#include "LabFixture.h"
#include "Timer.h"
#include "TwoScreens.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"

#include <QApplication>
#include <QTest>

#include <cmath>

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
    void monitorStripesOnEveryLine();

private:
    void choose(int section, int item);
    void resizeTv(QSize size, TImage *picture);

    LabFolder *lab = nullptr;
    QStringList errors;
};

void tst_RasterTvSize::init()
{
    errors.clear();
    Application()->SetErrorBox([this](const QString &m) { errors << m; });
    RandSeed(7);
    lab = new LabFolder;
    lab->fill();
    lab->enter();
    CreateRasterbenchWindows();
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void tst_RasterTvSize::cleanup()
{
    delete Form_Tv;
    Form_Tv = nullptr;
    delete Form1;
    Form1 = nullptr;
    lab->leave();
    delete lab;
    lab = nullptr;
}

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
    Form1->Timer_Exp1Draw->SetEnabled(false);
    Form1->Timer_Exp1Step->SetEnabled(false);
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
    // red, between its picture and its task.
    const QString sixty = QStringLiteral("ТВ работает с частотой 60 Гц: мерцания 50 и 25 Гц на "
                                         "нём не наблюдаются, переключите ТВ на 50 Гц");
    const struct {
        int section, item;
        TLabel *note;
        QWidget *picture;
    } pages[] = {{1, 0, Form1->Label_Exp1Refresh, Form1->Image_Exp1Draw},
                 {2, 0, Form1->Label_Exp2Refresh, Form1->Label_Exp2Draw},
                 {2, 1, Form1->Label_Exp3Refresh, Form1->Image_Exp3Draw}};
    for (const auto &page : pages) {
        choose(page.section, page.item);
        QCOMPARE(page.note->text(), sixty);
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
