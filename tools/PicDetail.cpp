// Pictures of the bandwidth page (page 8), exactly 320 x 240. The page filters
// each TV line with a horizontal low-pass kernel, so what suffers is fine
// horizontal detail: small text, thin vertical lines, sharp vertical edges,
// textures. The pictures are colourful, since the page shows them in colour,
// but their detail is laid out so that it also lives in the blue channel, from
// which the filtered copy is computed.

#include "PicCommon.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

namespace picgen {

namespace {

constexpr int DetailW = 320, DetailH = 240;

QColor mix(QColor a, QColor b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor(int(std::lround(a.red() + (b.red() - a.red()) * t)),
                  int(std::lround(a.green() + (b.green() - a.green()) * t)),
                  int(std::lround(a.blue() + (b.blue() - a.blue()) * t)));
}

double smoothstep(double e0, double e1, double x)
{
    const double t = std::clamp((x - e0) / (e1 - e0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// ----------------------------------------------------------------------------
// Text of several sizes, Cyrillic and Latin.

QImage text()
{
    QImage img = canvas(DetailW, DetailH, QColor(252, 250, 238));
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient band(0, 0, DetailW, 0);
    band.setColorAt(0.0, QColor(120, 180, 250));
    band.setColorAt(1.0, QColor(170, 235, 250));
    p.fillRect(0, 0, DetailW, 26, band);
    p.setPen(QColor(20, 20, 50));
    p.setFont(sansFont(16, true));
    p.drawText(QRect(0, 0, DetailW, 26), Qt::AlignCenter,
               QStringLiteral("ТЕЛЕВИДЕНИЕ · TELEVISION"));

    const struct {
        int size;
        bool bold;
        QColor colour;
        const char *line;
    } lines[] = {
        {14, true, QColor(170, 0, 0), "Строка 64 мкс, кадр 40 мс"},
        {12, false, Qt::black, "Частота строк 15625 Гц, полей 50 Гц"},
        {11, false, QColor(0, 105, 0), "Съешь же ещё этих мягких булок"},
        {10, false, QColor(120, 55, 0), "The quick brown fox jumps over the lazy dog"},
        {9, false, Qt::black, "ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789"},
        {8, false, QColor(150, 0, 90), "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ абвгдежзийклмн"},
        {7, false, Qt::black, "abcdefghijklmnopqrstuvwxyz опрстуфхцчшщъыьэюя 0123456789"},
    };
    int y = 30;
    for (const auto &l : lines) {
        p.setFont(sansFont(l.size, l.bold));
        p.setPen(l.colour);
        p.drawText(QRect(8, y, DetailW - 16, l.size + 5), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(l.line));
        y += l.size + 7;
    }

    // Two boxed notes: dark text on yellow, light text on dark blue.
    const QRect left(8, 158, 148, 74), right(164, 158, 148, 74);
    p.fillRect(left, QColor(255, 236, 140));
    p.fillRect(right, QColor(30, 50, 140));
    p.setPen(QPen(QColor(120, 90, 0), 1));
    p.drawRect(left.adjusted(0, 0, -1, -1));
    p.setPen(QPen(QColor(10, 20, 70), 1));
    p.drawRect(right.adjusted(0, 0, -1, -1));
    p.setFont(sansFont(10));
    p.setPen(Qt::black);
    p.drawText(left.adjusted(6, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop,
               QStringLiteral("Формат кадра 4:3\n625 строк, 25 кадров/с\nЧересстрочная "
                              "развертка\nПолоса частот 6 МГц"));
    p.setPen(QColor(250, 250, 240));
    p.drawText(
        right.adjusted(6, 4, -4, -4), Qt::AlignLeft | Qt::AlignTop,
        QStringLiteral("Line period 64 us\nField rate 50 Hz\nSync pulse 4.7 us\nBlanking 12 us"));
    return img;
}

// ----------------------------------------------------------------------------
// A country landscape: sky, hills, trees, a house with windows, a fence.

QImage landscape()
{
    QImage img(DetailW, DetailH, QImage::Format_RGB32);
    auto farRidge = [](double x) { return 104 + 34 * fbm(x / 80.0, 1.7, 4, 11); };
    auto nearRidge = [](double x) { return 138 + 26 * fbm(x / 60.0, 5.3, 4, 23); };

    for (int y = 0; y < DetailH; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < DetailW; ++x) {
            QColor c;
            if (y < farRidge(x)) {
                c = mix(QColor(60, 120, 215), QColor(190, 220, 248), y / 130.0);
                const double cloud =
                    smoothstep(0.55, 0.72, fbm(x / 55.0, y / 18.0, 5, 7)) * smoothstep(95, 20, y);
                c = mix(c, QColor(248, 248, 252), cloud * 0.95);
            } else if (y < nearRidge(x)) {
                const double n = fbm(x / 14.0, y / 9.0, 4, 31);
                c = mix(QColor(95, 135, 150), QColor(125, 160, 165), n);
            } else {
                const double depth = (y - nearRidge(x)) / double(DetailH - 130);
                const double n = fbm(x / 9.0, y / 3.0, 4, 41);
                const double blade = valueNoise(x * 0.9, y / 6.0, 43);
                c = mix(QColor(120, 185, 70), QColor(45, 110, 35), depth * 0.8 + (n - 0.5) * 0.5);
                c = mix(c, QColor(30, 80, 25), blade * 0.35);
            }
            line[x] = c.rgb();
        }
    }

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);

    // Sun with a soft halo.
    QRadialGradient halo(QPointF(268, 36), 34);
    halo.setColorAt(0.0, QColor(255, 250, 210, 220));
    halo.setColorAt(1.0, QColor(255, 250, 210, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(halo);
    p.drawEllipse(QPointF(268, 36), 34, 34);
    p.setBrush(QColor(255, 235, 130));
    p.drawEllipse(QPointF(268, 36), 12, 12);

    // A path winding from the front to the door.
    QPainterPath path;
    path.moveTo(120, 240);
    path.cubicTo(150, 215, 200, 210, 186, 186);
    path.lineTo(196, 186);
    path.cubicTo(215, 212, 180, 222, 175, 240);
    path.closeSubpath();
    p.setBrush(QColor(205, 175, 125));
    p.drawPath(path);

    // Firs: stacked dark triangles on a trunk.
    auto fir = [&](double x, double base, double h) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(95, 60, 30));
        p.drawRect(QRectF(x - 1.5, base - h * 0.15, 3, h * 0.15));
        for (int k = 0; k < 3; ++k) {
            const double top = base - h + k * h * 0.25,
                         bottom = base - h * 0.12 - (2 - k) * h * 0.18;
            const double half = h * (0.18 + 0.08 * k);
            QPolygonF tri({QPointF(x, top), QPointF(x + half, bottom), QPointF(x - half, bottom)});
            p.setBrush(QColor(20 + 10 * k, 80 + 12 * k, 45));
            p.setPen(QPen(QColor(10, 50, 25), 0.8));
            p.drawPolygon(tri);
        }
    };
    // Round trees: a trunk and a clustered crown.
    auto leafy = [&](double x, double base, double h, std::uint64_t seed) {
        Rng rng(seed);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(100, 65, 35));
        p.drawRect(QRectF(x - 2, base - h * 0.45, 4, h * 0.45));
        for (int k = 0; k < 9; ++k) {
            const double dx = rng.range(-h * 0.28, h * 0.28), dy = rng.range(-h * 0.22, h * 0.18);
            const double r = rng.range(h * 0.16, h * 0.24);
            p.setBrush(
                QColor(50 + rng.range(0, 40), 120 + rng.range(0, 40), 40 + rng.range(0, 20)));
            p.drawEllipse(QPointF(x + dx, base - h * 0.62 + dy), r, r);
        }
    };
    fir(18, 160, 52);
    fir(40, 166, 64);
    fir(300, 170, 58);
    leafy(262, 178, 60, 5);
    leafy(96, 170, 46, 9);

    // The house: walls, roof, chimney, windows with crossbars, a door.
    const QRectF wall(150, 140, 78, 48);
    p.setPen(QPen(QColor(90, 45, 25), 1));
    p.setBrush(QColor(225, 195, 120));
    p.drawRect(wall);
    p.setBrush(QColor(130, 110, 100));
    p.drawRect(QRectF(206, 104, 9, 22));
    QPolygonF roof({QPointF(142, 142), QPointF(189, 106), QPointF(236, 142)});
    p.setBrush(QColor(170, 45, 35));
    p.drawPolygon(roof);
    p.setPen(QPen(QColor(120, 30, 20), 0.8));
    for (int k = 1; k < 5; ++k) {
        const double yy = 106 + k * 7.2;
        const double half = (yy - 106) * 47.0 / 36.0;
        p.drawLine(QPointF(189 - half, yy), QPointF(189 + half, yy));
    }
    p.setRenderHint(QPainter::Antialiasing, false);
    auto window = [&](int x, int y) {
        p.setPen(Qt::NoPen);
        p.fillRect(x - 1, y - 1, 18, 18, QColor(245, 245, 240));
        p.fillRect(x, y, 16, 16, QColor(120, 180, 235));
        p.fillRect(x + 1, y + 1, 6, 6, QColor(175, 215, 245));
        p.fillRect(x + 7, y, 2, 16, QColor(245, 245, 240));
        p.fillRect(x, y + 7, 16, 2, QColor(245, 245, 240));
    };
    window(158, 152);
    window(206, 152);
    p.fillRect(183, 160, 13, 28, QColor(110, 60, 30));
    p.fillRect(192, 173, 2, 2, QColor(240, 210, 80));

    // A picket fence: thin light pickets on two rails, the finest vertical detail.
    p.fillRect(0, 196, 140, 2, QColor(150, 120, 85));
    p.fillRect(0, 206, 140, 2, QColor(150, 120, 85));
    for (int x = 1; x < 140; x += 5) {
        p.fillRect(x, 190, 3, 24, QColor(240, 232, 215));
        p.fillRect(x + 1, 188, 1, 2, QColor(240, 232, 215));
    }
    return img;
}

// ----------------------------------------------------------------------------
// Bars, line groups, a frequency sweep and single lines.

QImage linePattern()
{
    QImage img = canvas(DetailW, DetailH, Qt::white);
    QPainter p(&img);

    // Colour bars: white, yellow, cyan, green, magenta, red, blue, black; their
    // blue components alternate between full and none, a sharp edge at every bar.
    const QColor bars[] = {QColor(250, 250, 250), QColor(255, 255, 0), QColor(0, 255, 255),
                           QColor(0, 255, 0),     QColor(255, 0, 255), QColor(255, 0, 0),
                           QColor(0, 0, 255),     QColor(0, 0, 0)};
    for (int i = 0; i < 8; ++i)
        p.fillRect(i * 40, 0, 40, 48, bars[i]);

    // Groups of one-pixel lines, 8 down to 2 pixels apart.
    const int periods[] = {8, 6, 4, 3, 2};
    const QColor inks[] = {Qt::black, QColor(190, 0, 0), QColor(0, 120, 0), QColor(110, 0, 120),
                           Qt::black};
    for (int g = 0; g < 5; ++g) {
        const int x0 = 6 + g * 63;
        for (int x = x0; x < x0 + 56; x += periods[g])
            p.fillRect(x, 54, 1, 50, inks[g]);
    }

    // A sweep from 16-pixel to 2-pixel periods, red against cyan.
    fillSampled(
        img, QRect(0, 122, DetailW, 46),
        [](double x, double) {
            // Phase of a linear chirp: the local period falls from 16 to 2 pixels.
            const double f0 = 1.0 / 16, f1 = 1.0 / 2;
            const double phase = f0 * x + (f1 - f0) * x * x / (2.0 * DetailW);
            return phase - std::floor(phase) < 0.5 ? 1.0 : 0.0;
        },
        QColor(200, 0, 0), QColor(0, 200, 255));

    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(sansFont(9));
    p.setPen(Qt::black);
    for (int g = 0; g < 5; ++g)
        p.drawText(QRect(6 + g * 63, 105, 56, 13), Qt::AlignCenter, QString::number(periods[g]));

    // Single lines of 1 to 4 pixels, and sharp steps between wide bands.
    for (int k = 0; k < 4; ++k) {
        p.fillRect(20 + k * 34, 176, k + 1, 48, Qt::black);
        p.drawText(QRect(8 + k * 34, 227, 26, 12), Qt::AlignCenter, QString::number(k + 1));
    }
    const QColor steps[] = {Qt::black,         QColor(250, 250, 250), QColor(230, 0, 200),
                            QColor(0, 160, 0), QColor(250, 250, 250), QColor(0, 150, 250),
                            QColor(60, 0, 0)};
    for (int i = 0; i < 7; ++i)
        p.fillRect(152 + i * 24, 174, 24, 66, steps[i]);
    return img;
}

// ----------------------------------------------------------------------------
// Four textures: brick, fabric, noise, mosaic tiles.

QImage textures()
{
    QImage img = canvas(DetailW, DetailH, Qt::black);
    constexpr int QW = DetailW / 2, QH = DetailH / 2;

    // Brick wall: running bond, each brick its own shade, mortar joints.
    {
        for (int y = 0; y < QH; ++y) {
            auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
            const int row = y / 12, yin = y % 12;
            for (int x = 0; x < QW; ++x) {
                const int shift = (row % 2) * 14;
                const int col = (x + shift) / 28, xin = (x + shift) % 28;
                const double grain = fbm(x / 2.5, y / 2.5, 3, 103);
                QColor c;
                if (yin < 2 || xin < 2) {
                    c = mix(QColor(200, 195, 180), QColor(230, 225, 210), grain);
                } else {
                    const double shade = valueNoise(col * 3.1, row * 7.3, 107);
                    c = mix(QColor(150, 55, 35), QColor(200, 95, 60), shade);
                    c = mix(c, QColor(90, 35, 25), (grain - 0.5) * 0.6 + 0.1);
                }
                line[x] = c.rgb();
            }
        }
    }

    // Tartan fabric in a 2/2 twill: warp and weft threads take turns on top.
    {
        const QColor threads[] = {QColor(30, 40, 110), QColor(30, 100, 55), QColor(190, 30, 40),
                                  QColor(235, 235, 225), QColor(230, 200, 60)};
        const int sett[] = {0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 2, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 3, 4, 3};
        constexpr int SettLen = sizeof(sett) / sizeof(sett[0]);
        for (int y = 0; y < QH; ++y) {
            auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
            for (int x = 0; x < QW; ++x) {
                const bool warpOnTop = ((x + y) / 2) % 2 == 0;
                const QColor c =
                    warpOnTop ? threads[sett[(x / 2) % SettLen]] : threads[sett[(y / 2) % SettLen]];
                const double thread = (warpOnTop ? (x % 2) : (y % 2)) ? 0.85 : 1.0;
                line[QW + x] =
                    qRgb(int(c.red() * thread), int(c.green() * thread), int(c.blue() * thread));
            }
        }
    }

    // Noise: coloured grain on soft coloured clouds.
    {
        Rng rng(211);
        for (int y = 0; y < QH; ++y) {
            auto *line = reinterpret_cast<QRgb *>(img.scanLine(QH + y));
            for (int x = 0; x < QW; ++x) {
                const double a = fbm(x / 30.0, y / 30.0, 3, 213),
                             b = fbm(x / 30.0, y / 30.0, 3, 217);
                const QColor base = mix(mix(QColor(230, 120, 40), QColor(40, 140, 220), a),
                                        QColor(120, 200, 90), b - 0.3);
                auto grain = [&](int v) { return std::clamp(v + rng.range(-70, 70), 0, 255); };
                line[x] = qRgb(grain(base.red()), grain(base.green()), grain(base.blue()));
            }
        }
    }

    // Mosaic: small glazed tiles of a few colours in grey grout.
    {
        Rng rng(307);
        const QColor glazes[] = {QColor(245, 245, 238), QColor(90, 160, 230), QColor(25, 45, 120),
                                 QColor(240, 200, 40),  QColor(200, 90, 50),  QColor(60, 150, 120)};
        QPainter p(&img);
        p.fillRect(QW, QH, QW, QH, QColor(120, 120, 115));
        for (int ty = 0; ty < QH / 8 + 1; ++ty)
            for (int tx = 0; tx < QW / 8 + 1; ++tx) {
                const QColor g = glazes[rng.range(0, 5)];
                const QRect tile(QW + tx * 8 + 1, QH + ty * 8 + 1, 6, 6);
                p.fillRect(tile.intersected(QRect(QW, QH, QW, QH)), g);
                p.fillRect(QRect(tile.left(), tile.top(), 2, 2).intersected(QRect(QW, QH, QW, QH)),
                           g.lighter(125));
            }
    }

    QPainter p(&img);
    p.fillRect(QW - 1, 0, 2, DetailH, QColor(30, 30, 30));
    p.fillRect(0, QH - 1, DetailW, 2, QColor(30, 30, 30));
    return img;
}

// ----------------------------------------------------------------------------
// A town at dusk: rows of buildings full of windows, lamp posts.

QImage town()
{
    QImage img(DetailW, DetailH, QImage::Format_RGB32);
    {
        QPainter p(&img);
        QLinearGradient sky(0, 0, 0, 200);
        sky.setColorAt(0.0, QColor(35, 55, 130));
        sky.setColorAt(0.6, QColor(150, 110, 170));
        sky.setColorAt(1.0, QColor(250, 175, 110));
        p.fillRect(img.rect(), sky);
    }
    QPainter p(&img);
    Rng rng(401);

    auto building = [&](int x, int w, int top, int bottom, QColor wall, bool near) {
        p.fillRect(x, top, w, bottom - top, wall);
        p.fillRect(x, top, 1, bottom - top, wall.darker(140));
        p.fillRect(x + w - 1, top, 1, bottom - top, wall.darker(140));
        const int pitchX = near ? 6 : 4, pitchY = near ? 8 : 6;
        for (int wy = top + 4; wy + (near ? 5 : 3) < bottom - 4; wy += pitchY)
            for (int wx = x + 3; wx + (near ? 3 : 2) <= x + w - 3; wx += pitchX) {
                const double u = rng.uniform();
                const QColor pane = u < 0.45  ? QColor(255, 220, 120)
                                    : u < 0.6 ? QColor(170, 200, 240)
                                              : wall.darker(170);
                p.fillRect(wx, wy, near ? 3 : 2, near ? 5 : 3, pane);
            }
        if (rng.uniform() < 0.4) {
            const int ax = x + rng.range(3, w - 4);
            p.fillRect(ax, top - rng.range(8, 20), 1, 20, QColor(40, 40, 50));
        }
    };

    // Far row: tall, bluish, small windows.
    for (int x = -4; x < DetailW;) {
        const int w = rng.range(16, 30);
        building(x, w, rng.range(60, 120), 205,
                 QColor(70 + rng.range(0, 20), 80 + rng.range(0, 20), 120 + rng.range(0, 25)),
                 false);
        x += w + rng.range(0, 3);
    }
    // Near row: lower, warmer, larger windows.
    const QColor walls[] = {QColor(150, 90, 70), QColor(120, 110, 100), QColor(170, 140, 90),
                            QColor(90, 100, 120), QColor(140, 70, 60)};
    for (int x = -6; x < DetailW;) {
        const int w = rng.range(26, 48);
        building(x, w, rng.range(120, 165), 215, walls[rng.range(0, 4)], true);
        x += w + rng.range(2, 6);
    }

    // Street with kerb, road markings and lamp posts.
    p.fillRect(0, 215, DetailW, 3, QColor(170, 170, 160));
    p.fillRect(0, 218, DetailW, 22, QColor(55, 55, 62));
    for (int x = 6; x < DetailW; x += 24)
        p.fillRect(x, 228, 12, 2, QColor(235, 235, 225));
    for (int x = 20; x < DetailW; x += 60) {
        p.fillRect(x, 176, 1, 40, QColor(25, 25, 30));
        p.fillRect(x - 3, 175, 7, 2, QColor(25, 25, 30));
        p.fillRect(x - 3, 177, 3, 2, QColor(255, 240, 170));
        p.fillRect(x + 1, 177, 3, 2, QColor(255, 240, 170));
    }
    return img;
}

// The filter pass of page 8 stores its rounded-up sums as they come, and on an
// even area of level 255 the kernels whose coefficients add up to a little
// over 1 give 256. Keeping every component at 250 or below lets even white
// areas pass every kernel unchanged in level.
void limitHighlights(QImage &img)
{
    for (int y = 0; y < img.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x)
            line[x] = qRgb(std::min(qRed(line[x]), 250), std::min(qGreen(line[x]), 250),
                           std::min(qBlue(line[x]), 250));
    }
}

} // namespace

int writeDetail(const QString &dir)
{
    const struct {
        const char *name;
        QImage (*draw)();
    } pictures[] = {
        {"Текст.bmp", text},        {"Пейзаж.bmp", landscape}, {"Штриховая мира.bmp", linePattern},
        {"Текстуры.bmp", textures}, {"Город.bmp", town},
    };
    int failures = 0;
    for (const auto &pic : pictures) {
        QImage img = pic.draw();
        limitHighlights(img);
        Q_ASSERT(img.size() == QSize(DetailW, DetailH));
        failures += saveBmp(img, dir + u'/' + QString::fromUtf8(pic.name)) ? 0 : 1;
    }
    return failures;
}

} // namespace picgen
