#pragma once

#include <cstdint>

// The ticks of a periodic timer on a clock of nanoseconds: tick k (from 1)
// falls at origin + k * interval. Plain numbers, so the tick arithmetic runs
// and is tested without any timer.
class TickSchedule
{
public:
    // Starts over at `now`: the first tick falls one interval later.
    void Restart(std::int64_t now, std::int64_t interval);
    // The ticks that fell at or before `time` and were not taken yet; they
    // count as taken from now on.
    std::int64_t TakeDue(std::int64_t time);
    // The time of the latest tick at or before `time`: the tick that a late
    // timer event stands for. The origin when no tick has fallen yet.
    std::int64_t LatestTickAt(std::int64_t time) const;

private:
    std::int64_t origin_ = 0;
    std::int64_t interval_ = 0;
    std::int64_t taken_ = 0;
};
