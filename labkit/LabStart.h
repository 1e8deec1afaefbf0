#pragma once

#include "Forms.h"

#include <functional>

class QCoreApplication;
class QWidget;
class TFEGXOutlookBar;
class TImageList;

// Qt's own Russian texts (qtbase_ru from Qt's translations folder) for the
// application; RunLab installs them before the windows are made.
void InstallQtTranslations(QCoreApplication &app);

// Runs a lab program: creates its windows with createWindows (which sets the
// global main window), shows the main window maximized over the primary
// display and runs the message loop. Qt's texts are Russian. An exception that escapes the start is
// shown in the error box; the program ends with 0 either way.
int RunLab(int argc, char *argv[], const std::function<TForm *()> &createWindows);

// Keeps the main window maximized over the primary display's free area: when
// another display becomes primary, or the primary's free area changes, the
// window goes along (before the TV window looks for its screen again).
void KeepOnPrimary(TForm *main);

// The navigation bar as both labs set it up, in the order the main windows do
// it: docked as the form's leftmost control in the given colour, 200 pixels
// wide, then the catalogue's look (no sliding, item and section pictures, row
// buttons, wrapped captions, blue highlight) and the two handlers. afterDock
// runs between the two, for the control the form docks next to the bar.
struct NavigationBarSetup {
    TColor Color;
    TImageList *ItemImages;
    TImageList *SectionImages;
    TNotifyEvent OnChange;
    TNotifyEvent OnItemClick;
};
void SetUpNavigationBar(TFEGXOutlookBar *bar, TForm *form, const NavigationBarSetup &setup,
                        const std::function<void()> &afterDock);
