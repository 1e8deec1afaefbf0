#include "BitmapView.h"

#include <algorithm>
#include <bit>
#include <cstring>

void FillRect(const BitmapView &view, TRect r, TColor colour)
{
    const int left = std::max(r.Left, 0);
    const int top = std::max(r.Top, 0);
    const int right = std::min(r.Right, view.width);
    const int bottom = std::min(r.Bottom, view.height);
    if (left >= right || top >= bottom)
        return;
    const std::uint8_t b = std::uint8_t(GetBValue(colour));
    const std::uint8_t g = std::uint8_t(GetGValue(colour));
    const std::uint8_t red = std::uint8_t(GetRValue(colour));
    const int n = right - left;
    std::uint8_t *first = view.row(top) + 3 * left;
    if (b == g && g == red) {
        std::memset(first, b, std::size_t(3 * n));
    } else {
        for (int x = 0; x < n; ++x) {
            first[3 * x] = b;
            first[3 * x + 1] = g;
            first[3 * x + 2] = red;
        }
    }
    // Every further row is a copy of the first.
    for (int y = top + 1; y < bottom; ++y)
        std::memcpy(view.row(y) + 3 * left, first, std::size_t(3 * n));
}

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

// Four pixels at a time: sixteen bytes read (four pixels and a third of the
// next two), each pixel's three bytes spread to a word of its own with the
// top byte set. Returns how many pixels it copied, leaving fewer than four,
// or those whose sixteen bytes would reach past the `readable` pixels, to the
// caller.
__attribute__((target("ssse3"))) static int copyRowSsse3(const std::uint8_t *source,
                                                         std::uint32_t *target, int count,
                                                         int readable)
{
    const __m128i spread = _mm_setr_epi8(0, 1, 2, -1, 3, 4, 5, -1, 6, 7, 8, -1, 9, 10, 11, -1);
    const __m128i opaque = _mm_set1_epi32(int(0xFF000000u));
    const int last = std::min(count, readable - 2);
    int x = 0;
    for (; x + 16 <= last; x += 16, source += 48, target += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + 12));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + 24));
        const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source + 36));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target),
                         _mm_or_si128(_mm_shuffle_epi8(a, spread), opaque));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + 4),
                         _mm_or_si128(_mm_shuffle_epi8(b, spread), opaque));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + 8),
                         _mm_or_si128(_mm_shuffle_epi8(c, spread), opaque));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target + 12),
                         _mm_or_si128(_mm_shuffle_epi8(d, spread), opaque));
    }
    for (; x + 4 <= last; x += 4, source += 12, target += 4) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(source));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(target),
                         _mm_or_si128(_mm_shuffle_epi8(a, spread), opaque));
    }
    return x;
}

static const bool haveSsse3 = __builtin_cpu_supports("ssse3");
#endif

void CopyToRgb32(const BitmapView &from, TRect r, std::uint8_t *to, std::ptrdiff_t toStride)
{
    const int left = std::max(r.Left, 0);
    const int top = std::max(r.Top, 0);
    const int right = std::min(r.Right, from.width);
    const int bottom = std::min(r.Bottom, from.height);
    if (left >= right)
        return;
    for (int y = top; y < bottom; ++y) {
        const std::uint8_t *source = from.row(y) + 3 * left;
        auto *target = reinterpret_cast<std::uint32_t *>(to + y * toStride) + left;
        int x = left;
#if defined(__x86_64__) || defined(__i386__)
        if (haveSsse3) {
            const int done = copyRowSsse3(source, target, right - left, from.width - left);
            x += done;
            source += 3 * done;
            target += done;
        }
#endif
        if constexpr (std::endian::native == std::endian::little) {
            // Blue, green, red and the next pixel's blue read as one word are
            // the screen's pixel once the top byte is set. The row's last
            // pixel goes byte by byte, so no read passes the rows' end.
            for (; x + 1 < right; ++x, source += 3) {
                std::uint32_t word;
                std::memcpy(&word, source, 4);
                *target++ = word | 0xFF000000u;
            }
        }
        for (; x < right; ++x, source += 3)
            *target++ = 0xFF000000u | std::uint32_t(source[2]) << 16 |
                        std::uint32_t(source[1]) << 8 | source[0];
    }
}
