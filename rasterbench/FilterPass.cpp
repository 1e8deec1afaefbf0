#include "FilterPass.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define HAVE_AVX_ROWS 1
#else
#define HAVE_AVX_ROWS 0
#endif

namespace {

// 31 taps; the output trails the newest sample by the centre tap, 15 pixels.
constexpr int Taps = 31;
constexpr int Lag = 15;

// A kernel as the table lists it: the cut-off value and c0 to c15, c15 the centre;
// c16 to c30 mirror c14 to c0.
constexpr FilterRecord Kernel(double cutOff, const std::array<double, 16> &half)
{
    FilterRecord r{};
    r[0] = cutOff;
    for (int j = 0; j < 16; ++j) {
        r[std::size_t(1 + j)] = half[std::size_t(j)];
        r[std::size_t(1 + 30 - j)] = half[std::size_t(j)];
    }
    return r;
}

// Rounds up and clips to a grey level. Rounding up after clipping gives the same level,
// since ceil(v) <= 0 exactly when v <= 0 and ceil(v) > 255 exactly when v > 255.
inline std::uint8_t Level(double v) { return std::uint8_t(std::ceil(std::clamp(v, 0.0, 255.0))); }

// The level of pixel x - 15 summed one tap after the other; the remainders of the vector
// loops and machines without vector units use it. `line` is laid out as in FilterPass.
inline std::uint8_t LevelAt(const double *line, int x, const double *c)
{
    const double *d = line + x + 30;
    double a = 0;
    for (int j = 0; j < Taps; ++j)
        a = a + d[-j] * c[j];
    return Level(d[1] * c[30] + a);
}

#if defined(__SSE2__)

// Several output pixels at once, two per register; every lane keeps its own sum in the
// order of the pass. Tap j of pixel x is line[x + 30 - j], so one unaligned load gives
// tap j of pixels x and x + 1. The levels of pixels x0 .. x0 + 2 Pairs - 1 go to
// levels[x0 - 15 ..].
template <int Pairs>
inline void BlockSse2(const double *line, int x0, const __m128d *c, std::uint8_t *levels)
{
    __m128d acc[Pairs];
    const double *newest[Pairs];
#pragma GCC unroll 16
    for (int k = 0; k < Pairs; ++k) {
        acc[k] = _mm_setzero_pd();
        newest[k] = line + x0 + 2 * k + 30;
#if defined(__GNUC__)
        // Tap j + 2 of one pair is tap j of the next; left to itself the compiler keeps such
        // values in registers from one tap to the next and spends more on shuffling them
        // around than a reload costs. Hiding where the pointers come from stops that.
        asm("" : "+r"(newest[k]));
#endif
    }
    for (int j = 0; j < Taps; ++j) {
#pragma GCC unroll 16
        for (int k = 0; k < Pairs; ++k)
            acc[k] = _mm_add_pd(acc[k], _mm_mul_pd(_mm_loadu_pd(newest[k] - j), c[j]));
    }
    const __m128d zero = _mm_setzero_pd();
    const __m128d top = _mm_set1_pd(255.0);
    const __m128d one = _mm_set1_pd(1.0);
    std::int32_t r[2 * Pairs];
#pragma GCC unroll 16
    for (int k = 0; k < Pairs; ++k) {
        // The samples of pixels x and x + 1 follow their newest taps.
        const __m128d s = _mm_loadu_pd(newest[k] + 1);
        __m128d v = _mm_add_pd(_mm_mul_pd(s, c[30]), acc[k]);
        // Clip, then round up: truncation is the floor of a level in 0..255, one more
        // wherever something was cut off.
        v = _mm_min_pd(_mm_max_pd(v, zero), top);
        const __m128d floor = _mm_cvtepi32_pd(_mm_cvttpd_epi32(v));
        const __m128d up = _mm_add_pd(floor, _mm_and_pd(_mm_cmplt_pd(floor, v), one));
        _mm_storel_epi64(reinterpret_cast<__m128i *>(r + 2 * k), _mm_cvttpd_epi32(up));
    }
    for (int i = 0; i < 2 * Pairs; ++i)
        levels[x0 - Lag + i] = std::uint8_t(r[i]);
}

// The levels of one row, pixels 15 .. w - 1, two pixels per register.
void RowSse2(const double *line, int w, const double *c, std::uint8_t *levels)
{
    __m128d cv[Taps];
    for (int j = 0; j < Taps; ++j)
        cv[j] = _mm_set1_pd(c[j]);
    int x = Lag;
    for (; x + 12 <= w; x += 12)
        BlockSse2<6>(line, x, cv, levels);
    for (; x + 2 <= w; x += 2)
        BlockSse2<1>(line, x, cv, levels);
    for (; x < w; ++x)
        levels[x - Lag] = LevelAt(line, x, c);
}

#endif

#if HAVE_AVX_ROWS

// The same with four pixels per register, for processors that have them; chosen at run
// time. Plain multiplies and adds as above (no fused multiply-add), so the levels are
// the same to the bit.
template <int Quads>
__attribute__((target("avx"))) inline void BlockAvx(const double *line, int x0, const double *c,
                                                    std::uint8_t *levels)
{
    __m256d acc[Quads];
    const double *newest[Quads];
#pragma GCC unroll 16
    for (int k = 0; k < Quads; ++k) {
        acc[k] = _mm256_setzero_pd();
        newest[k] = line + x0 + 4 * k + 30;
        asm("" : "+r"(newest[k])); // as in BlockSse2
    }
    for (int j = 0; j < Taps; ++j) {
        const __m256d cj = _mm256_broadcast_sd(c + j);
#pragma GCC unroll 16
        for (int k = 0; k < Quads; ++k)
            acc[k] = _mm256_add_pd(acc[k], _mm256_mul_pd(_mm256_loadu_pd(newest[k] - j), cj));
    }
    const __m256d c30 = _mm256_broadcast_sd(c + 30);
    const __m256d zero = _mm256_setzero_pd();
    const __m256d top = _mm256_set1_pd(255.0);
    alignas(16) std::int32_t r[4 * Quads];
#pragma GCC unroll 16
    for (int k = 0; k < Quads; ++k) {
        const __m256d s = _mm256_loadu_pd(newest[k] + 1);
        __m256d v = _mm256_add_pd(_mm256_mul_pd(s, c30), acc[k]);
        v = _mm256_ceil_pd(_mm256_min_pd(_mm256_max_pd(v, zero), top));
        _mm_store_si128(reinterpret_cast<__m128i *>(r + 4 * k), _mm256_cvttpd_epi32(v));
    }
    for (int i = 0; i < 4 * Quads; ++i)
        levels[x0 - Lag + i] = std::uint8_t(r[i]);
}

__attribute__((target("avx"))) void RowAvx(const double *line, int w, const double *c,
                                           std::uint8_t *levels)
{
    int x = Lag;
    for (; x + 32 <= w; x += 32)
        BlockAvx<8>(line, x, c, levels);
    for (; x + 16 <= w; x += 16)
        BlockAvx<4>(line, x, c, levels);
    for (; x + 4 <= w; x += 4)
        BlockAvx<1>(line, x, c, levels);
    for (; x < w; ++x)
        levels[x - Lag] = LevelAt(line, x, c);
}

#endif

#if !defined(__SSE2__)
// The levels of one row without vector units.
void RowPlain(const double *line, int w, const double *c, std::uint8_t *levels)
{
    for (int x = Lag; x < w; ++x)
        levels[x - Lag] = LevelAt(line, x, c);
}
#endif

using RowFunction = void (*)(const double *, int, const double *, std::uint8_t *);

RowFunction ChooseRow(FilterVectors vectors)
{
#if HAVE_AVX_ROWS
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (vectors == FilterVectors::Widest && hasAvx)
        return RowAvx;
#endif
    (void)vectors;
#if defined(__SSE2__)
    return RowSse2;
#else
    return RowPlain;
#endif
}

} // namespace

const std::array<FilterRecord, 9> &Exp9FilterTable()
{
    // clang-format off
    static const std::array<FilterRecord, 9> table = {
        Kernel(6,    {-0.0008, -0.002, -0.0006, 0.0038, 0.0053, -0.0031, -0.0141, -0.0072,
                      0.0201, 0.0318, -0.0077, -0.0664, -0.0494, 0.0977, 0.2972, 0.391}),
        Kernel(5,    {0.0006, 0.002, 0.0019, -0.0014, -0.0065, -0.007, 0.0033, 0.0186,
                      0.0203, -0.0056, -0.0452, -0.0544, 0.0076, 0.1358, 0.268, 0.3241}),
        Kernel(4,    {-0.0005, -0.0019, -0.0027, -0.0016, 0.0029, 0.0094, 0.0124, 0.0049,
                      -0.0144, -0.0356, -0.0398, -0.0085, 0.0619, 0.1529, 0.2303, 0.2607}),
        Kernel(3,    {0.0004, 0.0015, 0.0029, 0.0039, 0.0029, -0.0015, -0.0098, -0.0192,
                      -0.0243, -0.0184, 0.0038, 0.0429, 0.0932, 0.1435, 0.1808, 0.1946}),
        Kernel(2.5,  {0.0017, 0.0016, 0.001, -0.0007, -0.0041, -0.0091, -0.0139, -0.0158,
                      -0.0112, 0.0028, 0.0271, 0.0599, 0.0964, 0.1299, 0.1535, 0.162}),
        Kernel(1.5,  {-0.0017, -0.0019, -0.0022, -0.0023, -0.0016, 0.0008, 0.0054, 0.0128,
                      0.023, 0.0358, 0.0502, 0.0651, 0.0789, 0.0901, 0.0975, 0.1}),
        Kernel(1,    {0.0002, 0.0007, 0.0016, 0.0034, 0.0063, 0.0106, 0.0163, 0.0235,
                      0.0318, 0.0409, 0.0502, 0.0591, 0.0668, 0.0729, 0.0767, 0.0781}),
        Kernel(0.75, {0.0018, 0.0025, 0.0039, 0.0062, 0.0097, 0.0143, 0.02, 0.0267,
                      0.034, 0.0417, 0.0492, 0.0562, 0.0622, 0.0667, 0.0696, 0.0706}),
        Kernel(0.5,  {0.0034, 0.0041, 0.0057, 0.0084, 0.0122, 0.0169, 0.0225, 0.0287,
                      0.0353, 0.0419, 0.0482, 0.054, 0.0588, 0.0624, 0.0647, 0.0654}),
    };
    // clang-format on
    return table;
}

void FilterPass(const BitmapView &work, const FilterRecord &record,
                const std::function<void()> &stepRow, FilterVectors vectors)
{
    const int w = work.width;
    if (!work.bits || w < Taps)
        return;
    const double *c = record.data() + 1;
    const RowFunction filterRow = ChooseRow(vectors);

    // The row's blue samples as doubles, laid out so that every delay line is a plain run
    // of this buffer read backwards. The delay line starts out holding the row's last 31
    // samples, s(w - 31) in d[0]; after x shifts, d[j] is s(x - 1 - j) for j < x and the
    // preloaded s(w - 31 + j - x) beyond. With line[m] = s(w - 1 - m) for m < 31 and
    // line[31 + i] = s(i), tap j of pixel x is line[x + 30 - j] and its sample s(x) is
    // line[x + 31]. All samples are read before the row is written.
    std::vector<double> line(std::size_t(w + Taps));
    // The grey levels of one row, written out once the row is done.
    std::vector<std::uint8_t> levels(static_cast<std::size_t>(w));

    // Every sample level as a double, converted once.
    static const std::array<double, 256> asDouble = [] {
        std::array<double, 256> t{};
        for (int i = 0; i < 256; ++i)
            t[std::size_t(i)] = i;
        return t;
    }();

    for (int y = 0; y < work.height; ++y) {
        std::uint8_t *row = work.row(y);
        for (int m = 0; m < Taps; ++m)
            line[std::size_t(m)] = asDouble[row[3 * (w - 1 - m)]];
#pragma GCC unroll 8
        for (int i = 0; i < w; ++i)
            line[std::size_t(Taps + i)] = asDouble[row[3 * i]];

        // The first 15 sums only fill the delay line: their pixels would lie left of the row.
        filterRow(line.data(), w, c, levels.data());

        // Pixel x - 15 gets its level in all three components. One four-byte store per pixel:
        // its fourth byte lands on the next pixel, which is written right after; the last
        // pixel is written bytewise so that the first of the kept pixels stays intact.
        const int last = w - Lag - 1;
#pragma GCC unroll 8
        for (int p = 0; p < last; ++p) {
            const std::uint32_t grey = levels[std::size_t(p)] * 0x01010101u;
            std::memcpy(row + 3 * p, &grey, 4);
        }
        row[3 * last] = row[3 * last + 1] = row[3 * last + 2] = levels[std::size_t(last)];

        if (stepRow)
            stepRow();
    }
}
