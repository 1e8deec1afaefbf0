#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <vector>

// The log of the refreshes a TV presenter shows, each time-stamped as it is
// presented (a steady clock's time in nanoseconds), as the stimulus toolkits
// record every frame interval: which were late, how many refreshes were
// dropped, which of the picture tube's fields were held over or never shown,
// and the statistics a check page shows over the last seconds.

// Where the times come from: the vertical blanks the swap waited for, or a
// timer the presenter paced itself by (the swap does not wait).
enum class RefreshTiming { VerticalBlank, SelfPaced };

// The refreshes missed in an interval of that many periods: none up to 1.2
// periods, then at least one, and as many as the whole periods it spans
// beyond the one due (3.1 periods: 2 dropped).
int DroppedRefreshes(double periods);

// Counters of presented refreshes.
struct RefreshCounts {
    std::uint64_t Refreshes = 0;
    // Refreshes missed between them (DroppedRefreshes of each interval).
    std::uint64_t Dropped = 0;
    // Lit fields held over into one or more further refreshes, because the
    // refresh after them came late: shown twice (or more).
    std::uint64_t FieldsRepeated = 0;
    // Refreshes meant to light a field that were never presented (the
    // presenter passed over their numbers): fields not shown at all.
    std::uint64_t FieldsMissed = 0;
    friend bool operator==(const RefreshCounts &, const RefreshCounts &) = default;
};

// The intervals of a stretch of the log.
struct IntervalStatistics {
    int Intervals = 0;
    double MeanMs = 0;
    double WorstMs = 0;
    std::uint64_t Dropped = 0;
    // The share of intervals within ±20 % of the period, 0 to 1 (0 with no
    // intervals).
    double OnTimeShare = 0;
    // Intervals by length: bin i holds those from i·BinMs up to (i + 1)·BinMs,
    // the last one also every longer interval.
    double BinMs = 1;
    std::vector<int> Histogram;
};

class RefreshLog
{
public:
    // A log for refreshes at that rate (more than 0 Hz, else
    // std::invalid_argument), whose lit refreshes are every k-th number from 0
    // (the field schedule's RefreshesPerField; 1 when every refresh is a
    // picture of its own), keeping the intervals of the last `window`.
    RefreshLog(double refreshHz, int refreshesPerField, RefreshTiming timing,
               std::chrono::nanoseconds window = std::chrono::seconds(10));

    // Records refresh number `refresh` (the one the schedule named) presented
    // at `time`. Times come from a steady clock; one earlier than the last
    // counts as the same time.
    void Add(std::uint64_t refresh, std::chrono::nanoseconds time);

    RefreshTiming Timing() const { return m_timing; }
    double PeriodMs() const { return m_periodNs / 1e6; }

    // Since the log began.
    const RefreshCounts &Total() const { return m_total; }
    // Since the last TakeSinceMark: what a record made now reports as
    // "since the last record".
    const RefreshCounts &SinceMark() const { return m_sinceMark; }
    // The counts since the last mark, and a new mark set.
    RefreshCounts TakeSinceMark();

    // The intervals (in ms, oldest first) of the refreshes presented in the
    // window before `now`: after now − window, up to now. `now` is not before
    // the last refresh added (the log keeps only the window before it).
    std::vector<double> IntervalsMs(std::chrono::nanoseconds now) const;
    // The statistics of those intervals, with `binCount` bins (at least 1) of
    // `binMs` each.
    IntervalStatistics Statistics(std::chrono::nanoseconds now, double binMs = 1.0,
                                  int binCount = 64) const;

private:
    struct Interval {
        std::chrono::nanoseconds End;
        std::chrono::nanoseconds Length;
        int Dropped;
    };
    struct Presented {
        std::uint64_t Refresh;
        std::chrono::nanoseconds Time;
    };

    template <typename Visit> void forEachInWindow(std::chrono::nanoseconds now, Visit visit) const;

    double m_periodNs;
    int m_refreshesPerField;
    RefreshTiming m_timing;
    std::chrono::nanoseconds m_window;
    bool m_started = false;
    Presented m_last{};
    std::deque<Interval> m_intervals;
    RefreshCounts m_total;
    RefreshCounts m_sinceMark;
};
