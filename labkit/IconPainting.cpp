/*
 * Paints small icons with QPainter from fixed coordinates on a 32 x 32 canvas. PaintIcon()
 * prepares the image and painter and hands the painter to a drawing function, and
 * CatalogueItemIcon() picks that function by index. The drawing functions work from back to front
 * and leave their last pen and brush set, so the order of their steps matters.
 */
#include "IconPainting.h"

#include <QLinearGradient>
#include <QPainterPath>

const QColor IconOutline(35, 35, 45);

QImage PaintIcon(const std::function<void(QPainter &)> &draw)
{
    QImage image(IconSize, IconSize, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; cleared, it stays transparent wherever draw paints
    // nothing.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    return image;
}

QPen OutlinePen(double width, QColor colour)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void DrawTextPage(QPainter &p)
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
    p.setPen(OutlinePen());
    p.setBrush(paper);
    p.drawPath(sheet);

    // The fold lies inside the sheet and shares its slanted edge from (20.5, 2.5) to (26.5, 8.5),
    // so it has to be painted after the sheet. It keeps the outline pen set above.
    QPainterPath fold;
    fold.moveTo(20.5, 2.5);
    fold.lineTo(20.5, 8.5);
    fold.lineTo(26.5, 8.5);
    fold.closeSubpath();
    p.setBrush(QColor(190, 198, 214));
    p.drawPath(fold);

    // Flat caps end a line exactly at its coordinates. The heading stops at 17.5, short of the
    // fold at 20.5.
    p.setPen(QPen(QColor(40, 70, 150), 1.6, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(9.5, 6), QPointF(17.5, 6));
    p.setPen(QPen(QColor(90, 105, 140), 1.2, Qt::SolidLine, Qt::FlatCap));
    // One right end for each line of text, uneven like a real paragraph. The loop below counts to
    // the same six, with rows from y = 12 to y = 27, above the sheet's lower edge at 29.5.
    const double ends[] = {23.5, 22, 23.5, 19, 23.5, 21};
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(9.5, 12 + 3 * i), QPointF(ends[i], 12 + 3 * i));
}

// The antenna and the feet come first, so that the case covers their inner ends: the rods reach
// down to y = 9 and the case starts at 8.5; the feet start at 26.5 and the case ends at 27.5.
void DrawTvSet(QPainter &p)
{
    p.setPen(OutlinePen(1.3));
    p.drawLine(QPointF(15, 9), QPointF(9, 2.5));
    p.drawLine(QPointF(17, 9), QPointF(23, 2.5));
    p.setBrush(QColor(60, 60, 70));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(9, 2.5), 1.3, 1.3);
    p.drawEllipse(QPointF(23, 2.5), 1.3, 1.3);

    p.setPen(OutlinePen());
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
    // Partly transparent, so the screen's gradient shows through the highlight.
    p.setBrush(QColor(235, 245, 255, 170));
    p.drawEllipse(QRectF(7, 13, 7, 3.5));

    p.setPen(OutlinePen(0.9));
    p.setBrush(QColor(240, 205, 120));
    // The knobs span x from 24.7 to 28.3, between the screen's edge at 22.5 and the case's at
    // 30.5.
    p.drawEllipse(QPointF(26.5, 14.5), 1.8, 1.8);
    p.drawEllipse(QPointF(26.5, 20), 1.8, 1.8);
    p.setPen(QPen(QColor(70, 40, 20), 1));
    p.drawLine(QPointF(25, 24), QPointF(28, 24));
}

void DrawBook(QPainter &p)
{
    QPainterPath cover;
    cover.moveTo(1.5, 9);
    cover.lineTo(1.5, 27.5);
    cover.lineTo(16, 29.5);
    cover.lineTo(30.5, 27.5);
    cover.lineTo(30.5, 9);
    cover.closeSubpath();
    p.setPen(OutlinePen());
    p.setBrush(QColor(40, 80, 170));
    p.drawPath(cover);

    // Draws either page from the x of its outer edge; the inner edge is the spine at x = 16. The
    // curves' control points lie halfway between the two, so 3.5 and 28.5, both 12.5 from the
    // spine, give mirrored pages.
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
        p.setPen(OutlinePen());
        p.setBrush(paper);
        p.drawPath(path);
        p.setPen(QPen(QColor(95, 110, 150), 1.1, Qt::SolidLine, Qt::FlatCap));
        // Points away from the spine. On the right page the lines run from x = 19 to 26, on the
        // left from 13 to 6; the last line stops earlier, at 21.5 or 10.5.
        const double dir = outer > 16 ? 1 : -1;
        for (int i = 0; i < 5; ++i) {
            const double y = 10.5 + 3 * i;
            const double a = 16 + dir * 3, b = outer - dir * (i == 4 ? 7 : 2.5);
            // The comparison counts as 1 for the first line alone and lifts its start from 10.5 to
            // 9.7. The outer ends are all 1.2 higher than y, which makes the lines rise outwards.
            p.drawLine(QPointF(a, y - 0.8 * (i == 0)), QPointF(b, y - 1.2));
        }
    };
    page(3.5);
    page(28.5);
    // Drawn last, so that the spine covers the inner edges of both pages.
    p.setPen(OutlinePen(1.2));
    p.drawLine(QPointF(16, 7.5), QPointF(16, 27.5));
}

void DrawScopeFace(QPainter &p)
{
    QLinearGradient body(0, 3, 0, 29);
    body.setColorAt(0.0, QColor(215, 215, 222));
    body.setColorAt(1.0, QColor(145, 145, 158));
    p.setPen(OutlinePen());
    p.setBrush(body);
    p.drawRoundedRect(QRectF(1.5, 3.5, 29, 25), 3, 3);
    p.setBrush(QColor(10, 45, 28));
    p.drawRoundedRect(QRectF(3.5, 5.5, 25, 21), 2, 2);

    p.setPen(QPen(QColor(35, 100, 65), 0.8));
    // The verticals cut the screen's width of 25 into four parts of 6.25, starting from x = 3.5.
    // Lines both ways stop one pixel inside the screen's edge.
    for (const double x : {9.75, 16.0, 22.25})
        p.drawLine(QPointF(x, 6.5), QPointF(x, 25.5));
    for (const double y : {11.0, 16.0, 21.0})
        p.drawLine(QPointF(4.5, y), QPointF(27.5, y));
}

QImage CatalogueItemIcon(int index)
{
    switch (index) {
    case 0:
        return PaintIcon(DrawTextPage);
    case 1:
        return PaintIcon(DrawTvSet);
    default:
        // Another index gives an empty picture of the same size, not a null image.
        return PaintIcon([](QPainter &) {});
    }
}
