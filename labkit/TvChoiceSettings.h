#pragma once

// The screen the user chose for the TV picture, kept for the next start of
// the lab (each lab keeps its own).

#include <QString>

// The saved choice: a screen's name, TvInWindowChoice(), or empty (none made).
QString SavedTvChoice();
void SaveTvChoice(const QString &choice);
