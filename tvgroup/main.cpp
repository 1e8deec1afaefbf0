// tvgroup: the teacher's summary of a group's protocols, in a window or from the command line.

#include "Application.h"
#include "GroupCommand.h"
#include "GroupWindow.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const tvgroup::CommandLine command = tvgroup::ParseCommandLine(arguments);
    if (command.Batch() || !command.problem.isEmpty()) {
        // A script on a machine without a desktop: the report's fonts and pages need no screen.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        const QString problem = tvgroup::RunBatch(command);
        if (problem.isEmpty())
            return 0;
        QTextStream(stderr) << problem << Qt::endl;
        return tvgroup::BatchFailed;
    }
    QApplication app(argc, argv);
    Application()->Title = QStringLiteral("Сводка группы");
    tvgroup::GroupWindow window;
    window.show();
    if (!command.folder.isEmpty()) {
        // Once the window is up, so that the progress of a large folder shows over it.
        QTimer::singleShot(0, &window, Dispatched([&] { window.OpenFolder(command.folder); }));
    }
    return app.exec();
}
