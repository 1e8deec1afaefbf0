// The TV window on a desktop of two screens: a 1024 x 768 primary and an
// 800 x 600 TV set to its right, as the offscreen platform lays them out from
// a configuration file. The suite runs at the desktop scales of 100, 125, 150
// and 200 %: whatever the scale, the window and its pictures are in the
// screens' device pixels.
#include "Application.h"
#include "DevicePixels.h"
#include "ExtraScreen.h"
#include "Gx_outlook.h"
#include "LabFixture.h"
#include "LabStart.h"
#include "TvPicture.h"
#include "TwoScreens.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

class tst_TvPlacement : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Application()->SetErrorBox([this](const QString &m) { errors << m; });
        lab.fill();
        lab.enter();
    }
    void cleanupTestCase() { lab.leave(); }

    void coversTheSecondDisplay()
    {
        QCOMPARE(QGuiApplication::screens().size(), 2);
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), DesktopScale());
        QCOMPARE(PrimaryDeviceGeometry(), QRect(0, 0, 1024, 768));
        if (DesktopScale() == 1) {
            QCOMPARE(ScreenWidth(), 1024);
            QCOMPARE(ScreenHeight(), 768);
        }
        CreateRasterbenchWindows();
        QVERIFY(!Form_Tv->isVisible()); // created hidden
        Form1->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QVERIFY(Form_Tv->isVisible());
        // The whole TV screen in device pixels, whatever the primary's size.
        QCOMPARE(DeviceGeometry(Form_Tv), QRect(1024, 0, 800, 600));
        QCOMPARE(Form_Tv->TvDeviceSize(), QSize(800, 600));
        if (DesktopScale() == 1)
            QCOMPARE(Form_Tv->geometry(), QRect(1024, 0, 800, 600));
        QVERIFY(Form_Tv->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(Form_Tv->screen()->name(), QStringLiteral("RIGHT"));
        // The main window stays a scaled window on the primary.
        QCOMPARE(Form1->screen()->name(), QStringLiteral("LEFT"));
        QCOMPARE(errors, QStringList());
    }

    void stripesAlternateEveryTvLine()
    {
        // The 25 Hz page with one black and one white line per stripe.
        choose(2, 1);
        QCOMPARE(Form_Tv->Notebook->PageIndex(), 3);
        TImage *tv = Form_Tv->Image_Exp3;
        QCOMPARE(QSize(tv->Picture().Width(), tv->Picture().Height()), QSize(800, 600));
        const QImage shown = ShownOnScreen(Form_Tv);

        QVERIFY2(shown.width() >= 800 && shown.height() >= 600,
                 qPrintable(QStringLiteral("%1 x %2").arg(shown.width()).arg(shown.height())));
        for (const int x : {0, 5, 399, 799}) {
            for (int y = 0; y < 600; ++y) {
                const QRgb expected = y % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0);
                if (shown.pixel(x, y) != expected)
                    QFAIL(qPrintable(QStringLiteral("line %1 at x = %2: %3")
                                         .arg(y)
                                         .arg(x)
                                         .arg(shown.pixel(x, y), 8, 16)));
            }
        }
        // The line scope reads the picture the TV shows, line for line.
        QCOMPARE(linescope::TvPictureSource(Form_Tv->Notebook).Size(), QSize(800, 600));
        QCOMPARE(errors, QStringList());
    }

    void uniformFieldFillsTheTv()
    {
        // The 50 Hz page: a field of one colour over the whole TV, as many
        // lines in the scope as the TV has.
        choose(2, 0);
        QCOMPARE(Form_Tv->Notebook->PageIndex(), 2);
        QCOMPARE(linescope::TvPictureSource(Form_Tv->Notebook).Size(), QSize(800, 600));
        const QImage shown = ShownOnScreen(Form_Tv);
        QCOMPARE(shown.pixel(0, 0), qRgb(75, 75, 75));
        QCOMPARE(shown.pixel(799, 599), qRgb(75, 75, 75));
    }

    void followsTheTvScreen()
    {
        const QRect place(1024, 0, 800, 600);
        // Taken onto the primary (as a window system does with the window of
        // a screen that went): back to the TV.
        Form_Tv->setGeometry(QRect(10, 10, 300, 200));
        QTRY_COMPARE(DeviceGeometry(Form_Tv), place);
        QCOMPARE(Form_Tv->screen()->name(), QStringLiteral("RIGHT"));
        // A screen coming and going elsewhere on the desktop leaves it there.
        QScreen *far = AddOffscreenScreen(QRect(5000, 0, 640, 480));
        QTRY_COMPARE(QGuiApplication::screens().size(), 3);
        QCoreApplication::processEvents();
        QCOMPARE(DeviceGeometry(Form_Tv), place);
        RemoveOffscreenScreen(far);
        QTRY_COMPARE(QGuiApplication::screens().size(), 2);
        QCoreApplication::processEvents();
        QCOMPARE(DeviceGeometry(Form_Tv), place);
        QCOMPARE(errors, QStringList());
    }

    void followsThePrimary()
    {
        // The TV made primary: the main window goes over it, maximized, and
        // the TV picture to the other screen, the one the main window left.
        KeepOnPrimary(Form1);
        QSignalSpy sizes(Form_Tv, &TForm_Tv::DeviceSizeChanged);
        QScreen *left = QGuiApplication::screens().at(0);
        QScreen *right = QGuiApplication::screens().at(1);
        QWindowSystemInterface::handlePrimaryScreenChanged(right->handle());
        QTRY_COMPARE(DeviceGeometry(Form1), QRect(1024, 0, 800, 600));
        QTRY_COMPARE(Form_Tv->TvScreen(), left);
        QCOMPARE(DeviceGeometry(Form_Tv), QRect(0, 0, 1024, 768));
        QCOMPARE(sizes.size(), 1);
        QCOMPARE(sizes.at(0).at(0).toSize(), QSize(1024, 768));
        // And back: the main window over the primary's free area again.
        QWindowSystemInterface::handlePrimaryScreenChanged(left->handle());
        QTRY_COMPARE(DeviceGeometry(Form1), QRect(0, 0, 1024, 768));
        QTRY_COMPARE(Form_Tv->TvScreen(), right);
        QCOMPARE(DeviceGeometry(Form_Tv), QRect(1024, 0, 800, 600));
        QCOMPARE(sizes.size(), 2);
        QCOMPARE(sizes.at(1).at(0).toSize(), QSize(800, 600));
        QCOMPARE(errors, QStringList());
    }

    void mainWindowBackFromTheTv()
    {
        // Dragged onto the TV, where the picture stays on top: back over the
        // monitor, maximized, once it has stopped moving.
        const QRect tv = DeviceGeometry(Form_Tv);
        QCOMPARE(tv, QRect(1024, 0, 800, 600));
        // A window manager takes a maximized window out of that state as it
        // is dragged.
        Form1->setWindowState(Qt::WindowNoState);
        SetDeviceGeometry(Form1, QRect(1100, 40, 600, 400));
        QVERIFY(DeviceGeometry(Form1).intersects(tv));
        QTRY_COMPARE(DeviceGeometry(Form1), QRect(0, 0, 1024, 768));
        QCOMPARE(DeviceGeometry(Form_Tv), tv);
        QCOMPARE(errors, QStringList());
    }

    void ignoresCloseRequests()
    {
        QCloseEvent close;
        QCoreApplication::sendEvent(Form_Tv, &close);
        QVERIFY(!close.isAccepted());
        QVERIFY(Form_Tv->isVisible());
        // The main window's close ends the program: the TV window does not
        // keep it alive.
        QVERIFY(!Form_Tv->testAttribute(Qt::WA_QuitOnClose));
        QVERIFY(Form1->testAttribute(Qt::WA_QuitOnClose));
    }

private:
    // Opens a catalogue item the way a click on it does.
    void choose(int section, int item)
    {
        TFEGXOutlookBar *bar = Form1->OutLookBar;
        if (bar->SelectedButton() != section)
            bar->SetSelectedButton(section);
        bar->SetSelectedItem(item);
        Fire(bar->OnItemClick, bar);
    }

    LabFolder lab;
    QStringList errors;
};

int main(int argc, char *argv[])
{
    if (!UseTwoOffscreenScreens(QStringLiteral("tvlab-two-screens"), QSize(1024, 768),
                                QSize(800, 600)))
        return 1;
    QApplication app(argc, argv);
    tst_TvPlacement test;
    const int failures = QTest::qExec(&test, argc, argv);
    if (failures || !Form1)
        return failures ? failures : 1;
    // Closing the main window ends the program although the TV window is
    // still shown; the exit code is 0.
    QTimer::singleShot(0, Form1, [] { Form1->close(); });
    QTimer::singleShot(5000, &app, [] {
        qWarning("FAIL: the program went on after its main window was closed");
        QCoreApplication::exit(1);
    });
    return app.exec();
}

#include "tst_tvplacement.moc"
