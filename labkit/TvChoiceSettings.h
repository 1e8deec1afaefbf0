#pragma once

// What a lab keeps for its next start (each lab its own): the screen the user
// chose for the TV picture, and the folder of the last file chosen in its
// file dialogs.

#include <QString>

// The saved choice: a screen's name, TvInWindowChoice(), or empty (none made).
QString SavedTvChoice();
void SaveTvChoice(const QString &choice);

// Reads the kept folder into the dialogs' memory (workbook's DialogFolder),
// and keeps the one they remember now.
void RestoreDialogFolder();
void SaveDialogFolder();
