#include "LabStart.h"
#include "Unit_FormMain.h"

int main(int argc, char *argv[])
{
    return RunLab(argc, argv, [] {
        CreateRasterbenchWindows();
        return static_cast<TForm *>(Form1);
    });
}
