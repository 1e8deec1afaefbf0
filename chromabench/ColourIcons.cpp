#include "ColourIcons.h"

#include <QLinearGradient>
#include <QPainterPath>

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
// colour burst on the back porch, then falling luminance steps, each with
// the band of its subcarrier swing around it.
void drawPalScope(QPainter &p)
{
    DrawScopeFace(p);
    const QColor trace(110, 255, 140);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(110, 255, 140, 110));
    p.drawRect(QRectF(9, 19.5, 3, 3)); // burst
    const double levels[4] = {10, 13, 16, 19};
    const double swing[4] = {0, 3, 3.5, 2.5};
    for (int b = 1; b < 4; ++b)
        p.drawRect(QRectF(13 + b * 3.6, levels[b] - swing[b], 3.6, 2 * swing[b]));

    QPainterPath line;
    line.moveTo(4.5, 21);
    line.lineTo(6, 21);
    line.lineTo(6, 24.5);
    line.lineTo(8, 24.5);
    line.lineTo(8, 21);
    line.lineTo(13, 21);
    for (int b = 0; b < 4; ++b) {
        line.lineTo(13 + b * 3.6, levels[b]);
        line.lineTo(13 + (b + 1) * 3.6, levels[b]);
    }
    line.lineTo(27.5, 21);
    p.setPen(QPen(trace, 1.2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(line);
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
