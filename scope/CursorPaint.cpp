/*
 * Draws the cursors onto the finished picture in three passes: a half-transparent bar for the time
 * span, then the two time lines, then the two level lines, so a later pass covers an earlier one
 * where they cross. Bar and dashes are written straight into the scan lines as 32-bit pixels; only
 * the names go through QPainter. All passes keep to the part of the screen that lies inside the
 * picture.
 */
#include "CursorPaint.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace linescope {

namespace {

// Dashes of 5 pixels lit, 3 dark.
constexpr int DashOn = 5;
constexpr int DashPeriod = 8;

// The clip test is what keeps the raw write within the image, so `clip` must not reach beyond it.
void Put(QImage &image, const QRect &clip, int x, int y, QRgb colour)
{
    if (clip.contains(x, y))
        reinterpret_cast<QRgb *>(image.scanLine(y))[x] = colour;
}

// A colour laid half over what is below it.
QRgb Blend(QRgb below, QRgb colour)
{
    // The mean of each channel, rounded down: amber (255, 184, 64) over black gives (127, 92, 32).
    return qRgb((qRed(below) + qRed(colour)) / 2, (qGreen(below) + qGreen(colour)) / 2,
                (qBlue(below) + qBlue(colour)) / 2);
}

} // namespace

void PaintCursors(QImage &picture, const ScreenLayout &layout, const ScopeView &view,
                  const ScopeCursors &cursors)
{
    if (!cursors.shown)
        return;
    const QRect &s = layout.screen;
    const QRect clip = s & picture.rect();

    // The measured span: a bar along the top of the screen between the time lines.
    int x1 = int(std::lround(TimeToX(layout, view, cursors.timeUs[0])));
    int x2 = int(std::lround(TimeToX(layout, view, cursors.timeUs[1])));
    // The cursors may have been moved past each other, and the bar's loop runs from left to right.
    if (x1 > x2)
        std::swap(x1, x2);
    for (int y = s.top() + 1; y <= s.top() + 3; ++y)
        for (int x = std::max(x1, clip.left()); x <= std::min(x2, clip.right()); ++x)
            if (clip.contains(x, y)) {
                QRgb &p = reinterpret_cast<QRgb *>(picture.scanLine(y))[x];
                p = Blend(p, TimeCursorColour);
            }

    QPainter p(&picture);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    const QFontMetrics metrics(font);
    p.setClipRect(clip);
    for (int i = 0; i < 2; ++i) {
        const int x = int(std::lround(TimeToX(layout, view, cursors.timeUs[i])));
        if (x < clip.left() || x > clip.right())
            continue;
        // Dashes are counted from the screen's top: offsets 0 to 4 are lit, 5 to 7 stay dark, 8 is
        // lit again.
        for (int y = s.top(); y <= s.bottom(); ++y)
            if ((y - s.top()) % DashPeriod < DashOn)
                Put(picture, clip, x, y, TimeCursorColour);
        const QString name = QStringLiteral("t%1").arg(i + 1);
        const int w = metrics.horizontalAdvance(name);
        // The name beside the line, on the side away from the other line.
        const bool leftSide = cursors.timeUs[i] < cursors.timeUs[1 - i];
        const int tx = leftSide ? x - w - 3 : x + 4;
        p.setPen(QColor(TimeCursorColour));
        // The text starts 5 pixels down, clear of the bar in rows 1 to 3.
        p.drawText(QPoint(tx, s.top() + 5 + metrics.ascent()), name);
    }
    for (int i = 0; i < 2; ++i) {
        const int y = int(std::lround(VoltsToY(layout, view, cursors.volts[i])));
        if (y < clip.top() || y > clip.bottom())
            continue;
        for (int x = s.left(); x <= s.right(); ++x)
            if ((x - s.left()) % DashPeriod < DashOn)
                Put(picture, clip, x, y, LevelCursorColour);
        const QString name = QStringLiteral("U%1").arg(i + 1);
        const int w = metrics.horizontalAdvance(name);
        const bool below = cursors.volts[i] < cursors.volts[1 - i];
        // The lower level has its name under its line, the other above. drawText takes a baseline,
        // hence the ascent added below and the descent taken off above.
        const int ty = below ? y + 2 + metrics.ascent() : y - 3 - metrics.descent();
        p.setPen(QColor(LevelCursorColour));
        p.drawText(QPoint(s.right() - w - 4, ty), name);
    }
}

} // namespace linescope
