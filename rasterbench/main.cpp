#include "Application.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    try {
        CreateRasterbenchWindows();
        Form1->showMaximized();
        app.exec();
    } catch (const std::exception &e) {
        Application()->ShowException(e);
    }
    // The lab ends the same way whatever happened.
    return 0;
}
