#pragma once

// The rectangles of the navigation bar as the last paint laid them out. The
// section buttons and the item cells are kept in the sections and items
// themselves (HeaderRect, IconRect, TextRect); the rest of one layout is here.

#include "GxOutlookLook.h"
#include "Types.h"

#include <vector>

// An item placed by the layout, in drawing order.
struct TGXLaidItem {
    int index = 0;
    TPoint iconPos;
    TGXItemLook look;
};

struct TGXOutlookLayout {
    int buttonHeight = 0;
    // The open section's item area.
    TRect sliderRect;
    TRect upButtonRect;
    TRect downButtonRect;
    bool upShown = false;
    bool downShown = false;
    // Item rows that fit in the item area.
    int itemRows = 0;
    std::vector<TGXLaidItem> laidItems;
};
