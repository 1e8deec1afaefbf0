/*
 * Turns a stream of presented refreshes, each with its number and time, into running counts and a
 * sliding window of intervals. Add compares each refresh with the one before it: the time between
 * them gives the drops, the gap in their numbers the missed fields. The counts go to a grand total
 * and to a second set that TakeSinceMark hands out and clears. The interval queries read the
 * window as seen from the moment the caller passes.
 */
#include "RefreshLog.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

// An interval of 1.3 periods rounds to 1, so the max makes it one drop; 3.0 periods give two.
int DroppedRefreshes(double periods)
{
    // Within 20 % of the period a refresh is on time; past it, the one due was
    // missed even when the next came only a little later.
    constexpr double Late = 1.2;
    // Negated so that a NaN also counts as no drop.
    if (!(periods > Late))
        return 0;
    // A stall of years still counts in an int.
    return std::max(1, int(std::lround(std::min(periods, 1e9))) - 1);
}

RefreshLog::RefreshLog(double refreshHz, int refreshesPerField, RefreshTiming timing,
                       std::chrono::nanoseconds window)
    : m_periodNs(1e9 / refreshHz), m_refreshesPerField(std::max(1, refreshesPerField)),
      m_timing(timing), m_window(window)
{
    if (!(refreshHz > 0) || !std::isfinite(refreshHz))
        throw std::invalid_argument("RefreshLog: refresh rate must be above 0 Hz");
}

void RefreshLog::Add(std::uint64_t refresh, std::chrono::nanoseconds time)
{
    RefreshCounts added;
    added.Refreshes = 1;
    if (m_started) {
        // A time earlier than the last becomes an interval of zero length, which keeps the ends in
        // ascending order for the trimming from the front below.
        time = std::max(time, m_last.Time);
        const std::chrono::nanoseconds length = time - m_last.Time;
        const int dropped = DroppedRefreshes(double(length.count()) / m_periodNs);
        added.Dropped = std::uint64_t(dropped);
        // The screen held the last picture until this one came: a lit field
        // stayed lit for the refreshes dropped after it.
        const std::uint64_t k = std::uint64_t(m_refreshesPerField);
        // Missed fields follow from the numbers alone: with k = 2, going from refresh 3 to 8 gives
        // 7 / 2 - 3 / 2 = 2, the fields lit at 4 and 6.
        if (dropped > 0 && m_last.Refresh % k == 0)
            added.FieldsRepeated = 1;
        // The lit refreshes whose numbers lie strictly between the two.
        if (refresh > m_last.Refresh + 1)
            added.FieldsMissed = (refresh - 1) / k - m_last.Refresh / k;
        m_intervals.push_back({time, length, dropped});
        while (!m_intervals.empty() && m_intervals.front().End <= time - m_window)
            m_intervals.pop_front();
    }
    // The first refresh is counted but has no interval; it only sets the reference for the next.
    m_started = true;
    m_last = {refresh, time};
    for (RefreshCounts *counts : {&m_total, &m_sinceMark}) {
        counts->Refreshes += added.Refreshes;
        counts->Dropped += added.Dropped;
        counts->FieldsRepeated += added.FieldsRepeated;
        counts->FieldsMissed += added.FieldsMissed;
    }
}

RefreshCounts RefreshLog::TakeSinceMark() { return std::exchange(m_sinceMark, {}); }

// Both ends are checked because Add trims only against its own latest time, while `now` may be
// later or earlier.
template <typename Visit>
void RefreshLog::forEachInWindow(std::chrono::nanoseconds now, Visit visit) const
{
    for (const Interval &interval : m_intervals) {
        if (interval.End > now - m_window && interval.End <= now)
            visit(interval);
    }
}

std::vector<double> RefreshLog::IntervalsMs(std::chrono::nanoseconds now) const
{
    std::vector<double> lengths;
    forEachInWindow(now, [&lengths](const Interval &interval) {
        lengths.push_back(double(interval.Length.count()) / 1e6);
    });
    return lengths;
}

IntervalStatistics RefreshLog::Statistics(std::chrono::nanoseconds now, double binMs,
                                          int binCount) const
{
    IntervalStatistics stats;
    stats.BinMs = binMs > 0 ? binMs : 1.0;
    stats.Histogram.assign(std::size_t(std::max(1, binCount)), 0);
    const double periodMs = PeriodMs();
    double sumMs = 0;
    int onTime = 0;
    forEachInWindow(now, [&](const Interval &interval) {
        const double ms = double(interval.Length.count()) / 1e6;
        ++stats.Intervals;
        sumMs += ms;
        stats.WorstMs = std::max(stats.WorstMs, ms);
        stats.Dropped += std::uint64_t(interval.Dropped);
        // Early intervals miss this too: at 50 Hz, on time means 16 to 24 ms.
        if (std::abs(ms - periodMs) <= 0.2 * periodMs)
            ++onTime;
        // Compared as a double before the cast, so an interval beyond the range lands in the last
        // bin.
        const double bin = std::floor(ms / stats.BinMs);
        const std::size_t last = stats.Histogram.size() - 1;
        ++stats.Histogram[bin < double(last) ? std::size_t(bin) : last];
    });
    if (stats.Intervals > 0) {
        stats.MeanMs = sumMs / stats.Intervals;
        stats.OnTimeShare = double(onTime) / stats.Intervals;
    }
    return stats;
}
