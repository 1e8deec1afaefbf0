#pragma once

// What a window asks a file dialog, so that tests can answer in its place; where the dialogs
// start; and the line that confirms a save.

#include <QString>

class QWidget;

struct FileQuestion {
    bool save = false;
    QString caption;
    QString suggestedName; // a full path in the folder to start in
    QString filter;
};

// Asks QFileDialog, starting in the folder of the suggested name.
QString AskWithFileDialog(QWidget *parent, const FileQuestion &question);

namespace workbook {

// The folder a file dialog starts in: `last` while it is a folder, else `first` while it is one,
// else `documents`, made when missing; the home folder when even that cannot be made.
QString StartFolder(const QString &last, const QString &first, const QString &documents);

// Where every file dialog of the program starts: the folder of the file chosen last in any of
// them (for as long as the program runs), else `first` (empty: none), else the user's documents.
QString DialogFolder(const QString &first = {});
// `name` in the folder DialogFolder gives: the suggested name of a dialog.
QString InDialogFolder(const QString &name, const QString &first = {});
// Keeps the folder of a file the user chose for the next dialog; an empty name forgets it.
void RememberDialogFolder(const QString &chosenFile);
// The folder kept, empty for none; and the same kept from the last run of the program.
QString LastDialogFolder();
void SetLastDialogFolder(const QString &folder);

// A chosen file name with the filter's suffix when the user typed none; empty stays empty.
QString WithSuffix(const QString &name, const QString &suffix);

// The status line after a save: "Сохранено: <file>".
QString SavedText(const QString &fileName);

} // namespace workbook
