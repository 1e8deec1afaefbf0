// The labs under a Wayland compositor (weston), where the compositor places
// windows itself: the TV window goes full screen on the TV's output, covers
// it whole in device pixels also when the compositor shows the TV at 200 %,
// and without a TV the window "ТВ" opens above the main window instead of
// under it.
// TVLAB_E2E_SHOTS, when set, names a folder for a screenshot of each set-up.

#include "../BuildTree.h"
#include "VirtualDesktop.h"
#include "WaylandDesktop.h"

#include <QTest>

namespace {

QString labProgram(const QString &lab) { return BuildDir() + u'/' + lab + u'/' + lab; }

// The desktop's background where no window is.
constexpr QRgb background = 0x002244;
// An empty TV page, at the start: the style's button face.
constexpr QRgb emptyPage = 0xEFEFEF;

} // namespace

using Outputs = QList<WaylandDesktop::Output>;

class tst_E2eWayland : public QObject
{
    Q_OBJECT
private slots:
    void tvFullScreenOnItsOutput_data();
    void tvFullScreenOnItsOutput();
    void noTvWindowAboveTheMainWindow();

private:
    // Weston's screenshooter, reading the outputs while a window goes full
    // screen or is mapped again, now and then stops that output's painting
    // for good (the output stays black): the first shot waits until the
    // windows have settled.
    static void settle() { QTest::qWait(2000); }
    void keepShot(const QImage &shot, const QString &name) const;
};

void tst_E2eWayland::keepShot(const QImage &shot, const QString &name) const
{
    const QString folder = qEnvironmentVariable("TVLAB_E2E_SHOTS");
    if (!folder.isEmpty())
        shot.save(folder + u'/' + name + QStringLiteral(".png"));
}

void tst_E2eWayland::tvFullScreenOnItsOutput_data()
{
    QTest::addColumn<QString>("lab");
    QTest::addColumn<Outputs>("outputs"); // the first at the left
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QRect>("tv"); // in the shot's device pixels
    QTest::newRow("HDMI TV, raster lab")
        << QStringLiteral("rasterbench") << Outputs{{{1280, 1024}, 1}, {{1920, 1080}, 1}}
        << QStringLiteral("WL2 1920x1080 fullscreen") << QRect(1280, 0, 1920, 1080);
    QTest::newRow("PAL TV, colour lab")
        << QStringLiteral("chromabench") << Outputs{{{1024, 768}, 1}, {{720, 576}, 1}}
        << QStringLiteral("WL2 720x576 fullscreen") << QRect(1024, 0, 720, 576);
    // A Full HD TV that the compositor shows at 200 %: the pages draw for its
    // 1920 x 1080 pixels, not for the 960 x 540 Qt calls its size.
    QTest::newRow("Full HD TV at 200 %, raster lab")
        << QStringLiteral("rasterbench") << Outputs{{{1280, 1024}, 1}, {{960, 540}, 2}}
        << QStringLiteral("WL2 1920x1080 fullscreen") << QRect(1280, 0, 1920, 1080);
}

void tst_E2eWayland::tvFullScreenOnItsOutput()
{
    QFETCH(QString, lab);
    QFETCH(Outputs, outputs);
    QFETCH(QString, shown);
    QFETCH(QRect, tv);
    WaylandDesktop desktop;
    QString error;
    QVERIFY2(desktop.start(&error, outputs), qPrintable(error));
    QVERIFY(desktop.launch(labProgram(lab)));
    QTRY_COMPARE_WITH_TIMEOUT(desktop.tvShown(), shown, 15000);
    settle();
    // The TV's output shows the TV window's page to its last pixel: none of
    // the desktop's background is left on it.
    QImage shot;
    const bool covered = desktop.waitFor(
        [&](const QImage &image) {
            return countColour(image, tv, emptyPage) == tv.width() * tv.height();
        },
        5000, &shot);
    keepShot(shot, QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_'));
    QVERIFY(covered);
    QCOMPARE(countColour(shot, tv, background), 0);
}

void tst_E2eWayland::noTvWindowAboveTheMainWindow()
{
    WaylandDesktop desktop;
    QString error;
    const Outputs monitorOnly{{{1280, 1024}, 1}};
    QVERIFY2(desktop.start(&error, monitorOnly), qPrintable(error));
    QVERIFY(desktop.launch(labProgram(QStringLiteral("rasterbench"))));
    QTRY_COMPARE_WITH_TIMEOUT(desktop.tvShown(), QStringLiteral("WL1 1024x768 window"), 15000);
    settle();
    // The compositor places the window over the middle of the main window,
    // which fills the output; there the empty TV page is seen, not the
    // main window's introduction.
    const QRect middle(590, 430, 100, 100);
    QImage shot;
    const bool above = desktop.waitFor(
        [&](const QImage &image) {
            return countColour(image, middle, emptyPage) == middle.width() * middle.height();
        },
        5000, &shot);
    keepShot(shot, QStringLiteral("no_TV"));
    QVERIFY(above);
}

QTEST_GUILESS_MAIN(tst_E2eWayland)
#include "tst_e2e_wayland.moc"
