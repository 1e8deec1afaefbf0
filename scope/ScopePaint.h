#pragma once

// Painting of the line scope's picture: the bezel, the screen and its graticule with the
// labels (redrawn only when the size or the scale changes), and the trace drawn over them
// as an electron beam leaves it on the phosphor: bright where the beam dwells (flat parts),
// faint on fast edges, with a soft glow.

#include "LineSignal.h"
#include "ScopeLayout.h"

#include <QImage>

#include <span>
#include <vector>

namespace linescope {

// The picture without the trace, in QImage::Format_RGB32.
QImage PaintBackground(const ScreenLayout &layout, const ScopeView &view, const QString &header);

// Draws traces onto the background. Keeps its buffers from one frame to the next, so that
// following a moving picture allocates nothing.
class TracePainter
{
public:
    // Copies `background` into `out` and draws the samples (in time order) over its screen;
    // what falls outside the screen is cut off.
    void Paint(const QImage &background, const ScreenLayout &layout, const ScopeView &view,
               std::span<const tvsignal::LineSample> samples, QImage &out);

private:
    void addSpan(int column, double y0, double y1, double energy);

    // The last frame: the background it was drawn on and the rows each column changed, so
    // the next frame puts back only those rows instead of the whole picture.
    qint64 backgroundKey_ = 0;
    std::vector<int> drawnTop_, drawnBottom_;

    int width_ = 0;
    int height_ = 0;
    std::vector<float> energy_;     // column by column: energy_[column * height_ + row]
    std::vector<int> top_, bottom_; // rows with energy in each column (bottom_ < top_: none)
    std::vector<float> across_;     // one column's energy spread over its neighbours
};

} // namespace linescope
