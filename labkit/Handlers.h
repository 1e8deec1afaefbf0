#pragma once

#include "SysUtils.h"

// Binds a window's handler method to a control's event.
template <class Form, class Method> TNotifyEvent NotifyHandler(Form *form, Method method)
{
    return [form, method](TObject *sender) { (form->*method)(sender); };
}
