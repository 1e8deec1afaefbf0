// The chromaticity diagram "Data\1.bmp" of the colour lab: the CIE 1931 (x, y)
// chart in the page's pixel mapping (x = 0, y = 0 at pixel (27, 354), 410
// pixels per unit, y upwards). The colour triangle of the primaries is a light
// field with a grey grid and black edges, drawn only in the three inside
// colours and covering exactly the pixels whose clicks pick a colour; every
// other pixel of the picture avoids those three colours, so the page can tell
// the triangle by the colour under the mouse.

#include "PicDiagram.h"

#include "Chromaticity.h"
#include "PicCommon.h"
#include "MonochromaticLocus.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace picgen {

namespace {

// The locus as drawn: from 700 nm on it stays at the 700 nm point to four decimals, so the
// curve ends there.
std::span<const LocusPoint> drawnLocus()
{
    const std::span<const LocusPoint> all = MonochromaticLocus();
    const auto beyond =
        std::find_if(all.begin(), all.end(), [](const LocusPoint &l) { return l.nm > 700; });
    return all.first(std::size_t(beyond - all.begin()));
}
const std::span<const LocusPoint> Locus = drawnLocus();

constexpr int DiagW = DiagramWidth, DiagH = DiagramHeight;

// Drawing coordinates of a chromaticity: the corner of pixel (X, Y) is the
// point (X, Y), as for the clicks.
QPointF at(double x, double y) { return {27 + x * 410, 354 - y * 410}; }
QPointF at(const Chromaticity &c) { return at(c.x, c.y); }

const QColor Ink(36, 40, 52);      // axes, locus, texts
const QColor WaveInk(70, 60, 120); // wavelength marks
const QColor Paper(255, 255, 255); // outside the spectral locus
const QColor GridOnPaper(222, 226, 234);

const QColor Field(250, 250, 250); // the three inside colours
const QColor Grid(190, 190, 190);
const QColor Edge(0, 0, 0);

// The spectral locus as a smooth curve (Catmull-Rom through the table points),
// closed by the straight line of purples from 700 back to 380 nm.
QPainterPath locusPath(bool closed)
{
    QPainterPath path(at(Locus[0].x, Locus[0].y));
    const auto p = [](int i) {
        i = std::clamp(i, 0, int(Locus.size()) - 1);
        return at(Locus[std::size_t(i)].x, Locus[std::size_t(i)].y);
    };
    for (int i = 0; i + 1 < int(Locus.size()); ++i) {
        const QPointF c1 = p(i) + (p(i + 1) - p(i - 1)) / 6;
        const QPointF c2 = p(i + 1) - (p(i + 2) - p(i)) / 6;
        path.cubicTo(c1, c2, p(i + 1));
    }
    if (closed)
        path.closeSubpath();
    return path;
}

// An approximate display colour of a chromaticity: its sRGB value at full
// luminance, desaturated into the displayable range and lightened a little so
// that the chart reads as a chart.
QColor displayColour(double x, double y)
{
    if (y <= 1e-6)
        y = 1e-6;
    const double X = x / y, Y = 1, Z = (1 - x - y) / y;
    double rgb[3] = {3.2406 * X - 1.5372 * Y - 0.4986 * Z, -0.9689 * X + 1.8758 * Y + 0.0415 * Z,
                     0.0557 * X - 0.2040 * Y + 1.0570 * Z};
    const double lo = std::min({rgb[0], rgb[1], rgb[2]});
    if (lo < 0)
        for (double &v : rgb)
            v -= lo;
    const double hi = std::max({rgb[0], rgb[1], rgb[2]});
    int out[3];
    for (int i = 0; i < 3; ++i) {
        const double v = rgb[i] / hi;
        const double g = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
        out[i] = int(std::lround(255 * (0.82 * g + 0.18)));
    }
    return QColor(out[0], out[1], out[2]);
}

QColor mixColours(QColor a, QColor b, double t)
{
    return QColor(int(std::lround(a.red() + (b.red() - a.red()) * t)),
                  int(std::lround(a.green() + (b.green() - a.green()) * t)),
                  int(std::lround(a.blue() + (b.blue() - a.blue()) * t)));
}

// The area inside the locus, shaded in its approximate colours.
void shadeLocus(QImage &image)
{
    QImage mask(DiagW, DiagH, QImage::Format_Grayscale8);
    mask.fill(0);
    {
        QPainter p(&mask);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawPath(locusPath(true));
    }
    for (int Y = 0; Y < DiagH; ++Y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(Y));
        const uchar *cover = mask.constScanLine(Y);
        for (int X = 0; X < DiagW; ++X) {
            if (cover[X] == 0)
                continue;
            // The colour of the pixel's centre.
            const QColor c = displayColour((X + 0.5 - 27) / 410, (354 - Y - 0.5) / 410);
            line[X] = mixColours(QColor::fromRgb(line[X]), c, cover[X] / 255.0).rgb();
        }
    }
}

// Grid lines every 0.1: light on the paper, a shade darker than the colours.
void drawDiagramGrid(QImage &image)
{
    for (int k = 0; k <= 8; ++k) {
        const int X = 27 + 41 * k, Y = 354 - 41 * k;
        for (int j = 26; j <= 354; ++j) {
            for (const QPoint q : {QPoint(X, j), QPoint(j + 1, Y)}) {
                if (q.x() >= DiagW)
                    continue;
                const QColor c = QColor::fromRgb(image.pixel(q));
                image.setPixel(q, c == Paper ? GridOnPaper.rgb() : mixColours(c, Ink, 0.16).rgb());
            }
        }
    }
}

void drawText(QPainter &p, const QPointF &centre, const QString &text, const QColor &colour)
{
    const QRectF box(centre.x() - 30, centre.y() - 10, 60, 20);
    p.setPen(colour);
    p.drawText(box, Qt::AlignCenter, text);
}

// Axis lines with ticks every 0.1 and their values, and the axis names.
void drawAxes(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Ink);
    p.drawLine(27, 354, 355, 354);
    p.drawLine(27, 354, 27, 26);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(Ink);
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(359.5, 354.5), QPointF(352, 351), QPointF(352, 358)}));
    p.drawPolygon(QPolygonF({QPointF(27.5, 13), QPointF(24, 21), QPointF(31, 21)}));
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Ink);
    for (int k = 1; k <= 8; ++k) {
        p.drawLine(27 + 41 * k, 354, 27 + 41 * k, 357);
        p.drawLine(24, 354 - 41 * k, 27, 354 - 41 * k);
    }
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setFont(sansFont(10));
    for (int k = 1; k <= 8; ++k) {
        const QString value = QStringLiteral("0,%1").arg(k);
        if (k < 8)
            drawText(p, QPointF(27 + 41 * k + 0.5, 365.5), value, Ink);
        else // flush with the picture's right edge
            p.drawText(QRectF(300, 355, 60, 20), Qt::AlignRight | Qt::AlignVCenter, value);
        p.drawText(QRectF(0, 354 - 41 * k - 10, 22, 20), Qt::AlignRight | Qt::AlignVCenter, value);
    }
    p.drawText(QRectF(0, 355, 24, 20), Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("0"));
    QFont name = serifFont(15, true);
    name.setItalic(true);
    p.setFont(name);
    p.drawText(QRectF(340, 328, 18, 20), Qt::AlignCenter, QStringLiteral("x"));
    p.drawText(QRectF(4, 0, 18, 20), Qt::AlignCenter, QStringLiteral("y"));
}

// Which wavelengths carry a mark, and where their number sits: along the
// outward normal of the locus, inward where the y axis is too close, or at a
// fixed offset where the picture's edge is.
struct Mark {
    int nm;
    double distance; // of the number's centre from the locus, in pixels
    QPointF offset = {};
};
const Mark Marks[] = {
    {470, 13}, {480, 13}, {490, -15}, {500, -15}, {510, -15}, {520, 0, {-17, -5}},
    {530, 12}, {540, 12}, {550, 12},  {560, 12},  {570, 13},  {580, 13},
    {590, 13}, {600, 14}, {620, 14},  {700, 14},
};

void drawWavelengths(QPainter &p)
{
    p.setFont(sansFont(9));
    for (const Mark &m : Marks) {
        const auto it = std::find_if(Locus.begin(), Locus.end(),
                                     [&](const LocusPoint &l) { return l.nm == m.nm; });
        const std::size_t i = std::size_t(it - Locus.begin());
        const LocusPoint &prev = Locus[i == 0 ? 0 : i - 1];
        const LocusPoint &next = Locus[std::min(i + 1, Locus.size() - 1)];
        const QPointF point = at(it->x, it->y);
        QPointF tangent = at(next.x, next.y) - at(prev.x, prev.y);
        tangent /= std::hypot(tangent.x(), tangent.y());
        // The locus runs anticlockwise on the page: outward is to its right.
        QPointF normal(tangent.y(), -tangent.x());
        if (m.nm == 700)
            normal = QPointF(0.6, 0.8);
        p.setPen(QPen(WaveInk, 1.2));
        p.drawLine(point, point + normal * 4.5);
        const QPointF place = m.offset.isNull() ? point + normal * m.distance : point + m.offset;
        drawText(p, place, QString::number(m.nm), WaveInk);
    }
    drawText(p, QPointF(338, 236), QStringLiteral("нм"), WaveInk);
}

// The field, grid and edges of the colour triangle, on exactly the pixels
// that take a click; then the white point, in black, inside it.
void drawTriangle(QImage &image)
{
    // With a border of untaken pixels round the picture.
    std::vector<bool> taken(std::size_t((DiagW + 2) * (DiagH + 2)));
    for (int Y = 0; Y < DiagH; ++Y)
        for (int X = 0; X < DiagW; ++X)
            taken[std::size_t((Y + 1) * (DiagW + 2) + X + 1)] = TakesClick(X, Y);
    const auto isTaken = [&](int X, int Y) {
        return taken[std::size_t((Y + 1) * (DiagW + 2) + X + 1)];
    };

    // The white point: a ring with the letter C beside it, drawn as a mask.
    QImage mark(DiagW, DiagH, QImage::Format_Grayscale8);
    mark.fill(0);
    {
        QPainter p(&mark);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 1.3));
        const QPointF c = at(IlluminantC);
        p.drawEllipse(c, 5, 5);
        p.setFont(sansFont(12, true));
        p.drawText(QRectF(c.x() + 6, c.y() - 2, 14, 16), Qt::AlignCenter, QStringLiteral("C"));
    }

    for (int Y = 0; Y < DiagH; ++Y) {
        for (int X = 0; X < DiagW; ++X) {
            if (!isTaken(X, Y))
                continue;
            bool edge = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    edge = edge || !isTaken(X + dx, Y + dy);
            QColor c = Field;
            if ((X - 27) % 41 == 0 || (354 - Y) % 41 == 0)
                c = Grid;
            if (edge || mark.pixelColor(X, Y).red() >= 110)
                c = Edge;
            image.setPixel(X, Y, c.rgb());
        }
    }
}

// Text edges and blends may hit an inside colour by chance outside the
// triangle: move each such pixel one level off.
void keepInsideColoursInside(QImage &image)
{
    for (int Y = 0; Y < DiagH; ++Y) {
        for (int X = 0; X < DiagW; ++X) {
            const QColor c = image.pixelColor(X, Y);
            if (TakesClick(X, Y) || !IsInsideColour({c.red(), c.green(), c.blue()}))
                continue;
            const int level = c.red() == 0 ? 1 : c.red() + 1;
            image.setPixel(X, Y, qRgb(level, level, level));
        }
    }
}

} // namespace

QImage chromaticityDiagram()
{
    QImage image = canvas(DiagW, DiagH, Paper);
    shadeLocus(image);
    drawDiagramGrid(image);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Ink, 1.4));
        p.drawPath(locusPath(false));
        p.setPen(QPen(Ink, 1.1, Qt::DashLine));
        p.drawLine(at(Locus.back().x, Locus.back().y), at(Locus.front().x, Locus.front().y));
        drawWavelengths(p);
        drawAxes(p);
        // The triangle's true outline: the pixels it crosses outside the
        // triangle's inside (its vertex pixels among them) show it in dark ink.
        p.setPen(QPen(Ink, 1.0));
        p.drawPolygon(QPolygonF({at(PrimaryR), at(PrimaryG), at(PrimaryB)}));
        // The primaries' names, off their vertices.
        p.setFont(sansFont(13, true));
        drawText(p, at(PrimaryR) + QPointF(-6, 17), QStringLiteral("R"), Ink);
        drawText(p, at(PrimaryG) + QPointF(-12, -8), QStringLiteral("G"), Ink);
        drawText(p, at(PrimaryB) + QPointF(11, 15), QStringLiteral("B"), Ink);
    }
    drawTriangle(image);
    keepInsideColoursInside(image);
    return image;
}

bool writeDiagram(const QString &path) { return saveBmp(chromaticityDiagram(), path); }

} // namespace picgen
