#pragma once

#include "SysUtils.h"

#include <QToolButton>

// A flat button with a caption, as tool bars and option boxes hold them.
// OnClick runs through the dispatcher when the user clicks it; Click() runs
// it as a plain call, as code does.
class TSpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget *parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    void Click();
    TNotifyEvent OnClick;
};
