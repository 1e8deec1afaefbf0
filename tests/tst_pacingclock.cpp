// The presenter's own pace: refresh n due at start + n·period, the next one
// waited for while it is ahead, a late wake presenting the latest deadline
// passed (less than half a period ago) and passing over the ones missed, and
// no drift however late each wake is.
#include "PacingClock.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

std::chrono::nanoseconds fromMs(double ms) { return std::chrono::nanoseconds(qRound64(ms * 1e6)); }

} // namespace

class tst_PacingClock : public QObject
{
    Q_OBJECT
private slots:
    void next_data();
    void next();
    void deadlines_data();
    void deadlines();
    void lateWakesDoNotDrift();
};

void tst_PacingClock::next_data()
{
    // 50 Hz from 1 s: refresh n due at 1000 + 20n ms.
    QTest::addColumn<double>("nowMs");
    QTest::addColumn<qint64>("last"); // -1: none presented yet
    QTest::addColumn<quint64>("refresh");
    QTest::addColumn<double>("dueMs");
    QTest::addColumn<quint64>("skipped");
    QTest::newRow("before the start: refresh 0 at the start")
        << 900.0 << -1ll << 0ull << 1000.0 << 0ull;
    QTest::newRow("at the start") << 1000.0 << -1ll << 0ull << 1000.0 << 0ull;
    QTest::newRow("after refresh 0, wait for 1") << 1005.0 << 0ll << 1ull << 1020.0 << 0ull;
    QTest::newRow("woke a little early") << 1019.9 << 0ll << 1ull << 1020.0 << 0ull;
    QTest::newRow("woke a little late: at once") << 1021.0 << 0ll << 1ull << 1020.0 << 0ull;
    QTest::newRow("late into the next: the latest, one passed over")
        << 1048.0 << 0ll << 2ull << 1040.0 << 1ull;
    QTest::newRow("more than half a period late: wait for the next")
        << 1052.0 << 0ll << 3ull << 1060.0 << 2ull;
    QTest::newRow("a stall of a second: one refresh, not a burst")
        << 2001.0 << 0ll << 50ull << 2000.0 << 49ull;
    QTest::newRow("the first refresh woken late for") << 1031.0 << -1ll << 2ull << 1040.0 << 2ull;
    QTest::newRow("ahead of the last presented: wait for the one after")
        << 1010.0 << 3ll << 4ull << 1080.0 << 0ull;
}

void tst_PacingClock::next()
{
    QFETCH(double, nowMs);
    QFETCH(qint64, last);
    QFETCH(quint64, refresh);
    QFETCH(double, dueMs);
    QFETCH(quint64, skipped);
    const PacingClock clock(1s, 50.0);
    const std::optional<std::uint64_t> lastPresented =
        last < 0 ? std::nullopt : std::optional<std::uint64_t>(std::uint64_t(last));
    const PacedRefresh next = clock.Next(fromMs(nowMs), lastPresented);
    QCOMPARE(next.Refresh, refresh);
    QCOMPARE(next.Due, fromMs(dueMs));
    QCOMPARE(next.Skipped, skipped);
}

void tst_PacingClock::deadlines_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<quint64>("refresh");
    QTest::addColumn<qint64>("afterStartNs");
    QTest::newRow("50 Hz, refresh 1") << 50.0 << 1ull << 20'000'000ll;
    QTest::newRow("59.94 Hz, refresh 1") << 59.94 << 1ull << 16'683'350ll;
    QTest::newRow("59.94 Hz, an hour on") << 59.94 << 215'784ull << 3'600'000'000'000ll;
    QTest::newRow("144 Hz, a day on") << 144.0 << 12'441'600ull << 86'400'000'000'000ll;
}

// Each deadline is n periods from the start to the nanosecond, however far on:
// a period of 59.94 Hz rounded to whole nanoseconds and added up would be
// 60 µs off after an hour.
void tst_PacingClock::deadlines()
{
    QFETCH(double, hz);
    QFETCH(quint64, refresh);
    QFETCH(qint64, afterStartNs);
    const PacingClock clock(123'456'789ns, hz);
    QCOMPARE(clock.Deadline(refresh), 123'456'789ns + std::chrono::nanoseconds(afterStartNs));
    // At its deadline, and just after, a refresh is due at once.
    const PacedRefresh atDeadline = clock.Next(clock.Deadline(refresh), refresh - 1);
    QCOMPARE(atDeadline.Refresh, refresh);
    QCOMPARE(atDeadline.Skipped, 0ull);
    const PacedRefresh justAfter = clock.Next(clock.Deadline(refresh) + 1ns, refresh - 1);
    QCOMPARE(justAfter.Refresh, refresh);
    QCOMPARE(justAfter.Skipped, 0ull);
}

// A presenter whose timer wakes 3 ms late every time (0.18 of a 59.94 Hz
// period) keeps to the deadlines and passes over none.
void tst_PacingClock::lateWakesDoNotDrift()
{
    const PacingClock clock(0ns, 59.94);
    std::chrono::nanoseconds now = 0ns;
    std::optional<std::uint64_t> last;
    for (int i = 0; i < 10'000; ++i) {
        const PacedRefresh next = clock.Next(now, last);
        QCOMPARE(next.Refresh, std::uint64_t(i));
        QCOMPARE(next.Skipped, 0ull);
        QCOMPARE(next.Due, std::chrono::nanoseconds(qRound64(i * 1e9 / 59.94)));
        now = std::max(now, next.Due) + 3ms;
        last = next.Refresh;
    }
}

QTEST_MAIN(tst_PacingClock)
#include "tst_pacingclock.moc"
