/*
 * Turns the bar's mouse and selection state into the frames, fill and font choice of one item,
 * without touching the bar itself. The layout calls it for each item it places and keeps the
 * result for the painter. Caption stripping lives here as well, because measuring and drawing must
 * use the same text.
 */
#include "GxOutlookLook.h"

bool IsRowStyle(TGXOutlookFrameStyle style)
{
    return style == fsRowRaised || style == fsRowLowered || style == fsRowButton;
}

bool IsButtonStyle(TGXOutlookFrameStyle style) { return style == fsButton || style == fsRowButton; }

bool IsLoweredStyle(TGXOutlookFrameStyle style)
{
    return style == fsLowered || style == fsRowLowered;
}

TGXItemLook OutlookItemLook(const TGXLookState &state, int index)
{
    TGXItemLook look;
    // Only the icon cell counts for press and hover; the mouse over a caption reported as
    // hrIconText changes nothing.
    const bool iconPressed = state.pressedHit == hrIcon;
    const bool pressed = iconPressed && state.pressedIndex == index;
    const bool hot = state.hotHit == hrIcon && state.hotIndex == index;
    if (state.pressedHit == hrNone) {
        if (hot) {
            switch (state.frameStyle) {
            case fsRaised:
            case fsRowRaised:
                look.raisedFrame = look.fill = true;
                break;
            case fsButton:
            case fsRowButton:
                // The selected item keeps its sunken frame under the hover.
                look.raisedFrame = index != state.selectedItem;
                look.fill = true;
                break;
            case fsLowered:
            case fsRowLowered:
                look.fill = look.sunkenFrame = true;
                break;
            case fsNone:
                break;
            }
        }
    } else if (iconPressed) {
        // While an icon is held, the pressed item and the one under the
        // mouse both look pushed in.
        if (pressed || hot)
            look.fill = look.sunkenFrame = true;
    } else if (hot && IsLoweredStyle(state.frameStyle)) {
        look.fill = look.sunkenFrame = true;
    }
    // While an icon is held, the selected look moves to it: with item 2 selected and item 4
    // pressed, only item 4 has it until the press ends.
    look.selected = (index == state.selectedItem && !iconPressed) || pressed;
    return look;
}

QString OutlookShownCaption(const QString &caption, bool strip)
{
    if (!strip)
        return caption;
    QString text = caption;
    // Doubled signs vanish too: "R&&D" becomes "RD".
    return text.remove(u'&');
}
