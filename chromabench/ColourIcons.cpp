#include "ColourIcons.h"

#include <QLinearGradient>
#include <QPainterPath>

#include <cmath>

namespace {

// The screen of a shadow-mask tube under a magnifier: red, green and blue
// phosphor dots in triads on a dark screen.
void drawTriads(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(QColor(25, 25, 35));
    p.drawRoundedRect(QRectF(1.5, 1.5, 29, 29), 4, 4);
    const QColor dots[3] = {QColor(235, 40, 40), QColor(40, 210, 60), QColor(50, 90, 245)};
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 6; ++col) {
            const double x = 5 + col * 4.6 + (row % 2) * 2.3;
            const double y = 5.5 + row * 5.2;
            if (x > 28)
                continue;
            p.setBrush(dots[(col + row * 2) % 3]);
            p.drawEllipse(QPointF(x, y), 1.7, 1.7);
        }
    }
}

// An oscilloscope with the composite colour signal of one line: sync pulse,
// colour burst on the back porch, then bars with the subcarrier on them.
void drawPalScope(QPainter &p)
{
    DrawScopeFace(p);
    QPainterPath trace;
    trace.moveTo(4.5, 21);
    trace.lineTo(6, 21);
    trace.lineTo(6, 24.5);
    trace.lineTo(8, 24.5);
    trace.lineTo(8, 21);
    // Burst: a few cycles around the blanking level.
    for (int k = 0; k < 4; ++k) {
        trace.lineTo(8.5 + k, 19.8);
        trace.lineTo(9 + k, 22.2);
    }
    trace.lineTo(12.5, 21);
    // Four descending bars, each with its subcarrier swing.
    const double levels[4] = {9, 12, 15, 18};
    const double swing[4] = {0, 3, 3.5, 2.5};
    for (int b = 0; b < 4; ++b) {
        const double x0 = 13 + b * 3.6;
        for (int k = 0; k < 3; ++k) {
            trace.lineTo(x0 + k * 1.2, levels[b] - swing[b]);
            trace.lineTo(x0 + k * 1.2 + 0.6, levels[b] + swing[b]);
        }
    }
    trace.lineTo(27.5, 21);
    p.setPen(QPen(QColor(110, 255, 140), 1.1, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trace);
}

// White, colour and black stripes: the test pattern of the luminance page.
void drawStripes(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(Qt::white);
    p.drawRect(QRectF(1.5, 4.5, 9, 23));
    QLinearGradient hue(10.5, 0, 21.5, 0);
    hue.setColorAt(0.0, QColor(240, 60, 40));
    hue.setColorAt(0.5, QColor(250, 200, 40));
    hue.setColorAt(1.0, QColor(40, 150, 240));
    p.setBrush(hue);
    p.drawRect(QRectF(10.5, 4.5, 11, 23));
    p.setBrush(Qt::black);
    p.drawRect(QRectF(21.5, 4.5, 9, 23));
}

// The colour triangle of three primaries inside the curve of spectral colours.
void drawTriangle(QPainter &p)
{
    p.setPen(OutlinePen(1.2));
    p.drawLine(QPointF(3.5, 2), QPointF(3.5, 29.5));
    p.drawLine(QPointF(3.5, 29.5), QPointF(30, 29.5));
    QPainterPath locus;
    locus.moveTo(7, 27);
    locus.cubicTo(4, 14, 8, 3, 12, 3);
    locus.cubicTo(17, 4, 24, 12, 28, 19);
    locus.closeSubpath();
    p.setPen(QPen(QColor(90, 90, 110), 1));
    p.setBrush(QColor(245, 245, 245));
    p.drawPath(locus);
    const QPointF red(25, 19.5), green(11, 6), blue(8, 25);
    QLinearGradient fill(red, blue);
    fill.setColorAt(0.0, QColor(240, 70, 60));
    fill.setColorAt(0.5, QColor(120, 200, 90));
    fill.setColorAt(1.0, QColor(70, 90, 240));
    p.setPen(OutlinePen());
    p.setBrush(fill);
    p.drawPolygon(QPolygonF({red, green, blue}));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(14, 16), 1.8, 1.8);
}

// A sheet of measurement data: a table with a header row.
void drawDataSheet(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(Qt::white);
    p.drawRect(QRectF(2.5, 4.5, 27, 23));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 140, 70));
    p.drawRect(QRectF(3, 5, 26, 5));
    p.setPen(QPen(QColor(150, 160, 180), 1));
    for (const double x : {9.5, 16.5, 23.5})
        p.drawLine(QPointF(x, 10), QPointF(x, 27));
    for (const double y : {14.5, 18.5, 22.5})
        p.drawLine(QPointF(3, y), QPointF(29, y));
    p.setPen(QPen(QColor(200, 40, 40), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(11, 25.5), QPointF(21.5, 12));
}

} // namespace

QImage ColourSectionPicture(int index)
{
    switch (index) {
    case 0:
        return PaintIcon(DrawBook);
    case 1:
        return PaintIcon(drawTriads);
    case 2:
        return PaintIcon(drawPalScope);
    case 3:
        return PaintIcon(drawStripes);
    case 4:
        return PaintIcon(drawTriangle);
    case 5:
        return PaintIcon(drawDataSheet);
    default:
        return PaintIcon([](QPainter &) {});
    }
}
