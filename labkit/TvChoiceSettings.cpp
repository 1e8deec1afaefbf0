#include "TvChoiceSettings.h"

#include "FileQuestion.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

const char *const tvScreenKey = "tv/screen";
const char *const dialogFolderKey = "dialogs/folder";

QSettings LabSettings()
{
    // Each program under its own name: the raster and colour labs may drive
    // their TVs from different outputs.
    return QSettings(QStringLiteral("tvlab"), QCoreApplication::applicationName());
}

} // namespace

QString SavedTvChoice() { return LabSettings().value(tvScreenKey).toString(); }

void SaveTvChoice(const QString &choice)
{
    QSettings settings = LabSettings();
    settings.setValue(tvScreenKey, choice);
    settings.sync();
}

void RestoreDialogFolder()
{
    workbook::SetLastDialogFolder(LabSettings().value(dialogFolderKey).toString());
}

void SaveDialogFolder()
{
    QSettings settings = LabSettings();
    settings.setValue(dialogFolderKey, workbook::LastDialogFolder());
    settings.sync();
}
