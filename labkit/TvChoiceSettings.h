#pragma once

// What a lab keeps for its next start (each lab its own): the screen the user
// chose for the TV picture, the folder of the last file chosen in its file
// dialogs, and the mode the TV's output ran before the lab switched it.

#include "DisplayModes.h"

#include <QString>

#include <optional>

// The saved choice: a screen's name, TvInWindowChoice(), or empty (none made).
QString SavedTvChoice();
void SaveTvChoice(const QString &choice);

// Reads the kept folder into the dialogs' memory (workbook's DialogFolder),
// and keeps the one they remember now.
void RestoreDialogFolder();
void SaveDialogFolder();

// A switch of the TV's output not yet put back: kept before the switch is
// made and forgotten once the output has its mode again, so that the next
// start finds it when the lab was killed at 50 Hz.
struct SwitchedTvMode {
    QString Screen;
    DisplayMode Before;
    DisplayMode Switched;
};
std::optional<SwitchedTvMode> SavedSwitchedMode();
void SaveSwitchedMode(const SwitchedTvMode &switched);
void ForgetSwitchedMode();
