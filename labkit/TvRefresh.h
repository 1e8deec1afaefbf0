#pragma once

#include "DisplayModes.h"

#include <QString>

#include <functional>
#include <optional>

class QWidget;

// The TV's refresh rate as the flicker and motion pages tell it: the 50 Hz
// and 25 Hz flicker of a PAL picture shows only on a TV that runs at 50 Hz.

// Whether a refresh rate counts as 50 Hz: within half a hertz of it (modes
// are often given as 49.99 or 50.02 Hz).
bool IsFiftyHz(double hz);

// The mode to switch the TV's output to for 50 Hz: of the size of the mode it
// runs, at 50 Hz (IsFiftyHz), the one nearest to 50 Hz, a mode scanned as
// the current one (interlaced or not) before any other and one with all its
// flags before one with other sync polarities. Nothing when none is offered,
// the output's mode is not known, or it runs at 50 Hz already.
std::optional<DisplayMode> FiftyHzMode(const OutputModes &modes);

// The line the pages show: "ТВ работает с частотой 50 Гц" at 50 Hz; at any
// other rate the same with that rate and why the flicker tasks need 50 Hz;
// empty when the rate is not known (0 or less).
QString TvRefreshNote(double hz);

// Runs `changed` through the dispatcher whenever the window goes to another
// screen or its screen takes another refresh rate. The window is made native.
void WatchRefreshRate(QWidget *window, std::function<void()> changed);
