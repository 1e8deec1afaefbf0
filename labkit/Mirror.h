#pragma once

// The one place where a page's drawing reaches both windows: first the
// control of the main window, then the TV window's control of the same page,
// each drawn at the same coordinates. The coordinates are the TV's, in device
// pixels: a pattern is laid out for the TV's picture, and the main window's
// picture shows as much of it as its page's area holds (the luminance page
// makes its picture the TV's size and shows it stretched). The chromaticity
// page alone lays its monitor picture out for itself, the diagram beside
// the colour.
template <class Control, class Draw> void Mirror(Control *main, Control *tv, Draw &&draw)
{
    draw(*main);
    draw(*tv);
}
