#pragma once

#include "SysUtils.h"

#include <QToolButton>

// A button with a caption, as tool bars and option boxes hold them: raised,
// or drawn flat until the pointer is over it. OnClick runs through the
// dispatcher when the user clicks it; Click() runs it as a plain call, as
// code does.
class TSpeedButton : public QToolButton
{
    Q_OBJECT
public:
    explicit TSpeedButton(QWidget *parent = nullptr);
    QString Caption() const { return text(); }
    void SetCaption(const QString &caption) { setText(caption); }
    bool Flat() const { return autoRaise(); }
    void SetFlat(bool on) { setAutoRaise(on); }
    void Click();
    TNotifyEvent OnClick;
};
