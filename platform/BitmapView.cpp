/*
 * Both functions clip a rectangle to the view and then work row by row through `row()`, so padding
 * between rows is never touched. They differ in the target: one writes into the view itself, the
 * other reads it and writes a separate 32-bit picture.
 */
#include "BitmapView.h"

#include "BmpRows.h"

#include <algorithm>
#include <cstring>

void FillRect(const BitmapView &view, TRect r, TColor colour)
{
    const int left = std::max(r.Left, 0);
    const int top = std::max(r.Top, 0);
    const int right = std::min(r.Right, view.width);
    const int bottom = std::min(r.Bottom, view.height);
    // Must come before the byte counts: a negative `n` cast to `size_t` would become a huge
    // length. Left 5 and Right 20 in a view 10 wide give 5 pixels, 15 bytes.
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
    // `to` is the picture's pixel (0, 0), not the rectangle's corner: left 4 in row 2 lands 2 *
    // `toStride` + 16 bytes in.
    for (int y = top; y < bottom; ++y)
        WidenBgrRow(from.row(y) + 3 * left,
                    reinterpret_cast<std::uint32_t *>(to + y * toStride) + left, right - left,
                    from.width - left);
}
