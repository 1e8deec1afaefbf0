// The two figures of the introductory page Data1.htm: the path of the scanning
// spot in progressive scanning and in interlace, with Russian legends.

#include "PicCommon.h"

#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace picgen {

namespace {

constexpr int IntroW = 500, IntroH = 290;
constexpr double X0 = 40, X1 = 300; // left and right edges of the raster
constexpr double Y0 = 58, D = 22;   // first line, line spacing of the frame
constexpr int FrameLines = 9;

const QColor Trace(0, 70, 200);         // active lines (first field)
const QColor Trace2(200, 30, 30);       // active lines of the second field
const QColor LineReturn(120, 120, 120); // line retrace
const QColor FrameReturn(0, 140, 60);   // field / frame retrace

void arrowHead(QPainter &p, QPointF from, QPointF to, QColor colour, double size = 7)
{
    const QPointF d = to - from;
    const double len = std::hypot(d.x(), d.y());
    if (len <= 0)
        return;
    const QPointF u = d / len, n(-u.y(), u.x());
    const QPointF tip = to;
    QPolygonF head({tip, tip - u * size + n * size * 0.45, tip - u * size - n * size * 0.45});
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(head);
    p.restore();
}

// An active line with an arrow along the scan, left of the middle, where
// the vertical retrace of the first field does not cross it.
void activeLine(QPainter &p, QPointF a, QPointF b, QColor colour, double arrowAt = 0.36)
{
    p.setPen(QPen(colour, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(a, b);
    const QPointF at = a + (b - a) * arrowAt;
    arrowHead(p, at - (b - a) * 0.02, at + (b - a) * 0.04, colour, 8);
}

void retrace(QPainter &p, QPointF a, QPointF b, QColor colour, double width = 1.2,
             bool arrow = false)
{
    p.setPen(QPen(colour, width, Qt::DashLine, Qt::FlatCap));
    p.drawLine(a, b);
    if (arrow)
        arrowHead(p, a + (b - a) * 0.9, b, colour, 8);
}

QImage frame(const QString &title)
{
    QImage img = canvas(IntroW, IntroH, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(sansFont(16, true));
    p.setPen(Qt::black);
    p.drawText(QRect(0, 6, IntroW, 26), Qt::AlignCenter, title);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(238, 242, 248));
    p.drawRect(QRectF(X0 - 12, Y0 - 14, X1 - X0 + 24, FrameLines * D + 22));
    return img;
}

void lineNumber(QPainter &p, int number, double y)
{
    p.setFont(sansFont(11));
    p.setPen(Qt::black);
    p.drawText(QRectF(X0 - 36, y - 8, 20, 16), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(number));
}

// Legend entries at the right: a sample of the stroke, then the text.
void legend(QPainter &p, int index, QColor colour, bool dashed, const QString &text)
{
    const double y = 70 + index * 48;
    p.setPen(QPen(colour, dashed ? 1.5 : 2.2, dashed ? Qt::DashLine : Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(330, y), QPointF(360, y));
    p.setFont(sansFont(12));
    p.setPen(Qt::black);
    p.drawText(QRectF(368, y - 18, IntroW - 372, 40),
               Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, text);
}

QImage progressive()
{
    QImage img = frame(QStringLiteral("Построчная (прогрессивная) развертка"));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int k = 0; k < FrameLines; ++k) {
        const QPointF start(X0, Y0 + D * k), end(X1, Y0 + D * k + 0.85 * D);
        if (k + 1 < FrameLines)
            retrace(p, end, QPointF(X0, Y0 + D * (k + 1)), LineReturn);
        activeLine(p, start, end, Trace);
        lineNumber(p, k + 1, start.y());
    }
    retrace(p, QPointF(X1, Y0 + D * (FrameLines - 1) + 0.85 * D), QPointF(X0 + 2, Y0 + 2),
            FrameReturn, 1.6, true);

    legend(p, 0, Trace, false, QStringLiteral("прямой ход строки"));
    legend(p, 1, LineReturn, true, QStringLiteral("обратный ход строки"));
    legend(p, 2, FrameReturn, true, QStringLiteral("обратный ход кадра"));
    p.setFont(sansFont(12));
    p.drawText(QRectF(330, 200, IntroW - 334, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("строки 1, 2, 3 … идут подряд, кадр за один проход"));
    return img;
}

QImage interlace()
{
    QImage img = frame(QStringLiteral("Чересстрочная развертка"));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double xm = (X0 + X1) / 2;
    const int fieldLines = FrameLines / 2; // full lines per field; plus a half line

    // First field: odd lines 1, 3, 5, ... and a half line at the bottom.
    for (int k = 0; k < fieldLines; ++k) {
        const QPointF start(X0, Y0 + 2 * D * k), end(X1, Y0 + 2 * D * k + 1.7 * D);
        retrace(p, end, QPointF(X0, Y0 + 2 * D * (k + 1)), LineReturn);
        activeLine(p, start, end, Trace);
        lineNumber(p, 2 * k + 1, start.y());
    }
    const QPointF halfStart(X0, Y0 + 2 * D * fieldLines),
        halfEnd(xm, Y0 + 2 * D * fieldLines + 0.85 * D);
    activeLine(p, halfStart, halfEnd, Trace, 0.6);
    lineNumber(p, 2 * fieldLines + 1, halfStart.y());

    // Second field: starts with the other half line at the top, its lines fall
    // between those of the first field.
    const QPointF topHalfStart(xm, Y0 - 0.15 * D), topHalfEnd(X1, Y0 + 0.7 * D);
    retrace(p, halfEnd, topHalfStart + QPointF(0, 3), FrameReturn, 1.6, true);
    retrace(p, topHalfEnd, QPointF(X0, Y0 + D), LineReturn);
    activeLine(p, topHalfStart, topHalfEnd, Trace2, 0.5);
    for (int k = 0; k < fieldLines; ++k) {
        const QPointF start(X0, Y0 + D + 2 * D * k), end(X1, Y0 + D + 2 * D * k + 1.7 * D);
        if (k + 1 < fieldLines)
            retrace(p, end, QPointF(X0, Y0 + D + 2 * D * (k + 1)), LineReturn);
        activeLine(p, start, end, Trace2);
        lineNumber(p, 2 * k + 2, start.y());
    }
    retrace(p, QPointF(X1, Y0 + D + 2 * D * (fieldLines - 1) + 1.7 * D), QPointF(X0 + 2, Y0 + 2),
            FrameReturn, 1.6, true);

    legend(p, 0, Trace, false, QStringLiteral("1-е поле: нечетные строки"));
    legend(p, 1, Trace2, false, QStringLiteral("2-е поле: четные строки"));
    legend(p, 2, LineReturn, true, QStringLiteral("обратный ход строки"));
    legend(p, 3, FrameReturn, true, QStringLiteral("обратный ход по полю"));
    return img;
}

} // namespace

int writeIntro(const QString &dir)
{
    int failures = 0;
    failures += saveBmp(progressive(), dir + QStringLiteral("/raster.bmp")) ? 0 : 1;
    failures += saveBmp(interlace(), dir + QStringLiteral("/interlace.bmp")) ? 0 : 1;
    return failures;
}

} // namespace picgen
