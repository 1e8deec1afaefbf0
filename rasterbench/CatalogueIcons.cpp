/*
 * Draws small pictures in code with QPainter and returns the one chosen by an index as a QImage.
 * CatalogueSectionPicture hands a drawing function to PaintIcon, which supplies the painter. The
 * drawing functions share no state of their own; they work in coordinates of roughly 0 to 32, with
 * y growing downwards. Shapes drawn later cover earlier ones, so the order of the calls is the
 * stacking order, and the pen and brush set for one shape stay in force until replaced.
 */
#include "CatalogueIcons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>

namespace {

// A red ball flying right, speed lines trailing it.
void drawMovingBall(QPainter &p)
{
    p.setPen(QPen(QColor(40, 70, 140), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 11.5), QPointF(12, 11.5));
    p.drawLine(QPointF(1.5, 16), QPointF(13, 16));
    p.drawLine(QPointF(3, 20.5), QPointF(12, 20.5));

    // The gradient's centre and focus lie up and left of the ball's centre (22, 16), which puts
    // the highlight there and the dark red at the lower right edge.
    QRadialGradient shade(QPointF(20, 13), 11, QPointF(19, 12));
    shade.setColorAt(0.0, QColor(255, 170, 160));
    shade.setColorAt(0.45, QColor(225, 40, 35));
    shade.setColorAt(1.0, QColor(120, 0, 0));
    p.setPen(OutlinePen(1.2, QColor(80, 0, 0)));
    p.setBrush(shade);
    p.drawEllipse(QPointF(22, 16), 8, 8);
}

// A glowing light bulb with rays: the flicker of a lamp.
void drawLamp(QPainter &p)
{
    const QPointF c(16, 12.5);
    p.setPen(QPen(QColor(230, 120, 0), 1.8, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 7; ++k) {
        // Angles run from pi to 2 pi in steps of 30 degrees. With y downwards the sine is negative
        // there, so the rays fan over the top: k = 0 points left, k = 3 straight up, k = 6 right.
        const double a = M_PI * (1.0 + k / 6.0);
        p.drawLine(c + QPointF(std::cos(a), std::sin(a)) * 9.5,
                   c + QPointF(std::cos(a), std::sin(a)) * 12.5);
    }

    QPainterPath glass;
    glass.addEllipse(c, 7, 7);
    QPainterPath neck;
    neck.moveTo(11, 16);
    neck.lineTo(21, 16);
    neck.lineTo(19.5, 22.5);
    neck.lineTo(12.5, 22.5);
    neck.closeSubpath();
    // United into one outline; adding the neck as a second subpath would stroke a seam across the
    // glass.
    glass = glass.united(neck);
    QRadialGradient glow(c, 9, c - QPointF(2, 2));
    glow.setColorAt(0.0, QColor(255, 255, 210));
    glow.setColorAt(1.0, QColor(250, 200, 40));
    p.setPen(OutlinePen(1.1, QColor(110, 70, 0)));
    p.setBrush(glow);
    p.drawPath(glass);

    p.setPen(QPen(QColor(170, 90, 0), 1));
    // The filament is an open path, and drawPath would fill it with the glow brush still set.
    p.setBrush(Qt::NoBrush);
    QPainterPath filament;
    filament.moveTo(14, 19);
    filament.lineTo(14, 13);
    filament.lineTo(15.3, 11);
    filament.lineTo(16.6, 13);
    filament.lineTo(18, 11);
    filament.lineTo(18, 19);
    p.drawPath(filament);

    p.setPen(OutlinePen());
    p.setBrush(QColor(170, 170, 180));
    p.drawRect(QRectF(12.5, 22.5, 7, 5));
    p.setPen(QPen(QColor(90, 90, 100), 1));
    p.drawLine(QPointF(13, 24.5), QPointF(19, 24.5));
    p.drawLine(QPointF(13, 26.5), QPointF(19, 26.5));
    p.setPen(OutlinePen());
    p.setBrush(QColor(70, 70, 80));
    p.drawRect(QRectF(14.5, 27.5, 3, 2));
}

// An oscilloscope showing one TV line: sync pulse, porch and a staircase.
void drawScope(QPainter &p)
{
    DrawScopeFace(p);

    // Blanking level at y 20, sync tip below it, three steps up towards white.
    QPainterPath trace;
    trace.moveTo(4.5, 20);
    trace.lineTo(6.5, 20);
    trace.lineTo(6.5, 24); // line sync pulse
    trace.lineTo(9, 24);
    trace.lineTo(9, 20); // back porch
    trace.lineTo(11, 20);
    trace.lineTo(11, 16);
    trace.lineTo(15.5, 16);
    trace.lineTo(15.5, 12);
    trace.lineTo(20, 12);
    trace.lineTo(20, 8);
    trace.lineTo(24.5, 8);
    trace.lineTo(24.5, 20); // front porch of the next line
    trace.lineTo(27.5, 20);
    p.setPen(QPen(QColor(110, 255, 140), 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trace);
}

// A staircase of grey bars from black to white.
void drawGreySteps(QPainter &p)
{
    p.setPen(OutlinePen());
    for (int i = 0; i < 5; ++i) {
        // Multiplied before the integer division, giving 0, 63, 127, 191, 255; i / 4 first would
        // leave all but the last bar black.
        const int level = 255 * i / 4;
        // Each bar rises 4.5 above the one before, and its height is taken from the common base at
        // 29.5: 9 for the first, 27 for the last.
        const double x = 2.5 + i * 5.5, top = 20.5 - i * 4.5;
        p.setBrush(QColor(level, level, level));
        p.drawRect(QRectF(x, top, 5.5, 29.5 - top));
    }
}

// A frequency response: flat pass band, roll-off past the cut-off, on axes.
void drawResponse(QPainter &p)
{
    QPainterPath curve;
    curve.moveTo(5.5, 9);
    curve.lineTo(14, 9);
    curve.cubicTo(18, 9, 20, 8, 21.5, 11);
    curve.cubicTo(23, 15, 24, 23, 29.5, 25.5);
    // A copy closed along the bottom for the fill, so that the curve itself stays open and is
    // stroked without the sides and base.
    QPainterPath area = curve;
    area.lineTo(29.5, 28);
    area.lineTo(5.5, 28);
    area.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(170, 210, 250));
    p.drawPath(area);

    p.setPen(QPen(QColor(200, 30, 30), 1.2, Qt::DashLine, Qt::FlatCap));
    p.drawLine(QPointF(22.5, 4), QPointF(22.5, 28));

    p.setPen(QPen(QColor(20, 80, 210), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(curve);

    p.setPen(OutlinePen(1.5));
    p.drawLine(QPointF(4.5, 4), QPointF(4.5, 28.5));
    p.drawLine(QPointF(4.5, 28.5), QPointF(29, 28.5));
    // Without a pen the arrowheads keep their exact points; they overlap the axis ends and hide
    // them.
    p.setPen(Qt::NoPen);
    p.setBrush(IconOutline);
    p.drawPolygon(QPolygonF({QPointF(4.5, 1), QPointF(7.5, 6), QPointF(1.5, 6)}));
    p.drawPolygon(QPolygonF({QPointF(31.5, 28.5), QPointF(26.5, 25.5), QPointF(26.5, 31.5)}));
}

} // namespace

QImage CatalogueSectionPicture(int index)
{
    switch (index) {
    case 0:
        return PaintIcon(DrawBook);
    case 1:
        return PaintIcon(drawMovingBall);
    case 2:
        return PaintIcon(drawLamp);
    case 3:
        return PaintIcon(drawScope);
    case 4:
        return PaintIcon(drawGreySteps);
    case 5:
        return PaintIcon(drawResponse);
    default:
        // An index outside 0 to 5 gets a picture with nothing drawn on it, not an error.
        return PaintIcon([](QPainter &) {});
    }
}
