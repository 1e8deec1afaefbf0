#include "Actions.h"

#include "Application.h"

#include <algorithm>

TNotifyEvent LendExecuteHandler(const TCustomAction &action)
{
    if (!action.OnExecute())
        return {};
    return TLentExecuteHandler{action.OnExecute(), &action};
}

bool IsExecuteHandlerOf(const TNotifyEvent &event, const TCustomAction *action)
{
    const auto *lent = event.target<TLentExecuteHandler>();
    return lent && action && lent->from == action;
}

// ---- TActionLink ------------------------------------------------------------

TActionLink::TActionLink(QObject *) {}

TActionLink::~TActionLink()
{
    if (action_)
        action_->UnRegisterChanges(this);
}

void TActionLink::SetAction(TCustomAction *action)
{
    if (action_ == action)
        return;
    if (action_)
        action_->UnRegisterChanges(this);
    action_ = action;
    if (action_)
        action_->RegisterChanges(this);
}

bool TActionLink::Execute() { return action_ && action_->Execute(); }

// ---- TCustomAction ------------------------------------------------------------

TCustomAction::TCustomAction(QObject *owner) : QAction(owner)
{
    // A menu or tool button that triggers the action comes from the user.
    connect(this, &QAction::triggered, this,
            [this] { Application()->Dispatch([this] { Execute(); }); });
}

TCustomAction::~TCustomAction()
{
    // The receivers let go of the action while it is still whole; a
    // receiver may drop its link (and so change links_) meanwhile.
    const auto receivers = std::move(freeReceivers_);
    freeReceivers_.clear();
    for (const FreeReceiver &r : receivers)
        if (r.receiver && r.notify)
            r.notify(this, opRemove);
    for (TActionLink *link : std::vector<TActionLink *>(links_))
        link->action_ = nullptr;
    links_.clear();
}

void TCustomAction::SetCaption(const QString &value)
{
    if (value == text())
        return;
    for (TActionLink *link : std::vector<TActionLink *>(links_))
        link->SetCaption(value);
    setText(value);
}

void TCustomAction::SetEnabled(bool value)
{
    if (value == isEnabled())
        return;
    for (TActionLink *link : std::vector<TActionLink *>(links_))
        link->SetEnabled(value);
    setEnabled(value);
}

void TCustomAction::SetVisible(bool value)
{
    if (value == isVisible())
        return;
    for (TActionLink *link : std::vector<TActionLink *>(links_))
        link->SetVisible(value);
    setVisible(value);
}

void TCustomAction::SetOnExecute(const TNotifyEvent &value)
{
    // The links compare their client's handler with the old one, so the new
    // handler is stored only after they have seen it; the handler being
    // lent lets the old handler be told apart however it was made.
    const TCustomAction *self = this;
    TNotifyEvent lent;
    if (value)
        lent = TLentExecuteHandler{value, self};
    for (TActionLink *link : std::vector<TActionLink *>(links_))
        link->SetOnExecute(lent);
    onExecute_ = value;
}

bool TCustomAction::Execute()
{
    if (!onExecute_)
        return false;
    onExecute_(this);
    return true;
}

void TCustomAction::Change()
{
    for (TActionLink *link : std::vector<TActionLink *>(links_))
        if (link->OnChange)
            link->OnChange(this);
}

void TCustomAction::FreeNotification(QObject *receiver, TNotificationEvent notify)
{
    for (const FreeReceiver &r : freeReceivers_)
        if (r.receiver == receiver)
            return;
    freeReceivers_.push_back({receiver, std::move(notify)});
}

void TCustomAction::RemoveFreeNotification(QObject *receiver)
{
    std::erase_if(freeReceivers_, [&](const FreeReceiver &r) { return r.receiver == receiver; });
}

void TCustomAction::RegisterChanges(TActionLink *link) { links_.push_back(link); }

void TCustomAction::UnRegisterChanges(TActionLink *link) { std::erase(links_, link); }
