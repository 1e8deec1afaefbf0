#pragma once

// The navigation bar's model below the bar itself: an item (an icon with its
// caption) and a section (a button with a caption and its items).

#include "Actions.h"
#include "SysUtils.h"
#include "Types.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TGXCustomOutlookBar;
class TGXOutlookItems;
class TGXItemActionLink;

enum TGXButtonState { bsUp, bsDown };
enum TGXHitResult { hrNone, hrSection, hrIcon, hrButton, hrIconText };
enum TGXOutlookFrameStyle {
    fsRaised,
    fsLowered,
    fsButton,
    fsNone,
    fsRowRaised,
    fsRowLowered,
    fsRowButton
};
enum TGXScrollBtnStyle { sbButton, sbSlider };

// Asked before a click opens a section or picks an item; clearing CanChange
// cancels the click.
using TGXOutlookChangingEvent = std::function<void(TObject *Sender, bool &CanChange)>;

// One item of a section: an icon with its caption.
class TGXOutlookItem : public QObject
{
    Q_OBJECT
public:
    explicit TGXOutlookItem(TGXOutlookItems *collection);
    ~TGXOutlookItem() override;

    // Each setter stores a changed value and has the bar redrawn.
    QString Caption() const { return caption_; }
    void SetCaption(const QString &value);
    // Index into the bar's Images; -1 (or any index the list lacks) shows no icon.
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int value);
    // A click on a disabled item neither selects nor clicks it.
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // A hidden item takes no room in the column and cannot be selected.
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // Free for the host; the bar never reads it.
    int Tag() const { return tag_; }
    void SetTag(int value) { tag_ = value; }

    // Hit areas of the last layout: the icon cell (the whole row in the row
    // styles) and the caption. Empty while the item is not laid out.
    TRect IconRect() const { return iconRect_; }
    TRect TextRect() const { return textRect_; }

    // Position in the section.
    int Index() const;
    // The bar of the item's section, or none.
    TGXCustomOutlookBar *GetOutlookBar() const;

    // An action drives the item's caption, enabled and visible state and
    // click handler, each until the host sets that property itself. Setting
    // none drops the link and leaves the item as it is; an item of no bar
    // ignores an action.
    TCustomAction *Action() const;
    void SetAction(TCustomAction *value);

    // Raises OnClick when it is a handler of the item's own; otherwise
    // executes the action, or raises the action's handler once the action is
    // gone.
    virtual void Click();
    // Copies Action, ImageIndex, Caption, Enabled and Visible through the
    // setters; Tag and OnClick stay.
    virtual void Assign(const TGXOutlookItem &source);
    // The item lets go of its action when the action is removed.
    virtual void Notification(QObject *component, TOperation operation);

    TNotifyEvent OnClick;

protected:
    // Every change of an item redraws the bar; no bar event is raised.
    virtual void Change();
    // Takes the action's values; with checkDefaults only where the item
    // still holds its defaults (empty caption, enabled, visible, no handler).
    virtual void ActionChange(QObject *sender, bool checkDefaults);
    // The link's change handler: takes all of the action's values.
    void DoActionChange(QObject *sender) { ActionChange(sender, false); }
    virtual std::unique_ptr<TGXItemActionLink> CreateActionLink();

private:
    friend class TGXCustomOutlookBar;
    friend class TGXOutlookItems;
    friend class TGXItemActionLink;

    TGXOutlookItems *collection_;
    QString caption_;
    int imageIndex_ = -1;
    bool enabled_ = true;
    bool visible_ = true;
    int tag_ = 0;
    TRect iconRect_;
    TRect textRect_;
    std::unique_ptr<TGXItemActionLink> actionLink_;
};

// One section: a button with a caption and the items it opens onto.
class TGXOutlookItems
{
public:
    explicit TGXOutlookItems(TGXCustomOutlookBar *bar);
    TGXOutlookItems(const TGXOutlookItems &) = delete;
    TGXOutlookItems &operator=(const TGXOutlookItems &) = delete;
    virtual ~TGXOutlookItems();

    // Appends an empty item (the bar is redrawn by the item's setters).
    TGXOutlookItem *Add();
    // Removes an item; removing the selected item of the open section first
    // deselects it (raising OnChange). A bad index raises the list index error.
    void Delete(int index);
    // The item at index, or the list index error.
    TGXOutlookItem *GetItem(int index) const;
    // Copies value into the item at index.
    void SetItem(int index, const TGXOutlookItem *value);
    int Count() const { return int(items_.size()); }

    // Text of the section button; setting it always redraws the bar.
    QString Caption() const { return caption_; }
    void SetCaption(const QString &value);
    // A hidden section has no button and cannot be opened; hiding the open
    // section opens a neighbour.
    bool Visible() const { return visible_; }
    void SetVisible(bool value);
    // The section button of the last layout; (-1,-1,-1,-1) while hidden.
    TRect HeaderRect() const { return headerRect_; }

    // Replaces the items by copies of the source's and takes its caption
    // (not its visibility).
    virtual void Assign(const TGXOutlookItems &source);
    // Exchanges the looks of items a and b (image, caption, enabled, visible).
    void Swap(int a, int b);

    TGXCustomOutlookBar *OutlookBar() const { return bar_; }
    // Position of the item in this section, -1 when it is not here.
    int IndexOf(const TGXOutlookItem *item) const;

private:
    friend class TGXCustomOutlookBar;

    TGXCustomOutlookBar *bar_;
    std::vector<std::unique_ptr<TGXOutlookItem>> items_;
    QString caption_;
    bool visible_ = true;
    TRect headerRect_;
};
