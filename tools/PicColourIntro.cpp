// The figures of the colour lab's introductory page: the screens of a
// shadow-mask (delta) tube and of an in-line (slot-mask) tube as a magnifier
// shows them, and the composite colour signal of one line of colour bars.

#include "PicCommon.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace picgen {

namespace {

const QColor PhosphorR(230, 40, 30), PhosphorG(40, 200, 60), PhosphorB(40, 80, 240);

QImage screens()
{
    constexpr int W = 620, H = 300;
    QImage img = canvas(W, H, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRect left(20, 40, 270, 210), right(330, 40, 270, 210);
    p.setFont(sansFont(15, true));
    p.setPen(Qt::black);
    p.drawText(QRect(left.left(), 8, left.width(), 26), Qt::AlignCenter,
               QStringLiteral("Дельтавидный кинескоп"));
    p.drawText(QRect(right.left(), 8, right.width(), 26), Qt::AlignCenter,
               QStringLiteral("Компланарный кинескоп"));
    p.fillRect(left, QColor(20, 20, 25));
    p.fillRect(right, QColor(20, 20, 25));

    // Delta tube: round dots in triads, each triad a triangle.
    const QColor dots[3] = {PhosphorR, PhosphorG, PhosphorB};
    p.setPen(Qt::NoPen);
    const double step = 18, r = 5.2;
    for (int row = 0; row * step * 0.87 < left.height() - 6; ++row) {
        for (int col = 0; col * step < left.width(); ++col) {
            const double x = left.left() + 9 + col * step + (row % 2) * step / 2;
            const double y = left.top() + 9 + row * step * 0.87;
            if (x > left.right() - 5 || y > left.bottom() - 5)
                continue;
            p.setBrush(dots[(col + 2 * (row % 3)) % 3]);
            p.drawEllipse(QPointF(x, y), r, r);
        }
    }
    // One triad ringed.
    p.setPen(QPen(Qt::white, 1.5, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(left.left() + 9 + 2 * step - step / 4, left.top() + 9 + step * 0.6), 19,
                  19);

    // In-line tube: vertical stripes cut into slots, offset from column to column.
    p.setPen(Qt::NoPen);
    const double sw = 6, slot = 34;
    for (int col = 0; col * sw < right.width() - 2; ++col) {
        p.setBrush(dots[col % 3]);
        const double x = right.left() + 3 + col * sw;
        const double offset = ((col / 3) % 2) * slot / 2;
        for (double y = right.top() - offset; y < right.bottom(); y += slot) {
            QRectF stripe(x, y + 2, sw - 1.5, slot - 4);
            stripe = stripe.intersected(QRectF(right));
            if (!stripe.isEmpty())
                p.drawRoundedRect(stripe, 1.5, 1.5);
        }
    }

    p.setFont(sansFont(13));
    p.setPen(Qt::black);
    p.drawText(QRect(left.left(), 256, left.width(), 40), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("триады круглых зерен люминофора"));
    p.drawText(QRect(right.left(), 256, right.width(), 40), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("вертикальные полоски R, G, B"));
    return img;
}

// One line of the eight colour bars in PAL: luminance steps with the
// chrominance subcarrier on them, the sync pulse and the colour burst.
QImage palLine()
{
    constexpr int W = 640, H = 330;
    QImage img = canvas(W, H, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double x0 = 60, x1 = 620, yBlack = 230, yWhite = 70, ySync = 275;
    const double scale = (yBlack - yWhite); // per unit of luminance

    p.setPen(QPen(QColor(200, 200, 200), 1, Qt::DotLine));
    for (const double y : {yWhite, yBlack, ySync})
        p.drawLine(QPointF(x0 - 6, y), QPointF(x1, y));
    p.setFont(sansFont(12));
    p.setPen(Qt::black);
    p.drawText(QRectF(0, yWhite - 9, 54, 18), Qt::AlignRight, QStringLiteral("белое"));
    p.drawText(QRectF(0, yBlack - 9, 54, 18), Qt::AlignRight, QStringLiteral("черное"));
    p.drawText(QRectF(0, ySync - 9, 54, 18), Qt::AlignRight, QStringLiteral("синхр."));

    // Luminance Y = 0.299 R + 0.587 G + 0.114 B and the subcarrier amplitude
    // from the colour differences, for the bars at 100 % amplitude.
    const double rgb[8][3] = {{1, 1, 1}, {1, 1, 0}, {0, 1, 1}, {0, 1, 0},
                              {1, 0, 1}, {1, 0, 0}, {0, 0, 1}, {0, 0, 0}};
    QPainterPath trace;
    const double syncEnd = x0 + 30, burstStart = syncEnd + 8, burstEnd = burstStart + 28;
    const double barStart = burstEnd + 14, barWidth = (x1 - 10 - barStart) / 8;
    trace.moveTo(x0, yBlack);
    trace.lineTo(x0 + 4, yBlack);
    trace.lineTo(x0 + 4, ySync);
    trace.lineTo(syncEnd, ySync);
    trace.lineTo(syncEnd, yBlack);
    for (double x = syncEnd; x < burstStart; x += 1)
        trace.lineTo(x, yBlack);
    for (double x = burstStart; x < burstEnd; x += 0.5)
        trace.lineTo(x, yBlack - 22 * std::sin((x - burstStart) * 1.3));
    for (double x = burstEnd; x < barStart; x += 1)
        trace.lineTo(x, yBlack);
    for (int b = 0; b < 8; ++b) {
        const double R = rgb[b][0], G = rgb[b][1], B = rgb[b][2];
        const double y = 0.299 * R + 0.587 * G + 0.114 * B;
        const double u = 0.493 * (B - y), v = 0.877 * (R - y);
        const double amp = std::hypot(u, v);
        for (double x = barStart + b * barWidth; x < barStart + (b + 1) * barWidth; x += 0.5)
            trace.lineTo(x, yBlack - scale * (y + amp * std::sin((x - barStart) * 1.3)));
    }
    trace.lineTo(x1 - 10, yBlack);
    trace.lineTo(x1, yBlack);
    p.setPen(QPen(QColor(0, 90, 200), 1.3));
    p.setBrush(Qt::NoBrush);
    p.drawPath(trace);

    // Bar colours along the bottom and the labels.
    for (int b = 0; b < 8; ++b) {
        const QColor c(int(255 * rgb[b][0]), int(255 * rgb[b][1]), int(255 * rgb[b][2]));
        p.setPen(QPen(Qt::black, 0.8));
        p.setBrush(c);
        p.drawRect(QRectF(barStart + b * barWidth + 2, 296, barWidth - 4, 14));
    }
    p.setPen(Qt::black);
    p.setFont(sansFont(12));
    p.drawText(QRectF(burstStart - 16, 16, 70, 34), Qt::AlignCenter | Qt::TextWordWrap,
               QStringLiteral("вспышка 4,43 МГц"));
    p.setPen(QPen(Qt::black, 0.8));
    p.drawLine(QPointF(burstStart + 14, 48), QPointF(burstStart + 14, yBlack - 24));
    p.setFont(sansFont(15, true));
    p.drawText(QRect(0, 2, W, 24), Qt::AlignCenter,
               QStringLiteral("ПЦТС одной строки цветных полос"));
    return img;
}

} // namespace

int writeColourIntro(const QString &dir)
{
    int failures = 0;
    failures += saveBmp(screens(), dir + QStringLiteral("/screens.bmp")) ? 0 : 1;
    failures += saveBmp(palLine(), dir + QStringLiteral("/pal.bmp")) ? 0 : 1;
    return failures;
}

} // namespace picgen
