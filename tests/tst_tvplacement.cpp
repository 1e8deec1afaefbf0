// The TV window on a desktop of two screens: a 1024 x 768 primary and an
// 800 x 600 TV set to its right, as the offscreen platform lays them out from
// a configuration file.
#include "Application.h"
#include "LabFixture.h"
#include "TwoScreens.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QScreen>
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
        QCOMPARE(ScreenWidth(), 1024);
        QCOMPARE(ScreenHeight(), 768);
        CreateRasterbenchWindows();
        QVERIFY(!Form_Tv->isVisible()); // created hidden
        Form1->showMaximized();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        QVERIFY(Form_Tv->isVisible());
        // Exactly the primary's size, whatever the TV's own size.
        QCOMPARE(Form_Tv->geometry(), QRect(1024, 0, 1024, 768));
        QVERIFY(Form_Tv->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(Form_Tv->screen()->name(), QStringLiteral("RIGHT"));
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
