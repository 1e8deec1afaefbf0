// tvgroup: the teacher's summary of a group's protocols, in a window or from the command line.

#include "GroupCommand.h"

#include <QApplication>
#include <QTextStream>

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
    QApplication::setApplicationName(QStringLiteral("tvgroup"));
    QTextStream(stderr) << QStringLiteral(
                               "Окно сводки ещё не сделано; используйте --csv или --pdf.")
                        << Qt::endl;
    return tvgroup::BatchFailed;
}
