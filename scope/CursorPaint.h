#pragma once

// Painting of the measuring cursors over the scope's picture: the two time lines in amber,
// the two level lines in cyan, dashed so that the trace shows through, each with its name at
// the screen's edge, and the measured span marked by a bar along the top of the screen.

#include "ScopeLayout.h"

#include <QImage>

namespace linescope {

constexpr QRgb TimeCursorColour = qRgb(255, 184, 64);
constexpr QRgb LevelCursorColour = qRgb(96, 208, 255);

// Draws the cursors (when shown) onto `picture` (QImage::Format_RGB32), within the screen.
void PaintCursors(QImage &picture, const ScreenLayout &layout, const ScopeView &view,
                  const ScopeCursors &cursors);

} // namespace linescope
