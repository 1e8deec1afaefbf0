#include "Application.h"
#include "Unit_FormMain.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    try {
        CreateChromabenchWindows();
        // Maximized on the primary display; the geometry first, for desktops
        // without a window manager that would maximize it.
        Form1->setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
        Form1->showMaximized();
        app.exec();
    } catch (const std::exception &e) {
        Application()->ShowException(e);
    }
    // The lab ends the same way whatever happened.
    return 0;
}
