/*
 * Turns the arguments into a folder, output files and at most one problem text, then runs the
 * batch export from them. ParseCommandLine touches no files; RunBatch returns a stored problem
 * before it looks at the disk, then scans the folder once and gives the same rows to the CSV and
 * the PDF. Trouble comes back as a sentence for the user, and an empty string means success.
 */
#include "GroupCommand.h"

#include "GroupCsv.h"
#include "GroupReport.h"
#include "GroupScan.h"
#include "ReportWriter.h"
#include "SysUtils.h"
#include "WholeFile.h"

#include <QDir>
#include <QFileInfo>

namespace tvgroup {

CommandLine ParseCommandLine(const QStringList &arguments)
{
    CommandLine command;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString &a = arguments[i];
        // The argument after the option is taken as the file whatever it looks like, and a
        // repeated option keeps the last one: `--csv a --csv b` writes b.
        if (a == QStringLiteral("--csv") || a == QStringLiteral("--pdf")) {
            if (i + 1 >= arguments.size()) {
                command.problem = QStringLiteral("После %1 не указан файл.").arg(a);
                return command;
            }
            (a == QStringLiteral("--csv") ? command.csv : command.pdf) = arguments[++i];
        } else if (a.startsWith(QLatin1Char('-'))) {
            command.problem = QStringLiteral("Неизвестный параметр «%1».").arg(a);
            return command;
        } else if (command.folder.isEmpty()) {
            command.folder = a;
        } else {
            command.problem =
                QStringLiteral("Указано больше одной папки: «%1» и «%2».").arg(command.folder, a);
            return command;
        }
    }
    // The folder may follow the options, so its absence is known only after the loop; without an
    // output file it is optional.
    if (command.Batch() && command.folder.isEmpty())
        command.problem = QStringLiteral("Не указана папка с протоколами.");
    return command;
}

QString RunBatch(const CommandLine &command)
{
    if (!command.problem.isEmpty())
        return command.problem;
    if (!QFileInfo(command.folder).isDir())
        return QStringLiteral("Папка «%1» не найдена.")
            .arg(QDir::toNativeSeparators(command.folder));
    const GroupScan scan = ScanGroup(command.folder);
    if (scan.rows.empty())
        return QStringLiteral("В папке «%1» нет ни одного читаемого протокола.")
            .arg(QDir::toNativeSeparators(command.folder));
    try {
        // The CSV goes first, so it stays on disk when the PDF then fails and its message is
        // returned.
        if (!command.csv.isEmpty())
            workbook::WriteWholeFile(command.csv, GroupCsv(scan.rows));
        if (!command.pdf.isEmpty())
            workbook::report::WriteReport(command.pdf, GroupReport(scan.rows, command.folder));
    } catch (const Exception &e) {
        return e.Message();
    }
    return {};
}

} // namespace tvgroup
