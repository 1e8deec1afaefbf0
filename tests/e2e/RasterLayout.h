#pragma once

// Where things are on the raster lab's main window on the 1024 x 768 primary
// monitor: the navigation bar's six section buttons (36 pixels high, the
// sections up to the open one at the top, the others at the bottom) and the
// items of the open section below its button, 72 pixels apart.

#include <QPoint>

namespace raster {

constexpr int Sections = 6;
constexpr int ButtonHeight = 36;
constexpr int ItemPitch = 72;
constexpr int BarCentre = 100;
constexpr int ScreenHeight = 768;

inline QPoint sectionButton(int section, int open)
{
    const int top = section <= open ? ButtonHeight * section
                                    : ScreenHeight - ButtonHeight * (Sections - section);
    return {BarCentre, top + ButtonHeight / 2};
}

// The icon of item `item` of the open section.
inline QPoint itemIcon(int open, int item)
{
    return {BarCentre, ButtonHeight * (open + 1) + 25 + ItemPitch * item};
}

} // namespace raster
