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
