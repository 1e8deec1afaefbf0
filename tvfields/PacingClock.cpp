#include "PacingClock.h"

#include <cmath>
#include <stdexcept>

PacingClock::PacingClock(std::chrono::nanoseconds start, double refreshHz)
    : m_start(start), m_periodNs(1e9L / refreshHz)
{
    if (!(refreshHz > 0) || !std::isfinite(refreshHz))
        throw std::invalid_argument("PacingClock: refresh rate must be above 0 Hz");
}

std::chrono::nanoseconds PacingClock::Deadline(std::uint64_t refresh) const
{
    // The period of 59.94 Hz is no whole number of nanoseconds: each deadline
    // is rounded on its own, so the rounding never accumulates.
    return m_start + std::chrono::nanoseconds(std::llroundl(refresh * m_periodNs));
}

PacedRefresh PacingClock::Next(std::chrono::nanoseconds now,
                               std::optional<std::uint64_t> lastPresented) const
{
    const std::uint64_t first = lastPresented ? *lastPresented + 1 : 0;
    if (now <= Deadline(first))
        return {first, Deadline(first), 0};
    // The latest deadline passed. The quotient may fall one short of it where
    // a deadline was rounded down; then it is a whole period late and the
    // choice below takes the one after, the right one all the same.
    std::uint64_t latest = first;
    const long double periods = (now - m_start).count() / m_periodNs;
    if (periods > first)
        latest = std::uint64_t(periods);
    const std::uint64_t chosen =
        (now - Deadline(latest)).count() < m_periodNs / 2 ? latest : latest + 1;
    return {chosen, Deadline(chosen), chosen - first};
}
