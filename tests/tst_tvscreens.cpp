// The TV window as screens come and go: a PC with one 1280 x 1024 monitor
// shows the TV picture in a window on it; a TV plugged in right of the
// monitor takes the picture whole, and gives it back when unplugged; the
// user's choice of the window holds while the TV is there.
#include "Application.h"
#include "DevicePixels.h"
#include "ExtraScreen.h"
#include "FileQuestion.h"
#include "StandInModes.h"
#include "TvChoiceSettings.h"
#include "TvModeSwitch.h"
#include "TvScreenChoice.h"
#include "Unit_FormTv.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QSettings>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

class tst_TvScreens : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void windowOnTheMonitorWithoutTv();
    void windowKeepsTheUsersSize();
    void tvPluggedInTakesThePicture();
    void windowChosenWhileTheTvIsThere();
    void rateOfTheOutputsMode_data();
    void rateOfTheOutputsMode();
    void lineFollowsTheSwitchTo50Hz();
    void modeLeftByAKilledLab_data();
    void modeLeftByAKilledLab();
    void tvUnpluggedGivesThePictureBack();
    void tvScaledByTheWindowSystem();
    void deviceRectangle_data();
    void deviceRectangle();
    void screenText_data();
    void screenText();
    void dialogFolderKeptForTheNextStart();

private:
    // Picks an entry of the list as the user does.
    void pick(const QString &text);
    QStringList listed() const;
    TTvScreenChoice *choice = nullptr;
    TForm *main = nullptr;
    TForm_Tv *tv = nullptr;
    QScreen *extra = nullptr;
    QStringList errors;
};

void tst_TvScreens::initTestCase()
{
    Application()->SetErrorBox([this](const QString &m) { errors << m; });
    main = new TForm;
    main->SetCaption(QStringLiteral("main"));
    main->setGeometry(PrimaryAvailableDeviceGeometry());
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    TvLayout layout;
    layout.DesignBounds = QRect(156, 138, 684, 442);
    layout.WindowSize = QSize(1024, 768);
    layout.Pages = {{QStringLiteral("Start")}, {QStringLiteral("Exp1"), &TForm_Tv::Image_Exp1}};
    tv = new TForm_Tv(layout);
    choice = InstallTvScreenChoice(main, tv);
    tv->show();
    tv->PlaceOnTv();
}

void tst_TvScreens::pick(const QString &text)
{
    QComboBox *list = choice->List();
    const int index = list->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    list->setCurrentIndex(index);
    emit list->activated(index);
}

QStringList tst_TvScreens::listed() const
{
    QStringList texts;
    for (int i = 0; i < choice->List()->count(); ++i)
        texts << choice->List()->itemText(i);
    return texts;
}

void tst_TvScreens::cleanupTestCase()
{
    delete tv;
    delete main;
}

void tst_TvScreens::windowOnTheMonitorWithoutTv()
{
    QCOMPARE(QGuiApplication::screens().size(), 1);
    QVERIFY(tv->InWindow());
    QVERIFY(!tv->TvScreen());
    QVERIFY(tv->isVisible());
    // An ordinary window with a title: top right on the monitor, the
    // picture at 1024 x 768 device pixels.
    QCOMPARE(tv->Caption(), QStringLiteral("ТВ"));
    QVERIFY(!(tv->windowFlags() & Qt::FramelessWindowHint));
    QVERIFY(!(tv->windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(DeviceGeometry(tv), QRect(248, 32, 1024, 768));
    QCOMPARE(tv->TvDeviceSize(), QSize(1024, 768));
    // The main window says so, at its bottom; the list holds only the window.
    QCOMPARE(choice->Note()->text(),
             QStringLiteral("ТВ не подключён: изображение ТВ показано в окне"));
    QCOMPARE(listed(), QStringList{QStringLiteral("в окне")});
    QCOMPARE(choice->geometry().bottom(), main->height() - 1);
    // Closed only with the program.
    QCloseEvent close;
    QCoreApplication::sendEvent(tv, &close);
    QVERIFY(!close.isAccepted());
    QVERIFY(tv->isVisible());
    QCOMPARE(errors, QStringList());
}

void tst_TvScreens::windowKeepsTheUsersSize()
{
    QSignalSpy sizes(tv, &TForm_Tv::DeviceSizeChanged);
    tv->setGeometry(QRect(100, 120, 640, 480));
    QCOMPARE(sizes.size(), 1);
    QCOMPARE(sizes.at(0).at(0).toSize(), QSize(640, 480));
    QCOMPARE(tv->TvDeviceSize(), QSize(640, 480));
    // Screens looked at again (another screen's change): the window stays
    // where the user put it.
    tv->PlaceOnTv();
    QCoreApplication::processEvents();
    QCOMPARE(DeviceGeometry(tv), QRect(100, 120, 640, 480));
    QCOMPARE(sizes.size(), 1);
}

void tst_TvScreens::tvPluggedInTakesThePicture()
{
    QSignalSpy sizes(tv, &TForm_Tv::DeviceSizeChanged);
    QSignalSpy placed(tv, &TForm_Tv::Placed);
    extra = AddOffscreenScreen(QRect(1280, 0, 1920, 1080));
    QTRY_VERIFY(tv->TvScreen());
    QCOMPARE(tv->TvScreen(), extra);
    QVERIFY(!tv->InWindow());
    QCOMPARE(DeviceGeometry(tv), QRect(1280, 0, 1920, 1080));
    QVERIFY(tv->windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(tv->Caption(), QStringLiteral("Form_Tv"));
    QVERIFY(tv->isVisible());
    QCOMPARE(sizes.size(), 1);
    QCOMPARE(sizes.at(0).at(0).toSize(), QSize(1920, 1080));
    QVERIFY(!placed.isEmpty());
    // The main window names the TV: its name, size and refresh rate.
    QCOMPARE(listed(),
             (QStringList{QStringLiteral("EXTRA, 1920 × 1080, 60 Гц"), QStringLiteral("в окне")}));
    QCOMPARE(choice->List()->currentText(), QStringLiteral("EXTRA, 1920 × 1080, 60 Гц"));
    QCOMPARE(choice->Note()->text(), QStringLiteral("ТВ:"));
    // Dragged off the TV: back over it.
    tv->move(300, 300);
    QTRY_COMPARE(DeviceGeometry(tv), QRect(1280, 0, 1920, 1080));
    QCOMPARE(sizes.size(), 1);
    QCOMPARE(errors, QStringList());
}

void tst_TvScreens::windowChosenWhileTheTvIsThere()
{
    QSignalSpy sizes(tv, &TForm_Tv::DeviceSizeChanged);
    pick(QStringLiteral("в окне"));
    QVERIFY(tv->InWindow());
    // Kept for the next start.
    QCOMPARE(SavedTvChoice(), QStringLiteral("в окне"));
    QCOMPARE(choice->List()->currentText(), QStringLiteral("в окне"));
    QCOMPARE(tv->Caption(), QStringLiteral("ТВ"));
    QCOMPARE(DeviceGeometry(tv), QRect(248, 32, 1024, 768));
    QCOMPARE(sizes.size(), 1);
    QCOMPARE(sizes.at(0).at(0).toSize(), QSize(1024, 768));
    // The choice holds when screens change.
    tv->PlaceOnTv();
    QVERIFY(tv->InWindow());
    // The TV chosen by its name: over it again.
    pick(QStringLiteral("EXTRA, 1920 × 1080, 60 Гц"));
    QCOMPARE(SavedTvChoice(), QStringLiteral("EXTRA"));
    QCOMPARE(tv->TvScreen(), extra);
    QCOMPARE(DeviceGeometry(tv), QRect(1280, 0, 1920, 1080));
    QCOMPARE(sizes.size(), 2);
    QCOMPARE(sizes.at(1).at(0).toSize(), QSize(1920, 1080));
    QCOMPARE(errors, QStringList());
}

Q_DECLARE_METATYPE(OutputModes)

void tst_TvScreens::rateOfTheOutputsMode_data()
{
    // The offscreen EXTRA screen runs at 60 Hz as the toolkit tells it; its
    // output, as the window system has it, runs the row's mode.
    QTest::addColumn<bool>("systemModes"); // false: a session without modes (Wayland)
    QTest::addColumn<OutputModes>("output");
    QTest::addColumn<double>("hz");
    QTest::addColumn<QString>("named");
    const DisplayMode pal{7, 1920, 1080, 50.0, 0x5};
    const DisplayMode ntsc{8, 1920, 1080, 59.94, 0x5};
    QTest::newRow("output at 50 Hz")
        << true << OutputModes{{pal}, pal} << 50.0 << QStringLiteral("EXTRA, 1920 × 1080, 50 Гц");
    QTest::newRow("output at 59.94 Hz") << true << OutputModes{{ntsc, pal}, ntsc} << 59.94
                                        << QStringLiteral("EXTRA, 1920 × 1080, 59,94 Гц");
    QTest::newRow("output off, its mode not known")
        << true << OutputModes{{pal}, {}} << 60.0 << QStringLiteral("EXTRA, 1920 × 1080, 60 Гц");
    QTest::newRow("no modes to read")
        << false << OutputModes{} << 60.0 << QStringLiteral("EXTRA, 1920 × 1080, 60 Гц");
}

void tst_TvScreens::rateOfTheOutputsMode()
{
    QFETCH(bool, systemModes);
    QFETCH(OutputModes, output);
    QFETCH(double, hz);
    QFETCH(QString, named);
    QCOMPARE(tv->TvScreen(), extra);
    std::unique_ptr<DisplayModes> modes;
    if (systemModes)
        modes = std::make_unique<StandInModes>(QStringLiteral("EXTRA"), output);
    tv->SetOutputs(std::make_unique<TvModeSwitch>(std::move(modes)));
    QCOMPARE(tv->RefreshRate(), hz);
    QCOMPARE(tv->Outputs().RateOf(extra), hz);
    // The monitor has no output of its own here: the toolkit's rate.
    QCOMPARE(tv->Outputs().RateOf(QGuiApplication::primaryScreen()), 60.0);
    QCOMPARE(tv->Outputs().RateOf(nullptr), 0.0);
    // The line under the pages reads the same rate at once.
    QCOMPARE(choice->List()->currentText(), named);
    QCOMPARE(listed(), (QStringList{named, QStringLiteral("в окне")}));
    QCOMPARE(errors, QStringList());
}

void tst_TvScreens::lineFollowsTheSwitchTo50Hz()
{
    const DisplayMode hd60{1, 1920, 1080, 60.0, 0x5};
    const OutputModes hdmi{{hd60, {2, 1920, 1080, 50.0, 0x5}}, hd60};
    auto log = std::make_shared<ModesLog>();
    tv->SetOutputs(std::make_unique<TvModeSwitch>(
        std::make_unique<StandInModes>(QStringLiteral("EXTRA"), hdmi, false, log)));
    QCOMPARE(choice->List()->currentText(), QStringLiteral("EXTRA, 1920 × 1080, 60 Гц"));
    QSignalSpy rates(tv, &TForm_Tv::RatesChanged);
    QVERIFY(!SavedSwitchedMode());
    tv->Outputs().SwitchToFiftyHz(QStringLiteral("EXTRA"));
    QCOMPARE(log->switched, QStringList{QStringLiteral("EXTRA 2")});
    // Kept in the lab's settings until it is put back: a lab killed now
    // finds it at its next start.
    const std::optional<SwitchedTvMode> kept = SavedSwitchedMode();
    QVERIFY(kept);
    QCOMPARE(kept->Screen, QStringLiteral("EXTRA"));
    QCOMPARE(kept->Before, hd60);
    QCOMPARE(kept->Switched, hdmi.Offered[1]);
    QCOMPARE(rates.size(), 1);
    QCOMPARE(tv->RefreshRate(), 50.0);
    QCOMPARE(choice->List()->currentText(), QStringLiteral("EXTRA, 1920 × 1080, 50 Гц"));
    // Put back (the lab's end, a signal): 60 again.
    tv->Outputs().Restore();
    QCOMPARE(log->restored, 1);
    QCOMPARE(rates.size(), 2);
    QCOMPARE(choice->List()->currentText(), QStringLiteral("EXTRA, 1920 × 1080, 60 Гц"));
    QVERIFY(!SavedSwitchedMode());
    // Nothing switched: nothing put back, nothing told.
    tv->Outputs().Restore();
    QCOMPARE(log->restored, 1);
    QCOMPARE(rates.size(), 2);
    tv->SetOutputs(std::make_unique<TvModeSwitch>(nullptr));
    QCOMPARE(errors, QStringList());
}

// A lab killed (SIGKILL, a crash) while its TV ran at 50 Hz left the mode
// to go back to in its settings; the next start puts it back while the TV
// still runs the mode the lab switched it to.
void tst_TvScreens::modeLeftByAKilledLab_data()
{
    QTest::addColumn<bool>("kept");
    QTest::addColumn<OutputModes>("output"); // as the next start finds it
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QStringList>("switchedBack");
    QTest::addColumn<bool>("keptAfter");
    const DisplayMode hd60{1, 1920, 1080, 60.0, 0x5};
    const DisplayMode hd50{2, 1920, 1080, 50.0, 0x5};
    const DisplayMode hd720{3, 1280, 720, 50.0, 0x5};
    const std::vector<DisplayMode> offered{hd60, hd50, hd720};
    QTest::newRow("still at 50 Hz") << true << OutputModes{offered, hd50} << false
                                    << QStringList{QStringLiteral("EXTRA 1")} << false;
    QTest::newRow("put back since, by hand")
        << true << OutputModes{offered, hd60} << false << QStringList{} << false;
    QTest::newRow("another mode since")
        << true << OutputModes{offered, hd720} << false << QStringList{} << false;
    QTest::newRow("the former mode gone")
        << true << OutputModes{{hd50, hd720}, hd50} << false << QStringList{} << false;
    QTest::newRow("the TV unplugged") << true << OutputModes{} << false << QStringList{} << false;
    QTest::newRow("the window system refuses: tried again next time")
        << true << OutputModes{offered, hd50} << true << QStringList{} << true;
    QTest::newRow("nothing left") << false << OutputModes{offered, hd50} << false << QStringList{}
                                  << false;
}

void tst_TvScreens::modeLeftByAKilledLab()
{
    QFETCH(bool, kept);
    QFETCH(OutputModes, output);
    QFETCH(bool, refuse);
    QFETCH(QStringList, switchedBack);
    QFETCH(bool, keptAfter);
    const DisplayMode hd60{1, 1920, 1080, 60.0, 0x5};
    const DisplayMode hd50{2, 1920, 1080, 50.0, 0x5};
    ForgetSwitchedMode();
    if (kept)
        SaveSwitchedMode({QStringLiteral("EXTRA"), hd60, hd50});
    auto log = std::make_shared<ModesLog>();
    TvModeSwitch outputs(
        std::make_unique<StandInModes>(QStringLiteral("EXTRA"), output, refuse, log));
    QSignalSpy changed(&outputs, &TvModeSwitch::ModeChanged);
    QCOMPARE(outputs.PutBackLeftMode(), !switchedBack.isEmpty());
    QCOMPARE(log->switchedBack, switchedBack);
    QCOMPARE(changed.size(), switchedBack.size());
    QCOMPARE(bool(SavedSwitchedMode()), keptAfter);
    if (!switchedBack.isEmpty())
        QCOMPARE(outputs.StateOf(QStringLiteral("EXTRA")).Hz, 60.0);
    // Nothing of it is put back again when this lab ends.
    outputs.Restore();
    QCOMPARE(log->restored, 0);
    ForgetSwitchedMode();
}

void tst_TvScreens::tvUnpluggedGivesThePictureBack()
{
    RemoveOffscreenScreen(extra);
    extra = nullptr;
    QTRY_VERIFY(tv->InWindow());
    QCOMPARE(DeviceGeometry(tv), QRect(248, 32, 1024, 768));
    QCOMPARE(tv->screen(), QGuiApplication::primaryScreen());
    QVERIFY(tv->isVisible());
    QCOMPARE(choice->Note()->text(),
             QStringLiteral("ТВ не подключён: изображение ТВ показано в окне"));
    QCOMPARE(errors, QStringList());
}

// A 4K TV that the window system shows at 200 % itself (a Wayland output at
// scale 2): Qt gives its rectangle as 1920 x 1080, but the TV has 3840 x 2160
// pixels, and the pages must draw for them all, not for the top left quarter.
void tst_TvScreens::tvScaledByTheWindowSystem()
{
    extra = AddOffscreenScreen(QRect(1280, 0, 1920, 1080), 2);
    QTRY_COMPARE(tv->TvScreen(), extra);
    QCOMPARE(DeviceGeometry(extra), QRect(1280, 0, 3840, 2160));
    QCOMPARE(DeviceGeometry(tv), QRect(1280, 0, 3840, 2160));
    QCOMPARE(tv->TvDeviceSize(), QSize(3840, 2160));
    QCOMPARE(listed(),
             (QStringList{QStringLiteral("EXTRA, 3840 × 2160, 60 Гц"), QStringLiteral("в окне")}));
    RemoveOffscreenScreen(extra);
    extra = nullptr;
    QTRY_VERIFY(tv->InWindow());
    QCOMPARE(DeviceGeometry(tv), QRect(248, 32, 1024, 768));
    QCOMPARE(errors, QStringList());
}

void tst_TvScreens::deviceRectangle_data()
{
    QTest::addColumn<QRect>("native");
    QTest::addColumn<double>("windowSystemScale");
    QTest::addColumn<QRect>("device");
    // X11: Qt scales, the window system gives device pixels.
    QTest::newRow("X11 TV right") << QRect(1280, 0, 1920, 1080) << 1.0
                                  << QRect(1280, 0, 1920, 1080);
    // Wayland: the origin is the compositor's layout, the size is scaled.
    QTest::newRow("Wayland 200 %")
        << QRect(1280, 0, 1920, 1080) << 2.0 << QRect(1280, 0, 3840, 2160);
    QTest::newRow("Wayland 300 %") << QRect(0, 0, 1280, 720) << 3.0 << QRect(0, 0, 3840, 2160);
    QTest::newRow("Wayland 150 %")
        << QRect(1024, 0, 1280, 720) << 1.5 << QRect(1024, 0, 1920, 1080);
    QTest::newRow("Wayland 125 % odd") << QRect(0, 0, 1093, 615) << 1.25 << QRect(0, 0, 1366, 769);
    QTest::newRow("no scale known") << QRect(10, 20, 800, 600) << 0.0 << QRect(10, 20, 800, 600);
}

void tst_TvScreens::deviceRectangle()
{
    QFETCH(QRect, native);
    QFETCH(double, windowSystemScale);
    QFETCH(QRect, device);
    QCOMPARE(NativeToDevice(native, windowSystemScale), device);
}

void tst_TvScreens::screenText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("hz");
    QTest::addColumn<QString>("text");
    QTest::newRow("50 Hz") << QStringLiteral("HDMI-1") << QSize(720, 576) << 50.0
                           << QStringLiteral("HDMI-1, 720 × 576, 50 Гц");
    QTest::newRow("59.94 Hz") << QStringLiteral("DP-2") << QSize(3840, 2160) << 59.94
                              << QStringLiteral("DP-2, 3840 × 2160, 59,94 Гц");
    QTest::newRow("60.001 Hz") << QStringLiteral("VGA-1") << QSize(1024, 768) << 60.001
                               << QStringLiteral("VGA-1, 1024 × 768, 60 Гц");
    QTest::newRow("no rate") << QStringLiteral("TV") << QSize(800, 600) << 0.0
                             << QStringLiteral("TV, 800 × 600");
}

void tst_TvScreens::screenText()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(double, hz);
    QFETCH(QString, text);
    QCOMPARE(TvScreenText(name, size, hz), text);
}

// The folder of the last file chosen in a dialog outlives the run: the next start's dialogs
// begin there, and in the documents again once it is gone.
void tst_TvScreens::dialogFolderKeptForTheNextStart()
{
    auto chosen = std::make_unique<QTemporaryDir>();
    const QString folder = chosen->path();
    workbook::RememberDialogFolder(chosen->filePath(QStringLiteral("протокол.jsonl")));
    SaveDialogFolder();
    workbook::RememberDialogFolder(QString()); // the program ends
    QCOMPARE(workbook::LastDialogFolder(), QString());
    RestoreDialogFolder(); // and starts again
    QCOMPARE(workbook::DialogFolder(), folder);
    chosen.reset();
    QCOMPARE(workbook::DialogFolder(),
             QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    workbook::RememberDialogFolder(QString());
    SaveDialogFolder();
}

int main(int argc, char *argv[])
{
    // One monitor, as the offscreen platform lays it out from a file.
    const QString config = QDir::temp().filePath(QStringLiteral("tvlab-one-screen.json"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    file.write(R"({"synchronousWindowSystemEvents": true, "windowFrameMargins": false,
        "screens": [{"name": "LEFT", "x": 0, "y": 0, "width": 1280, "height": 1024,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen:configfile=") + QFile::encodeName(config));
    // The lab's settings go to a folder of the suite's own, never the user's.
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    QApplication app(argc, argv);
    tst_TvScreens test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_tvscreens.moc"
