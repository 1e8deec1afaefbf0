#pragma once

// The video signal of one TV line as an encoder forms it from one row of a picture: line
// blanking with the sync pulse, the row's pixels spread over the active part, and in PAL the
// colour burst and the chrominance on the subcarrier. Plain C++ on plain values, so the
// oscilloscope of both programs and the tvline tool draw and print the same samples.

#include "LineTiming.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tvsignal {

// One pixel, 0..255 per component.
struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

enum class Standard {
    Mono, // the black-and-white signal: luminance with blanking and sync
    Pal,  // the PAL colour signal
};

// Which part of the PAL signal to give; ignored for Mono.
enum class Component {
    Composite,   // luminance with sync, plus burst and chrominance
    Luminance,   // luminance with blanking and sync alone
    Chrominance, // burst and chrominance alone, about 0 V
};

struct LineOptions {
    Standard standard = Standard::Pal;
    Component component = Component::Composite;
    // true: luminance to 5 MHz and U, V to 1.3 MHz as an encoder limits them, sync and burst
    // with shaped edges; false: the ideal signal with sharp edges.
    bool bandLimited = true;
    // Samples per period of the sampling clock: 1 gives the samples of the digital signal;
    // 2, 4, 8 or 16 read the same signal between them for a smooth trace (other values are
    // taken as the next of these below them).
    int oversampling = 1;
};

// A sample: microseconds from the start of the line (its front porch) and volts above
// blanking.
struct LineSample {
    double timeUs = 0;
    double volts = 0;
};

// The SamplesPerLine * oversampling samples of line `line` carrying `row` (an empty row is
// black), its W pixels spread evenly over the active part. Even lines carry +V and the burst
// at +135 degrees, odd lines -V and -135 degrees; the subcarrier starts every line at
// phase 0. The lines either side are taken to carry the same row.
std::vector<LineSample> MakeLineSignal(std::span<const Rgb> row, int line,
                                       const LineOptions &options = {});

// A row of a 24-bit bitmap stored blue, green, red (as BitmapView holds it).
std::vector<Rgb> RowFromBgr(const std::uint8_t *bgr, int width);

// The line of a TV `tvWidth` pixels wide that shows `pictureRow` from column `left` on (left
// may be negative), in `background` elsewhere: a picture narrower than the TV is part of the
// line, one wider is cut at the TV's edges. An empty pictureRow (a line above or below the
// picture) is all background.
std::vector<Rgb> TvRow(std::span<const Rgb> pictureRow, int left, int tvWidth, Rgb background);

// The samples as CSV text: a header line, then one "time in us,level in V" line per sample,
// with a point for the decimal separator whatever the locale.
std::string LineCsv(std::span<const LineSample> samples);

} // namespace tvsignal
