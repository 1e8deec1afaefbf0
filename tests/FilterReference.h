#pragma once

// The filter pass written out step by step, as the pass is described: a real delay line of
// 31 doubles shifted at every sample, samples read from the bitmap as the pass goes. Kept
// slow and plain on purpose: the fast pass must match it bit for bit.

#include "BitmapView.h"
#include "FilterPass.h"

#include <cmath>
#include <cstdint>
#include <functional>

inline void FilterPassReference(const BitmapView &work, const FilterRecord &record,
                                const std::function<void()> &stepRow)
{
    // 320 wide in the program, where the delay line starts with s(289) .. s(319).
    const int w = work.width;
    if (!work.bits || w < 31)
        return;
    double c[31];
    for (int j = 0; j < 31; ++j)
        c[j] = record[std::size_t(1 + j)];

    for (int y = 0; y < work.height; ++y) { // every row, the bottom one too
        std::uint8_t *row = work.row(y);
        const auto s = [row](int x) { return row[3 * x]; }; // the blue component

        double d[31];
        for (int j = 0; j < 31; ++j)
            d[j] = s(w - 31 + j);

        for (int x = 0; x < w; ++x) {
            double a = 0;
            for (int j = 0; j <= 30; ++j)
                a = a + d[j] * c[j];
            const double v = s(x) * c[30] + a;

            for (int j = 30; j >= 1; --j)
                d[j] = d[j - 1];
            d[0] = s(x);

            double r = std::ceil(v);
            if (r < 0) // clipped instead of keeping the low 8 bits
                r = 0;
            if (r > 255)
                r = 255;
            if (x >= 15) {
                std::uint8_t *p = row + 3 * (x - 15);
                p[0] = p[1] = p[2] = std::uint8_t(r);
            }
        }
        if (stepRow)
            stepRow();
    }
}
