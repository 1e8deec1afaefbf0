#pragma once

// A 24-bit picture in plain memory for the pure drawing passes. Every byte,
// the pixels, the few guard bytes after each row and a spare row below the
// last, starts at one guard level, so any write outside the picture shows up.

#include "BitmapView.h"

#include <cstddef>
#include <cstdint>
#include <vector>

struct GuardedPicture {
    int width = 0;
    int height = 0;
    std::ptrdiff_t stride = 0;
    std::uint8_t guard = 0;
    std::vector<std::uint8_t> bytes;

    GuardedPicture(int w, int h, std::uint8_t guardLevel)
        : width(w), height(h), stride(3 * w + 5), guard(guardLevel),
          bytes(std::size_t(stride * (h + 1)), guardLevel)
    {}
    BitmapView view() { return BitmapView{bytes.data(), width, height, stride}; }
    std::uint8_t *pixel(int x, int y) { return bytes.data() + y * stride + 3 * x; }
    const std::uint8_t *pixel(int x, int y) const { return bytes.data() + y * stride + 3 * x; }
    void set(int x, int y, int r, int g, int b)
    {
        std::uint8_t *p = pixel(x, y);
        p[0] = std::uint8_t(b);
        p[1] = std::uint8_t(g);
        p[2] = std::uint8_t(r);
    }
    void fill(int level)
    {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                set(x, y, level, level, level);
    }
    // True when every pixel of row y in columns [from, to) is (level, level, level).
    bool rowIs(int y, int level, int from, int to) const
    {
        for (int i = 3 * from; i < 3 * to; ++i)
            if (bytes[std::size_t(y * stride + i)] != level)
                return false;
        return true;
    }
    // True when nothing outside the picture was written.
    bool outsideUntouched() const
    {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            const bool outside =
                std::ptrdiff_t(i) % stride >= 3 * width || std::ptrdiff_t(i) >= stride * height;
            if (outside && bytes[i] != guard)
                return false;
        }
        return true;
    }
};
