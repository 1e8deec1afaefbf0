// The bar's side of the model: its list of sections, which sections are
// visible, the open section and selected item, and the events they raise.

#include "Application.h"
#include "Gx_outlook.h"

#include <algorithm>

namespace {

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
    layout_.laidItems.clear();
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
    else if (topItem_ + layout_.itemRows - 1 < selectedItem_)
        topItem_ = selectedItem_ - layout_.itemRows + 1;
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
