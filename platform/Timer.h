#pragma once

#include "SysUtils.h"

#include <QObject>
#include <QTimer>

// A periodic timer of the message loop, precise to the millisecond.
class TTimer : public QObject
{
    Q_OBJECT
public:
    explicit TTimer(QObject *parent = nullptr);
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    int Interval() const { return interval_; }
    // A new interval takes effect at once on a running timer.
    void SetInterval(int ms);
    TNotifyEvent OnTimer;

private:
    void restart();
    QTimer timer_;
    bool enabled_ = true;
    int interval_ = 1000;
};
