#pragma once

// The program's command line: `tvgroup [FOLDER]` opens the window (on the folder when given);
// `tvgroup FOLDER --csv FILE` and/or `--pdf FILE` writes the summary for scripts without a
// window, exit code 0, or 2 with the reason in a sentence on the error output.

#include <QStringList>

namespace tvgroup {

struct CommandLine {
    QString folder;
    QString csv;
    QString pdf;
    // Why the command line cannot be followed; empty when it can.
    QString problem;
    bool Batch() const { return !csv.isEmpty() || !pdf.isEmpty(); }
};

// The arguments after the program's name.
CommandLine ParseCommandLine(const QStringList &arguments);

// Writes what the command line asks for; empty on success, else the reason.
QString RunBatch(const CommandLine &command);

inline constexpr int BatchFailed = 2;

} // namespace tvgroup
