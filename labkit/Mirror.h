#pragma once

// The one place where a page's drawing reaches both windows: first the
// control of the main window, then the TV window's control of the same page,
// each drawn at the same coordinates.
template <class Control, class Draw> void Mirror(Control *main, Control *tv, Draw &&draw)
{
    draw(*main);
    draw(*tv);
}
