#pragma once

// The line scope in a lab program: F2 in the main window opens and hides it; it is made on the
// first press (or when the program first asks for it, to measure with its cursors).

#include "KeyWindow.h"
#include "LineScope.h"

class TForm;
class TNotebook;

using ScopeKey = KeyWindow<TLineScope>;

// Makes F2 of `main` the line scope of the TV window's `tvPages`, for the signal the program's
// TV gets; call once at start, after the TV window is made. The helper belongs to `main`.
ScopeKey *InstallLineScope(TForm *main, TNotebook *tvPages, tvsignal::Standard standard);
