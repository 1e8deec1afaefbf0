#include "FirstExpose.h"
#include "LabProtocol.h"
#include "LabStart.h"
#include "Unit_FormMain.h"

int main(int argc, char *argv[])
{
    return RunLab(argc, argv, [] {
        CreateChromabenchWindows();
        // Once the main window is on the screen, over it: the session a crash left open is
        // offered back. Looked for after the first picture, not before it: the folder's sessions
        // are read, the more of them the longer.
        AfterFirstExpose(Form1, [] { AskToResumeSession(Form1, *Form1->Tools.Book); });
        return static_cast<TForm *>(Form1);
    });
}
