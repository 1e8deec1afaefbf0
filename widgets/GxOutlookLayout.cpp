// Layout of the section buttons and the open section's items, and the hit
// test that maps a point through the same rectangles.

#include "Gx_outlook.h"

#include <algorithm>

namespace {

constexpr TRect HiddenHeader = {-1, -1, -1, -1};

} // namespace

// Leaves out the one-pixel border on each side: a width of 100 gives 1 to 99.
TRect TGXCustomOutlookBar::GetClientRect() const { return Rect(1, 1, width() - 1, height() - 1); }

// Every header rectangle is built from this height, so it has to be set before any button is
// stacked. A text height of 16 gives a button of 40.
void TGXCustomOutlookBar::SetButtonHeight(TCanvas &canvas)
{
    canvas.Font.Assign(buttonFont_);
    layout_.buttonHeight = canvas.TextHeight(QStringLiteral("Wg")) + 24;
}

void TGXCustomOutlookBar::UpdateLayout()
{
    // Text is measured exactly as the paint pass will draw it; the canvas
    // needs no pixels for that.
    TCanvas canvas(static_cast<TBitmap *>(nullptr));
    SetButtonHeight(canvas);
    // LayoutItems only appends and only raises the flags, and it runs just for a visible open
    // section, so the old state is dropped here.
    layout_.laidItems.clear();
    layout_.upShown = layout_.downShown = false;

    // The buttons up to the open one are stacked from the top, the ones after
    // it against the bottom edge, and the open section's items lie between.
    const TRect inner = GetClientRect();
    TRect r = Rect(inner.Left, inner.Top, inner.Right, inner.Top + layout_.buttonHeight);
    for (int i = 0; i < GetCount(); ++i) {
        TGXOutlookItems &section = *sections_[std::size_t(i)];
        // A hidden section leaves r where it is, so the next visible button closes the gap.
        if (!section.Visible()) {
            section.headerRect_ = HiddenHeader;
            continue;
        }
        section.headerRect_ = r;
        if (i == selectedButton_) {
            // With buttons of 40, a client height of 398 and the first of three visible sections
            // open, its button spans 1 to 41, the items get 41 to 318, and the other two buttons
            // start at 318 and 358.
            const int bottom = ClientHeight() - GetVisibleAfter(i) * layout_.buttonHeight;
            layout_.sliderRect = Rect(inner.Left, r.Bottom, inner.Right, bottom);
            LayoutItems(canvas, i, layout_.sliderRect);
            r = Rect(inner.Left, bottom, inner.Right, bottom + layout_.buttonHeight);
        } else {
            r = Rect(inner.Left, r.Bottom, inner.Right, r.Bottom + layout_.buttonHeight);
        }
    }
}

void TGXCustomOutlookBar::LayoutItems(TCanvas &canvas, int sectionIndex, const TRect &slider)
{
    TGXOutlookItems &section = *sections_[std::size_t(sectionIndex)];
    // Items scrolled off the top, hidden or not fitting are skipped below; without this reset they
    // would still catch clicks at their former place.
    for (auto &item : section.items_)
        item->iconRect_ = item->textRect_ = TRect{};
    layout_.upButtonRect = layout_.downButtonRect = TRect{};

    // The area inside the one-pixel frame drawn round the items.
    const TRect area = Rect(slider.Left, slider.Top + 1, slider.Right, slider.Bottom - 1);
    // During a slide nothing is placed, so with the rectangles just emptied neither items nor
    // scroll buttons can be hit.
    if (sliding_)
        return;

    const TRect inner = GetClientRect();
    const int w = images_ ? images_->Width() : 32;
    const int h = images_ ? images_->Height() : 32;
    int y = area.Top + topSpacing_;

    canvas.Font.Assign(font_);
    const int rowHeight = canvas.TextHeight(QStringLiteral("Wg")) + h + 12 + spacing_;
    // An estimate from one-line captions, even when word wrap makes the real rows taller.
    layout_.itemRows = rowHeight > 0 ? (area.Bottom - area.Top) / rowHeight : 0;

    const int sz = scrollButtonSize_;
    for (int i = std::max(topItem_, 0); i < section.Count(); ++i) {
        TGXOutlookItem &item = *section.items_[std::size_t(i)];
        if (!item.Visible())
            continue;
        int textHeight;
        if (wordWrap_) {
            // The same left and right edges as textRect_ below, so the caption wraps here as it
            // will when drawn.
            TRect bounds = Rect(inner.Left + 2, 0, inner.Right - 2, 0);
            textHeight = canvas.DrawText(OutlookShownCaption(item.Caption(), stripAccChar_), bounds,
                                         DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        } else {
            textHeight = canvas.TextHeight(QStringLiteral("Wg"));
        }
        // An icon of 32, a caption of 16 and a spacing of 10 make a slot of 62; the caption's
        // rectangle then runs from y + 40 to y + 62.
        const int slot = h + 4 + textHeight + spacing_;
        // An item that ends exactly on the area's bottom counts as not fitting: y 256 with a slot
        // of 62 is refused at a bottom of 318. The first refusal ends the layout, even if a later,
        // shorter item would fit.
        if (y + slot >= area.Bottom) {
            layout_.downShown = true;
            layout_.downButtonRect =
                scrollBtnStyle_ == sbButton
                    ? Rect(area.Right - sz - 4, area.Bottom - sz - 4, area.Right - 4,
                           area.Bottom - 4)
                    : Rect(area.Left, area.Bottom - 10, area.Right, area.Bottom + 1);
            break;
        }
        // Centres the icon and gives its cell four pixels more on each side. With an icon of 32, a
        // client width of 98 and inner.Left 1, the cell spans 30 to 70 and the icon starts at 34.
        const int cellLeft = inner.Left - 4 + (ClientWidth() - w) / 2;
        // HitTest tries the cell before the caption. In a row style the cell therefore covers the
        // caption too, except when editing is allowed: then it must stop above the caption, or
        // hrIconText, which opens the editor, would not be reported.
        if (!IsRowStyle(frameStyle_))
            item.iconRect_ = Rect(cellLeft, y, cellLeft + w + 8, y + h + 8);
        else if (allowEditing_)
            item.iconRect_ = Rect(1, y, inner.Right, y + h + 8);
        else
            item.iconRect_ = Rect(1, y, inner.Right, y + slot);
        item.textRect_ = Rect(inner.Left + 2, y + h + 8, inner.Right - 2, y + slot);

        TGXLaidItem laid;
        laid.index = i;
        laid.iconPos = TPoint{cellLeft + 4, y + 4};
        laid.look = LookOf(i);
        layout_.laidItems.push_back(laid);
        // The caption is drawn in the font of its look and that font, plain,
        // is what the canvas still holds when the next caption is measured.
        canvas.Font.Assign(CaptionFontOf(laid.look));
        canvas.Font.ClearStyle();
        y += slot;
    }
    if (topItem_ > 0) {
        layout_.upShown = true;
        layout_.upButtonRect =
            scrollBtnStyle_ == sbButton
                ? Rect(area.Right - sz - 4, area.Top + 4, area.Right - 4, area.Top + 4 + sz)
                : Rect(area.Left, area.Top - 1, area.Right, area.Top + 10);
    }
}

// Gathers the bar's present mouse and selection state. The result is stored with the laid item, so
// a change of hover or press shows only after a new layout.
TGXItemLook TGXCustomOutlookBar::LookOf(int index) const
{
    TGXLookState state;
    state.frameStyle = frameStyle_;
    state.pressedHit = pressedHit_;
    state.pressedIndex = pressedIndex_;
    state.hotHit = hotHit_;
    state.hotIndex = hotIndex_;
    state.selectedItem = selectedItem_;
    return OutlookItemLook(state, index);
}

// Same precedence as in PaintItem, where the selected font is assigned after the highlight font
// and so replaces it.
const TFont &TGXCustomOutlookBar::CaptionFontOf(const TGXItemLook &look) const
{
    if (look.selected)
        return selectedFont_;
    if (look.fill)
        return itemHightlightFont_;
    return font_;
}

// ---- hit testing ----

void TGXCustomOutlookBar::HitTest(int x, int y, TGXHitResult &hitResult, int &index) const
{
    // The scroll buttons are drawn over the items, so they are tested first. Index 1 means up and
    // 0 means down, as PaintScrollButton expects for its pressed look.
    if (layout_.upButtonRect.Contains(x, y)) {
        hitResult = hrButton;
        index = 1;
        return;
    }
    if (layout_.downButtonRect.Contains(x, y)) {
        hitResult = hrButton;
        index = 0;
        return;
    }
    for (int i = 0; i < GetCount(); ++i) {
        if (sections_[std::size_t(i)]->headerRect_.Contains(x, y)) {
            hitResult = hrSection;
            index = i;
            return;
        }
    }
    if (selectedButton_ >= 0 && selectedButton_ < GetCount()) {
        const TGXOutlookItems &section = *sections_[std::size_t(selectedButton_)];
        // Only the open section is searched, since items of a closed section may still hold
        // rectangles from when it was open.
        for (int j = 0; j < section.Count(); ++j) {
            const TGXOutlookItem &item = *section.items_[std::size_t(j)];
            if (item.iconRect_.Contains(x, y)) {
                hitResult = hrIcon;
                index = j;
                return;
            }
            if (item.textRect_.Contains(x, y)) {
                hitResult = hrIconText;
                index = j;
                return;
            }
        }
    }
    // index keeps whatever the caller passed in, so it means nothing together with hrNone.
    hitResult = hrNone;
}
