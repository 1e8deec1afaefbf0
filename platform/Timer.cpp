#include "Timer.h"

#include "Application.h"

#include <QElapsedTimer>

TTimer::TTimer(QObject *parent) : QObject(parent)
{
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this,
            [this] { Application()->Dispatch([this] { tick(); }); });
    restart();
}

TTimer::~TTimer()
{
    if (leader_)
        leader_->follower_ = nullptr;
    if (follower_)
        follower_->leader_ = nullptr;
}

// Nanoseconds on the steady clock: the ticks of a leader and its follower
// are laid out on it.
static std::int64_t timerClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return clock.nsecsElapsed();
}

static constexpr std::int64_t NsPerMs = 1'000'000;

void TTimer::FollowTicksOf(TTimer *leader)
{
    leader_ = leader;
    leader->follower_ = this;
    restart();
}

bool TTimer::following() const { return leader_ && leader_->enabled_ && leader_->interval_ > 0; }

void TTimer::SetEnabled(bool on)
{
    if (on == enabled_)
        return;
    runDue(timerClock());
    enabled_ = on;
    restart();
}

void TTimer::SetInterval(int ms)
{
    if (ms == interval_)
        return;
    runDue(timerClock());
    interval_ = ms;
    restart();
}

void TTimer::restart()
{
    timer_.stop();
    const bool running = enabled_ && interval_ > 0;
    if (running) {
        schedule_.Restart(timerClock(), interval_ * NsPerMs);
        if (!following())
            timer_.start(interval_);
    }
    if (follower_)
        follower_->leaderChanged();
}

void TTimer::leaderChanged()
{
    if (!enabled_ || interval_ <= 0)
        return;
    if (following()) {
        // The leader takes over at the ticks already laid out.
        timer_.stop();
    } else if (!timer_.isActive()) {
        runDue(timerClock());
        schedule_.Restart(timerClock(), interval_ * NsPerMs);
        timer_.start(interval_);
    }
}

void TTimer::tick()
{
    // A late event stands for the latest tick that has fallen; the follower
    // catches up to that moment, not to the moment the event came.
    const std::int64_t at = schedule_.LatestTickAt(timerClock());
    schedule_.TakeDue(at);
    if (follower_)
        follower_->runDue(at);
    Fire(OnTimer, this);
}

void TTimer::runDue(std::int64_t time)
{
    if (timer_.isActive() || !enabled_ || interval_ <= 0 || !leader_)
        return;
    for (std::int64_t due = schedule_.TakeDue(time); due > 0 && enabled_; --due)
        Fire(OnTimer, this);
}
