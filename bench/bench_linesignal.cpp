#include "LineSignal.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using namespace tvsignal;

namespace {

constexpr int Width = 800;

// The eight colour bars: only seven edges in the picture.
std::vector<Rgb> Bars()
{
    const Rgb colours[8] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                            {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
    std::vector<Rgb> row;
    for (int x = 0; x < Width; ++x)
        row.push_back(colours[x * 8 / Width]);
    return row;
}

// A row of a natural picture: shading, fine detail and grain, so that every pixel differs
// from its neighbour in all three components and every boundary is an edge to filter.
std::vector<Rgb> Natural()
{
    std::mt19937 engine(13);
    std::uniform_int_distribution<int> grain(-8, 8);
    std::vector<Rgb> row;
    for (int x = 0; x < Width; ++x) {
        const auto level = [&](double v) {
            return std::uint8_t(std::clamp(int(v) + grain(engine), 0, 255));
        };
        row.push_back({level(128 + 90 * std::sin(x * 0.021)), level(120 + 60 * std::cos(x * 0.27)),
                       level(100 + 80 * std::sin(x * 0.05 + 1))});
    }
    return row;
}

void Line(benchmark::State &state, const std::vector<Rgb> &row, Standard standard, bool bandLimited,
          int oversampling = 1)
{
    LineOptions options;
    options.standard = standard;
    options.bandLimited = bandLimited;
    options.oversampling = oversampling;
    int line = 0;
    for (auto _ : state) {
        std::vector<LineSample> samples = MakeLineSignal(row, line++, options);
        benchmark::DoNotOptimize(samples.data());
        benchmark::ClobberMemory();
    }
}

// One 800-pixel line as the oscilloscope computes it for every frame it follows.
void BM_LinePalBandLimitedBars(benchmark::State &state)
{
    Line(state, Bars(), Standard::Pal, true);
}

void BM_LinePalBandLimitedNatural(benchmark::State &state)
{
    Line(state, Natural(), Standard::Pal, true);
}

// Four times the samples, for a smooth trace of the subcarrier.
void BM_LinePalBandLimitedNaturalOversampled4(benchmark::State &state)
{
    Line(state, Natural(), Standard::Pal, true, 4);
}

void BM_LinePalIdealNatural(benchmark::State &state)
{
    Line(state, Natural(), Standard::Pal, false);
}

void BM_LineMonoBandLimitedNatural(benchmark::State &state)
{
    Line(state, Natural(), Standard::Mono, true);
}

} // namespace

BENCHMARK(BM_LinePalBandLimitedBars)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinePalBandLimitedNatural)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinePalBandLimitedNaturalOversampled4)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LinePalIdealNatural)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LineMonoBandLimitedNatural)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
