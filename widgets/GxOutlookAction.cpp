// Items driven by actions: the link's rules and the item's side of them.

#include "GxOutlookAction.h"

#include "Gx_outlook.h"

// ---- TGXItemActionLink ------------------------------------------------------

TGXItemActionLink::TGXItemActionLink(TGXOutlookItem *client) : TActionLink(client)
{
    // Runs the client check during construction, so a link for anything but an outlook item never
    // comes into being.
    AssignClient(client);
}

void TGXItemActionLink::AssignClient(QObject *client)
{
    client_ = qobject_cast<TGXOutlookItem *>(client);
    // The cast gives null for a null client as well as for another type. The throw lets the
    // methods below use client_ without testing it.
    if (!client_)
        throw Exception(QStringLiteral("Invalid action link client"));
}

bool TGXItemActionLink::IsCaptionLinked() const
{
    // A caption counts as linked only while item and action agree, so one set by hand survives.
    // With the action at "Open" and the item at "Open file", SetCaption("Load") leaves the item
    // alone. The setters must therefore run while the action still holds its old value.
    return TActionLink::IsCaptionLinked() && client_->Caption() == Action()->Caption();
}

bool TGXItemActionLink::IsEnabledLinked() const
{
    return TActionLink::IsEnabledLinked() && client_->Enabled() == Action()->Enabled();
}

bool TGXItemActionLink::IsVisibleLinked() const
{
    return TActionLink::IsVisibleLinked() && client_->Visible() == Action()->Visible();
}

bool TGXItemActionLink::IsOnExecuteLinked() const
{
    if (!TActionLink::IsOnExecuteLinked())
        return false;
    // Both unassigned counts as the same handler.
    if (!client_->OnClick)
        return !Action()->OnExecute();
    return IsExecuteHandlerOf(client_->OnClick, Action());
}

void TGXItemActionLink::SetCaption(const QString &value)
{
    if (IsCaptionLinked())
        client_->SetCaption(value);
}

void TGXItemActionLink::SetEnabled(bool value)
{
    if (IsEnabledLinked())
        client_->SetEnabled(value);
}

void TGXItemActionLink::SetVisible(bool value)
{
    if (IsVisibleLinked())
        client_->SetVisible(value);
}

void TGXItemActionLink::SetOnExecute(const TNotifyEvent &value)
{
    if (IsOnExecuteLinked())
        client_->OnClick = value;
}

// ---- the item's side ----------------------------------------------------------

TCustomAction *TGXOutlookItem::Action() const
{
    return actionLink_ ? actionLink_->Action() : nullptr;
}

void TGXOutlookItem::SetAction(TCustomAction *value)
{
    if (!value) {
        // Only the link goes; the caption, states and OnClick taken from the action stay on the
        // item.
        actionLink_.reset();
        return;
    }
    TGXCustomOutlookBar *bar = GetOutlookBar();
    // Without a bar the call does nothing, and an earlier link stays as it was.
    if (!bar)
        return;
    if (!actionLink_)
        actionLink_ = CreateActionLink();
    actionLink_->SetAction(value);
    actionLink_->OnChange = [this](TObject *sender) { DoActionChange(sender); };
    // A bar being read from a stream takes the stream's values first; its
    // Loaded fills in from the action what the stream left at the defaults.
    ActionChange(value, bar->IsLoading());
    // The callback holds the bar through a QPointer, which turns null when the bar is destroyed,
    // so a later notice from the action is dropped.
    value->FreeNotification(
        bar, [bar = QPointer<TGXCustomOutlookBar>(bar)](QObject *component, TOperation operation) {
            if (bar)
                bar->Notification(component, operation);
        });
}

std::unique_ptr<TGXItemActionLink> TGXOutlookItem::CreateActionLink()
{
    return std::make_unique<TGXItemActionLink>(this);
}

// With checkDefaults, a property is taken only where the item still has its default: empty
// caption, enabled, visible, no OnClick. An item already disabled then stays disabled under an
// enabled action; without checkDefaults it becomes enabled.
void TGXOutlookItem::ActionChange(QObject *sender, bool checkDefaults)
{
    const auto *action = qobject_cast<TCustomAction *>(sender);
    if (!action)
        return;
    if (!checkDefaults || Caption().isEmpty())
        SetCaption(action->Caption());
    if (!checkDefaults || Enabled())
        SetEnabled(action->Enabled());
    if (!checkDefaults || Visible())
        SetVisible(action->Visible());
    if (!checkDefaults || !OnClick)
        OnClick = LendExecuteHandler(*action);
}

void TGXOutlookItem::Notification(QObject *component, TOperation operation)
{
    if (operation == opRemove && component && component == Action())
        SetAction(nullptr);
}

void TGXOutlookItem::Click()
{
    TCustomAction *action = Action();
    // A handler of the item's own takes precedence over the action. One lent by the action goes
    // through the link's Execute instead, and without an action OnClick is called directly.
    if (OnClick && action && !IsExecuteHandlerOf(OnClick, action))
        OnClick(this);
    else if (actionLink_ && action)
        actionLink_->Execute();
    else if (OnClick)
        OnClick(this);
}
