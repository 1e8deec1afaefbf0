#pragma once

// The link between a navigation bar item and its action.

#include "Actions.h"

class TGXOutlookItem;

// Drives an item's Caption, Enabled, Visible and OnClick from its action,
// each only while the item still shows the action's value.
class TGXItemActionLink : public TActionLink
{
public:
    explicit TGXItemActionLink(TGXOutlookItem *client);

    bool IsCaptionLinked() const override;
    bool IsEnabledLinked() const override;
    bool IsVisibleLinked() const override;
    bool IsOnExecuteLinked() const override;
    void SetCaption(const QString &value) override;
    void SetEnabled(bool value) override;
    void SetVisible(bool value) override;
    void SetOnExecute(const TNotifyEvent &value) override;

protected:
    void AssignClient(QObject *client) override;

private:
    TGXOutlookItem *client_ = nullptr;
};
