// Items and sections: their properties, and the redraw of the bar they
// belong to at every change.

#include "GxOutlookItems.h"

#include "Application.h"
#include "GxOutlookAction.h"
#include "Gx_outlook.h"

// ---- TGXOutlookItem --------------------------------------------------------

TGXOutlookItem::TGXOutlookItem(TGXOutlookItems *collection) : collection_(collection) {}

// Defined here rather than in the header because actionLink_ can only be destroyed where
// TGXItemActionLink is a complete type.
TGXOutlookItem::~TGXOutlookItem() = default;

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

// The property setters above come here only when the value differs. Without a section, or in a
// section without a bar, the item just keeps its value and nothing is redrawn.
void TGXOutlookItem::Change()
{
    if (TGXCustomOutlookBar *bar = GetOutlookBar())
        bar->UpdatePaint();
}

void TGXOutlookItem::Assign(const TGXOutlookItem &source)
{
    if (&source == this)
        return;
    // The action goes first: linking may bring in the action's own caption and states, and the
    // setters below then give the source's values the last word.
    SetAction(source.Action());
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
    // The section owns the item. The pointer survives later additions, since the list holds
    // unique_ptrs, and dies with Delete, Assign or the section.
    return items_.back().get();
}

void TGXOutlookItems::Delete(int index)
{
    if (index < 0 || index >= Count())
        ListIndexError(index);
    // SelectedItem is an index into the open section, so an equal index in another section must
    // not clear it. Deselecting before the erase lets the change handler still find the item.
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
    // visible_ already holds the new value when the bar is told, and the early return above keeps
    // a repeated value from being counted twice.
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
    // The self test above matters here: clearing would destroy the very items about to be copied.
    items_.clear();
    caption_ = source.caption_;
    for (const auto &item : source.items_)
        Add()->Assign(*item);
    if (bar_)
        bar_->UpdatePaint();
}

void TGXOutlookItems::Swap(int a, int b)
{
    // Both lookups precede Add, so a bad index raises its error before the temporary item exists.
    // With looks X and Y, the temporary takes X, the first takes Y and the second takes X; the
    // action travels along.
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
