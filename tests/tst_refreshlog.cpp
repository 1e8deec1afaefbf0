// The log of presented refreshes: a refresh later than 1.2 periods is a
// dropped one (as many as the periods it spans beyond the one due), a lit
// field held over by a late refresh is shown twice, a lit refresh passed over
// is not shown at all; the statistics of the last 10 s slide with the time,
// and the counts since the last record are taken and reset.
#include "RefreshLog.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {

// A refresh presented: its number and its time in ms from the log's start.
struct Shown {
    quint64 Refresh;
    double Ms;
};

std::chrono::nanoseconds fromMs(double ms) { return std::chrono::nanoseconds(qRound64(ms * 1e6)); }

// Refreshes 0, 1, 2 … on time from `fromRefresh` until `untilMs` (inclusive).
void addOnTime(RefreshLog &log, quint64 fromRefresh, double fromMs_, double untilMs)
{
    const double period = log.PeriodMs();
    for (quint64 n = fromRefresh; fromMs_ + double(n - fromRefresh) * period <= untilMs + 1e-9; ++n)
        log.Add(n, fromMs(fromMs_ + double(n - fromRefresh) * period));
}

} // namespace

Q_DECLARE_METATYPE(QList<Shown>)

class tst_RefreshLog : public QObject
{
    Q_OBJECT
private slots:
    void dropped_data();
    void dropped();
    void runs_data();
    void runs();
    void statistics();
    void window_data();
    void window();
    void markAndReset();
};

void tst_RefreshLog::dropped_data()
{
    QTest::addColumn<double>("periods");
    QTest::addColumn<int>("dropped");
    QTest::newRow("on time") << 1.0 << 0;
    QTest::newRow("early") << 0.5 << 0;
    QTest::newRow("same time") << 0.0 << 0;
    QTest::newRow("1.19 periods: late but shown") << 1.19 << 0;
    QTest::newRow("1.21 periods: one dropped") << 1.21 << 1;
    QTest::newRow("1.6 periods") << 1.6 << 1;
    QTest::newRow("2 periods") << 2.0 << 1;
    QTest::newRow("2.2 periods") << 2.2 << 1;
    QTest::newRow("2.6 periods") << 2.6 << 2;
    QTest::newRow("3.1 periods") << 3.1 << 2;
    QTest::newRow("a stall of 50 periods") << 50.0 << 49;
    QTest::newRow("a stall of years") << 1e15 << 999'999'999;
}

void tst_RefreshLog::dropped()
{
    QFETCH(double, periods);
    QFETCH(int, dropped);
    QCOMPARE(DroppedRefreshes(periods), dropped);
}

void tst_RefreshLog::runs_data()
{
    QTest::addColumn<double>("hz");
    QTest::addColumn<int>("refreshesPerField");
    QTest::addColumn<QList<Shown>>("shown");
    QTest::addColumn<int>("dropped");
    QTest::addColumn<int>("fieldsRepeated");
    QTest::addColumn<int>("fieldsMissed");
    QTest::addColumn<double>("worstMs");
    QTest::addColumn<double>("onTimeShare");
    QTest::newRow("on time at 50 Hz")
        << 50.0 << 1 << QList<Shown>{{0, 0}, {1, 20}, {2, 40}, {3, 60}} << 0 << 0 << 0 << 20.0
        << 1.0;
    QTest::newRow("50 Hz, one refresh at 1.19 periods")
        << 50.0 << 1 << QList<Shown>{{0, 0}, {1, 20}, {2, 43.8}, {3, 63.8}} << 0 << 0 << 0 << 23.8
        << 1.0;
    QTest::newRow("50 Hz, one at 1.21 periods: field 2 shown twice")
        << 50.0 << 1 << QList<Shown>{{0, 0}, {1, 20}, {2, 44.2}, {3, 64.2}} << 1 << 1 << 0 << 24.2
        << 2.0 / 3;
    QTest::newRow("100 Hz, late after a black refresh: no field held")
        << 100.0 << 2 << QList<Shown>{{0, 0}, {1, 10}, {2, 22.5}, {3, 32.5}} << 1 << 0 << 0 << 12.5
        << 2.0 / 3;
    QTest::newRow("100 Hz, late after a lit one: the field held")
        << 100.0 << 2 << QList<Shown>{{0, 0}, {1, 12.5}, {2, 22.5}} << 1 << 1 << 0 << 12.5 << 0.5;
    QTest::newRow("self-paced, numbers passed over: a field not shown")
        << 100.0 << 2 << QList<Shown>{{0, 0}, {1, 10}, {4, 40}, {5, 50}} << 2 << 0 << 1 << 30.0
        << 2.0 / 3;
    QTest::newRow("200 Hz, both fields passed over in a stall")
        << 200.0 << 4 << QList<Shown>{{0, 0}, {1, 5}, {11, 55}} << 9 << 0 << 2 << 50.0 << 0.5;
    QTest::newRow("a long stall on a lit field")
        << 50.0 << 1 << QList<Shown>{{0, 0}, {1, 20}, {2, 1020}, {3, 1040}} << 49 << 1 << 0
        << 1000.0 << 2.0 / 3;
    QTest::newRow("one refresh: no interval")
        << 50.0 << 1 << QList<Shown>{{7, 3}} << 0 << 0 << 0 << 0.0 << 0.0;
}

void tst_RefreshLog::runs()
{
    QFETCH(double, hz);
    QFETCH(int, refreshesPerField);
    QFETCH(QList<Shown>, shown);
    QFETCH(int, dropped);
    QFETCH(int, fieldsRepeated);
    QFETCH(int, fieldsMissed);
    QFETCH(double, worstMs);
    QFETCH(double, onTimeShare);
    RefreshLog log(hz, refreshesPerField, RefreshTiming::VerticalBlank);
    for (const Shown &s : shown)
        log.Add(s.Refresh, fromMs(s.Ms));
    const RefreshCounts &total = log.Total();
    QCOMPARE(total.Refreshes, quint64(shown.size()));
    QCOMPARE(total.Dropped, quint64(dropped));
    QCOMPARE(total.FieldsRepeated, quint64(fieldsRepeated));
    QCOMPARE(total.FieldsMissed, quint64(fieldsMissed));
    const IntervalStatistics stats = log.Statistics(fromMs(shown.last().Ms));
    QCOMPARE(stats.Intervals, int(shown.size()) - 1);
    QCOMPARE(stats.Dropped, quint64(dropped));
    QCOMPARE(stats.WorstMs, worstMs);
    QCOMPARE(stats.OnTimeShare, onTimeShare);
}

void tst_RefreshLog::statistics()
{
    // 50 Hz: 99 intervals on time, one of 30 ms and one of 70 ms.
    RefreshLog log(50.0, 1, RefreshTiming::SelfPaced);
    addOnTime(log, 0, 0, 99 * 20);
    log.Add(100, fromMs(99 * 20 + 30));
    log.Add(101, fromMs(99 * 20 + 30 + 70));
    const IntervalStatistics stats = log.Statistics(fromMs(99 * 20 + 100), 1.0, 64);
    QCOMPARE(stats.Intervals, 101);
    QCOMPARE(stats.MeanMs, (99 * 20 + 30 + 70) / 101.0);
    QCOMPARE(stats.WorstMs, 70.0);
    QCOMPARE(stats.Dropped, quint64(1 + 3));
    QCOMPARE(stats.OnTimeShare, 99 / 101.0);
    QCOMPARE(stats.BinMs, 1.0);
    QList<int> expected(64, 0);
    expected[20] = 99;
    expected[30] = 1;
    expected[63] = 1; // 70 ms is past the last bin's start
    QCOMPARE(QList<int>(stats.Histogram.begin(), stats.Histogram.end()), expected);
    QCOMPARE(log.IntervalsMs(fromMs(99 * 20 + 100)).back(), 70.0);
    QCOMPARE(log.Timing(), RefreshTiming::SelfPaced);

    // 5 ms bins: 20 ms goes into bin 4, 30 into 6, 70 into 14.
    const IntervalStatistics coarse = log.Statistics(fromMs(99 * 20 + 100), 5.0, 16);
    QCOMPARE(coarse.Histogram[4], 99);
    QCOMPARE(coarse.Histogram[6], 1);
    QCOMPARE(coarse.Histogram[14], 1);
}

void tst_RefreshLog::window_data()
{
    // 50 Hz on time but for one refresh 30 ms after the one before, at 3.01 s;
    // the log runs until (and is read at) `untilMs`.
    QTest::addColumn<double>("untilMs");
    QTest::addColumn<int>("intervals");
    QTest::addColumn<double>("worstMs");
    QTest::addColumn<int>("dropped");
    QTest::newRow("4 s: all of it") << 4000.0 << 199 << 30.0 << 1;
    QTest::newRow("13 s: the late one 9.99 s ago") << 13000.0 << 500 << 30.0 << 1;
    QTest::newRow("13.01 s: 10 s after it, it has left") << 13010.0 << 500 << 20.0 << 0;
    QTest::newRow("20 s") << 20000.0 << 500 << 20.0 << 0;
}

void tst_RefreshLog::window()
{
    QFETCH(double, untilMs);
    QFETCH(int, intervals);
    QFETCH(double, worstMs);
    QFETCH(int, dropped);
    RefreshLog log(50.0, 1, RefreshTiming::VerticalBlank);
    addOnTime(log, 0, 0, 2980);
    addOnTime(log, 150, 3010, untilMs);
    const IntervalStatistics stats = log.Statistics(fromMs(untilMs));
    QCOMPARE(stats.Intervals, intervals);
    QCOMPARE(stats.WorstMs, worstMs);
    QCOMPARE(stats.Dropped, quint64(dropped));
    QCOMPARE(int(log.IntervalsMs(fromMs(untilMs)).size()), intervals);
    // The totals keep what left the window.
    QCOMPARE(log.Total().Dropped, quint64(1));
}

void tst_RefreshLog::markAndReset()
{
    RefreshLog log(50.0, 1, RefreshTiming::VerticalBlank);
    log.Add(0, 0ms);
    log.Add(1, 60ms); // 2 dropped, field held
    log.Add(2, 80ms);
    const RefreshCounts first = log.TakeSinceMark();
    QCOMPARE(first, (RefreshCounts{3, 2, 1, 0}));
    QCOMPARE(log.SinceMark(), RefreshCounts{});

    log.Add(5, 100ms); // on time, but refreshes 3 and 4 never presented
    log.Add(6, 130ms); // 1 dropped
    QCOMPARE(log.SinceMark(), (RefreshCounts{2, 1, 1, 2}));
    QCOMPARE(log.TakeSinceMark(), (RefreshCounts{2, 1, 1, 2}));
    QCOMPARE(log.TakeSinceMark(), RefreshCounts{});
    QCOMPARE(log.Total(), (RefreshCounts{5, 3, 2, 2}));
}

QTEST_MAIN(tst_RefreshLog)
#include "tst_refreshlog.moc"
