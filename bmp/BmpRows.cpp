#include "BmpRows.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

// The motion page's screen copy widens its rows here every frame. Kept for
// the figure: the motion page took 1.49 % of a core with this shuffle (and the
// caret-blink repaint, since gone), 1.70 % without both (bench/motion_cpu.sh,
// 3 x 15 s, the same rounds); at start it saves under 1 % of the instructions.
// Four pixels at a time: sixteen bytes read (four pixels and a third of the
// next two), each pixel's three bytes spread to a word of its own with the
// top byte set. Returns how many pixels it copied, leaving fewer than four,
// or those whose sixteen bytes would reach past the `readable` pixels, to the
// caller.
__attribute__((target("ssse3"))) static int
widenSsse3(const std::uint8_t *source, std::uint32_t *target, int count, int readable)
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

void WidenBgrRow(const std::uint8_t *from, std::uint32_t *to, int count, int readable)
{
    int x = 0;
#if defined(__x86_64__) || defined(__i386__)
    if (haveSsse3) {
        x = widenSsse3(from, to, count, readable);
        from += 3 * x;
        to += x;
    }
#endif
    if constexpr (std::endian::native == std::endian::little) {
        // Blue, green, red and the next pixel's blue read as one word are the
        // screen's pixel once the top byte is set. The last pixel goes byte
        // by byte, so no read passes the readable pixels.
        for (; x + 1 < count; ++x, from += 3) {
            std::uint32_t word;
            std::memcpy(&word, from, 4);
            *to++ = word | 0xFF000000u;
        }
    }
    for (; x < count; ++x, from += 3)
        *to++ = 0xFF000000u | std::uint32_t(from[2]) << 16 | std::uint32_t(from[1]) << 8 | from[0];
}
