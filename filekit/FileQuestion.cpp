/*
 * Asks the user for a file name and decides which folder a dialog starts in. One static string,
 * empty at first, holds the folder used last: RememberDialogFolder sets it and DialogFolder reads
 * it. AskWithFileDialog does neither, so a caller builds the suggested name with InDialogFolder
 * before asking and passes the answer to RememberDialogFolder afterwards.
 */
#include "FileQuestion.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QStandardPaths>

QString AskWithFileDialog(QWidget *parent, const FileQuestion &q)
{
    // Only a save passes the suggested name itself; an open passes just its folder.
    return q.save ? QFileDialog::getSaveFileName(parent, q.caption, q.suggestedName, q.filter)
                  : QFileDialog::getOpenFileName(parent, q.caption,
                                                 QFileInfo(q.suggestedName).path(), q.filter);
}

namespace workbook {

namespace {

// The folder of the file chosen last; empty until one is.
QString &LastFolder()
{
    static QString folder;
    return folder;
}

bool IsFolder(const QString &path) { return !path.isEmpty() && QFileInfo(path).isDir(); }

} // namespace

QString StartFolder(const QString &last, const QString &first, const QString &documents)
{
    if (IsFolder(last))
        return last;
    if (IsFolder(first))
        return first;
    // mkpath also succeeds when the folder already exists, so this one test covers both cases.
    if (!documents.isEmpty() && QDir().mkpath(documents))
        return documents;
    return QDir::homePath();
}

QString DialogFolder(const QString &first)
{
    return StartFolder(LastFolder(), first,
                       QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
}

QString InDialogFolder(const QString &name, const QString &first)
{
    return QDir(DialogFolder(first)).filePath(name);
}

void RememberDialogFolder(const QString &chosenFile)
{
    SetLastDialogFolder(chosenFile.isEmpty() ? QString() : QFileInfo(chosenFile).absolutePath());
}

QString LastDialogFolder() { return LastFolder(); }

void SetLastDialogFolder(const QString &folder) { LastFolder() = folder; }

QString WithSuffix(const QString &name, const QString &suffix)
{
    // Case is ignored, so "a.CSV" is not turned into "a.CSV.csv".
    if (name.isEmpty() || name.endsWith(suffix, Qt::CaseInsensitive))
        return name;
    return name + suffix;
}

QString SavedText(const QString &fileName)
{
    return QStringLiteral("Сохранено: %1").arg(QDir::toNativeSeparators(fileName));
}

} // namespace workbook
