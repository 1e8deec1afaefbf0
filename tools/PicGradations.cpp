// Gradation pictures of page 7 ("Исследование передачи градаций яркости"),
// 1024 x 768: grey scales of 8, 10 and 16 steps, a continuous ramp next to a
// fine staircase, a sharpness chart (wedges, zone plate, gratings, small text)
// and patches of small brightness differences near black, grey and white.

#include "ChartFacts.h"
#include "PicCommon.h"

#include <QPainter>

#include <cmath>

namespace picgen {

namespace {

// The layouts below lean on these numbers: 1024 divides evenly into 8 and 16 steps, and 768 into
// the three bands of 256 rows in smallSteps. Many positions are plain pixel values, so another
// size would need them reworked.
constexpr int GradW = 1024, GradH = 768;

QString percent(int value) { return QString::number(value) + QStringLiteral(" %"); }

// n grey steps from black to white, numbered, with their brightness in percent.
QImage greyScale(int n)
{
    constexpr int StripTop = 660;
    QImage img = canvas(GradW, GradH, grey(160));
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    for (int i = 0; i < n; ++i) {
        // Both edges come from the same formula, so each step ends exactly where the next begins
        // and the last one ends at GradW. With n = 10 the widths vary between 102 and 103 pixels,
        // with no gap and no overlap.
        const int x0 = GradW * i / n, x1 = GradW * (i + 1) / n;
        // Adding half the divisor rounds to the nearest level. For n = 8, step 1 gives (255 + 3) /
        // 7 = 36 and step 7 gives exactly 255. The division by n - 1 requires n to be at least 2.
        p.fillRect(x0, 0, x1 - x0, StripTop, grey((255 * i + (n - 1) / 2) / (n - 1)));
        p.setPen(Qt::black);
        p.setFont(sansFont(n > 10 ? 22 : 28, true));
        p.drawText(QRect(x0, StripTop + 10, x1 - x0, 40), Qt::AlignCenter, QString::number(i + 1));
        p.setFont(sansFont(n > 10 ? 13 : 16));
        p.drawText(QRect(x0, StripTop + 52, x1 - x0, 30), Qt::AlignCenter,
                   percent((100 * i + (n - 1) / 2) / (n - 1)));
        // The separators stay below the strip: a line between the grey steps themselves would
        // change how the eye sees the neighbouring levels.
        if (i > 0)
            p.fillRect(x0, StripTop, 1, GradH - StripTop, grey(110));
    }
    p.fillRect(0, StripTop, GradW, 2, Qt::black);
    return img;
}

QImage ramp()
{
    // Upper half: a smooth ramp; lower part: RampSteps steps of the same range, so
    // that any contouring of the ramp can be matched against the staircase.
    QImage img = canvas(GradW, GradH, grey(160));
    QPainter p(&img);
    for (int x = 0; x < GradW; ++x) {
        // Dividing by GradW - 1 makes the last column exactly 255. The 256 levels share 1024
        // columns, so a level is held for about four columns.
        p.fillRect(x, 0, 1, 330, grey(int(std::lround(255.0 * x / (GradW - 1)))));
        constexpr int n = chartfacts::RampSteps;
        // The inner integer division gives the step number, from 0 in the first column to n - 1 in
        // the last. Dividing by n - 1 then stretches the steps over the full range from 0 to 255,
        // so the staircase starts and ends on the same greys as the ramp above.
        p.fillRect(x, 430, 1, GradH - 430, grey(255 * (x * n / GradW) / (n - 1)));
    }
    p.fillRect(0, 330, GradW, 100, grey(128));
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(sansFont(18, true));
    p.setPen(Qt::black);
    for (int k = 0; k <= 4; ++k) {
        // For k = 4 the position would be 1024, one column past the picture, so it is held at
        // 1023.
        const int x = std::min(GradW - 1, k * GradW / 4);
        // The ticks are three pixels wide. The middle ones are centred on x, while the first
        // starts at column 0 and the last covers 1021 to 1023, so neither is cut by the edge.
        p.fillRect(x - (k == 4 ? 2 : k == 0 ? 0 : 1), 330, 3, 18, Qt::black);
        p.fillRect(x - (k == 4 ? 2 : k == 0 ? 0 : 1), 412, 3, 18, Qt::black);
        const int align = k == 0 ? Qt::AlignLeft : k == 4 ? Qt::AlignRight : Qt::AlignHCenter;
        p.drawText(QRect(k == 0   ? 8
                         : k == 4 ? GradW - 108
                                  : x - 50,
                         360, 100, 40),
                   align | Qt::AlignVCenter, percent(25 * k));
    }
    return img;
}

// Sharpness chart: wedges marked in TV lines per picture height, a zone plate,
// gratings and text of falling size.
QImage sharpness()
{
    QImage img = canvas(GradW, GradH, Qt::white);
    // One pitch is a black line and a white line, hence the factor 2: 200 TV lines give 1536 / 200
    // = 7.68 pixels, 800 give 1.92.
    const double tvl2pitch = 2.0 * GradH; // pitch in pixels = 2 GradH / TV lines

    // Vertical-line wedges on both sides.
    auto wedge = [&](double cx, bool labelsRight) {
        const double top = 80, bottom = 460;
        const double pTop = tvl2pitch / chartfacts::SharpnessWedgeTo,
                     pBottom = tvl2pitch / chartfacts::SharpnessWedgeFrom;
        // The pitch, not the TV line number, changes linearly with y. The labels below have to
        // invert this same formula to stand at the right height.
        auto pitch = [=](double y) { return pTop + (pBottom - pTop) * (y - top) / (bottom - top); };
        fillSampled(
            img, QRect(int(cx) - 45, int(top), 90, int(bottom - top)), [&](double x, double y) {
                // u is the distance from the axis in local pitches. The 10.5 pitches from -5.25 to
                // 5.25 begin and end with a bar, giving 11 bars and 10 gaps. The sampled area
                // reaches 45 pixels each side, so a pitch above 45 / 5.25, about 8.57 pixels,
                // would have its outer bars cut off.
                const double u = (x - cx) / pitch(y);
                return u < -5.25 || u >= 5.25 ? 1.0 : (fracPart(u + 5.25) < 0.5 ? 0.0 : 1.0);
            });
        // This painter ends with the lambda, so the picture is free again before the next pattern
        // is sampled into it.
        QPainter p(&img);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.setFont(sansFont(15, true));
        p.setPen(Qt::black);
        for (int tvl = 200; tvl <= 800; tvl += 100) {
            const double pt = tvl2pitch / tvl;
            // Solves the pitch formula for y. A number outside the range between
            // SharpnessWedgeFrom and SharpnessWedgeTo would land beyond the wedge's ends.
            const int y = int(std::lround(top + (pt - pTop) / (pBottom - pTop) * (bottom - top)));
            // Half the wedge's width at this height plus a small gap, so the leader line starts
            // clear of the bars: 43 pixels from the axis at 200 lines, 13 at 800.
            const int edge = int(5.25 * pt) + 3;
            if (labelsRight) {
                p.drawLine(int(cx) + edge, y, int(cx) + 58, y);
                p.drawText(QRect(int(cx) + 60, y - 9, 30, 18), Qt::AlignLeft | Qt::AlignVCenter,
                           QString::number(tvl));
            } else {
                p.drawLine(int(cx) - 58, y, int(cx) - edge, y);
                p.drawText(QRect(int(cx) - 92, y - 9, 30, 18), Qt::AlignRight | Qt::AlignVCenter,
                           QString::number(tvl));
            }
        }
    };
    wedge(100, true);
    wedge(GradW - 100, false);

    // Zone plate: concentric rings whose pitch falls to 2 pixels at the rim.
    const QPointF zc(512, 200);
    const double zr = 125;
    fillSampled(img,
                QRect(int(zc.x() - zr) - 2, int(zc.y() - zr) - 2, int(2 * zr) + 4, int(2 * zr) + 4),
                [&](double x, double y) {
                    const double r2 = (x - zc.x()) * (x - zc.x()) + (y - zc.y()) * (y - zc.y());
                    if (r2 > zr * zr)
                        return 1.0;
                    // The phase grows with the square of the radius, so the rings narrow steadily
                    // outwards. Its slope is pi * r / zr per pixel: halfway out the pitch is 4
                    // pixels, and at the rim 2, the finest a pixel grid can carry.
                    return 0.5 + 0.5 * std::cos(M_PI * r2 / (2 * zr));
                });

    // Horizontal-line wedge: vertical resolution, marked below.
    const double hy = 405, hLeft = 250, hRight = 774;
    const double pLeft = tvl2pitch / chartfacts::SharpnessWedgeFrom,
                 pRight = tvl2pitch / chartfacts::SharpnessWedgeTo;
    auto hpitch = [=](double x) {
        return pLeft + (pRight - pLeft) * (x - hLeft) / (hRight - hLeft);
    };
    fillSampled(img, QRect(int(hLeft), int(hy) - 45, int(hRight - hLeft), 90),
                [&](double x, double y) {
                    const double v = (y - hy) / hpitch(x);
                    return v < -5.25 || v >= 5.25 ? 1.0 : (fracPart(v + 5.25) < 0.5 ? 0.0 : 1.0);
                });

    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QPen(Qt::black, 2));
    p.drawEllipse(zc, zr + 1, zr + 1);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setFont(sansFont(14, true));
    // Marks are placed by pitch and crowd together towards the fine end: 200 to 300 spans 2.56
    // pixels of pitch, 600 to 800 only 0.64.
    for (const int tvl : {200, 300, 400, 500, 600, 800}) {
        const double pt = tvl2pitch / tvl;
        const int x = int(std::lround(hLeft + (pt - pLeft) / (pRight - pLeft) * (hRight - hLeft)));
        p.drawLine(x, int(hy + 5.25 * pt) + 3, x, 460);
        p.drawText(QRect(x - 25, 460, 50, 18), Qt::AlignCenter, QString::number(tvl));
    }

    p.setFont(sansFont(24, true));
    p.drawText(QRect(0, 16, GradW, 40), Qt::AlignCenter, QStringLiteral("ЧЕТКОСТЬ"));
    p.setFont(sansFont(13));
    p.drawText(QRect(0, 50, GradW, 20), Qt::AlignCenter,
               QStringLiteral("числа у клиньев: ТВ-строк на высоту кадра"));
    p.end();

    // Gratings: five of vertical lines, five of horizontal lines.
    const int periods[] = {8, 6, 4, 3, 2};
    // Beginning anew resets the painter to its defaults, so the hint, font and pen have to be set
    // again.
    p.begin(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(sansFont(14));
    p.setPen(Qt::black);
    for (int i = 0; i < 10; ++i) {
        const double period = periods[i % 5];
        const bool vertical = i < 5;
        const QRect block(40 + i * 96, 495, 80, 70);
        fillSampled(img, block, [=](double x, double y) {
            // The phase is counted from the block's own edge, so every grating opens with a full
            // dark line wherever the block stands.
            return fracPart(((vertical ? x - block.left() : y - block.top())) / period) < 0.5 ? 0.0
                                                                                              : 1.0;
        });
        // With a one-pixel pen drawRect reaches one pixel beyond the rectangle's width and height,
        // so this frame runs just outside the block and covers none of its lines.
        p.drawRect(block.adjusted(-1, -1, 0, 0));
        p.drawText(QRect(block.left(), block.bottom() + 3, block.width(), 18), Qt::AlignCenter,
                   QString::number(int(tvl2pitch / period)));
    }

    // Text lines from 8 to 24 pixels.
    const QString sample =
        QStringLiteral("Съешь же ещё этих мягких французских булок, да выпей чаю. "
                       "The quick brown fox jumps over the lazy dog. 0123456789");
    int y = 600;
    for (const int size : {8, 10, 12, 14, 18, 24}) {
        p.setFont(sansFont(size));
        // The larger sizes keep as many whole words as fit the line.
        QString line = QString::number(size) + QStringLiteral(" пкс: ") + sample;
        // Each pass drops the last word with the space before it. The width is measured in the
        // painter's current font, so the font must be set first.
        while (p.fontMetrics().horizontalAdvance(line) > GradW - 80)
            line.truncate(line.lastIndexOf(u' '));
        p.drawText(QRect(40, y, GradW - 80, size + 6), Qt::AlignLeft | Qt::AlignVCenter, line);
        y += size + 10;
    }
    p.setPen(QPen(Qt::black, 4));
    // The four-pixel pen spreads two pixels to each side of its line, so the inset of 2 puts the
    // frame flush with the picture's edge.
    p.drawRect(QRect(2, 2, GradW - 4, GradH - 4));
    return img;
}

// Patches differing from their surround by 2 to 32 levels, near black, at
// mid grey and near white: how small a step still shows, and where.
QImage smallSteps()
{
    QImage img = canvas(GradW, GradH, Qt::black);
    QPainter p(&img);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The sign keeps the levels within 0 to 255: steps go up from black and mid grey but down from
    // white, where the largest gives 255 - 32 = 223.
    const struct {
        int background, sign;
        QColor text;
        const char *title;
    } bands[] = {
        {0, +1, grey(200), "у черного"},
        {128, +1, Qt::black, "на сером"},
        {255, -1, Qt::black, "у белого"},
    };
    const int deltas[] = {2, 4, 8, 16, 32};
    for (int b = 0; b < 3; ++b) {
        const int top = b * 256;
        p.fillRect(0, top, GradW, 256, grey(bands[b].background));
        p.setPen(bands[b].text);
        p.setFont(sansFont(16, true));
        p.drawText(QRect(16, top + 8, 300, 24), Qt::AlignLeft | Qt::AlignVCenter,
                   QString::fromUtf8(bands[b].title));
        for (int i = 0; i < 5; ++i) {
            const int level = bands[b].background + bands[b].sign * deltas[i];
            // Five patches at a spacing of 184 run from 72 to 952, leaving equal margins of 72 at
            // both sides.
            const QRect patch(72 + i * 184, top + 44, 144, 144);
            p.fillRect(patch, grey(level));
            p.setFont(sansFont(18));
            p.drawText(QRect(patch.left(), patch.bottom() + 8, patch.width(), 26), Qt::AlignCenter,
                       (bands[b].sign > 0 ? QStringLiteral("+") : QStringLiteral("−")) +
                           QString::number(deltas[i]));
        }
    }
    return img;
}

} // namespace

// Draws and saves the pictures one by one into dir and returns how many could not be saved, 0
// meaning all were written. A failed save does not stop the rest.
int writeGradations(const QString &dir)
{
    const struct {
        const char *name;
        std::function<QImage()> draw;
    } pictures[] = {
        {"Шкала 8 градаций.bmp", [] { return greyScale(8); }},
        {"Шкала 10 градаций.bmp", [] { return greyScale(10); }},
        {"Шкала 16 градаций.bmp", [] { return greyScale(16); }},
        {"Плавный переход.bmp", ramp},
        {"Таблица четкости.bmp", sharpness},
        {"Малые перепады яркости.bmp", smallSteps},
    };
    // Charts holds one entry more than this table, for the test chart. Adding a picture here
    // without its facts stops the build, but only the counts are compared, not names or order.
    static_assert(std::size(chartfacts::Charts) == std::size(pictures) + 1,
                  "every gradation picture and the test chart have their facts");
    int failures = 0;
    for (const auto &pic : pictures)
        failures += saveBmp(pic.draw(), dir + u'/' + QString::fromUtf8(pic.name)) ? 0 : 1;
    return failures;
}

} // namespace picgen
