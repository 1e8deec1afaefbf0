#include "FieldPictures.h"

#include <benchmark/benchmark.h>

namespace {

// The three field pictures of a TV page, made each time the page's picture
// changes (a slider step on the 50 Hz page): row copies and fills of a
// 1920 x 1080 or 3840 x 2160 picture.
void BM_FieldPictures(benchmark::State &state)
{
    QImage page(int(state.range(0)), int(state.range(1)), QImage::Format_RGB32);
    page.fill(qRgb(75, 75, 75));
    for (auto _ : state) {
        FieldPictures fields = MakeFieldPictures(page);
        benchmark::DoNotOptimize(fields.Field1.constBits());
        benchmark::DoNotOptimize(fields.Field2.constBits());
        benchmark::DoNotOptimize(fields.Black.constBits());
    }
}

// The same made again over the pictures of the page before, in their memory.
void BM_FieldPicturesRemade(benchmark::State &state)
{
    QImage page(int(state.range(0)), int(state.range(1)), QImage::Format_RGB32);
    page.fill(qRgb(75, 75, 75));
    FieldPictures fields = MakeFieldPictures(page);
    for (auto _ : state) {
        RemakeFieldPictures(fields, page);
        benchmark::DoNotOptimize(fields.Field1.constBits());
        benchmark::DoNotOptimize(fields.Field2.constBits());
        benchmark::DoNotOptimize(fields.Black.constBits());
    }
}

} // namespace

BENCHMARK(BM_FieldPictures)->ArgNames({"W", "H"})->Args({1920, 1080})->Args({3840, 2160});
BENCHMARK(BM_FieldPicturesRemade)->ArgNames({"W", "H"})->Args({1920, 1080})->Args({3840, 2160});

BENCHMARK_MAIN();
