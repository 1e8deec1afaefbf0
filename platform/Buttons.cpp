/*
 * A user's click and `Click()` run the same `OnClick`; exceptions are caught and shown only for
 * the user's click.
 */
#include "Buttons.h"

#include "Application.h"

TSpeedButton::TSpeedButton(QWidget *parent) : QToolButton(parent)
{
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFocusPolicy(Qt::NoFocus);
    connect(this, &QToolButton::clicked, this,
            [this] { Application()->Dispatch([this] { Fire(OnClick, this); }); });
}

void TSpeedButton::Click() { Fire(OnClick, this); }
