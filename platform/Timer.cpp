/*
 * Wraps a QTimer whose timeouts raise OnTimer through the application's dispatcher; an actual
 * change of state or interval restarts the countdown.
 */
#include "Timer.h"

#include "Application.h"

TTimer::TTimer(QObject *parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this,
            [this] { Application()->Dispatch([this] { Fire(OnTimer, this); }); });
    restart();
}

void TTimer::SetEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    restart();
}

void TTimer::SetInterval(int ms)
{
    if (ms == interval_)
        return;
    interval_ = ms;
    restart();
}

void TTimer::restart()
{
    timer_.stop();
    // At 0 QTimer would fire on every loop pass.
    if (enabled_ && interval_ > 0)
        timer_.start(interval_);
}
