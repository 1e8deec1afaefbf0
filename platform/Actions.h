#pragma once

// Actions: a caption, an enabled and a visible state and an execute handler
// that several controls share. A control reaches its action through a link;
// the action tells each link of every property change before taking it, so
// a link can pass the value on only while the control still shows the
// action's old one. Objects that keep a reference to an action can ask to be
// told when it goes away.

#include "SysUtils.h"

#include <QAction>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class TCustomAction;

enum TOperation { opInsert, opRemove };

// Told that `component` is being inserted or removed (destroyed).
using TNotificationEvent = std::function<void(QObject *component, TOperation operation)>;

// The execute handler as an action lends it to its clients: the same handler,
// marked with the action it came from, so that a client can tell it from a
// handler of its own. It keeps working after the action is gone.
struct TLentExecuteHandler {
    TNotifyEvent handler;
    const TCustomAction *from = nullptr;
    void operator()(TObject *sender) const
    {
        if (handler)
            handler(sender);
    }
};

// The action's execute handler as a client takes it; empty when the action has none.
TNotifyEvent LendExecuteHandler(const TCustomAction &action);
// True when `event` is the handler `action` lent.
bool IsExecuteHandlerOf(const TNotifyEvent &event, const TCustomAction *action);

// The link between one client (a control, an item) and an action.
class TActionLink
{
public:
    explicit TActionLink(QObject *client);
    TActionLink(const TActionLink &) = delete;
    TActionLink &operator=(const TActionLink &) = delete;
    virtual ~TActionLink();

    TCustomAction *Action() const { return action_; }
    void SetAction(TCustomAction *action);
    // Runs the action's execute handler; false when there is none.
    virtual bool Execute();

    // Whether the client still shows the action's value of a property; the
    // base answers whether there is an action at all.
    virtual bool IsCaptionLinked() const { return action_ != nullptr; }
    virtual bool IsEnabledLinked() const { return action_ != nullptr; }
    virtual bool IsVisibleLinked() const { return action_ != nullptr; }
    virtual bool IsOnExecuteLinked() const { return action_ != nullptr; }
    // A new value of the action, called before the action stores it.
    virtual void SetCaption(const QString &) {}
    virtual void SetEnabled(bool) {}
    virtual void SetVisible(bool) {}
    virtual void SetOnExecute(const TNotifyEvent &) {}

    // Raised by the action's Change: the client takes all its values again.
    TNotifyEvent OnChange;

protected:
    virtual void AssignClient(QObject *) {}

private:
    friend class TCustomAction;
    TCustomAction *action_ = nullptr;
};

class TCustomAction : public QAction
{
    Q_OBJECT
public:
    explicit TCustomAction(QObject *owner = nullptr);
    ~TCustomAction() override;

    QString Caption() const { return text(); }
    void SetCaption(const QString &value);
    bool Enabled() const { return isEnabled(); }
    void SetEnabled(bool value);
    bool Visible() const { return isVisible(); }
    void SetVisible(bool value);
    const TNotifyEvent &OnExecute() const { return onExecute_; }
    void SetOnExecute(const TNotifyEvent &value);

    // Runs OnExecute with the action as sender; false when it is not assigned.
    virtual bool Execute();
    // Tells every link that the action's values as a whole changed.
    void Change();

    // `receiver` is told (once, however often it asks) when the action is
    // destroyed, while the action is still whole.
    void FreeNotification(QObject *receiver, TNotificationEvent notify);
    void RemoveFreeNotification(QObject *receiver);

private:
    friend class TActionLink;
    void RegisterChanges(TActionLink *link);
    void UnRegisterChanges(TActionLink *link);

    std::vector<TActionLink *> links_;
    struct FreeReceiver {
        QPointer<QObject> receiver;
        TNotificationEvent notify;
    };
    std::vector<FreeReceiver> freeReceivers_;
    TNotifyEvent onExecute_;
};
