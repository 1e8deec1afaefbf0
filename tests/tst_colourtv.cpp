// The colour lab's TV window on desktops scaled to 100, 125, 150 and 200 %
// (the suite runs once per scale): a 1024 x 768 primary and an 800 x 600 TV
// screen to its right. The window covers the TV screen in its device pixels,
// and what it shows is in the TV's own pixels: eight bars of exactly 100
// pixels, stripes down to the last line.
#include "Application.h"
#include "ColourLab.h"
#include "DevicePixels.h"
#include "Gx_outlook.h"
#include "System.h"
#include "TwoScreens.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class tst_ColourTv : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        lab.emplace(Qt::gray);
        Application()->SetErrorBox([this](const QString &m) { errors << m; });
    }
    void cleanupTestCase() { lab.reset(); }

    void placedInDevicePixels()
    {
        QCOMPARE(QGuiApplication::primaryScreen()->devicePixelRatio(), DesktopScale());
        QVERIFY(lab->start());
        QCOMPARE(errors, QStringList());
        // Over the whole TV, not over the primary.
        QCOMPARE(DeviceGeometry(Form_Tv), QRect(1024, 0, 800, 600));
        QCOMPARE(Form_Tv->screen()->name(), QStringLiteral("RIGHT"));
        QCOMPARE(Form1->screen()->name(), QStringLiteral("LEFT"));
        QVERIFY(Form1->geometry().right() < Form_Tv->geometry().left());
    }

    void eightBarsOfHundredPixels()
    {
        clickSection(1);
        QCOMPARE(Form_Tv->Notebook->PageIndex(), 1);
        const QRgb colours[8] = {qRgb(255, 255, 255), qRgb(255, 255, 0), qRgb(0, 255, 255),
                                 qRgb(0, 255, 0),     qRgb(255, 0, 255), qRgb(255, 0, 0),
                                 qRgb(0, 0, 255),     qRgb(0, 0, 0)};
        const QImage shown = ShownOnScreen(Form_Tv);
        QVERIFY(shown.width() >= 800 && shown.height() >= 600);
        for (const int y : {0, 300, 599}) {
            for (int x = 0; x < 800; ++x) {
                if (shown.pixel(x, y) != colours[x / 100])
                    QFAIL(qPrintable(QStringLiteral("bar %1 at (%2, %3): %4")
                                         .arg(x / 100)
                                         .arg(x)
                                         .arg(y)
                                         .arg(shown.pixel(x, y), 8, 16)));
            }
        }
    }

    void stripesReachTheLastLine()
    {
        // The luminance page: white, the colour (black at 0, 0, 0), black,
        // from the first line of the TV to its last.
        clickSection(3);
        QCOMPARE(Form_Tv->Notebook->PageIndex(), 3);
        const QImage shown = ShownOnScreen(Form_Tv);
        for (const int y : {0, 599}) {
            QCOMPARE(shown.pixel(199, y), qRgb(255, 255, 255));
            QCOMPARE(shown.pixel(200, y), qRgb(0, 0, 0));
            QCOMPARE(shown.pixel(799, y), qRgb(0, 0, 0));
        }
        QCOMPARE(errors, QStringList());
    }

private:
    void clickSection(int section)
    {
        Form1->OutLookBar->UpdateLayout();
        const TRect r = Form1->OutLookBar->GetIcons(section)->HeaderRect();
        QTest::mouseClick(Form1->OutLookBar, Qt::LeftButton, Qt::NoModifier,
                          QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
    }

    std::optional<ColourLab> lab;
    QStringList errors;
};

int main(int argc, char *argv[])
{
    if (!UseTwoOffscreenScreens(QStringLiteral("tvlab-colour-tv"), QSize(1024, 768),
                                QSize(800, 600)))
        return 1;
    QApplication app(argc, argv);
    tst_ColourTv test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_colourtv.moc"
