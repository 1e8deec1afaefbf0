#pragma once

// How one item of the open section looks for the present hover, press and
// selection: a pure table of the frame style and the bar's mouse state.

#include "GxOutlookItems.h"

#include <QString>

// What the painter draws on an item's cell, in this order.
struct TGXItemLook {
    bool raisedFrame = false; // raised frame, the highlight fill inside it
    bool fill = false;        // highlight fill (and the highlight font)
    bool sunkenFrame = false; // highlight fill, then a sunken frame
    bool selected = false;    // the selected font, and a sunken frame in the button styles
    friend bool operator==(const TGXItemLook &, const TGXItemLook &) = default;
};

// The bar's mouse and selection state that decides an item's look.
struct TGXLookState {
    TGXOutlookFrameStyle frameStyle = fsButton;
    TGXHitResult pressedHit = hrNone;
    int pressedIndex = -1;
    TGXHitResult hotHit = hrNone;
    int hotIndex = -1;
    int selectedItem = -1;
};

// The look of item `index` of the open section.
TGXItemLook OutlookItemLook(const TGXLookState &state, int index);

bool IsRowStyle(TGXOutlookFrameStyle style);
bool IsButtonStyle(TGXOutlookFrameStyle style);
bool IsLoweredStyle(TGXOutlookFrameStyle style);

// An item caption as shown: every '&' removed when strip is true.
QString OutlookShownCaption(const QString &caption, bool strip);
