// The test chart of the flicker page and of the test-chart page: 768 x 576,
// the size of a 625-line TV frame, in the manner of the electronic charts of
// the broadcasters. Besides the usual geometry and resolution elements it is
// rich in thin horizontal lines: a detail one TV line high lies in one field
// only and flickers at 25 Hz on an interlaced TV, which is what page 4 asks the
// student to find. The same areas are steady on the progressive monitor.

#include "ChartFacts.h"
#include "PicCommon.h"

#include <QPainter>

#include <cmath>

namespace picgen {

namespace {

constexpr int ChartW = 768, ChartH = chartfacts::TestChartLines;
constexpr int Cell = 48;                        // grid pitch
constexpr int Cx = ChartW / 2, Cy = ChartH / 2; // centre of the chart
constexpr double R = 240.0;                     // big circle, 10 cells across
constexpr int Background = 110;

// Copies layer into base where inside() holds, with the edge antialiased.
void blendInside(QImage &base, const QImage &layer, const QRect &box,
                 const std::function<bool(double, double)> &inside)
{
    const QRect r = box.intersected(base.rect());
    for (int y = r.top(); y <= r.bottom(); ++y) {
        auto *dst = reinterpret_cast<QRgb *>(base.scanLine(y));
        const auto *src = reinterpret_cast<const QRgb *>(layer.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx)
                    hits += inside(x + (sx + 0.5) / 4, y + (sy + 0.5) / 4) ? 1 : 0;
            if (hits == 0)
                continue;
            const double a = hits / 16.0;
            auto mix = [a](int f, int b) { return int(std::lround(b + (f - b) * a)); };
            dst[x] = qRgb(mix(qRed(src[x]), qRed(dst[x])), mix(qGreen(src[x]), qGreen(dst[x])),
                          mix(qBlue(src[x]), qBlue(dst[x])));
        }
    }
}

void drawGrid(QImage &img)
{
    img.fill(grey(Background));
    QPainter p(&img);
    for (int x = Cell; x < ChartW; x += Cell)
        p.fillRect(x - 1, 0, 2, ChartH, Qt::white);
    for (int y = Cell; y < ChartH; y += Cell)
        p.fillRect(0, y - 1, ChartW, 2, Qt::white);
}

// Black and white blocks of half a cell along the four edges.
void drawCastellations(QImage &img)
{
    QPainter p(&img);
    constexpr int Band = Cell / 2;
    for (int x = 0; x < ChartW; x += Band) {
        const QColor c = (x / Band) % 2 ? Qt::white : Qt::black;
        p.fillRect(x, 0, Band, Band, c);
        p.fillRect(x, ChartH - Band, Band, Band, (x / Band) % 2 ? Qt::black : Qt::white);
    }
    for (int y = Band; y < ChartH - Band; y += Band) {
        p.fillRect(0, y, Band, Band, (y / Band) % 2 ? Qt::white : Qt::black);
        p.fillRect(ChartW - Band, y, Band, Band, (y / Band) % 2 ? Qt::black : Qt::white);
    }
}

// Line patterns in the four corner circles: horizontal lines one and two TV
// lines high (they flicker) next to vertical lines of the same pitch (they do not).
void drawCornerCircles(QImage &img)
{
    constexpr double r = 44.0;
    const struct {
        int cx, cy;
        bool horizontal;
        int period;
    } corners[] = {
        {2 * Cell, 2 * Cell, true, 2},
        {ChartW - 2 * Cell, 2 * Cell, false, 2},
        {2 * Cell, ChartH - 2 * Cell, true, 4},
        {ChartW - 2 * Cell, ChartH - 2 * Cell, false, 4},
    };
    for (const auto &c : corners) {
        QImage layer = img.copy();
        const QRect box(c.cx - 46, c.cy - 46, 92, 92);
        fillSampled(layer, box, [&](double x, double y) {
            const int v = int(std::floor(c.horizontal ? y : x));
            return (v % c.period) < c.period / 2 ? 1.0 : 0.0;
        });
        blendInside(img, layer, box, [&](double x, double y) {
            return (x - c.cx) * (x - c.cx) + (y - c.cy) * (y - c.cy) <= r * r;
        });
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::white, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(c.cx, c.cy), r, r);
    }
}

// Resolution wedge of converging vertical lines, marked in hundreds of TV lines
// per picture height (200 ... 600). The pitch falls linearly from bottom to top.
void drawWedge(QImage &img, int panelLeft, bool labelsRight)
{
    const QRect panel(panelLeft, 3 * Cell, 2 * Cell, 6 * Cell);
    QPainter(&img).fillRect(panel, Qt::white);

    const double cx = labelsRight ? panel.left() + 40 : panel.right() + 1 - 40;
    const double top = panel.top() + 8, bottom = panel.bottom() + 1 - 8;
    const double pTop = 2.0 * ChartH / chartfacts::TestChartWedgeTo,
                 pBottom = 2.0 * ChartH / chartfacts::TestChartWedgeFrom;
    auto pitch = [=](double y) { return pTop + (pBottom - pTop) * (y - top) / (bottom - top); };
    const QRect area(int(cx) - 40, int(top), 80, int(bottom - top));
    fillSampled(img, area, [&](double x, double y) {
        const double u = (x - cx) / pitch(y);
        if (u < -5.25 || u >= 5.25)
            return 1.0;
        return fracPart(u + 5.25) < 0.5 ? 0.0 : 1.0;
    });

    QPainter p(&img);
    p.setFont(sansFont(13, true));
    p.setPen(Qt::black);
    for (int tvl = 200; tvl <= 600; tvl += 100) {
        const double pt = 2.0 * ChartH / tvl;
        const int y = int(std::lround(top + (pt - pTop) / (pBottom - pTop) * (bottom - top)));
        const double half = 5.25 * pt;
        if (labelsRight) {
            p.drawLine(int(cx + half) + 2, y, panel.right() - 12, y);
            p.drawText(QRect(panel.right() - 12, y - 8, 12, 16), Qt::AlignCenter,
                       QString::number(tvl / 100));
        } else {
            p.drawLine(panel.left() + 12, y, int(cx - half) - 2, y);
            p.drawText(QRect(panel.left() + 1, y - 8, 12, 16), Qt::AlignCenter,
                       QString::number(tvl / 100));
        }
    }
}

// Everything inside the big circle, drawn on a full-size layer that is then
// cut out by the circle.
QImage circleContent(const QImage &base)
{
    QImage layer = base.copy();
    QPainter p(&layer);
    const int left = Cx - int(R), right = Cx + int(R);

    // Bands 1 and 10: castellations, half a cell wide, a white one in the middle.
    auto castellate = [&](int y0, bool whiteMiddle) {
        for (int x = Cx - 12 - 24 * 10; x < right; x += 24) {
            const bool middlePhase = ((x - (Cx - 12)) / 24) % 2 == 0;
            p.fillRect(x, y0, 24, Cell, middlePhase == whiteMiddle ? Qt::white : Qt::black);
        }
    };
    castellate(1 * Cell, true);
    castellate(10 * Cell, false);

    // Band 2: horizontal lines 1, 2 and 4 TV lines high.
    const int b2 = 2 * Cell;
    const int periods[] = {2, 4, 8};
    const int splits[] = {left, Cx - 64, Cx + 64, right};
    for (int i = 0; i < 3; ++i)
        for (int y = b2; y < b2 + Cell; ++y)
            p.fillRect(splits[i], y, splits[i + 1] - splits[i], 1,
                       ((y - b2) % periods[i]) < periods[i] / 2 ? Qt::white : Qt::black);
    p.fillRect(Cx - 65, b2, 2, Cell, grey(128));
    p.fillRect(Cx + 63, b2, 2, Cell, grey(128));

    // Band 3: eight grey steps, black to white.
    const int b3 = 3 * Cell;
    p.fillRect(left, b3, Cx - 4 * Cell - left, Cell, Qt::black);
    p.fillRect(Cx + 4 * Cell, b3, right - Cx - 4 * Cell, Cell, Qt::white);
    static_assert(chartfacts::TestChartGreySteps == 8, "the grey scale fills eight cells");
    for (int i = 0; i < 8; ++i)
        p.fillRect(Cx - 4 * Cell + i * Cell, b3, Cell, Cell, grey((255 * i + 3) / 7));

    // Bands 4 and 7: gratings of vertical lines (horizontal resolution) and of
    // horizontal lines (vertical resolution, the lower ones flickering).
    const int gratingPeriods[] = {12, 8, 6, 4, 3, 2};
    const int b4 = 4 * Cell, b7 = 7 * Cell;
    p.fillRect(left, b4, right - left, Cell, grey(128));
    p.fillRect(left, b7, right - left, Cell, grey(128));
    p.end();
    for (int i = 0; i < 6; ++i) {
        const double period = gratingPeriods[i];
        const QRect vBlock(Cx - 3 * 64 + 64 * i + 4, b4 + 4, 56, Cell - 8);
        fillSampled(layer, vBlock, [=](double x, double) {
            return fracPart((x - vBlock.left()) / period) < 0.5 ? 1.0 : 0.0;
        });
        const QRect hBlock(Cx - 3 * 64 + 64 * i + 4, b7 + 4, 56, Cell - 8);
        fillSampled(layer, hBlock, [=](double, double y) {
            return fracPart((y - hBlock.top()) / period) < 0.5 ? 1.0 : 0.0;
        });
    }

    // Centre: a Siemens star of 36 sector pairs in a white ring.
    const double starR = 44.0;
    fillSampled(layer, QRect(Cx - 46, Cy - 46, 92, 92), [&](double x, double y) {
        const double dx = x - Cx, dy = y - Cy;
        if (dx * dx + dy * dy > starR * starR)
            return qGray(base.pixel(int(x), int(y))) / 255.0;
        const double a = std::atan2(dy, dx) / (2 * M_PI) + 0.5;
        return fracPart(a * 36) < 0.5 ? 1.0 : 0.0;
    });

    p.begin(&layer);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 2.5));
    p.drawEllipse(QPointF(Cx, Cy), starR, starR);
    p.setRenderHint(QPainter::Antialiasing, false);

    // Band 8: a continuous ramp for the transfer characteristic.
    const int b8 = 8 * Cell;
    for (int x = left; x < right; ++x) {
        const double t = std::clamp((x - (Cx - 4 * Cell)) / double(8 * Cell - 1), 0.0, 1.0);
        p.fillRect(x, b8, 1, Cell, grey(int(std::lround(255 * t))));
    }

    // Band 9: a white box on black, for streaking and echoes, with the standard.
    const int b9 = 9 * Cell;
    p.fillRect(left, b9, right - left, Cell, Qt::black);
    const QRect box(Cx - 72, b9 + 8, 144, Cell - 16);
    p.fillRect(box, Qt::white);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(sansFont(22, true));
    p.setPen(Qt::black);
    p.drawText(box, Qt::AlignCenter, QStringLiteral("625 / 50"));
    return layer;
}

} // namespace

int writeTestChart(const QString &dir)
{
    QImage chart(ChartW, ChartH, QImage::Format_RGB32);
    drawGrid(chart);
    drawCastellations(chart);
    drawCornerCircles(chart);
    drawWedge(chart, Cell, true);
    drawWedge(chart, ChartW - 3 * Cell, false);

    const QImage content = circleContent(chart);
    blendInside(chart, content, QRect(Cx - 242, Cy - 242, 484, 484), [](double x, double y) {
        return (x - Cx) * (x - Cx) + (y - Cy) * (y - Cy) <= R * R;
    });
    QPainter p(&chart);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::white, 3));
    p.drawEllipse(QPointF(Cx, Cy), R, R);
    p.end();

    return saveBmp(chart, dir + QStringLiteral("/Испытательная таблица.bmp")) ? 0 : 1;
}

} // namespace picgen
