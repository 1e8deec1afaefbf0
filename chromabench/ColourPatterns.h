#pragma once

#include "Types.h"

#include <array>

// The test patterns of the colour lab, as rectangles on a picture W pixels
// wide; every one runs from the top edge down to `height` (the picture's
// height), and whatever lies beyond the picture is clipped when drawn.

// The eight bars, left to right: white, yellow, cyan, green, magenta, red,
// blue, black.
constexpr std::array<TColor, 8> ColourBarTable = {
    RGBColor(255, 255, 255), RGBColor(255, 255, 0), RGBColor(0, 255, 255), RGBColor(0, 255, 0),
    RGBColor(255, 0, 255),   RGBColor(255, 0, 0),   RGBColor(0, 0, 255),   RGBColor(0, 0, 0)};

// Bar j runs from (W * j) div 8 to (W * (j + 1)) div 8: the bars cover the
// whole width, and when W is not a multiple of 8 the W mod 8 columns over
// go one each to the bars whose right edge the running eighths carry past a
// whole column, so no two bars differ by more than one column (803: 100,
// 100, 101, 100, 100, 101, 100, 101).
std::array<TRect, 8> ColourBarRects(int width, int height);

// White, colour and black stripes over the part of a picture right of
// `left`: white a quarter of that part, black from three quarters to the
// right edge, and the colour between; the colour ends at three whole
// quarters, so up to two columns before the black stripe keep what they had.
struct ThreeStripes {
    TRect White;
    TRect Colour;
    TRect Black;
};
ThreeStripes StripeRects(int left, int width, int height);
