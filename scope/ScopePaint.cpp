#include "ScopePaint.h"

#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace linescope {

namespace {

// Colours of the scope: dark bezel, a nearly black green screen that is a little lighter in
// the middle, a dim graticule, and the phosphor's yellowish green.
constexpr QRgb Bezel = qRgb(30, 33, 36);
constexpr QRgb BezelEdge = qRgb(52, 56, 60);
constexpr int ScreenCentre[3] = {10, 26, 17};
constexpr int ScreenEdge[3] = {4, 11, 7};
constexpr QRgb GridLine = qRgb(34, 66, 48);
constexpr QRgb GridFrame = qRgb(58, 98, 74);
constexpr QRgb GridTick = qRgb(70, 118, 88);
constexpr QRgb LabelText = qRgb(168, 178, 172);
constexpr QRgb HeaderInk = qRgb(120, 230, 150);
constexpr QRgb ZeroMark = qRgb(110, 235, 140);

void Plot(QImage &image, int x, int y, QRgb colour)
{
    if (x >= 0 && y >= 0 && x < image.width() && y < image.height())
        reinterpret_cast<QRgb *>(image.scanLine(y))[x] = colour;
}

void HLine(QImage &image, int x0, int x1, int y, QRgb colour)
{
    for (int x = x0; x <= x1; ++x)
        Plot(image, x, y, colour);
}

void VLine(QImage &image, int x, int y0, int y1, QRgb colour)
{
    for (int y = y0; y <= y1; ++y)
        Plot(image, x, y, colour);
}

// The screen's glass: brightest in the middle, darker towards the corners.
void FillScreen(QImage &image, const QRect &screen)
{
    // The glass colours from the middle (0) to the corners (255).
    std::array<QRgb, 256> glass;
    for (int i = 0; i < 256; ++i) {
        int c[3];
        for (int k = 0; k < 3; ++k)
            c[k] = (ScreenCentre[k] * (255 - i) + ScreenEdge[k] * i + 127) / 255;
        glass[i] = qRgb(c[0], c[1], c[2]);
    }
    const float cx = screen.center().x(), cy = screen.center().y();
    const float rx = screen.width() / 2.0f, ry = screen.height() / 2.0f;
    const qsizetype stride = image.bytesPerLine();
    std::uint8_t *bits = image.bits();
    for (int y = screen.top(); y <= screen.bottom(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(bits + y * stride);
        const float dy = (y - cy) / ry;
        for (int x = screen.left(); x <= screen.right(); ++x) {
            const float dx = (x - cx) / rx;
            const float t = std::min(1.0f, (dx * dx + dy * dy) / 2);
            line[x] = glass[std::size_t(t * 255)];
        }
    }
}

void DrawGraticule(QImage &image, const ScreenLayout &l)
{
    const QRect &s = l.screen;
    const int d = l.division;
    for (int i = 1; i < DivisionsX; ++i)
        VLine(image, s.left() + i * d, s.top(), s.bottom(), GridLine);
    for (int i = 1; i < DivisionsY; ++i)
        HLine(image, s.left(), s.right(), s.top() + i * d, GridLine);
    HLine(image, s.left(), s.right(), s.top(), GridFrame);
    HLine(image, s.left(), s.right(), s.bottom(), GridFrame);
    VLine(image, s.left(), s.top(), s.bottom(), GridFrame);
    VLine(image, s.right(), s.top(), s.bottom(), GridFrame);

    // Ticks on the centre lines, five to a division, as an engraved graticule has them.
    const int cx = s.left() + DivisionsX / 2 * d;
    const int cy = s.top() + DivisionsY / 2 * d;
    const int half = std::max(1, d / 16);
    for (int i = 0; i <= DivisionsX * TicksPerDivision; ++i) {
        const int x = s.left() + i * d / TicksPerDivision;
        VLine(image, x, cy - half, cy + half, GridTick);
    }
    for (int i = 0; i <= DivisionsY * TicksPerDivision; ++i) {
        const int y = s.top() + i * d / TicksPerDivision;
        HLine(image, cx - half, cx + half, y, GridTick);
    }
    HLine(image, s.left(), s.right(), cy, GridTick);
    VLine(image, cx, s.top(), s.bottom(), GridTick);
}

void DrawLabels(QImage &image, const ScreenLayout &l, const ScopeView &view, const QString &header)
{
    QPainter p(&image);
    QFont font = p.font();
    font.setPixelSize(11);
    p.setFont(font);
    const QFontMetrics metrics(font);
    const int textH = metrics.height();
    const QRect &s = l.screen;
    // Every label where divisions are wide enough, else every other one.
    const int step = l.division >= 36 ? 1 : 2;

    p.setPen(QColor(LabelText));
    for (int i = 0; i <= DivisionsY; i += step) {
        const double volts = (DivisionsY - i - view.zeroDivision) * view.voltsPerDiv;
        const int y = s.top() + i * l.division;
        p.drawText(QRect(0, y - textH / 2, l.labelRight, textH), Qt::AlignRight | Qt::AlignVCenter,
                   AxisNumber(volts));
    }
    p.drawText(QRect(0, s.top() - textH - 6, l.labelRight, textH), Qt::AlignRight | Qt::AlignBottom,
               QStringLiteral("В"));

    const double left = LeftEdgeUs(view);
    const double perDiv = UsPerDivision(view.timeBase);
    for (int i = 0; i <= DivisionsX; i += step) {
        const int x = s.left() + i * l.division;
        const QString text = AxisNumber(left + i * perDiv);
        const int w = metrics.horizontalAdvance(text);
        p.drawText(QRect(x - w / 2 - 1, l.timeLabelsY, w + 2, textH), Qt::AlignCenter, text);
    }
    p.drawText(QRect(s.right() + 14, l.timeLabelsY, l.size.width() - s.right() - 14, textH),
               Qt::AlignLeft | Qt::AlignTop, QStringLiteral("мкс"));

    QFont bold = font;
    bold.setPixelSize(12);
    bold.setBold(true);
    p.setFont(bold);
    p.setPen(QColor(HeaderInk));
    p.drawText(l.header, Qt::AlignLeft | Qt::AlignVCenter, header);
    p.end();

    // The 0 V marker: a small arrow on the bezel pointing at the line that stands for blanking.
    const int zy = s.top() + (DivisionsY - view.zeroDivision) * l.division;
    for (int k = 0; k < 5; ++k)
        VLine(image, s.left() - 6 + k, zy - (4 - k), zy + (4 - k), ZeroMark);
}

// Brightness of the phosphor for the energy the beam left in a pixel: a flat line (energy 1)
// is full brightness; fast edges stay visible though they get little energy; more than full
// energy whitens the spot.
struct Glow {
    static constexpr int Steps = 1024;
    static constexpr float Scale = 512; // energy 2 at the last entry
    std::array<QRgb, Steps> core{};
    std::array<QRgb, Steps> halo{};

    Glow()
    {
        for (int i = 0; i < Steps; ++i) {
            const double e = i / double(Scale);
            const double b = std::pow(std::min(e, 1.0), 0.42);
            const double white = std::clamp((e - 1.0) / 1.0, 0.0, 1.0);
            core[i] = qRgb(int(70 * b + 120 * white), int(255 * b), int(115 * b + 100 * white));
            const double h = std::min(1.0, std::pow(e, 0.6)) * 0.55;
            halo[i] = qRgb(int(14 * h), int(120 * h), int(46 * h));
        }
    }
    static int Index(float energy) { return std::min(Steps - 1, int(energy * Scale)); }
};

const Glow &Glows()
{
    static const Glow glow;
    return glow;
}

// Adds two colours channel by channel, each channel stopping at 255.
inline QRgb AddSaturated(QRgb a, QRgb b)
{
#if defined(__SSE2__)
    return QRgb(
        _mm_cvtsi128_si32(_mm_adds_epu8(_mm_cvtsi32_si128(int(a)), _mm_cvtsi32_si128(int(b)))));
#else
    return qRgb(std::min(255, qRed(a) + qRed(b)), std::min(255, qGreen(a) + qGreen(b)),
                std::min(255, qBlue(a) + qBlue(b)));
#endif
}

} // namespace

QImage PaintBackground(const ScreenLayout &layout, const ScopeView &view, const QString &header)
{
    QImage image(layout.size, QImage::Format_RGB32);
    image.fill(Bezel);
    if (image.isNull())
        return image;
    const QRect frame = layout.screen.adjusted(-3, -3, 3, 3);
    HLine(image, frame.left(), frame.right(), frame.top(), BezelEdge);
    HLine(image, frame.left(), frame.right(), frame.bottom(), BezelEdge);
    VLine(image, frame.left(), frame.top(), frame.bottom(), BezelEdge);
    VLine(image, frame.right(), frame.top(), frame.bottom(), BezelEdge);
    FillScreen(image, layout.screen);
    DrawGraticule(image, layout);
    DrawLabels(image, layout, view, header);
    return image;
}

void TracePainter::addSpan(int column, double y0, double y1, double energy)
{
    // The beam crosses rows y0..y1 within the column, one pixel thick: its energy spreads
    // evenly over that extent, each row taking the part it covers.
    const double lo = std::min(y0, y1) - 0.5;
    const double hi = std::max(y0, y1) + 0.5;
    const double density = energy / (hi - lo);
    const int first = std::max(0, int(std::floor(lo)));
    const int last = std::min(height_ - 1, int(std::ceil(hi)) - 1);
    if (first > last)
        return;
    float *col = energy_.data() + std::size_t(column) * height_;
    const auto covered = [&](int row) {
        return float(density * (std::min(hi, row + 1.0) - std::max(lo, double(row))));
    };
    col[first] += covered(first);
    if (last > first) {
        const float full = float(density);
        for (int row = first + 1; row < last; ++row)
            col[row] += full;
        col[last] += covered(last);
    }
    top_[column] = std::min(top_[column], first);
    bottom_[column] = std::max(bottom_[column], last);
}

void TracePainter::Paint(const QImage &background, const ScreenLayout &layout,
                         const ScopeView &view, std::span<const tvsignal::LineSample> samples,
                         QImage &out)
{
    const QRect &s = layout.screen;
    const bool fresh = out.size() != background.size() || out.format() != background.format() ||
                       background.cacheKey() != backgroundKey_ || width_ != s.width() ||
                       height_ != s.height();
    if (fresh) {
        out = background.copy();
        backgroundKey_ = background.cacheKey();
        width_ = s.width();
        height_ = s.height();
        energy_.assign(std::size_t(width_) * height_, 0.0f);
        top_.assign(width_, height_);
        bottom_.assign(width_, -1);
        drawnTop_.assign(width_, height_);
        drawnBottom_.assign(width_, -1);
    } else {
        // Forget the last trace's energy; its pixels are put back column by column below.
        for (int c = 0; c < width_; ++c) {
            if (bottom_[c] >= top_[c])
                std::fill(energy_.begin() + std::ptrdiff_t(c) * height_ + top_[c],
                          energy_.begin() + std::ptrdiff_t(c) * height_ + bottom_[c] + 1, 0.0f);
            top_[c] = height_;
            bottom_[c] = -1;
        }
    }
    std::uint8_t *bits = out.bits();
    const std::uint8_t *screen = background.constBits();
    const qsizetype stride = out.bytesPerLine();

    // Screen coordinates with pixel c covering [c, c + 1): straight lines of time and level.
    const double x0 = TimeToX(layout, view, 0) - s.left() + 0.5;
    const double xPerUs = TimeToX(layout, view, 1) - s.left() + 0.5 - x0;
    const double y0 = VoltsToY(layout, view, 0) - s.top() + 0.5;
    const double yPerVolt = VoltsToY(layout, view, 1) - s.top() + 0.5 - y0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        const double xa0 = x0 + xPerUs * samples[i - 1].timeUs;
        const double xb0 = x0 + xPerUs * samples[i].timeUs;
        if (xb0 <= 0 || xa0 >= width_ || xb0 <= xa0)
            continue;
        const double ya0 = y0 + yPerVolt * samples[i - 1].volts;
        const double slope = (y0 + yPerVolt * samples[i].volts - ya0) / (xb0 - xa0);
        const double xa = std::max(xa0, 0.0), xb = std::min(xb0, double(width_));
        // Cut the segment at the column borders: the time the beam spends in a column is
        // the width it crosses there.
        for (int c = int(std::floor(xa)); c < width_ && c < xb; ++c) {
            const double from = std::max(xa, double(c)), to = std::min(xb, c + 1.0);
            if (to <= from)
                continue;
            addSpan(c, ya0 + (from - xa0) * slope - 0.5, ya0 + (to - xa0) * slope - 0.5, to - from);
        }
    }

    // Glow: the energy spread over the neighbouring columns (1 2 1) and down a column
    // (a five-row box), added under the sharp core, on the screen as it is without trace.
    const Glow &glow = Glows();
    constexpr int Reach = 2;
    across_.assign(std::size_t(height_) + 2 * Reach, 0.0f);
    const auto at = [&](int c, int row) {
        return (s.top() + row) * stride + qsizetype(s.left() + c) * 4;
    };
    for (int c = 0; c < width_; ++c) {
        int top = top_[c], bottom = bottom_[c];
        for (int n : {c - 1, c + 1}) {
            if (n >= 0 && n < width_) {
                top = std::min(top, top_[n]);
                bottom = std::max(bottom, bottom_[n]);
            }
        }
        int from = height_, to = -1;
        if (bottom >= top) {
            const float *mid = energy_.data() + std::size_t(c) * height_;
            const float *left = c > 0 ? mid - height_ : nullptr;
            const float *right = c + 1 < width_ ? mid + height_ : nullptr;
            for (int row = top; row <= bottom; ++row) {
                float e = 2 * mid[row];
                if (left)
                    e += left[row];
                if (right)
                    e += right[row];
                across_[std::size_t(row) + Reach] = e * 0.25f;
            }
            from = std::max(0, top - Reach);
            to = std::min(height_ - 1, bottom + Reach);
            float box = 0;
            for (int k = from - Reach; k < from + Reach; ++k)
                box += (k >= top && k <= bottom) ? across_[std::size_t(k) + Reach] : 0.0f;
            qsizetype offset = at(c, from);
            for (int row = from; row <= to; ++row, offset += stride) {
                const int in = row + Reach, gone = row - Reach - 1;
                if (in >= top && in <= bottom)
                    box += across_[std::size_t(in) + Reach];
                if (gone >= top && gone <= bottom)
                    box -= across_[std::size_t(gone) + Reach];
                const QRgb under = *reinterpret_cast<const QRgb *>(screen + offset);
                QRgb colour = under;
                const float core = mid[row];
                if (box > 0 || core > 0) {
                    colour = AddSaturated(colour, glow.halo[Glow::Index(box * 0.6f)]);
                    if (core > 0)
                        colour = AddSaturated(colour, glow.core[Glow::Index(core)]);
                }
                *reinterpret_cast<QRgb *>(bits + offset) = colour;
            }
        }
        // What the last trace covered outside this one's rows shows the screen again.
        for (int row = drawnTop_[c]; row <= drawnBottom_[c]; ++row) {
            if (row >= from && row <= to) {
                row = to;
                continue;
            }
            std::memcpy(bits + at(c, row), screen + at(c, row), 4);
        }
        drawnTop_[c] = from;
        drawnBottom_[c] = to;
    }
}

} // namespace linescope
