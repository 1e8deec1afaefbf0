#pragma once

#include <cstddef>
#include <cstdint>

// A plain view of a 24-bit bitmap: rows of blue, green, red bytes (the byte
// order of a 24-bit device-independent bitmap), `stride` bytes apart, row 0 at
// the top. The pure drawing passes work on views, so they run and are tested
// without any window; TBitmap::View() hands one out.
struct BitmapView {
    std::uint8_t *bits = nullptr;
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;

    std::uint8_t *row(int y) const { return bits + y * stride; }
};

#include "Types.h"

// Fills the rectangle (right and bottom edges excluded) with a plain colour,
// clipped to the view. This is the one pixel loop behind every solid fill.
void FillRect(const BitmapView &view, TRect r, TColor colour);

// Copies the rectangle (right and bottom edges excluded, clipped to the view)
// into a picture of the view's size with 32-bit pixels 0xFFRRGGBB, the
// screen's own format, whose rows start `toStride` bytes apart.
void CopyToRgb32(const BitmapView &from, TRect r, std::uint8_t *to, std::ptrdiff_t toStride);
