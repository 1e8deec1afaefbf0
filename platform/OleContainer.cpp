#include "OleContainer.h"

#include <QPainter>

TOleContainer::TOleContainer(QWidget *parent) : QWidget(parent) {}

void TOleContainer::SetCaption(const QString &caption)
{
    caption_ = caption;
    update();
}

void TOleContainer::paintEvent(QPaintEvent *)
{
    // A sheet of empty cells with the caption: the place the document's
    // picture would take.
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(QColor(208, 215, 229));
    for (int x = 0; x < width(); x += 64)
        p.drawLine(x, 0, x, height());
    for (int y = 0; y < height(); y += 20)
        p.drawLine(0, y, width(), y);
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter, caption_);
}
