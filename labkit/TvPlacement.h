#pragma once

// Which screen shows the TV picture and where the TV window goes, on plain
// values: the screens as the window system reports them, all in device pixels.

#include <QRect>
#include <QSize>
#include <QString>

#include <optional>
#include <vector>

// One screen: its name, its rectangle on the desktop and the part of it free
// of panels, in device pixels, and its scale (device pixels per logical one).
struct TvScreenInfo {
    QString Name;
    QRect Device;
    QRect Available;
    double Scale = 1;
    // Where the screen lies beside the others, in the window system's units:
    // the device rectangle under X11 (empty: Device), the compositor's layout
    // under Wayland, where an output at 200 % has twice the device pixels.
    QRect Layout;
};

// The user's choice that puts the TV picture in a window on the monitor.
QString TvInWindowChoice();

struct TvPlacementInput {
    std::vector<TvScreenInfo> Screens;
    int Primary = 0;
    // The screen the main window is on; the TV picture never goes there.
    int MainScreen = 0;
    // The screen the user chose by name, TvInWindowChoice(), or empty: found
    // by itself. A name that no screen has (a TV unplugged) counts as empty.
    QString Chosen;
    // The picture's size in a window on the monitor, in device pixels.
    QSize WindowSize;
    // The parts of the main window that a window on the monitor leaves in
    // sight, frame and all (the navigation bar, the line at the bottom), in
    // device pixels on the desktop.
    std::vector<QRect> KeepInSight;
};

struct TvPlace {
    // The screen that shows the TV picture; -1: a window on the primary.
    int Screen = -1;
    // The TV window's client rectangle in device pixels: the whole screen,
    // or the window on the primary's free area.
    QRect Rect;
};

// The TV is the screen right of the primary; else the one screen that is
// not the primary; of several such screens, the one right of the primary,
// else the largest; never the screen of the main window. Without one, the
// picture goes into a window in the primary's free area, at WindowSize or,
// where that area is smaller, as large as the area leaves room for with the
// window's frame; beside the parts of the main window kept in sight.
TvPlace PlaceTv(const TvPlacementInput &input);

// The window of the picture on the monitor: top right in the primary's free
// area, room left for its frame, its frame off the rectangles kept in sight
// (smaller where it must be: of the places clear of them, the one that shows
// most of the picture).
QRect TvWindowOnMonitor(const TvScreenInfo &primary, QSize windowSize,
                        const std::vector<QRect> &keepInSight = {});

// Where the main window goes when it reaches onto the TV (dragged there, or
// put there by a tool): maximized over the monitor's free area, out from
// under the TV picture. Nothing while it stays off the TV, or when there is
// no TV screen (tv empty).
std::optional<QRect> MainWindowBack(const QRect &mainWindow, const QRect &tv,
                                    const QRect &monitorArea);
