#include "CatalogueIcons.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>
#include <functional>

namespace {

constexpr int IconSize = 32;
const QColor Outline(35, 35, 45);

// A transparent 32 x 32 image painted antialiased by draw. Coordinates on
// half pixels put one-pixel outlines exactly on the pixel grid.
QImage icon(const std::function<void(QPainter &)> &draw)
{
    QImage image(IconSize, IconSize, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

QPen outlinePen(double width = 1.0, QColor colour = Outline)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with a folded corner and lines of text.
void drawPage(QPainter &p)
{
    QPainterPath sheet;
    sheet.moveTo(6.5, 2.5);
    sheet.lineTo(20.5, 2.5);
    sheet.lineTo(26.5, 8.5);
    sheet.lineTo(26.5, 29.5);
    sheet.lineTo(6.5, 29.5);
    sheet.closeSubpath();
    QLinearGradient paper(6, 2, 26, 30);
    paper.setColorAt(0.0, QColor(255, 255, 255));
    paper.setColorAt(1.0, QColor(218, 224, 236));
    p.setPen(outlinePen());
    p.setBrush(paper);
    p.drawPath(sheet);

    QPainterPath fold;
    fold.moveTo(20.5, 2.5);
    fold.lineTo(20.5, 8.5);
    fold.lineTo(26.5, 8.5);
    fold.closeSubpath();
    p.setBrush(QColor(190, 198, 214));
    p.drawPath(fold);

    p.setPen(QPen(QColor(40, 70, 150), 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(9.5, 6), QPointF(17.5, 6));
    p.setPen(QPen(QColor(90, 105, 140), 1.2, Qt::SolidLine, Qt::FlatCap));
    const double ends[] = {23.5, 22, 23.5, 19, 23.5, 21};
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(9.5, 12 + 3 * i), QPointF(ends[i], 12 + 3 * i));
}

// A wooden TV set with a blue screen, two knobs and a V antenna.
void drawTvSet(QPainter &p)
{
    p.setPen(outlinePen(1.3));
    p.drawLine(QPointF(15, 9), QPointF(9, 2.5));
    p.drawLine(QPointF(17, 9), QPointF(23, 2.5));
    p.setBrush(QColor(60, 60, 70));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(9, 2.5), 1.3, 1.3);
    p.drawEllipse(QPointF(23, 2.5), 1.3, 1.3);

    p.setPen(outlinePen());
    p.setBrush(QColor(70, 45, 25));
    p.drawRect(QRectF(5.5, 26.5, 3, 3));
    p.drawRect(QRectF(23.5, 26.5, 3, 3));

    QLinearGradient wood(0, 8, 0, 28);
    wood.setColorAt(0.0, QColor(196, 130, 70));
    wood.setColorAt(1.0, QColor(130, 75, 35));
    p.setBrush(wood);
    p.drawRoundedRect(QRectF(1.5, 8.5, 29, 19), 3, 3);

    QLinearGradient screen(6, 11, 20, 25);
    screen.setColorAt(0.0, QColor(170, 215, 255));
    screen.setColorAt(1.0, QColor(35, 85, 170));
    p.setBrush(screen);
    p.drawRoundedRect(QRectF(4.5, 11.5, 18, 13), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 245, 255, 170));
    p.drawEllipse(QRectF(7, 13, 7, 3.5));

    p.setPen(outlinePen(0.9));
    p.setBrush(QColor(240, 205, 120));
    p.drawEllipse(QPointF(26.5, 14.5), 1.8, 1.8);
    p.drawEllipse(QPointF(26.5, 20), 1.8, 1.8);
    p.setPen(QPen(QColor(70, 40, 20), 1));
    p.drawLine(QPointF(25, 24), QPointF(28, 24));
}

// An open book: two pages with lines over a blue cover.
void drawBook(QPainter &p)
{
    QPainterPath cover;
    cover.moveTo(1.5, 9);
    cover.lineTo(1.5, 27.5);
    cover.lineTo(16, 29.5);
    cover.lineTo(30.5, 27.5);
    cover.lineTo(30.5, 9);
    cover.closeSubpath();
    p.setPen(outlinePen());
    p.setBrush(QColor(40, 80, 170));
    p.drawPath(cover);

    auto page = [&](double outer) {
        QPainterPath path;
        path.moveTo(16, 7.5);
        path.quadTo((16 + outer) / 2, 4, outer, 5.5);
        path.lineTo(outer, 25.5);
        path.quadTo((16 + outer) / 2, 24, 16, 27.5);
        path.closeSubpath();
        QLinearGradient paper(16, 0, outer, 0);
        paper.setColorAt(0.0, QColor(215, 215, 205));
        paper.setColorAt(0.3, QColor(252, 252, 246));
        paper.setColorAt(1.0, QColor(240, 240, 230));
        p.setPen(outlinePen());
        p.setBrush(paper);
        p.drawPath(path);
        p.setPen(QPen(QColor(95, 110, 150), 1.1, Qt::SolidLine, Qt::FlatCap));
        const double dir = outer > 16 ? 1 : -1;
        for (int i = 0; i < 5; ++i) {
            const double y = 10.5 + 3 * i;
            const double a = 16 + dir * 3, b = outer - dir * (i == 4 ? 7 : 2.5);
            p.drawLine(QPointF(a, y - 0.8 * (i == 0)), QPointF(b, y - 1.2));
        }
    };
    page(3.5);
    page(28.5);
    p.setPen(outlinePen(1.2));
    p.drawLine(QPointF(16, 7.5), QPointF(16, 27.5));
}

// A red ball flying right, speed lines trailing it.
void drawMovingBall(QPainter &p)
{
    p.setPen(QPen(QColor(40, 70, 140), 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3, 11.5), QPointF(12, 11.5));
    p.drawLine(QPointF(1.5, 16), QPointF(13, 16));
    p.drawLine(QPointF(3, 20.5), QPointF(12, 20.5));

    QRadialGradient shade(QPointF(20, 13), 11, QPointF(19, 12));
    shade.setColorAt(0.0, QColor(255, 170, 160));
    shade.setColorAt(0.45, QColor(225, 40, 35));
    shade.setColorAt(1.0, QColor(120, 0, 0));
    p.setPen(outlinePen(1.2, QColor(80, 0, 0)));
    p.setBrush(shade);
    p.drawEllipse(QPointF(22, 16), 8, 8);
}

// A glowing light bulb with rays: the flicker of a lamp.
void drawLamp(QPainter &p)
{
    const QPointF c(16, 12.5);
    p.setPen(QPen(QColor(230, 120, 0), 1.8, Qt::SolidLine, Qt::RoundCap));
    for (int k = 0; k < 7; ++k) {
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
    glass = glass.united(neck);
    QRadialGradient glow(c, 9, c - QPointF(2, 2));
    glow.setColorAt(0.0, QColor(255, 255, 210));
    glow.setColorAt(1.0, QColor(250, 200, 40));
    p.setPen(outlinePen(1.1, QColor(110, 70, 0)));
    p.setBrush(glow);
    p.drawPath(glass);

    p.setPen(QPen(QColor(170, 90, 0), 1));
    p.setBrush(Qt::NoBrush);
    QPainterPath filament;
    filament.moveTo(14, 19);
    filament.lineTo(14, 13);
    filament.lineTo(15.3, 11);
    filament.lineTo(16.6, 13);
    filament.lineTo(18, 11);
    filament.lineTo(18, 19);
    p.drawPath(filament);

    p.setPen(outlinePen());
    p.setBrush(QColor(170, 170, 180));
    p.drawRect(QRectF(12.5, 22.5, 7, 5));
    p.setPen(QPen(QColor(90, 90, 100), 1));
    p.drawLine(QPointF(13, 24.5), QPointF(19, 24.5));
    p.drawLine(QPointF(13, 26.5), QPointF(19, 26.5));
    p.setPen(outlinePen());
    p.setBrush(QColor(70, 70, 80));
    p.drawRect(QRectF(14.5, 27.5, 3, 2));
}

// An oscilloscope showing one TV line: sync pulse, porch and a staircase.
void drawScope(QPainter &p)
{
    QLinearGradient body(0, 3, 0, 29);
    body.setColorAt(0.0, QColor(215, 215, 222));
    body.setColorAt(1.0, QColor(145, 145, 158));
    p.setPen(outlinePen());
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1.5, 3.5, 29, 25), 3, 3);
    p.setBrush(QColor(10, 45, 28));
    p.drawRoundedRect(QRectF(3.5, 5.5, 25, 21), 2, 2);

    p.setPen(QPen(QColor(35, 100, 65), 0.8));
    for (const double x : {9.75, 16.0, 22.25})
        p.drawLine(QPointF(x, 6.5), QPointF(x, 25.5));
    for (const double y : {11.0, 16.0, 21.0})
        p.drawLine(QPointF(4.5, y), QPointF(27.5, y));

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
    p.setPen(outlinePen());
    for (int i = 0; i < 5; ++i) {
        const int level = 255 * i / 4;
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

    p.setPen(outlinePen(1.5));
    p.drawLine(QPointF(4.5, 4), QPointF(4.5, 28.5));
    p.drawLine(QPointF(4.5, 28.5), QPointF(29, 28.5));
    p.setPen(Qt::NoPen);
    p.setBrush(Outline);
    p.drawPolygon(QPolygonF({QPointF(4.5, 1), QPointF(7.5, 6), QPointF(1.5, 6)}));
    p.drawPolygon(QPolygonF({QPointF(31.5, 28.5), QPointF(26.5, 25.5), QPointF(26.5, 31.5)}));
}

} // namespace

QImage CatalogueItemIcon(int index)
{
    switch (index) {
    case 0:
        return icon(drawPage);
    case 1:
        return icon(drawTvSet);
    default:
        return icon([](QPainter &) {});
    }
}

QImage CatalogueSectionPicture(int index)
{
    switch (index) {
    case 0:
        return icon(drawBook);
    case 1:
        return icon(drawMovingBall);
    case 2:
        return icon(drawLamp);
    case 3:
        return icon(drawScope);
    case 4:
        return icon(drawGreySteps);
    case 5:
        return icon(drawResponse);
    default:
        return icon([](QPainter &) {});
    }
}
