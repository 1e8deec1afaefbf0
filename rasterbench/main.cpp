#include "LabProtocol.h"
#include "LabStart.h"
#include "Unit_FormMain.h"

int main(int argc, char *argv[])
{
    // The function keys' windows are made once the first picture is on the
    // screen: the student sees the lab sooner, and can't press a key before.
    return RunLab(
        argc, argv,
        [] {
            CreateRasterbenchMainWindows();
            return static_cast<TForm *>(Form1);
        },
        [] {
            InstallRasterbenchTools();
            AskToResumeSession(Form1);
        });
}
