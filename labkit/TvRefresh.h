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

// What a page shows that the refresh rate bears on: frames changed at 1 to
// 25 Hz (each held for a whole number of refreshes only where the rate is a
// multiple of 25 Hz), or the 50 Hz and 25 Hz flicker of a TV at 50 Hz.
enum class RefreshTopic { Motion, Flicker };

// The line a page shows about the rate of what shows its picture, and whether
// it warns (the page's task cannot be done as it is).
struct RefreshNote {
    QString Text;
    bool Warning = false;
    friend bool operator==(const RefreshNote &, const RefreshNote &) = default;
};

// On the TV (onTv): "ТВ работает с частотой 50 Гц" at 50 Hz; at another rate
// the same with that rate, what the page then cannot show and the advice to
// switch the TV to 50 Hz; nothing when the rate is not known (0 or less).
// In a window on the monitor, no advice to switch: that the TV is not
// connected and what the page cannot show there.
RefreshNote TvRefreshNote(double hz, RefreshTopic topic, bool onTv);

// Runs `changed` through the dispatcher whenever the window goes to another
// screen or its screen takes another refresh rate. The window is made native.
void WatchRefreshRate(QWidget *window, std::function<void()> changed);
