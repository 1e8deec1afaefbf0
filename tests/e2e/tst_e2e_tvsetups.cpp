// The labs on the display set-ups that lab PCs have: an HDMI TV larger than
// the monitor, a PAL TV, the TV left of the monitor, no TV at all, and a
// desktop at 150 % under the openbox window manager. The TV window covers the
// TV whole, wherever it is; without a TV the picture is in a window "ТВ" on
// the monitor. Under the window manager the TV window is none of its
// windows: not framed, not listed, back over the TV when moved, and above an
// ordinary window dragged onto the TV. A TV output with a 50 Hz mode is
// switched to it from the motion page, a motion grade recorded then carries
// the new rate, as does the protocol's header, and the output has its old
// mode back when the lab ends, closed or by a signal; killed, at its next
// start. A mode set by xrandr while the lab runs is seen at once. A TV that
// mirrors the monitor is no TV; without a TV the window "ТВ" is above the main
// window and beside its navigation bar and bottom line, with or without a
// window manager; the main window taken onto the TV comes back to the monitor.
// TVLAB_E2E_SHOTS, when set, names a folder for a screenshot of each set-up.

#include "../BuildTree.h"
#include "BarLayout.h"
#include "VirtualDesktop.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <csignal>

namespace {

const QString rasterTitle =
    QStringLiteral("^Лабораторная работа \"Исследование свойств ТВ-изображения\"$");
const QString colourTitle = QStringLiteral(
    "^Лабораторная работа \"Исследование свойств изображений и сигналов цветного ТВ\"$");

QString labProgram(const QString &lab) { return BuildDir() + u'/' + lab + u'/' + lab; }

// The name of the mode the desktop's output runs, as xrandr lists it (marked '*').
QString CurrentMode(const VirtualDesktop &desktop)
{
    const QStringList lines = desktop.run(QStringLiteral("xrandr"), {}).split(u'\n');
    for (const QString &line : lines) {
        if (line.startsWith(u' ') && line.contains(u'*'))
            return line.simplified().section(u' ', 0, 0);
    }
    return {};
}

// The lines of the one session file in the desktop's protocols folder, each a
// JSON object; none while there is no such file.
QList<QJsonObject> SessionLines(const VirtualDesktop &desktop)
{
    const QDir protocols(desktop.documents() + QStringLiteral("/Протоколы"));
    const QStringList files = protocols.entryList(QDir::Files);
    QFile file(files.size() == 1 ? protocols.filePath(files.front()) : QString());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<QJsonObject> lines;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (!line.isEmpty())
            lines << QJsonDocument::fromJson(line).object();
    }
    return lines;
}

// A setting of a record line by its name; null when the record has none.
QJsonValue Setting(const QJsonObject &record, const QString &name)
{
    for (const QJsonValue &field : record.value(QStringLiteral("settings")).toArray()) {
        if (field.toObject().value(QStringLiteral("name")).toString() == name)
            return field.toObject().value(QStringLiteral("value"));
    }
    return {};
}

} // namespace

class tst_E2eTvSetups : public QObject
{
    Q_OBJECT
private slots:
    void tvCovered_data();
    void tvCovered();
    void noTvShowsAWindow();
    void openboxAt150();
    void tvStaysAboveAWindowDraggedOntoIt();
    void fiftyHzModeAndBack_data();
    void fiftyHzModeAndBack();
    void mirroredTvIsNoTv();
    void windowAboveTheMainWindow_data();
    void windowAboveTheMainWindow();
    void mainWindowBackFromTheTv();
    void modeLeftByAKilledLabPutBack();
    void modeSetByAnotherProgramSeen();

private:
    // A desktop whose one output drives the TV, with a 50 Hz mode "tv50" of
    // its size added, and the raster lab on its motion page (the note red).
    void startOnFiftyHzDesktop(VirtualDesktop &desktop);
    static bool redNote(const QImage &shot);
    // Starts a lab on a fresh desktop and waits for its main window.
    void startLab(VirtualDesktop &desktop, const QString &lab, const QString &title);
    void keepShot(const VirtualDesktop &desktop, const QString &name) const;
    static QRect within(const VirtualDesktop &desktop, const QString &title);
};

void tst_E2eTvSetups::startLab(VirtualDesktop &desktop, const QString &lab, const QString &title)
{
    QVERIFY(desktop.launch(labProgram(lab)));
    QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(title).size(), 1, 15000);
}

void tst_E2eTvSetups::keepShot(const VirtualDesktop &desktop, const QString &name) const
{
    const QString folder = qEnvironmentVariable("TVLAB_E2E_SHOTS");
    if (!folder.isEmpty())
        desktop.shot().save(folder + u'/' + name + QStringLiteral(".png"));
}

QRect tst_E2eTvSetups::within(const VirtualDesktop &desktop, const QString &title)
{
    const QStringList found = desktop.windows(title);
    return found.size() == 1 ? desktop.geometry(found.front()) : QRect();
}

void tst_E2eTvSetups::tvCovered_data()
{
    QTest::addColumn<QString>("lab");
    QTest::addColumn<QList<QRect>>("monitors"); // the primary first
    QTest::addColumn<QRect>("tv");
    QTest::newRow("HDMI TV right, raster lab")
        << QStringLiteral("rasterbench") << QList<QRect>{{0, 0, 1280, 1024}, {1280, 0, 1920, 1080}}
        << QRect(1280, 0, 1920, 1080);
    QTest::newRow("PAL TV right, colour lab")
        << QStringLiteral("chromabench") << QList<QRect>{{0, 0, 1024, 768}, {1024, 0, 720, 576}}
        << QRect(1024, 0, 720, 576);
    QTest::newRow("TV left, raster lab")
        << QStringLiteral("rasterbench") << QList<QRect>{{1920, 0, 1280, 1024}, {0, 0, 1920, 1080}}
        << QRect(0, 0, 1920, 1080);
}

void tst_E2eTvSetups::tvCovered()
{
    QFETCH(QString, lab);
    QFETCH(QList<QRect>, monitors);
    QFETCH(QRect, tv);
    VirtualDesktop desktop;
    QString error;
    QVERIFY2(desktop.start(&error, monitors), qPrintable(error));
    const QString title = lab == QLatin1String("rasterbench") ? rasterTitle : colourTitle;
    startLab(desktop, lab, title);
    QTRY_COMPARE_WITH_TIMEOUT(within(desktop, QStringLiteral("^Form_Tv$")), tv, 5000);
    // The main window stays on the primary monitor.
    const QRect main = within(desktop, title);
    QVERIFY2(monitors.front().contains(main),
             qPrintable(QStringLiteral("main window at %1, %2, %3 x %4")
                            .arg(main.x())
                            .arg(main.y())
                            .arg(main.width())
                            .arg(main.height())));
    keepShot(desktop, QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-'));
}

void tst_E2eTvSetups::noTvShowsAWindow()
{
    VirtualDesktop desktop;
    QString error;
    QVERIFY2(desktop.start(&error, {QRect(0, 0, 1280, 1024)}), qPrintable(error));
    startLab(desktop, QStringLiteral("rasterbench"), rasterTitle);
    // The picture in a window on the monitor, 1024 x 768 pixels, top right.
    QTRY_COMPARE_WITH_TIMEOUT(within(desktop, QStringLiteral("^ТВ$")), QRect(248, 32, 1024, 768),
                              5000);
    QVERIFY(desktop.windows(QStringLiteral("^Form_Tv$")).isEmpty());
    keepShot(desktop, QStringLiteral("one-screen"));
}

void tst_E2eTvSetups::openboxAt150()
{
    VirtualDesktop desktop;
    QString error;
    QVERIFY2(desktop.start(&error), qPrintable(error));
    QVERIFY2(desktop.startWindowManager(&error), qPrintable(error));
    QVERIFY(desktop.setDpi(144));
    startLab(desktop, QStringLiteral("rasterbench"), rasterTitle);
    const QRect tv = VirtualDesktop::Tv;
    QTRY_COMPARE_WITH_TIMEOUT(within(desktop, QStringLiteral("^Form_Tv$")), tv, 5000);
    const QString tvWindow = desktop.windows(QStringLiteral("^Form_Tv$")).front();
    // Not one of the window manager's windows: no frame, no task list entry.
    const QString clients = desktop.run(
        QStringLiteral("xprop"), {QStringLiteral("-root"), QStringLiteral("_NET_CLIENT_LIST")});
    QVERIFY2(!clients.contains(QStringLiteral("0x%1").arg(tvWindow.toULong(), 0, 16)),
             qPrintable(clients));
    // Column 0 of the TV is the TV picture (its empty page), not the main
    // window's frame: every row as in the TV's middle.
    QImage shot;
    const bool clean = desktop.waitFor(
        [&](const QImage &s) {
            for (int y = 0; y < tv.height(); ++y) {
                if (s.pixel(tv.left(), y) != s.pixel(tv.center().x(), y))
                    return false;
            }
            return true;
        },
        5000, &shot);
    keepShot(desktop, QStringLiteral("openbox-150"));
    QVERIFY2(clean, qPrintable(QStringLiteral("TV column 0 differs from the TV's middle")));
    // Moved away: back over the TV.
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), tvWindow,
                                            QStringLiteral("100"), QStringLiteral("100")});
    QTRY_COMPARE_WITH_TIMEOUT(within(desktop, QStringLiteral("^Form_Tv$")), tv, 5000);
}

void tst_E2eTvSetups::tvStaysAboveAWindowDraggedOntoIt()
{
    VirtualDesktop desktop;
    QString error;
    QVERIFY2(desktop.start(&error), qPrintable(error));
    QVERIFY2(desktop.startWindowManager(&error), qPrintable(error));
    startLab(desktop, QStringLiteral("rasterbench"), rasterTitle);
    const QRect tv = VirtualDesktop::Tv;
    QTRY_COMPARE_WITH_TIMEOUT(within(desktop, QStringLiteral("^Form_Tv$")), tv, 5000);
    // The 50 Hz page: the third section's button, in the stack at the
    // bottom of the navigation bar, over the 24-pixel line that names the TV
    // screen, the main window maximized down to the monitor's last rows.
    const int bottom = VirtualDesktop::Primary.bottom() - 1;
    desktop.click(QPoint(100, bottom - 24 - 36 * 4 + 18));
    const QRgb picture = qRgb(75, 75, 75);
    QImage shot;
    QVERIFY(desktop.waitFor(
        [&](const QImage &s) { return countColour(s, tv, picture) == tv.width() * tv.height(); },
        5000, &shot));
    // An ordinary window of the window manager's, opened on the monitor,
    // dragged onto the TV's screen and brought to the front as a click on
    // it would.
    QProcess other;
    QVERIFY(desktop.startClient(other, QStringLiteral("xmessage"),
                                {QStringLiteral("-geometry"), QStringLiteral("300x200+100+100"),
                                 QStringLiteral("-title"), QStringLiteral("other"),
                                 QStringLiteral("окно поверх ТВ")}));
    QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(QStringLiteral("^other$")).size(), 1, 5000);
    const QString window = desktop.windows(QStringLiteral("^other$")).front();
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), window,
                                            QStringLiteral("1200"), QStringLiteral("150")});
    QTRY_VERIFY_WITH_TIMEOUT(tv.intersects(desktop.geometry(window)), 5000);
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("windowactivate"), window});
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("windowraise"), window});
    // The TV still shows its picture whole, over the other window.
    QTest::qWait(500);
    const bool whole = desktop.waitFor(
        [&](const QImage &s) { return countColour(s, tv, picture) == tv.width() * tv.height(); },
        3000, &shot);
    keepShot(desktop, QStringLiteral("openbox-window-over-tv"));
    other.kill();
    other.waitForFinished(3000);
    QVERIFY2(whole, qPrintable(QStringLiteral("%1 TV pixels not the picture, e.g. (1250, 200) %2")
                                   .arg(tv.width() * tv.height() - countColour(shot, tv, picture))
                                   .arg(shot.pixel(1250, 200), 8, 16)));
}

void tst_E2eTvSetups::fiftyHzModeAndBack_data()
{
    QTest::addColumn<int>("signal"); // 0: the main window closed
    QTest::newRow("main window closed") << 0;
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGHUP") << int(SIGHUP);
}

void tst_E2eTvSetups::fiftyHzModeAndBack()
{
    QFETCH(int, signal);
    // The virtual server has one output, with the modes of its whole screen (1824 x 768):
    // here it drives the TV's monitor, which runs its first mode, at no known rate. A
    // 50 Hz mode of that size is added: 93.96 MHz over 2400 x 783.
    VirtualDesktop desktop;
    startOnFiftyHzDesktop(desktop);
    // The motion page: the note in red above the task ("ТВ работает с частотой 60 Гц: …"),
    // the button at its right end.
    const QRect note(300, 500, 500, 18);
    const QPoint button(960, 509);
    // Red text, its edges smoothed: strongly red pixels.
    const auto red = [&](const QImage &shot) {
        int n = 0;
        for (int y = note.top(); y <= note.bottom(); ++y) {
            for (int x = note.left(); x <= note.right(); ++x) {
                const QRgb p = shot.pixel(x, y);
                n += qRed(p) > 200 && qGreen(p) < 100 && qBlue(p) < 100;
            }
        }
        return n > 50;
    };
    QImage shot;
    QVERIFY2(desktop.waitFor(red, 10000, &shot), "no red note on the motion page");
    desktop.click(button);
    QTRY_COMPARE_WITH_TIMEOUT(CurrentMode(desktop), QStringLiteral("tv50"), 5000);
    // The note reads 50 Hz, in black.
    QVERIFY2(desktop.waitFor([&](const QImage &s) { return !red(s); }, 5000, &shot),
             "the note is still red");
    keepShot(desktop, QStringLiteral("tv-at-50-hz"));
    // A motion grade recorded now (F5, then 4) and the protocol's header carry the
    // output's new rate, not the 60 Hz the toolkit may still give the screen.
    desktop.key(QStringLiteral("F5"));
    desktop.key(QStringLiteral("4"));
    QList<QJsonObject> lines;
    QTRY_VERIFY_WITH_TIMEOUT((lines = SessionLines(desktop)).size() >= 2, 5000);
    const QJsonObject tvScreen = lines[0].value(QStringLiteral("tv")).toObject();
    QCOMPARE(tvScreen.value(QStringLiteral("name")).toString(), QStringLiteral("RIGHT"));
    QCOMPARE(qRound(tvScreen.value(QStringLiteral("refreshHz")).toDouble() * 100), 5000);
    QCOMPARE(lines[1].value(QStringLiteral("page")).toString(), QStringLiteral("motion"));
    QCOMPARE(Setting(lines[1], QStringLiteral("Частота кадров ТВ")).toDouble(), 50.0);

    if (signal == 0) {
        QVERIFY(desktop.requestClose(desktop.windows(rasterTitle).front()));
        QCOMPARE(desktop.waitForExit(10000), 0);
    } else {
        QCOMPARE(::kill(pid_t(desktop.program().processId()), signal), 0);
        // Ended by the signal, as before, once the mode is back.
        QVERIFY(desktop.program().waitForFinished(10000));
        QCOMPARE(desktop.program().exitStatus(), QProcess::CrashExit);
    }
    QCOMPARE(CurrentMode(desktop), QStringLiteral("1824x768"));
}

void tst_E2eTvSetups::mirroredTvIsNoTv()
{
    // The TV a duplicate of the monitor: a borderless picture over it would
    // hide the main window; the picture goes into the window "ТВ".
    VirtualDesktop desktop;
    QString error;
    QVERIFY2(desktop.start(&error, {VirtualDesktop::Primary, VirtualDesktop::Primary}),
             qPrintable(error));
    startLab(desktop, QStringLiteral("rasterbench"), rasterTitle);
    QTRY_VERIFY_WITH_TIMEOUT(!within(desktop, QStringLiteral("^ТВ$")).isEmpty(), 5000);
    QVERIFY(desktop.windows(QStringLiteral("^Form_Tv$")).isEmpty());
    keepShot(desktop, QStringLiteral("mirrored-tv"));
}

void tst_E2eTvSetups::windowAboveTheMainWindow_data()
{
    QTest::addColumn<bool>("windowManager");
    QTest::newRow("no window manager") << false;
    QTest::newRow("openbox") << true;
}

void tst_E2eTvSetups::windowAboveTheMainWindow()
{
    // No TV, a 1024 x 768 monitor: the window "ТВ" shows its picture whole,
    // above the maximized main window, and leaves the navigation bar and the
    // line at the bottom in sight.
    QFETCH(bool, windowManager);
    VirtualDesktop desktop;
    QString error;
    QVERIFY2(desktop.start(&error, {VirtualDesktop::Primary}), qPrintable(error));
    if (windowManager)
        QVERIFY2(desktop.startWindowManager(&error), qPrintable(error));
    startLab(desktop, QStringLiteral("rasterbench"), rasterTitle);
    QTRY_COMPARE_WITH_TIMEOUT(desktop.windows(QStringLiteral("^ТВ$")).size(), 1, 5000);
    const QString window = desktop.windows(QStringLiteral("^ТВ$")).front();
    QRect tv;
    // The 50 Hz page: a field of one grey over the whole picture.
    desktop.click(RasterBar.sectionButton(2, 0));
    const QRgb picture = qRgb(75, 75, 75);
    QImage shot;
    const bool whole = desktop.waitFor(
        [&](const QImage &s) {
            tv = desktop.clientGeometry(window);
            return countColour(s, tv, picture) == tv.width() * tv.height();
        },
        5000, &shot);
    keepShot(desktop,
             windowManager ? QStringLiteral("no-tv-openbox") : QStringLiteral("no-tv-1024"));
    QVERIFY2(whole, qPrintable(QStringLiteral("%1 of %2 pixels of the window \"ТВ\" at %3, %4 "
                                              "not its picture")
                                   .arg(tv.width() * tv.height() - countColour(shot, tv, picture))
                                   .arg(tv.width() * tv.height())
                                   .arg(tv.x())
                                   .arg(tv.y())));
    // Clear of the navigation bar (200 pixels) and of the line at the bottom.
    QVERIFY2(tv.left() >= 200 && tv.bottom() < BarLayout::ScreenHeight - BarLayout::TvLine,
             qPrintable(QStringLiteral("the window \"ТВ\" at %1, %2, %3 x %4")
                            .arg(tv.x())
                            .arg(tv.y())
                            .arg(tv.width())
                            .arg(tv.height())));
}

void tst_E2eTvSetups::mainWindowBackFromTheTv()
{
    // The main window taken onto the TV, where the picture would hide it:
    // back over the monitor.
    VirtualDesktop desktop;
    QString error;
    QVERIFY2(desktop.start(&error), qPrintable(error));
    startLab(desktop, QStringLiteral("rasterbench"), rasterTitle);
    QTRY_COMPARE_WITH_TIMEOUT(within(desktop, QStringLiteral("^Form_Tv$")), VirtualDesktop::Tv,
                              5000);
    const QString main = desktop.windows(rasterTitle).front();
    desktop.run(QStringLiteral("xdotool"), {QStringLiteral("windowmove"), main,
                                            QStringLiteral("1100"), QStringLiteral("100")});
    QTRY_COMPARE_WITH_TIMEOUT(within(desktop, rasterTitle), VirtualDesktop::Primary, 5000);
    QCOMPARE(within(desktop, QStringLiteral("^Form_Tv$")), VirtualDesktop::Tv);
}

void tst_E2eTvSetups::startOnFiftyHzDesktop(VirtualDesktop &desktop)
{
    QString error;
    QVERIFY2(desktop.start(&error, {VirtualDesktop::Primary, VirtualDesktop::Tv}, 1),
             qPrintable(error));
    QVERIFY(desktop.addScreenMode(QStringLiteral("tv50"), QStringLiteral("93.96")));
    QCOMPARE(CurrentMode(desktop), QStringLiteral("1824x768"));
    startLab(desktop, QStringLiteral("rasterbench"), rasterTitle);
    desktop.click(RasterBar.sectionButton(1, 0));
    QImage shot;
    QVERIFY2(desktop.waitFor(redNote, 10000, &shot), "no red note on the motion page");
}

bool tst_E2eTvSetups::redNote(const QImage &shot)
{
    // The motion page's note above the task, red text with its edges smoothed.
    const QRect note(300, 500, 500, 18);
    int n = 0;
    for (int y = note.top(); y <= note.bottom(); ++y) {
        for (int x = note.left(); x <= note.right(); ++x) {
            const QRgb p = shot.pixel(x, y);
            n += qRed(p) > 200 && qGreen(p) < 100 && qBlue(p) < 100;
        }
    }
    return n > 50;
}

void tst_E2eTvSetups::modeLeftByAKilledLabPutBack()
{
    // Killed at 50 Hz, the lab cannot put the mode back; its next start does.
    VirtualDesktop desktop;
    startOnFiftyHzDesktop(desktop);
    if (QTest::currentTestFailed())
        return;
    desktop.click(QPoint(960, 509));
    QTRY_COMPARE_WITH_TIMEOUT(CurrentMode(desktop), QStringLiteral("tv50"), 5000);
    desktop.program().kill();
    QVERIFY(desktop.program().waitForFinished(5000));
    QCOMPARE(CurrentMode(desktop), QStringLiteral("tv50"));
    startLab(desktop, QStringLiteral("rasterbench"), rasterTitle);
    QTRY_COMPARE_WITH_TIMEOUT(CurrentMode(desktop), QStringLiteral("1824x768"), 5000);
    // Once: the lab closed now leaves the mode as it is.
    QVERIFY(desktop.requestClose(desktop.windows(rasterTitle).front()));
    QCOMPARE(desktop.waitForExit(10000), 0);
    QCOMPARE(CurrentMode(desktop), QStringLiteral("1824x768"));
}

void tst_E2eTvSetups::modeSetByAnotherProgramSeen()
{
    // xrandr sets the TV's 50 Hz mode while the lab runs: the note says 50 Hz,
    // without a click.
    VirtualDesktop desktop;
    startOnFiftyHzDesktop(desktop);
    if (QTest::currentTestFailed())
        return;
    int code = -1;
    desktop.run(QStringLiteral("xrandr"),
                {QStringLiteral("--output"), QStringLiteral("screen"), QStringLiteral("--mode"),
                 QStringLiteral("tv50")},
                &code);
    QCOMPARE(code, 0);
    QImage shot;
    const bool black = desktop.waitFor([](const QImage &s) { return !redNote(s); }, 5000, &shot);
    keepShot(desktop, QStringLiteral("tv-set-to-50-hz-by-xrandr"));
    QVERIFY2(black, "the note is still red");
    // The lab made no switch: its end leaves the mode to the user.
    QVERIFY(desktop.requestClose(desktop.windows(rasterTitle).front()));
    QCOMPARE(desktop.waitForExit(10000), 0);
    QCOMPARE(CurrentMode(desktop), QStringLiteral("tv50"));
}

QTEST_GUILESS_MAIN(tst_E2eTvSetups)
#include "tst_e2e_tvsetups.moc"
