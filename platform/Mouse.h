#pragma once

#include "SysUtils.h"

#include <Qt>

#include <functional>

// The mouse pointer shapes the programs choose for a control.
enum TCursor { crDefault, crCross };

// The mouse moving over a control: the buttons held, the keys held, and the
// point in the control's picture coordinates.
using TMouseMoveEvent = std::function<void(TObject *Sender, Qt::MouseButtons Buttons,
                                           Qt::KeyboardModifiers Shift, int X, int Y)>;
