#include "Gx_outlook.h"

#include "Application.h"
#include "System.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>

namespace {

constexpr TRect HiddenHeader = {-1, -1, -1, -1};

bool IsRowStyle(TGXOutlookFrameStyle style)
{
    return style == fsRowRaised || style == fsRowLowered || style == fsRowButton;
}

bool IsButtonStyle(TGXOutlookFrameStyle style) { return style == fsButton || style == fsRowButton; }

bool IsLoweredStyle(TGXOutlookFrameStyle style)
{
    return style == fsLowered || style == fsRowLowered;
}

// Restores a flag however the scope is left.
class FlagRestorer
{
public:
    FlagRestorer(bool &flag, bool temporary) : flag_(flag), saved_(flag) { flag_ = temporary; }
    ~FlagRestorer() { flag_ = saved_; }
    FlagRestorer(const FlagRestorer &) = delete;
    FlagRestorer &operator=(const FlagRestorer &) = delete;

private:
    bool &flag_;
    bool saved_;
};

} // namespace

// ---- TGXOutlookItem --------------------------------------------------------

TGXOutlookItem::TGXOutlookItem(TGXOutlookItems *collection) : collection_(collection) {}

void TGXOutlookItem::SetCaption(const QString &value)
{
    if (caption_ != value) {
        caption_ = value;
        Change();
    }
}

void TGXOutlookItem::SetImageIndex(int value)
{
    if (imageIndex_ != value) {
        imageIndex_ = value;
        Change();
    }
}

void TGXOutlookItem::SetEnabled(bool value)
{
    if (enabled_ != value) {
        enabled_ = value;
        Change();
    }
}

void TGXOutlookItem::SetVisible(bool value)
{
    if (visible_ != value) {
        visible_ = value;
        Change();
    }
}

int TGXOutlookItem::Index() const { return collection_ ? collection_->IndexOf(this) : -1; }

TGXCustomOutlookBar *TGXOutlookItem::GetOutlookBar() const
{
    return collection_ ? collection_->OutlookBar() : nullptr;
}

void TGXOutlookItem::Change()
{
    if (TGXCustomOutlookBar *bar = GetOutlookBar())
        bar->UpdatePaint();
}

void TGXOutlookItem::Click()
{
    // An item linked to an action will execute the action here unless
    // OnClick is a handler of its own.
    Fire(OnClick, this);
}

void TGXOutlookItem::Assign(const TGXOutlookItem &source)
{
    if (&source == this)
        return;
    // The action is the first thing copied once items can be linked to one.
    SetImageIndex(source.imageIndex_);
    SetCaption(source.caption_);
    SetEnabled(source.enabled_);
    SetVisible(source.visible_);
}

// ---- TGXOutlookItems -------------------------------------------------------

TGXOutlookItems::TGXOutlookItems(TGXCustomOutlookBar *bar) : bar_(bar) {}

TGXOutlookItems::~TGXOutlookItems() = default;

TGXOutlookItem *TGXOutlookItems::Add()
{
    items_.push_back(std::make_unique<TGXOutlookItem>(this));
    return items_.back().get();
}

void TGXOutlookItems::Delete(int index)
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    if (bar_ && bar_->SelectedItem() == index && bar_->SelectedButton() >= 0 &&
        bar_->SelectedButton() < bar_->GetCount() && bar_->GetIcons(bar_->SelectedButton()) == this)
        bar_->SetSelectedItem(-1);
    // The change handler may have removed items meanwhile.
    if (index >= Count())
        ListIndexError(index);
    items_.erase(items_.begin() + index);
    if (bar_)
        bar_->UpdatePaint();
}

TGXOutlookItem *TGXOutlookItems::GetItem(int index) const
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    return items_[std::size_t(index)].get();
}

void TGXOutlookItems::SetItem(int index, const TGXOutlookItem *value)
{
    GetItem(index)->Assign(*value);
}

void TGXOutlookItems::SetCaption(const QString &value)
{
    caption_ = value;
    if (bar_)
        bar_->UpdatePaint();
}

void TGXOutlookItems::SetVisible(bool value)
{
    if (visible_ == value)
        return;
    visible_ = value;
    if (!bar_)
        return;
    if (value)
        bar_->IncVisibleFactor();
    else
        bar_->DecVisibleFactor();
    bar_->BarVisibleChange(this);
    bar_->UpdatePaint();
}

void TGXOutlookItems::Assign(const TGXOutlookItems &source)
{
    if (&source == this)
        return;
    items_.clear();
    caption_ = source.caption_;
    for (const auto &item : source.items_)
        Add()->Assign(*item);
    if (bar_)
        bar_->UpdatePaint();
}

void TGXOutlookItems::Swap(int a, int b)
{
    TGXOutlookItem *first = GetItem(a);
    TGXOutlookItem *second = GetItem(b);
    // Items trade their looks, not their identity: Tag and OnClick stay put.
    TGXOutlookItem *temporary = Add();
    temporary->Assign(*first);
    first->Assign(*second);
    second->Assign(*temporary);
    Delete(Count() - 1);
}

int TGXOutlookItems::IndexOf(const TGXOutlookItem *item) const
{
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item)
            return int(i);
    return -1;
}

// ---- TGXCustomOutlookBar: construction -------------------------------------

TGXCustomOutlookBar::TGXCustomOutlookBar(QWidget *parent) : QWidget(parent)
{
    scrollButtonSize_ = ScrollBarWidth();
    // Every paint covers every pixel from the off-screen buffer, so nothing is
    // erased first and the bar does not flicker while the hover moves.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    background_.OnChange = [this] { BackgroundChange(); };
    selectedFont_.OnChange = [this] { FontChange(); };
    itemHightlightFont_.OnChange = [this] { FontChange(); };
    buttonFont_.OnChange = [this] { FontChange(); };
    font_.OnChange = [this] { update(); };
    resize(100, 300);
}

TGXCustomOutlookBar::~TGXCustomOutlookBar()
{
    background_.OnChange = nullptr;
    Clear();
}

// ---- sections ---------------------------------------------------------------

TGXOutlookItems *TGXCustomOutlookBar::Add()
{
    sections_.push_back(std::make_unique<TGXOutlookItems>(this));
    // The first section opens without a section change being reported.
    if (selectedButton_ == -1)
        selectedButton_ = 0;
    UpdatePaint();
    return sections_.back().get();
}

void TGXCustomOutlookBar::Delete(int index)
{
    if (index < 0 || index > GetCount() - 1)
        return;
    // The open section's number then names the section that takes its place.
    if (index == selectedButton_)
        selectedItem_ = -1;
    else if (index < selectedButton_)
        --selectedButton_;
    // A hidden section leaves the visible count as it was.
    if (!sections_[std::size_t(index)]->Visible())
        IncVisibleFactor();
    sections_.erase(sections_.begin() + index);
    if (selectedButton_ > GetCount() - 1)
        selectedButton_ = GetCount() - 1;
    repaint();
}

void TGXCustomOutlookBar::Clear()
{
    sections_.clear();
    visibleFactor_ = 0;
    laidItems_.clear();
    selectedItem_ = -1;
    selectedButton_ = -1;
}

TGXOutlookItems *TGXCustomOutlookBar::GetIcons(int index) const
{
    if (index < 0 || index >= GetCount())
        ListIndexError(index);
    return sections_[std::size_t(index)].get();
}

void TGXCustomOutlookBar::SetIcons(int index, const TGXOutlookItems *value)
{
    GetIcons(index)->Assign(*value);
}

int TGXCustomOutlookBar::GetVisibleCount() const { return GetCount() + visibleFactor_; }

int TGXCustomOutlookBar::GetVisibleAfter(int index) const
{
    int n = 0;
    for (int i = std::max(index + 1, 0); i < GetCount(); ++i)
        if (sections_[std::size_t(i)]->Visible())
            ++n;
    return n;
}

int TGXCustomOutlookBar::GetNextSection(int index) const
{
    for (int i = std::max(index + 1, 0); i < GetCount(); ++i)
        if (sections_[std::size_t(i)]->Visible())
            return i;
    return -1;
}

int TGXCustomOutlookBar::GetPriorSection(int index) const
{
    for (int i = std::min(index - 1, GetCount() - 1); i >= 0; --i)
        if (sections_[std::size_t(i)]->Visible())
            return i;
    return -1;
}

void TGXCustomOutlookBar::BarVisibleChange(TGXOutlookItems *section)
{
    const int index = SectionIndex(section);
    if (index < 0 || index != selectedButton_)
        return;
    // A section that disappears under the user never slides.
    FlagRestorer instant(smoothScrolling_, false);
    const int prior = GetPriorSection(index);
    const int next = GetNextSection(index);
    if (prior >= 0)
        SetSelectedButton(prior);
    else if (next >= 0)
        SetSelectedButton(next);
    else
        SetSelectedButton(-1);
}

int TGXCustomOutlookBar::SectionIndex(const TGXOutlookItems *section) const
{
    for (std::size_t i = 0; i < sections_.size(); ++i)
        if (sections_[i].get() == section)
            return int(i);
    return -1;
}

// ---- selection --------------------------------------------------------------

void TGXCustomOutlookBar::SetSelectedButton(int value)
{
    if (loading_) {
        selectedButton_ = value;
        return;
    }
    if (value < 0)
        value = GetVisibleCount() == 0 ? -1 : 0;
    if (value >= GetCount() || value == selectedButton_)
        return;
    if (smoothScrolling_)
        DoSlide(value);
    else
        OpenSection(value);
}

void TGXCustomOutlookBar::DoSlide(int value)
{
    // The buttons between the two sections will glide over the item area
    // here; until then the section opens at once, exactly as without sliding.
    OpenSection(value);
}

void TGXCustomOutlookBar::OpenSection(int value)
{
    selectedButton_ = value;
    selectedItem_ = -1;
    topItem_ = 0;
    UpdatePaint();
    Change();
}

void TGXCustomOutlookBar::SetSelectedItem(int value)
{
    if (value < 0)
        value = -1;
    if (loading_) {
        selectedItem_ = value;
        return;
    }
    if (selectedButton_ < 0 || selectedButton_ >= GetCount())
        return;
    const TGXOutlookItems *section = sections_[std::size_t(selectedButton_)].get();
    if (value >= section->Count())
        return;
    // Disabled items can be selected from code; only a click checks Enabled.
    if (value >= 0 && !section->GetItem(value)->Visible())
        value = -1;
    if (value == selectedItem_)
        return;
    selectedItem_ = value;
    // Scroll the column so the item lies in its last fitting row at worst.
    if (topItem_ >= selectedItem_)
        topItem_ = selectedItem_;
    else if (topItem_ + itemRows_ - 1 < selectedItem_)
        topItem_ = selectedItem_ - itemRows_ + 1;
    if (topItem_ < 0)
        topItem_ = 0;
    update();
    Change();
}

void TGXCustomOutlookBar::SetTopItem(int value)
{
    if (topItem_ != value) {
        topItem_ = value;
        update();
    }
}

void TGXCustomOutlookBar::UpdatePaint()
{
    if (loading_)
        return;
    if (GetCount() > 0 && selectedButton_ == -1)
        SetSelectedButton(0);
    update();
}

void TGXCustomOutlookBar::Change()
{
    if (!loading_)
        Fire(OnChange, this);
}

void TGXCustomOutlookBar::TextChange()
{
    if (!loading_)
        Fire(OnItemTextChange, this);
}

// ---- layout -------------------------------------------------------------------

TRect TGXCustomOutlookBar::GetClientRect() const { return Rect(1, 1, width() - 1, height() - 1); }

void TGXCustomOutlookBar::SetButtonHeight(TCanvas &canvas)
{
    canvas.Font.Assign(buttonFont_);
    buttonHeight_ = canvas.TextHeight(QStringLiteral("Wg")) + 24;
}

void TGXCustomOutlookBar::UpdateLayout()
{
    // Text is measured exactly as the paint pass will draw it; the canvas
    // needs no pixels for that.
    TCanvas canvas(static_cast<TBitmap *>(nullptr));
    SetButtonHeight(canvas);
    laidItems_.clear();
    upShown_ = downShown_ = false;

    // The buttons up to the open one are stacked from the top, the ones after
    // it against the bottom edge, and the open section's items lie between.
    const TRect inner = GetClientRect();
    TRect r = Rect(inner.Left, inner.Top, inner.Right, inner.Top + buttonHeight_);
    for (int i = 0; i < GetCount(); ++i) {
        TGXOutlookItems &section = *sections_[std::size_t(i)];
        if (!section.Visible()) {
            section.headerRect_ = HiddenHeader;
            continue;
        }
        section.headerRect_ = r;
        if (i == selectedButton_) {
            const int bottom = ClientHeight() - GetVisibleAfter(i) * buttonHeight_;
            sliderRect_ = Rect(inner.Left, r.Bottom, inner.Right, bottom);
            LayoutItems(canvas, i, sliderRect_);
            r = Rect(inner.Left, bottom, inner.Right, bottom + buttonHeight_);
        } else {
            r = Rect(inner.Left, r.Bottom, inner.Right, r.Bottom + buttonHeight_);
        }
    }
}

void TGXCustomOutlookBar::LayoutItems(TCanvas &canvas, int sectionIndex, const TRect &slider)
{
    TGXOutlookItems &section = *sections_[std::size_t(sectionIndex)];
    for (auto &item : section.items_)
        item->iconRect_ = item->textRect_ = TRect{};
    upButtonRect_ = downButtonRect_ = TRect{};

    // The area inside the one-pixel frame drawn round the items.
    const TRect area = Rect(slider.Left, slider.Top + 1, slider.Right, slider.Bottom - 1);
    if (sliding_)
        return;

    const TRect inner = GetClientRect();
    const int w = images_ ? images_->Width() : 32;
    const int h = images_ ? images_->Height() : 32;
    int y = area.Top + topSpacing_;

    canvas.Font.Assign(font_);
    const int rowHeight = canvas.TextHeight(QStringLiteral("Wg")) + h + 12 + spacing_;
    itemRows_ = rowHeight > 0 ? (area.Bottom - area.Top) / rowHeight : 0;

    const int sz = scrollButtonSize_;
    for (int i = std::max(topItem_, 0); i < section.Count(); ++i) {
        TGXOutlookItem &item = *section.items_[std::size_t(i)];
        if (!item.Visible())
            continue;
        int textHeight;
        if (wordWrap_) {
            TRect bounds = Rect(inner.Left + 2, 0, inner.Right - 2, 0);
            textHeight = canvas.DrawText(ShownCaption(item.Caption()), bounds,
                                         DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        } else {
            textHeight = canvas.TextHeight(QStringLiteral("Wg"));
        }
        const int slot = h + 4 + textHeight + spacing_;
        if (y + slot >= area.Bottom) {
            downShown_ = true;
            downButtonRect_ = scrollBtnStyle_ == sbButton
                                  ? Rect(area.Right - sz - 4, area.Bottom - sz - 4, area.Right - 4,
                                         area.Bottom - 4)
                                  : Rect(area.Left, area.Bottom - 10, area.Right, area.Bottom + 1);
            break;
        }
        const int cellLeft = inner.Left - 4 + (ClientWidth() - w) / 2;
        if (!IsRowStyle(frameStyle_))
            item.iconRect_ = Rect(cellLeft, y, cellLeft + w + 8, y + h + 8);
        else if (allowEditing_)
            item.iconRect_ = Rect(1, y, inner.Right, y + h + 8);
        else
            item.iconRect_ = Rect(1, y, inner.Right, y + slot);
        item.textRect_ = Rect(inner.Left + 2, y + h + 8, inner.Right - 2, y + slot);

        LaidItem laid;
        laid.index = i;
        laid.iconPos = TPoint{cellLeft + 4, y + 4};
        laid.look = LookOf(i);
        laidItems_.push_back(laid);
        // The caption is drawn in the font of its look and that font, plain,
        // is what the canvas still holds when the next caption is measured.
        canvas.Font.Assign(CaptionFontOf(laid.look));
        canvas.Font.ClearStyle();
        y += slot;
    }
    if (topItem_ > 0) {
        upShown_ = true;
        upButtonRect_ =
            scrollBtnStyle_ == sbButton
                ? Rect(area.Right - sz - 4, area.Top + 4, area.Right - 4, area.Top + 4 + sz)
                : Rect(area.Left, area.Top - 1, area.Right, area.Top + 10);
    }
}

TGXCustomOutlookBar::ItemLook TGXCustomOutlookBar::LookOf(int index) const
{
    ItemLook look;
    const bool iconPressed = pressedHit_ == hrIcon;
    const bool pressed = iconPressed && pressedIndex_ == index;
    const bool hot = hotHit_ == hrIcon && hotIndex_ == index;
    if (pressedHit_ == hrNone) {
        if (hot) {
            switch (frameStyle_) {
            case fsRaised:
            case fsRowRaised:
                look.raisedFrame = look.fill = true;
                break;
            case fsButton:
            case fsRowButton:
                // The selected item keeps its sunken frame under the hover.
                look.raisedFrame = index != selectedItem_;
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
    } else if (hot && IsLoweredStyle(frameStyle_)) {
        look.fill = look.sunkenFrame = true;
    }
    look.selected = (index == selectedItem_ && !iconPressed) || pressed;
    return look;
}

const TFont &TGXCustomOutlookBar::CaptionFontOf(const ItemLook &look) const
{
    if (look.selected)
        return selectedFont_;
    if (look.fill)
        return itemHightlightFont_;
    return font_;
}

QString TGXCustomOutlookBar::ShownCaption(const QString &caption) const
{
    if (!stripAccChar_)
        return caption;
    QString text = caption;
    return text.remove(u'&');
}

// ---- hit testing and the mouse ------------------------------------------------

void TGXCustomOutlookBar::HitTest(int x, int y, TGXHitResult &hitResult, int &index) const
{
    if (upButtonRect_.Contains(x, y)) {
        hitResult = hrButton;
        index = 1;
        return;
    }
    if (downButtonRect_.Contains(x, y)) {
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
    hitResult = hrNone;
}

void TGXCustomOutlookBar::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x,
                                    int y)
{
    // From here to the release every mouse event comes to the bar: the window
    // system holds the mouse for the widget that took the press.
    if (button != Qt::LeftButton) {
        if (OnMouseDown)
            OnMouseDown(this, button, shift, x, y);
        return;
    }
    TGXHitResult hit = hrNone;
    int index = -1;
    HitTest(x, y, hit, index);
    // A caption being edited in place is committed here, and the item under
    // the press armed for editing, once captions can be edited.
    pressedHit_ = hit;
    pressedIndex_ = index;
    hotHit_ = hrNone;
    repaint();
}

void TGXCustomOutlookBar::MouseMove(Qt::KeyboardModifiers, int x, int y)
{
    TGXHitResult hit = hrNone;
    int index = -1;
    HitTest(x, y, hit, index);
    if (hit != hotHit_ || index != hotIndex_) {
        hotHit_ = hit;
        hotIndex_ = index;
        repaint();
    }
}

void TGXCustomOutlookBar::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)
{
    if (button != Qt::LeftButton) {
        if (OnMouseUp)
            OnMouseUp(this, button, shift, x, y);
        return;
    }

    // The release point decides; the pressed element only governed the look.
    bool canChange = true;
    TGXHitResult hit = hrNone;
    int index = -1;
    HitTest(x, y, hit, index);
    // The button is up whatever the handlers do: a failing handler must not
    // leave an element drawn pressed.
    const auto released = [this] {
        pressedHit_ = hrNone;
        hotHit_ = hrNone;
        repaint();
    };
    try {
        if ((hit == hrSection || hit == hrIcon) && OnChanging)
            OnChanging(this, canChange);
        if (canChange) {
            switch (hit) {
            case hrSection:
                SetSelectedButton(index);
                break;
            case hrIcon: {
                if (GetIcons(selectedButton_)->GetItem(index)->Enabled()) {
                    SetSelectedItem(index);
                    // Looked up again: the change handler may have rebuilt the sections.
                    GetIcons(selectedButton_)->GetItem(index)->Click();
                }
                Fire(OnItemClick, this);
                break;
            }
            case hrButton:
                if (index == 1)
                    --topItem_;
                else
                    ++topItem_;
                break;
            case hrIconText:
                if (GetIcons(selectedButton_)->GetItem(index)->Enabled())
                    SetSelectedItem(index);
                Fire(OnItemTextClick, this);
                break;
            case hrNone:
                break;
            }
        }
    } catch (...) {
        released();
        throw;
    }
    released();
}

void TGXCustomOutlookBar::CMMouseLeave()
{
    if (hotHit_ == hrIcon) {
        hotHit_ = hrNone;
        repaint();
    }
}

// ---- painting --------------------------------------------------------------

void TGXCustomOutlookBar::Paint()
{
    UpdateLayout();
    buffer_.SetSize(width(), height());
    TCanvas &canvas = *buffer_.Canvas();
    PaintBorder(canvas);
    for (int i = 0; i < GetCount(); ++i) {
        const TGXOutlookItems &section = *sections_[std::size_t(i)];
        if (!section.Visible())
            continue;
        const bool pressed = pressedHit_ == hrSection && pressedIndex_ == i;
        PaintButton(canvas, i, section.headerRect_, pressed ? bsDown : bsUp);
        if (i == selectedButton_)
            PaintSlider(canvas, i, sliderRect_);
    }
    // One copy to the screen: the hover can move without flicker.
    QPainter painter(this);
    painter.drawImage(0, 0, buffer_.Image());
}

void TGXCustomOutlookBar::PaintBorder(TCanvas &canvas)
{
    TRect r = Rect(0, 0, width(), height());
    canvas.Brush.Color = color_;
    canvas.FillRect(r);
    Frame3D(canvas, r, clBtnShadow, clBtnHighlight, 1);
}

void TGXCustomOutlookBar::PaintButton(TCanvas &canvas, int index, TRect rect, TGXButtonState state)
{
    canvas.Brush.Color = buttonColor_;
    canvas.Brush.Style = bsSolid;
    canvas.Font.Assign(buttonFont_);
    canvas.FillRect(rect);
    if (state == bsUp) {
        Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, 1);
    } else {
        Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, 1);
        // The pushed-in caption and picture move with the face.
        ++rect.Left;
        ++rect.Top;
    }
    const QString caption = sections_[std::size_t(index)]->Caption();
    TRect text = rect;
    if (ButtonImages && index < ButtonImages->Count()) {
        // The caption is centred on the button; a long one that would run
        // under the picture is centred in the part right of it instead.
        TRect extent = text;
        canvas.DrawText(caption, extent, DT_CALCRECT | DT_SINGLELINE);
        const int clear = rect.Left + ButtonImages->Width() + 4;
        if (text.Left + (text.Width() - extent.Width()) / 2 < clear)
            text.Left = clear;
    }
    canvas.DrawText(caption, text, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
    if (ButtonImages)
        ButtonImages->Draw(canvas, rect.Left, rect.Top, index, true);
}

void TGXCustomOutlookBar::PaintSlider(TCanvas &canvas, int index, TRect rect)
{
    if (!PaintBackground(canvas, rect)) {
        canvas.Brush.Color = color_;
        canvas.Brush.Style = bsSolid;
        canvas.FillRect(rect);
    }
    canvas.Font.Assign(font_);
    // The frame's side lines fall on the control's own border columns.
    TRect frame = Rect(rect.Left - 1, rect.Top, rect.Right + 1, rect.Bottom);
    Frame3D(canvas, frame, clBlack, clBtnHighlight, 1);
    if (sliding_ || index != selectedButton_)
        return;

    const TGXOutlookItems &section = *sections_[std::size_t(index)];
    for (const LaidItem &laid : laidItems_)
        PaintItem(canvas, *section.items_[std::size_t(laid.index)], laid);
    // Both scroll buttons lie on top of the items.
    if (downShown_)
        PaintScrollButton(canvas, downButtonRect_, false);
    if (upShown_)
        PaintScrollButton(canvas, upButtonRect_, true);
}

void TGXCustomOutlookBar::PaintItem(TCanvas &canvas, const TGXOutlookItem &item,
                                    const LaidItem &laid)
{
    canvas.Font.Assign(font_);
    TRect cell = item.iconRect_;
    const ItemLook &look = laid.look;
    if (look.raisedFrame)
        Frame3D(canvas, cell, cl3DLight, cl3DDkShadow, 1);
    if (look.fill) {
        if (itemHightlightColor_ != clNone) {
            canvas.Brush.Color = itemHightlightColor_;
            canvas.Brush.Style = bsSolid;
            canvas.FillRect(cell);
        }
        canvas.Font.Assign(itemHightlightFont_);
    }
    if (look.sunkenFrame)
        Frame3D(canvas, cell, cl3DDkShadow, cl3DLight, 1);
    if (look.selected) {
        if (IsButtonStyle(frameStyle_))
            Frame3D(canvas, cell, cl3DDkShadow, cl3DLight, 1);
        canvas.Font.Assign(selectedFont_);
    }

    if (images_ && item.ImageIndex() >= 0 && item.ImageIndex() < images_->Count())
        images_->Draw(canvas, laid.iconPos.X, laid.iconPos.Y, item.ImageIndex(), true);

    canvas.Brush.Style = bsClear;
    TRect text = item.textRect_;
    canvas.DrawText(ShownCaption(item.Caption()), text,
                    wordWrap_ ? DT_WORDBREAK | DT_CENTER
                              : DT_SINGLELINE | DT_CENTER | DT_END_ELLIPSIS);
    canvas.Brush.Style = bsSolid;
    canvas.Font.ClearStyle();
}

void TGXCustomOutlookBar::PaintScrollButton(TCanvas &canvas, TRect rect, bool up)
{
    canvas.Brush.Color = buttonColor_;
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(rect);
    canvas.Brush.Style = bsClear;
    int cx = rect.Left + (rect.Right - rect.Left) / 2 - 3;
    int cy = rect.Top + (rect.Bottom - rect.Top) / 2 - 1;
    const bool pressed = pressedHit_ == hrButton && pressedIndex_ == (up ? 1 : 0);
    if (!pressed) {
        if (scrollBtnStyle_ == sbSlider)
            Frame3D(canvas, rect, clBtnHighlight, clBtnShadow, 1);
        else
            Frame3D(canvas, rect, clWhite, clBlack, 1);
    } else {
        if (scrollBtnStyle_ == sbSlider)
            Frame3D(canvas, rect, clBtnShadow, clBtnHighlight, 1);
        else
            Frame3D(canvas, rect, clBlack, clWhite, 1);
        ++cx;
        ++cy;
    }
    canvas.Pen.Color = clBlack;
    canvas.Brush.Color = clBlack;
    canvas.Brush.Style = bsSolid;
    const std::array<TPoint, 4> arrow =
        up ? std::array<TPoint, 4>{TPoint{cx + 3, cy}, TPoint{cx + 2, cy}, TPoint{cx + 5, cy + 2},
                                   TPoint{cx, cy + 2}}
           : std::array<TPoint, 4>{TPoint{cx, cy}, TPoint{cx + 5, cy}, TPoint{cx + 2, cy + 2},
                                   TPoint{cx + 3, cy + 2}};
    canvas.Polygon(arrow);
}

bool TGXCustomOutlookBar::PaintBackground(TCanvas &canvas, const TRect &rect)
{
    const int w = background_.Width();
    const int h = background_.Height();
    if (background_.Empty() || w <= 0 || h <= 0)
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
            canvas.CopyRect(dest, background_, Rect(0, 0, dest.Width(), dest.Height()));
        }
    }
    return true;
}

// ---- properties ---------------------------------------------------------------

void TGXCustomOutlookBar::SetColor(TColor value)
{
    if (color_ != value) {
        color_ = value;
        repaint();
    }
}

void TGXCustomOutlookBar::SetFont(const TFont &value) { font_.Assign(value); }

void TGXCustomOutlookBar::SetButtonColor(TColor value)
{
    if (buttonColor_ != value) {
        buttonColor_ = value;
        update();
    }
}

void TGXCustomOutlookBar::SetButtonFont(const TFont &value)
{
    buttonFont_.Assign(value);
    repaint();
}

void TGXCustomOutlookBar::SetSelectedFont(const TFont &value)
{
    selectedFont_.Assign(value);
    repaint();
}

void TGXCustomOutlookBar::SetItemHightlightFont(const TFont &value)
{
    // The font's own change notification asks for the redraw.
    itemHightlightFont_.Assign(value);
}

void TGXCustomOutlookBar::SetItemHightlightColor(TColor value)
{
    if (itemHightlightColor_ != value) {
        itemHightlightColor_ = value;
        update();
    }
}

void TGXCustomOutlookBar::SetFrameStyle(TGXOutlookFrameStyle value)
{
    if (frameStyle_ != value) {
        frameStyle_ = value;
        repaint();
    }
}

void TGXCustomOutlookBar::SetScrollBtnStyle(TGXScrollBtnStyle value)
{
    if (scrollBtnStyle_ != value) {
        scrollBtnStyle_ = value;
        update();
    }
}

void TGXCustomOutlookBar::SetStripAccChar(bool value)
{
    if (stripAccChar_ != value) {
        stripAccChar_ = value;
        update();
    }
}

void TGXCustomOutlookBar::SetWordWrap(bool value)
{
    if (wordWrap_ != value) {
        wordWrap_ = value;
        repaint();
    }
}

void TGXCustomOutlookBar::SetSpacing(int value)
{
    if (spacing_ != value) {
        spacing_ = value;
        repaint();
    }
}

void TGXCustomOutlookBar::SetTopSpacing(int value)
{
    if (topSpacing_ != value) {
        topSpacing_ = value;
        repaint();
    }
}

void TGXCustomOutlookBar::SetBackground(const TBitmap &value)
{
    background_.Assign(value);
    repaint();
}

void TGXCustomOutlookBar::SetBackground(const QImage &value)
{
    background_.Assign(value);
    repaint();
}

void TGXCustomOutlookBar::SetImages(TImageList *value)
{
    if (images_ != value) {
        images_ = value;
        update();
    }
}

void TGXCustomOutlookBar::FontChange() { UpdatePaint(); }

void TGXCustomOutlookBar::BackgroundChange() { UpdatePaint(); }

// ---- events from the window system ------------------------------------------

void TGXCustomOutlookBar::paintEvent(QPaintEvent *)
{
    Application()->Dispatch([this] { Paint(); });
}

void TGXCustomOutlookBar::mousePressEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    Application()->Dispatch([&] { MouseDown(event->button(), event->modifiers(), p.x(), p.y()); });
}

void TGXCustomOutlookBar::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    Application()->Dispatch([&] { MouseMove(event->modifiers(), p.x(), p.y()); });
}

void TGXCustomOutlookBar::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint p = event->position().toPoint();
    Application()->Dispatch([&] { MouseUp(event->button(), event->modifiers(), p.x(), p.y()); });
}

void TGXCustomOutlookBar::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The second press of a double click is a press as well.
    mousePressEvent(event);
    Application()->Dispatch([this] { Fire(OnDblClick, this); });
}

void TGXCustomOutlookBar::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    Application()->Dispatch([this] { CMMouseLeave(); });
}

void TGXCustomOutlookBar::resizeEvent(QResizeEvent *) { update(); }

void TGXCustomOutlookBar::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // A bar filled before it had a window opens its first section now.
    Application()->Dispatch([this] {
        if (GetCount() > 0 && selectedButton_ == -1)
            SetSelectedButton(0);
    });
}
