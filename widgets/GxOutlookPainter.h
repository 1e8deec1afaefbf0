#pragma once

// Draws the navigation bar onto a canvas from the bar's settings and the
// rectangles of its last layout. A plain class: tests paint into a bitmap
// without a window.

#include "Graphics.h"
#include "GxOutlookLayout.h"

class TGXCustomOutlookBar;
class TGXOutlookItem;

class TGXOutlookPainter
{
public:
    TGXOutlookPainter(const TGXCustomOutlookBar &bar, const TGXOutlookLayout &layout);

    // The background colour and the sunken outer frame.
    void PaintBorder(TCanvas &canvas) const;
    // One section button, raised (bsUp) or pushed in (bsDown).
    void PaintButton(TCanvas &canvas, int index, TRect rect, TGXButtonState state) const;
    // The part of the button face rect that the caption of section `index`
    // is centred in, measured with the canvas's font (the button font).
    TRect CaptionRect(TCanvas &canvas, int index, TRect rect) const;
    // The item area of section `index` in rect: the bar's colour unless a
    // background is already drawn there, the frame, then, unless the bar is
    // sliding, the laid-out items and scroll buttons.
    void PaintSlider(TCanvas &canvas, int index, TRect rect, bool backgroundDrawn) const;
    // Tiles the background picture over rect from its top-left corner;
    // false, drawing nothing, without a picture.
    bool PaintBackground(TCanvas &canvas, const TRect &rect) const;

private:
    void PaintItem(TCanvas &canvas, const TGXOutlookItem &item, const TGXLaidItem &laid) const;
    void PaintScrollButton(TCanvas &canvas, TRect rect, bool up) const;

    const TGXCustomOutlookBar &bar_;
    const TGXOutlookLayout &layout_;
};
