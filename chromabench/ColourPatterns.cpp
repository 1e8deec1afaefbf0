/*
 * Works out the colour lab's test patterns as rectangles, from whole-number fractions of the
 * picture's width.
 */
#include "ColourPatterns.h"

std::array<TRect, 8> ColourBarRects(int width, int height)
{
    std::array<TRect, 8> bars;
    for (int j = 0; j < 8; ++j) {
        bars[std::size_t(j)] = Rect(width * j / 8, 0, width * (j + 1) / 8, height);
    }
    return bars;
}

ThreeStripes StripeRects(int left, int width, int height)
{
    // With 7 columns here, white ends after 1, colour after 3, and black starts after 5.
    const int part = width - left;
    return ThreeStripes{
        Rect(left, 0, left + part / 4, height),
        Rect(left + part / 4, 0, left + 3 * (part / 4), height),
        Rect(left + 3 * part / 4, 0, width, height),
    };
}
