/*
 * Keeps a lab's choices between runs in QSettings. Each function opens its own settings object,
 * and the writers sync before they return, so a value does not wait for the program's end. A
 * switched TV mode is stored as a screen name and two one-line mode texts, and it is read back
 * whole or not at all.
 */
#include "TvChoiceSettings.h"

#include "FileQuestion.h"

#include <QCoreApplication>
#include <QSettings>

namespace {

const char *const tvScreenKey = "tv/screen";
const char *const dialogFolderKey = "dialogs/folder";
// These three share the tvmode group, which ForgetSwitchedMode removes whole; a key that must
// outlive a switch belongs elsewhere.
const char *const switchedScreenKey = "tvmode/screen";
const char *const modeBeforeKey = "tvmode/before";
const char *const modeSwitchedKey = "tvmode/switched";

QSettings LabSettings()
{
    // Each program under its own name: the raster and colour labs may drive
    // their TVs from different outputs.
    return QSettings(QStringLiteral("tvlab"), QCoreApplication::applicationName());
}

// A mode as one line: "id width height hz flags".
QString ModeText(const DisplayMode &mode)
{
    // 17 significant digits bring back the same double, so a rate such as 59.94 does not drift
    // between saving and the comparison in PutBackLeftMode.
    return QStringLiteral("%1 %2 %3 %4 %5")
        .arg(mode.Id)
        .arg(mode.Width)
        .arg(mode.Height)
        .arg(mode.Hz, 0, 'g', 17)
        .arg(mode.Flags);
}

std::optional<DisplayMode> ModeFromText(const QString &text)
{
    const QStringList parts = text.split(u' ');
    // A key never written reads as an empty text, which splits into one part and so gives no mode.
    if (parts.size() != 5)
        return std::nullopt;
    bool ok[5] = {};
    DisplayMode mode{parts[0].toULong(&ok[0]), parts[1].toInt(&ok[1]), parts[2].toInt(&ok[2]),
                     parts[3].toDouble(&ok[3]), parts[4].toUInt(&ok[4])};
    for (const bool each : ok) {
        if (!each)
            return std::nullopt;
    }
    return mode;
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

std::optional<SwitchedTvMode> SavedSwitchedMode()
{
    const QSettings settings = LabSettings();
    const QString screen = settings.value(switchedScreenKey).toString();
    const std::optional<DisplayMode> before =
        ModeFromText(settings.value(modeBeforeKey).toString());
    const std::optional<DisplayMode> switched =
        ModeFromText(settings.value(modeSwitchedKey).toString());
    // A record with any of its three parts missing or unreadable counts as no switch.
    if (screen.isEmpty() || !before || !switched)
        return std::nullopt;
    return SwitchedTvMode{screen, *before, *switched};
}

void SaveSwitchedMode(const SwitchedTvMode &switched)
{
    QSettings settings = LabSettings();
    settings.setValue(switchedScreenKey, switched.Screen);
    settings.setValue(modeBeforeKey, ModeText(switched.Before));
    settings.setValue(modeSwitchedKey, ModeText(switched.Switched));
    // On the disk before the output is switched: the lab may be killed at
    // any moment after.
    settings.sync();
}

void ForgetSwitchedMode()
{
    // With nothing kept, the settings are neither changed nor synced.
    QSettings settings = LabSettings();
    if (!settings.contains(switchedScreenKey))
        return;
    settings.remove(QStringLiteral("tvmode"));
    settings.sync();
}
