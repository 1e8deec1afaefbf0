/*
 * Draws the bar's border, section buttons, item area and scroll buttons from rectangles computed
 * beforehand, so the layout must be current before painting starts. PaintBorder fills the whole
 * control and has to come before the other parts. PaintBackground reports whether it tiled a
 * picture, which is what PaintSlider needs to know before it fills the area itself. PaintSlider
 * then draws the frame, the laid items and, above them, the scroll buttons. Frame3D shrinks the
 * rectangle it is given, so successive frames and fills nest inward.
 */
#include "GxOutlookPainter.h"

#include "Gx_outlook.h"

#include <algorithm>
#include <array>

// Only references are kept, so the bar and the layout must outlive the painter.
TGXOutlookPainter::TGXOutlookPainter(const TGXCustomOutlookBar &bar, const TGXOutlookLayout &layout)
    : bar_(bar), layout_(layout)
{}

void TGXOutlookPainter::PaintBorder(TCanvas &canvas) const
{
    TRect r = Rect(0, 0, bar_.width(), bar_.height());
    canvas.Brush.Color = bar_.Color();
    canvas.FillRect(r);
    Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
}

void TGXOutlookPainter::PaintButton(TCanvas &canvas, int index, TRect rect,
                                    TGXButtonState state) const
{
    canvas.Brush.Color = bar_.ButtonColor();
    canvas.Brush.Style = bsSolid;
    canvas.Font.Assign(bar_.ButtonFont());
    canvas.FillRect(rect);
    if (state == bsUp) {
        Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, 1);
    } else {
        Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, 1);
        // The pushed-in caption and picture move with the face.
        ++rect.Left;
        ++rect.Top;
    }
    const QString caption = bar_.GetIcons(index)->Caption();
    // rect is already inside the frame here, and shifted by one pixel for a pressed button, so
    // caption and picture follow from the same rectangle.
    TRect text = CaptionRect(canvas, index, rect);
    canvas.DrawText(caption, text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    // The section's index doubles as the index of its picture.
    if (const TImageList *pictures = bar_.ButtonImages)
        pictures->Draw(canvas, rect.Left, rect.Top, index, true);
}

// On a button from 0 to 100 with a picture 32 wide, the caption must stay right of 36. A text 20
// wide would start at 40 and stays centred on the button; one 40 wide would start at 30, so its
// area begins at 36 instead.
TRect TGXOutlookPainter::CaptionRect(TCanvas &canvas, int index, TRect rect) const
{
    TRect text = rect;
    const TImageList *pictures = bar_.ButtonImages;
    if (pictures && index < pictures->Count()) {
        // The caption is centred on the button; a long one that would run
        // under the picture is centred in the part right of it instead.
        TRect extent = text;
        canvas.DrawText(bar_.GetIcons(index)->Caption(), extent, DT_CALCRECT | DT_SINGLELINE);
        const int clear = rect.Left + pictures->Width() + 4;
        if (text.Left + (text.Width() - extent.Width()) / 2 < clear)
            text.Left = clear;
    }
    return text;
}

void TGXOutlookPainter::PaintSlider(TCanvas &canvas, int index, TRect rect,
                                    bool backgroundDrawn) const
{
    if (!backgroundDrawn) {
        canvas.Brush.Color = bar_.Color();
        canvas.Brush.Style = bsSolid;
        canvas.FillRect(rect);
    }
    canvas.Font.Assign(bar_.Font());
    // The frame's side lines fall on the control's own border columns.
    TRect frame = Rect(rect.Left - 1, rect.Top, rect.Right + 1, rect.Bottom);
    Frame3D(canvas, frame, clBlack, clBtnHighlight, 1);
    // The laid items belong to the open section alone, and during a slide there are none, so any
    // other area ends with its frame.
    if (bar_.Sliding() || index != bar_.SelectedButton())
        return;

    const TGXOutlookItems &section = *bar_.GetIcons(index);
    // laid.index is looked up afresh and GetItem raises an error for a bad one, so after items are
    // removed a new layout must come before this.
    for (const TGXLaidItem &laid : layout_.laidItems)
        PaintItem(canvas, *section.GetItem(laid.index), laid);
    // Both scroll buttons lie on top of the items.
    if (layout_.downShown)
        PaintScrollButton(canvas, layout_.downButtonRect, false);
    if (layout_.upShown)
        PaintScrollButton(canvas, layout_.upButtonRect, true);
}

void TGXOutlookPainter::PaintItem(TCanvas &canvas, const TGXOutlookItem &item,
                                  const TGXLaidItem &laid) const
{
    canvas.Font.Assign(bar_.Font());
    // A copy, since each frame below shrinks it; the fill after a raised frame therefore leaves
    // that frame visible.
    TRect cell = item.IconRect();
    const TGXItemLook &look = laid.look;
    if (look.raisedFrame)
        Frame3D(canvas, cell, cl3DLight, cl3DDkShadow, 1);
    if (look.fill) {
        // clNone drops only the coloured fill; the highlight font applies all the same.
        if (bar_.ItemHightlightColor() != clNone) {
            canvas.Brush.Color = bar_.ItemHightlightColor();
            canvas.Brush.Style = bsSolid;
            canvas.FillRect(cell);
        }
        canvas.Font.Assign(bar_.ItemHightlightFont());
    }
    if (look.sunkenFrame)
        Frame3D(canvas, cell, cl3DDkShadow, cl3DLight, 1);
    if (look.selected) {
        if (IsButtonStyle(bar_.FrameStyle()))
            Frame3D(canvas, cell, cl3DDkShadow, cl3DLight, 1);
        // Comes after the highlight font on purpose: an item both hovered and selected shows the
        // selected font.
        canvas.Font.Assign(bar_.SelectedFont());
    }

    const TImageList *images = bar_.Images();
    // An index of -1 or past the end of the list draws no icon, but the layout has kept its room.
    if (images && item.ImageIndex() >= 0 && item.ImageIndex() < images->Count())
        images->Draw(canvas, laid.iconPos.X, laid.iconPos.Y, item.ImageIndex(), true);

    // A clear brush lets the background show through behind the caption; the solid style is put
    // back afterwards for the fills that follow.
    canvas.Brush.Style = bsClear;
    TRect text = item.TextRect();
    canvas.DrawText(OutlookShownCaption(item.Caption(), bar_.StripAccChar()), text,
                    bar_.WordWrap() ? DT_WORDBREAK | DT_CENTER
                                    : DT_SINGLELINE | DT_CENTER | DT_END_ELLIPSIS);
    canvas.Brush.Style = bsSolid;
    canvas.Font.ClearStyle();
}

void TGXOutlookPainter::PaintScrollButton(TCanvas &canvas, TRect rect, bool up) const
{
    canvas.Brush.Color = bar_.ButtonColor();
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(rect);
    canvas.Brush.Style = bsClear;
    // Taken before Frame3D shrinks rect. The arrow is six pixels wide and three high: in a button
    // from 0 to 16 both ways, cx is 5 and cy is 7, so it covers 5 to 10 across and 7 to 9 down.
    int cx = rect.Left + (rect.Right - rect.Left) / 2 - 3;
    int cy = rect.Top + (rect.Bottom - rect.Top) / 2 - 1;
    const bool pressed = bar_.PressedHit() == hrButton && bar_.PressedIndex() == (up ? 1 : 0);
    const bool slider = bar_.ScrollBtnStyle() == sbSlider;
    if (!pressed) {
        if (slider)
            Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, 1);
        else
            Frame3D(canvas, rect, clWhite, clBlack, 1);
    } else {
        if (slider)
            Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, 1);
        else
            Frame3D(canvas, rect, clBlack, clWhite, 1);
        // The arrow moves one pixel right and down with the pressed face.
        ++cx;
        ++cy;
    }
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clBlack;
    canvas.Brush.Style = bsSolid;
    // Both shapes are flat-tipped: two pixels wide at the tip and six at the base, with the tip on
    // top for up and at the bottom for down.
    const std::array<TPoint, 4> arrow =
        up ? std::array<TPoint, 4>{TPoint{cx + 3, cy}, TPoint{cx + 2, cy}, TPoint{cx + 5, cy + 2},
                                   TPoint{cx, cy + 2}}
           : std::array<TPoint, 4>{TPoint{cx, cy}, TPoint{cx + 5, cy}, TPoint{cx + 2, cy + 2},
                                   TPoint{cx + 3, cy + 2}};
    canvas.Polygon(arrow);
}

bool TGXOutlookPainter::PaintBackground(TCanvas &canvas, const TRect &rect) const
{
    const TBitmap &background = bar_.Background();
    const int w = background.Width();
    const int h = background.Height();
    // An empty picture is refused before the divisions below, which would otherwise divide by
    // zero.
    if (background.Empty() || w <= 0 || h <= 0)
        return false;
    // Tiles start at the area's top-left corner; the last column and row
    // are cut at its edges.
    const int columns = (rect.Right - rect.Left) / w + 1;
    const int rows = (rect.Bottom - rect.Top) / h + 1;
    for (int i = 0; i < columns; ++i) {
        for (int j = 0; j < rows; ++j) {
            TRect dest = Rect(rect.Left + i * w, rect.Top + j * h, rect.Left + (i + 1) * w,
                              rect.Top + (j + 1) * h);
            dest.Right = std::min(dest.Right, rect.Right);
            dest.Bottom = std::min(dest.Bottom, rect.Bottom);
            if (dest.IsEmpty())
                continue;
            // Source and target have the same size, so a cut tile shows the picture's top-left
            // part unscaled.
            canvas.CopyRect(dest, background, Rect(0, 0, dest.Width(), dest.Height()));
        }
    }
    return true;
}
