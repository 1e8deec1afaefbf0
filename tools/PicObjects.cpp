// Moving objects of the motion page: 100 x 100 pictures on pure white, which
// the page takes as the transparent colour. Shapes with sharp, well-marked
// edges (a ball, a car, a runner, an arrow, a letter, a chequered square) make
// the judder of a low redraw rate easy to see.

#include "PicCommon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>

namespace picgen {

namespace {

constexpr int Size = 100;

// Draws the object antialiased on a transparent layer, then keys it onto
// white: a pixel belongs to the object when it is at least half covered and
// keeps the object's own colour, so the sprite has no light fringe on a dark
// background. Pure white inside the object is moved off the key colour.
QImage keyed(const std::function<void(QPainter &)> &draw)
{
    QImage layer(Size, Size, QImage::Format_ARGB32);
    layer.fill(Qt::transparent);
    {
        QPainter p(&layer);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        draw(p);
    }
    QImage out = canvas(Size, Size, Qt::white);
    for (int y = 0; y < Size; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        auto *dst = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < Size; ++x) {
            if (qAlpha(src[x]) < 128)
                continue;
            int r = qRed(src[x]), g = qGreen(src[x]), b = qBlue(src[x]);
            if (r == 255 && g == 255 && b == 255)
                r = g = b = 250;
            dst[x] = qRgb(r, g, b);
        }
    }
    return out;
}

QImage ball()
{
    return keyed([](QPainter &p) {
        const QPointF c(50, 50);
        QRadialGradient shade(QPointF(38, 36), 58, QPointF(36, 33));
        shade.setColorAt(0.0, QColor(255, 150, 140));
        shade.setColorAt(0.35, QColor(225, 40, 35));
        shade.setColorAt(1.0, QColor(110, 0, 0));
        p.setPen(QPen(QColor(80, 0, 0), 2.5));
        p.setBrush(shade);
        p.drawEllipse(c, 44, 44);

        // A seam band, so that the ball is more than a disc and its steps show.
        QPainterPath band;
        band.addEllipse(c, 44, 44);
        QPainterPath stripe;
        stripe.moveTo(6, 44);
        stripe.cubicTo(30, 62, 70, 62, 94, 44);
        stripe.lineTo(94, 56);
        stripe.cubicTo(70, 74, 30, 74, 6, 56);
        stripe.closeSubpath();
        p.setPen(QPen(QColor(90, 60, 0), 1.5));
        p.setBrush(QColor(250, 205, 40));
        p.drawPath(band.intersected(stripe));

        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 235, 230, 200));
        p.drawEllipse(QPointF(35, 30), 10, 6);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(80, 0, 0), 2.5));
        p.drawEllipse(c, 44, 44);
    });
}

QImage car()
{
    return keyed([](QPainter &p) {
        const QColor outline(20, 30, 60);
        // Body: a low sedan facing right.
        QPainterPath body;
        body.moveTo(4, 72);
        body.lineTo(4, 56);
        body.quadTo(5, 50, 12, 49);
        body.lineTo(28, 47);
        body.lineTo(38, 31);
        body.quadTo(41, 28, 46, 28);
        body.lineTo(66, 28);
        body.quadTo(71, 28, 74, 32);
        body.lineTo(84, 47);
        body.lineTo(92, 49);
        body.quadTo(97, 51, 97, 58);
        body.lineTo(97, 72);
        body.quadTo(97, 76, 93, 76);
        body.lineTo(8, 76);
        body.quadTo(4, 76, 4, 72);
        QLinearGradient paint(0, 28, 0, 76);
        paint.setColorAt(0.0, QColor(90, 150, 240));
        paint.setColorAt(0.55, QColor(30, 90, 205));
        paint.setColorAt(1.0, QColor(15, 50, 130));
        p.setPen(QPen(outline, 2));
        p.setBrush(paint);
        p.drawPath(body);

        // Windows, split by the door pillar.
        QPainterPath glass;
        glass.moveTo(32, 47);
        glass.lineTo(41, 33);
        glass.lineTo(53, 33);
        glass.lineTo(53, 47);
        glass.closeSubpath();
        glass.moveTo(57, 47);
        glass.lineTo(57, 33);
        glass.lineTo(69, 33);
        glass.lineTo(78, 47);
        glass.closeSubpath();
        QLinearGradient sky(0, 33, 0, 47);
        sky.setColorAt(0.0, QColor(200, 230, 250));
        sky.setColorAt(1.0, QColor(120, 170, 215));
        p.setPen(QPen(outline, 1.5));
        p.setBrush(sky);
        p.drawPath(glass);

        // Door seams, handle, lights and bumpers.
        p.setPen(QPen(QColor(15, 40, 100), 1.2));
        p.drawLine(QPointF(55, 49), QPointF(55, 72));
        p.drawLine(QPointF(30, 49), QPointF(30, 72));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 205, 215));
        p.drawRoundedRect(QRectF(45, 54, 7, 2.5), 1, 1);
        p.drawRoundedRect(QRectF(70, 54, 7, 2.5), 1, 1);
        p.setPen(QPen(outline, 1));
        p.setBrush(QColor(255, 225, 80));
        p.drawRoundedRect(QRectF(90, 53, 6, 5), 1.5, 1.5);
        p.setBrush(QColor(220, 30, 30));
        p.drawRoundedRect(QRectF(4.5, 54, 4, 5), 1, 1);
        p.setBrush(QColor(150, 155, 165));
        p.drawRoundedRect(QRectF(2, 68, 10, 5), 2, 2);
        p.drawRoundedRect(QRectF(89, 68, 10, 5), 2, 2);

        // Wheels with spoked rims: their turning is not shown, their steps are.
        for (const double cx : {26.0, 76.0}) {
            p.setPen(QPen(QColor(10, 10, 10), 1.5));
            p.setBrush(QColor(40, 40, 45));
            p.drawEllipse(QPointF(cx, 76), 13, 13);
            p.setBrush(QColor(185, 190, 200));
            p.setPen(QPen(QColor(60, 60, 70), 1.2));
            p.drawEllipse(QPointF(cx, 76), 7, 7);
            p.setBrush(QColor(90, 95, 105));
            p.drawEllipse(QPointF(cx, 76), 2.5, 2.5);
        }
    });
}

QImage runner()
{
    return keyed([](QPainter &p) {
        // A running-man pictogram: limbs as round-capped strokes.
        QPainterPath limbs;
        limbs.moveTo(58, 30); // trunk, leaning forward
        limbs.lineTo(44, 57);
        limbs.moveTo(56, 34); // front arm
        limbs.lineTo(70, 45);
        limbs.lineTo(82, 36);
        limbs.moveTo(54, 33); // back arm
        limbs.lineTo(38, 41);
        limbs.lineTo(26, 33);
        limbs.moveTo(44, 57); // front leg
        limbs.lineTo(64, 66);
        limbs.lineTo(62, 89);
        limbs.lineTo(70, 91);
        limbs.moveTo(44, 57); // back leg
        limbs.lineTo(34, 75);
        limbs.lineTo(12, 78);
        QPainterPathStroker stroker;
        stroker.setWidth(11);
        stroker.setCapStyle(Qt::RoundCap);
        stroker.setJoinStyle(Qt::RoundJoin);
        QPainterPath figure = stroker.createStroke(limbs);
        figure.addEllipse(QPointF(64, 16), 9.5, 9.5);
        figure = figure.simplified();

        QLinearGradient fill(0, 6, 0, 95);
        fill.setColorAt(0.0, QColor(40, 185, 90));
        fill.setColorAt(1.0, QColor(0, 115, 55));
        p.setPen(QPen(QColor(0, 55, 25), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(fill);
        p.drawPath(figure);
    });
}

QImage arrow()
{
    return keyed([](QPainter &p) {
        QPainterPath shape;
        shape.moveTo(5, 37);
        shape.lineTo(52, 37);
        shape.lineTo(52, 12);
        shape.lineTo(95, 50);
        shape.lineTo(52, 88);
        shape.lineTo(52, 63);
        shape.lineTo(5, 63);
        shape.closeSubpath();
        QLinearGradient fill(0, 12, 0, 88);
        fill.setColorAt(0.0, QColor(255, 200, 60));
        fill.setColorAt(1.0, QColor(235, 110, 0));
        p.setPen(QPen(QColor(110, 45, 0), 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(fill);
        p.drawPath(shape);
    });
}

QImage letter()
{
    return keyed([](QPainter &p) {
        QFont font = sansFont(100, true);
        QPainterPath glyph;
        glyph.addText(0, 0, font, QStringLiteral("Ж"));
        // Fit the glyph's outline into the square, keeping its proportions.
        const QRectF box = glyph.boundingRect();
        const double scale = std::min(88.0 / box.width(), 88.0 / box.height());
        QTransform t;
        t.translate(50, 50);
        t.scale(scale, scale);
        t.translate(-box.center().x(), -box.center().y());
        glyph = t.map(glyph);
        QLinearGradient fill(0, 6, 0, 94);
        fill.setColorAt(0.0, QColor(170, 80, 220));
        fill.setColorAt(1.0, QColor(90, 20, 140));
        p.setPen(QPen(QColor(45, 0, 70), 2, Qt::SolidLine, Qt::RoundCap, Qt::MiterJoin));
        p.setBrush(fill);
        p.drawPath(glyph);
    });
}

QImage chequer()
{
    return keyed([](QPainter &p) {
        const QRectF board(6, 6, 88, 88);
        const double cell = board.width() / 8;
        p.setPen(Qt::NoPen);
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) {
                p.setBrush((row + col) % 2 ? QColor(30, 30, 30) : QColor(250, 210, 0));
                p.drawRect(QRectF(board.left() + col * cell, board.top() + row * cell, cell, cell));
            }
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(QColor(20, 20, 20), 3, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawRect(board);
    });
}

} // namespace

int writeObjects(const QString &dir)
{
    const struct {
        const char *name;
        QImage (*draw)();
    } objects[] = {
        {"Объект 1.bmp", ball}, // the default object, loaded at start
        {"Объект 2.bmp", car},    {"Объект 3.bmp", runner},  {"Объект 4.bmp", arrow},
        {"Объект 5.bmp", letter}, {"Объект 6.bmp", chequer},
    };
    int failures = 0;
    for (const auto &object : objects)
        failures += saveBmp(object.draw(), dir + u'/' + QString::fromUtf8(object.name)) ? 0 : 1;
    return failures;
}

} // namespace picgen
