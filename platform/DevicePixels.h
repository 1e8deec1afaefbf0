#pragma once

// The displays and top-level windows in device pixels: the pixels the screen
// really shows, whatever scale the desktop runs at (Qt's own geometry is in
// logical pixels, the device ones divided by the scale).

#include <QRect>
#include <QSize>

#include <vector>

class QScreen;
class QWidget;

// Of the screens' device rectangles, the one whose left edge is the right
// edge of the primary's (index `primary`) and which shares rows with it;
// -1 when there is none.
int ScreenRightOf(const std::vector<QRect> &screens, int primary);

// A rectangle the window system gives, in device pixels. X11 gives device
// pixels already (the scale is Qt's own, windowSystemScale 1); a Wayland
// compositor scales an output's pictures itself and gives rectangles in its
// layout's units, so there the size is windowSystemScale times larger. The
// origin stays where the window system puts it, beside the other screens.
QRect NativeToDevice(const QRect &native, double windowSystemScale);

// Where a screen lies beside the others, in the window system's units: its
// device rectangle under X11, the compositor's layout under Wayland.
QRect LayoutGeometry(const QScreen *screen);

// A screen's rectangle on the desktop in device pixels, and the part of it
// free of panels.
QRect DeviceGeometry(const QScreen *screen);
QRect AvailableDeviceGeometry(const QScreen *screen);
// The primary screen's device rectangle and the part of it free of panels.
QRect PrimaryDeviceGeometry();
QRect PrimaryAvailableDeviceGeometry();

// A top-level window's client rectangle in device pixels; before the window
// has been shown, its logical rectangle scaled by its screen's ratio.
QRect DeviceGeometry(const QWidget *window);
// Places a top-level window at exactly `rect` in device pixels, which no
// whole logical rectangle may give at 125 % or 150 %.
void SetDeviceGeometry(QWidget *window, const QRect &rect);

// A widget's size in device pixels: its window's device size when it fills
// its window, else its logical size scaled and rounded.
QSize DeviceSize(const QWidget *widget);
