#pragma once

#include <functional>

class QWidget;

// Runs `then` once, through the dispatcher, when the event loop is back after the window of
// `widget` was first exposed (its picture on the screen): for the start's work that the first
// picture does not wait for. At once (queued) when the window is exposed already; never when
// the widget goes before it is shown.
void AfterFirstExpose(QWidget *widget, std::function<void()> then);
