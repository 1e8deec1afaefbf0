#include "Application.h"
#include "LabProtocol.h"
#include "LabStart.h"
#include "Unit_FormMain.h"

#include <QTimer>

int main(int argc, char *argv[])
{
    return RunLab(argc, argv, [] {
        CreateRasterbenchWindows();
        // Once the message loop runs, over the main window: the session a crash left open is
        // offered back.
        QTimer::singleShot(0, Form1,
                           Dispatched([] { AskToResumeSession(Form1, *Form1->Tools.Book); }));
        return static_cast<TForm *>(Form1);
    });
}
