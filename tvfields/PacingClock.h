#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

// The presenter's own pace where the swap does not wait for the vertical
// blank: refresh n is due at start + n·period, an absolute deadline, so the
// timer's lateness never adds up into drift. A refresh the presenter woke too
// late for is passed over, not shown in a burst with the next.

// The refresh to present next, and when.
struct PacedRefresh {
    std::uint64_t Refresh = 0;
    // Its deadline, start + Refresh·period; the presenter waits until then
    // when it is still ahead, else presents at once.
    std::chrono::nanoseconds Due{0};
    // The refresh numbers passed over since the last one presented.
    std::uint64_t Skipped = 0;
    friend bool operator==(const PacedRefresh &, const PacedRefresh &) = default;
};

class PacingClock
{
public:
    // Refresh 0 due at `start`, one refresh a period at that rate (more than
    // 0 Hz, else std::invalid_argument).
    PacingClock(std::chrono::nanoseconds start, double refreshHz);

    // When refresh n is due, to the nearest nanosecond.
    std::chrono::nanoseconds Deadline(std::uint64_t refresh) const;

    // The refresh to present next at `now`, after `lastPresented` (none: refresh 0
    // comes first). The one after the last while it is still ahead or due;
    // once later deadlines have passed, the latest of them if it passed less
    // than half a period ago, else the one after it. Refresh numbers count the
    // periods from the start, never the refreshes presented.
    PacedRefresh Next(std::chrono::nanoseconds now,
                      std::optional<std::uint64_t> lastPresented) const;

private:
    std::chrono::nanoseconds m_start;
    long double m_periodNs;
};
