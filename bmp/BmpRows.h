#pragma once

#include <cstdint>

// Widens `count` pixels of blue, green, red bytes to 32-bit pixels 0xFFRRGGBB,
// the screen's own format. `readable` (at least `count`) is how many pixels
// may be read from `from`: the row is read in wide pieces where it can be,
// never past them.
void WidenBgrRow(const std::uint8_t *from, std::uint32_t *to, int count, int readable);
