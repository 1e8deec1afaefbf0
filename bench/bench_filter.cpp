#include "BitmapView.h"
#include "FilterPass.h"

#include "../tests/FilterReference.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <time.h>
#include <vector>

namespace {

constexpr int Width = 320;
constexpr int Height = 240;
constexpr std::ptrdiff_t Stride = 3 * Width;

// A natural-ish picture: smooth shading, some fine detail, a few hard edges and grain.
std::vector<std::uint8_t> MakePicture()
{
    std::vector<std::uint8_t> bytes(std::size_t(Stride * Height));
    std::mt19937 engine(2024);
    std::uniform_int_distribution<int> grain(-6, 6);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            double v =
                120 + 60 * std::sin(x * 0.031 + y * 0.017) + 25 * std::cos(x * 0.27 - y * 0.09);
            if ((x / 40 + y / 60) % 3 == 0)
                v += 70;
            const int level = std::clamp(int(v) + grain(engine), 0, 255);
            std::uint8_t *p = bytes.data() + y * Stride + 3 * x;
            p[0] = std::uint8_t(level);
            p[1] = std::uint8_t(level * 3 / 4);
            p[2] = std::uint8_t(255 - level);
        }
    }
    return bytes;
}

using Pass = std::function<void(const BitmapView &, const FilterRecord &)>;

const Pass Reference = [](const BitmapView &v, const FilterRecord &r) {
    FilterPassReference(v, r, [] {});
};
const Pass Fast = [](const BitmapView &v, const FilterRecord &r) { FilterPass(v, r, [] {}); };
const Pass Baseline = [](const BitmapView &v, const FilterRecord &r) {
    const std::function<void()> step = [] {};
    FilterPass(v, r, step, FilterVectors::Baseline);
};

// Processor time of this thread, so that other work on a busy machine counts against
// neither pass.
double ThreadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + 1e-9 * double(t.tv_nsec);
}

// Seconds of one pass over a fresh copy of the picture.
double TimePass(const Pass &pass, const std::vector<std::uint8_t> &picture,
                std::vector<std::uint8_t> &work, const FilterRecord &record)
{
    std::memcpy(work.data(), picture.data(), picture.size());
    const double start = ThreadSeconds();
    pass(BitmapView{work.data(), Width, Height, Stride}, record);
    const double seconds = ThreadSeconds() - start;
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
    return seconds;
}

// The step-by-step pass against the fast one (with the widest vectors the processor has,
// and held to the baseline two-pixel vectors) in one run, on the same picture and kernel.
// The time reported per iteration is the fast pass's; the counters give all three in
// milliseconds and the ratios of the step-by-step time to the fast times.
void BM_FilterReferenceVsFast(benchmark::State &state)
{
    const FilterRecord &record = Exp9FilterTable()[std::size_t(state.range(0))];
    const std::vector<std::uint8_t> picture = MakePicture();
    std::vector<std::uint8_t> reference = picture, fast = picture, baseline = picture;
    Reference(BitmapView{reference.data(), Width, Height, Stride}, record);
    Fast(BitmapView{fast.data(), Width, Height, Stride}, record);
    Baseline(BitmapView{baseline.data(), Width, Height, Stride}, record);
    if (fast != reference || baseline != reference) {
        state.SkipWithError("the fast pass differs from the step-by-step one");
        return;
    }

    double referenceTime = 0, fastTime = 0, baselineTime = 0;
    double rounds = 0;
    for (auto _ : state) {
        referenceTime += TimePass(Reference, picture, reference, record);
        baselineTime += TimePass(Baseline, picture, baseline, record);
        const double f = TimePass(Fast, picture, fast, record);
        fastTime += f;
        state.SetIterationTime(f);
        ++rounds;
    }
    state.counters["reference_ms"] = 1e3 * referenceTime / rounds;
    state.counters["fast_ms"] = 1e3 * fastTime / rounds;
    state.counters["baseline_ms"] = 1e3 * baselineTime / rounds;
    state.counters["ratio"] = referenceTime / fastTime;
    state.counters["ratio_baseline"] = referenceTime / baselineTime;
}

void RunAlone(benchmark::State &state, const Pass &pass)
{
    const FilterRecord &record = Exp9FilterTable()[std::size_t(state.range(0))];
    const std::vector<std::uint8_t> picture = MakePicture();
    std::vector<std::uint8_t> work = picture;
    for (auto _ : state) {
        pass(BitmapView{work.data(), Width, Height, Stride}, record);
        benchmark::DoNotOptimize(work.data());
        benchmark::ClobberMemory();
    }
}

void BM_FilterReference(benchmark::State &state) { RunAlone(state, Reference); }

void BM_FilterFast(benchmark::State &state) { RunAlone(state, Fast); }

void BM_FilterBaseline(benchmark::State &state) { RunAlone(state, Baseline); }

} // namespace

// Kernels of entry 1 (cut-off 6) and entry 9 (cut-off 0.5).
BENCHMARK(BM_FilterReferenceVsFast)->Arg(0)->Arg(8)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterReference)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterBaseline)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilterFast)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
