// How well the motion page keeps time: the periods between the ticks of a
// message-loop timer at the redraw frequencies 1, 10 and 25 Hz, against the
// interval asked for. Reported as counters: median and 99th percentile of
// |period - interval| in milliseconds.
#include "Motion.h"
#include "Timer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

// Each tick only stores the elapsed time and, at the last one, ends the event loop. The periods
// are worked out after the loop has returned, so this arithmetic does not disturb the timing being
// measured.
static void BM_DrawTimerPeriod(benchmark::State &state)
{
    const int frequency = int(state.range(0));
    const int ticks = int(state.range(1));
    const int interval = RedrawIntervalMs(frequency);
    for (auto _ : state) {
        TTimer timer;
        timer.SetEnabled(false);
        timer.SetInterval(interval);
        QElapsedTimer clock;
        std::vector<double> stamps;
        stamps.reserve(std::size_t(ticks) + 1);
        QEventLoop loop;
        timer.OnTimer = [&](TObject *) {
            stamps.push_back(double(clock.nsecsElapsed()) / 1e6);
            // One stamp more than `ticks` is needed, as 61 stamps bound 60 periods; the wait
            // before the first tick is not counted.
            if (int(stamps.size()) > ticks)
                loop.quit();
        };
        clock.start();
        timer.SetEnabled(true);
        loop.exec();
        std::vector<double> errors;
        for (std::size_t i = 1; i < stamps.size(); ++i)
            errors.push_back(std::abs(stamps[i] - stamps[i - 1] - interval));
        std::sort(errors.begin(), errors.end());
        const auto at = [&](double q) {
            // The errors are sorted, so 300 of them give index 297 for q = 0.99, and 60 give index
            // 59.
            return errors[std::min(errors.size() - 1, std::size_t(q * double(errors.size())))];
        };
        double sum = 0;
        // Signed differences: early and late ticks cancel here, while the absolute errors above
        // keep both.
        for (std::size_t i = 1; i < stamps.size(); ++i)
            sum += stamps[i] - stamps[i - 1];
        state.counters["interval_ms"] = interval;
        state.counters["mean_period_ms"] = sum / double(stamps.size() - 1);
        state.counters["median_err_ms"] = at(0.5);
        state.counters["p99_err_ms"] = at(0.99);
    }
}
// One iteration already waits through the whole run of ticks, mostly asleep, so real time is
// reported.
BENCHMARK(BM_DrawTimerPeriod)
    ->Args({1, 60})
    ->Args({10, 300})
    ->Args({25, 300})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
