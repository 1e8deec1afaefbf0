#include "LabStart.h"

#include "Application.h"
#include "Gx_outlook.h"
#include "ImageList.h"
#include "StartupProbe.h"
#include "Unit_FormTv.h"

#include <QApplication>
#include <QScreen>

int RunLab(int argc, char *argv[], const std::function<TForm *()> &createWindows)
{
    QApplication app(argc, argv);
    try {
        TForm *main = createWindows();
        InstallStartupProbe(main, Form_Tv);
        // Maximized on the primary display; the geometry first, for desktops
        // without a window manager that would maximize it.
        main->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        main->showMaximized();
        app.exec();
    } catch (const std::exception &e) {
        Application()->ShowException(e);
    }
    // The lab ends the same way whatever happened.
    return 0;
}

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
