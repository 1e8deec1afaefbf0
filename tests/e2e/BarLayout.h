#pragma once

// Where the navigation bar's buttons are on a lab's main window on the 1024 x 768
// primary monitor: section buttons 36 pixels high, the sections up to the open
// one at the top and the others at the bottom (above the 24-pixel line that
// names the TV screen), and the items of the open section below its button,
// 72 pixels apart.

#include <QPoint>

struct BarLayout {
    int sections;
    static constexpr int ButtonHeight = 36;
    static constexpr int ItemPitch = 72;
    static constexpr int Centre = 100;
    static constexpr int ScreenHeight = 768;
    static constexpr int TvLine = 24;

    QPoint sectionButton(int section, int open) const
    {
        const int top = section <= open
                            ? ButtonHeight * section
                            : ScreenHeight - TvLine - ButtonHeight * (sections - section);
        return {Centre, top + ButtonHeight / 2};
    }

    // The icon of item `item` of the open section.
    QPoint itemIcon(int open, int item) const
    {
        return {Centre, ButtonHeight * (open + 1) + 25 + ItemPitch * item};
    }
};

// The raster lab has six sections, the colour lab five.
constexpr BarLayout RasterBar{6};
constexpr BarLayout ColourBar{5};
