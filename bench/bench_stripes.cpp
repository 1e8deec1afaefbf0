#include "BitmapView.h"
#include "StripePass.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

// A full pass of the 25 Hz page: a 1024-wide main picture of the given height and a
// 1920 x 1080 TV picture, stripes of `black` and `grey` lines.
void BM_StripePass(benchmark::State &state)
{
    const int black = int(state.range(0));
    const int grey = int(state.range(1));
    const int mainHeight = int(state.range(2));
    std::vector<std::uint8_t> mainBytes(std::size_t(3 * 1024 * mainHeight));
    std::vector<std::uint8_t> tvBytes(std::size_t(3 * 1920 * 1080));
    const BitmapView main{mainBytes.data(), 1024, mainHeight, 3 * 1024};
    const BitmapView tv{tvBytes.data(), 1920, 1080, 3 * 1920};
    std::vector<Stripe> table = MakeStripeTable();
    int intensity = 0;
    for (auto _ : state) {
        // A different level each time, as when the student steps the intensity.
        RedrawStripes(table, black, grey, intensity, main, tv);
        intensity = (intensity + 1) % 256;
        benchmark::DoNotOptimize(mainBytes.data());
        benchmark::DoNotOptimize(tvBytes.data());
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_StripePass)
    ->ArgNames({"B", "W", "mainH"})
    ->Args({1, 1, 768})
    ->Args({10, 10, 768})
    ->Args({1, 1, 1080})
    ->Args({10, 10, 1080})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
