/*
 * Counts ticks by whole division from a fixed origin, so late calls catch up and delays do not add
 * up.
 */
#include "TickSchedule.h"

void TickSchedule::Restart(std::int64_t now, std::int64_t interval)
{
    origin_ = now;
    interval_ = interval;
    taken_ = 0;
}

std::int64_t TickSchedule::TakeDue(std::int64_t time)
{
    if (interval_ <= 0 || time < origin_)
        return 0;
    const std::int64_t fallen = (time - origin_) / interval_;
    if (fallen <= taken_)
        return 0;
    // With origin 0, interval 100 and 2 ticks taken, time 570 gives 5 fallen and 3 due.
    const std::int64_t due = fallen - taken_;
    taken_ = fallen;
    return due;
}

std::int64_t TickSchedule::LatestTickAt(std::int64_t time) const
{
    if (interval_ <= 0 || time < origin_)
        return origin_;
    return origin_ + (time - origin_) / interval_ * interval_;
}
