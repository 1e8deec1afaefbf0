#include "LabStart.h"

#include "Application.h"
#include "DevicePixels.h"
#include "FontWarmUp.h"
#include "Gx_outlook.h"
#include "ImageList.h"
#include "StartupProbe.h"
#include "Unit_FormTv.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QTimer>
#include <QTranslator>

void InstallQtTranslations(QCoreApplication &app)
{
    // Qt's own texts (dialog buttons, file dialogs, system error reasons) in
    // Russian, like everything the labs say; without the catalogue they stay English.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale(QLocale::Russian, QLocale::Russia), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);
    else
        delete translator;
}

int RunLab(int argc, char *argv[], const std::function<TForm *()> &createWindows)
{
    StartupMark("main");
    // The font configuration is read while Qt starts; the windows' text needs it.
    // Main-thread instructions to the first paint (bench/startup_instructions.sh):
    // the raster lab 126.2 M as it is, 154.1 M with the reading on the main thread
    // (-18 %); the threads together spend the same.
    TFontWarmUp fonts;
    QApplication app(argc, argv);
    StartupMark("app");
    InstallQtTranslations(app);
    fonts.Wait();
    try {
        TForm *main = createWindows();
        StartupMark("windows");
        InstallStartupProbe(main, Form_Tv);
        // Maximized on the primary display; the geometry first, for desktops
        // without a window manager that would maximize it. In device pixels:
        // on a desktop at 150 % no whole logical width is the primary's.
        SetDeviceGeometry(main, PrimaryAvailableDeviceGeometry());
        main->showMaximized();
        KeepOnPrimary(main);
        StartupMark("shown");
        app.exec();
    } catch (const std::exception &e) {
        Application()->ShowException(e);
    }
    // The lab ends the same way whatever happened.
    return 0;
}

namespace {

// Follows the primary display for the main window.
class PrimaryKeeper : public QObject
{
public:
    explicit PrimaryKeeper(TForm *main) : QObject(main), main_(main)
    {
        watch();
        // At once, not queued: the TV window, which looks again once the
        // loop is back, must find the main window on its new screen.
        connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, [this] {
            watch();
            follow();
        });
    }

private:
    void watch()
    {
        disconnect(watched_);
        if (QScreen *primary = QGuiApplication::primaryScreen())
            watched_ =
                connect(primary, &QScreen::availableGeometryChanged, this, &PrimaryKeeper::follow);
    }
    void follow()
    {
        const QRect area = PrimaryAvailableDeviceGeometry();
        if (area.isEmpty() || !main_->isVisible() || DeviceGeometry(main_) == area)
            return;
        main_->MaximizeOver(area);
    }
    TForm *main_;
    QMetaObject::Connection watched_;
};

} // namespace

void KeepOnPrimary(TForm *main) { new PrimaryKeeper(main); }

void SetUpNavigationBar(TFEGXOutlookBar *bar, TForm *form, const NavigationBarSetup &setup,
                        const std::function<void()> &afterDock)
{
    bar->setParent(form);
    bar->SetColor(setup.Color);
    bar->resize(200, bar->height());
    SetAlign(bar, alLeft);
    bar->show();
    // Docked before everything else, as the bar is the leftmost control.
    bar->lower();
    if (afterDock)
        afterDock();
    bar->SetScrollDelay(1);
    bar->SetSmoothScrolling(false);
    bar->SetImages(setup.ItemImages);
    bar->ButtonImages = setup.SectionImages;
    bar->SetFrameStyle(fsRowButton);
    bar->SetWordWrap(true);
    bar->ItemHightlightFont().SetColor(clBlue);
    bar->OnChange = setup.OnChange;
    bar->OnItemClick = setup.OnItemClick;
}
