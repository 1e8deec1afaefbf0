#pragma once

#include "SysUtils.h"
#include "TickSchedule.h"

#include <QObject>
#include <QTimer>

#include <cstdint>

// A periodic timer of the message loop, precise to the millisecond.
class TTimer : public QObject
{
    Q_OBJECT
public:
    explicit TTimer(QObject *parent = nullptr);
    ~TTimer() override;
    bool Enabled() const { return enabled_; }
    void SetEnabled(bool on);
    int Interval() const { return interval_; }
    // A new interval takes effect at once on a running timer.
    void SetInterval(int ms);
    TNotifyEvent OnTimer;

    // While `leader` runs, this timer wakes the program no more: each tick of
    // the leader first runs this timer's ticks that have fallen by the time
    // the leader's tick stands for, so the handlers see the same ticks in the
    // same order as with two timers. Ticks still due when this timer stops or
    // changes its interval run then. With the leader stopped it ticks alone.
    void FollowTicksOf(TTimer *leader);

private:
    bool following() const;
    void restart();
    // The leader started, stopped or changed its interval.
    void leaderChanged();
    void tick();
    // Runs the ticks that fell by `time` while this timer followed its leader.
    void runDue(std::int64_t time);
    QTimer timer_;
    TickSchedule schedule_;
    TTimer *leader_ = nullptr;
    TTimer *follower_ = nullptr;
    bool enabled_ = true;
    int interval_ = 1000;
};
