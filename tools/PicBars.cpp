// Vertical-bar pictures of page 5 ("Вертикальные полосы"), 1024 x 768. Every
// TV line of such a picture carries the same signal, so the oscilloscope, set
// to the line frequency, shows one steady line waveform between the blanking
// and sync pulses: a staircase, single pulses, square waves, frequency bursts.

#include "PicCommon.h"

#include <QPainter>

namespace picgen {

namespace {

constexpr int BarsW = 1024, BarsH = 768;

// A picture whose level depends on x alone.
QImage columns(const std::function<int(int)> &level)
{
    QImage img = canvas(BarsW, BarsH, Qt::black);
    QPainter p(&img);
    for (int x = 0; x < BarsW; ++x)
        p.fillRect(x, 0, 1, BarsH, grey(level(x)));
    return img;
}

QImage staircase()
{
    // Eight equal steps from black to white: the classic grey-scale staircase.
    return columns([](int x) { return (255 * (x / (BarsW / 8)) + 3) / 7; });
}

QImage whiteBar()
{
    return columns([](int x) { return x >= 448 && x < 576 ? 255 : 0; });
}

QImage blackBar()
{
    return columns([](int x) { return x >= 448 && x < 576 ? 0 : 255; });
}

QImage squareWave()
{
    // Eight periods of 128 pixels: the line signal is a square wave.
    return columns([](int x) { return (x / 64) % 2 ? 255 : 0; });
}

QImage mixedBars()
{
    // Pulses of different widths and heights on black: the widths fall from a
    // quarter of the line to two pixels, the levels step through the scale.
    const struct {
        int x, width, level;
    } bars[] = {
        {48, 192, 255}, {288, 96, 128}, {432, 48, 255}, {528, 96, 64}, {672, 24, 192},
        {744, 64, 255}, {856, 8, 255},  {912, 4, 128},  {960, 2, 255},
    };
    return columns([&](int x) {
        for (const auto &b : bars)
            if (x >= b.x && x < b.x + b.width)
                return b.level;
        return 0;
    });
}

QImage multiburst()
{
    // White and black reference flags, then five bursts of bar pairs, from
    // 16-pixel bars down to single-pixel bars, on a grey pedestal: the higher
    // bursts shrink on the oscilloscope as the video channel cuts them.
    return columns([](int x) {
        if (x >= 32 && x < 128)
            return 255;
        if (x >= 128 && x < 192)
            return 0;
        const int periods[] = {32, 16, 8, 4, 2};
        for (int i = 0; i < 5; ++i) {
            const int start = 224 + i * 160;
            if (x >= start && x < start + 128)
                return ((x - start) % periods[i]) < periods[i] / 2 ? 255 : 0;
        }
        return 128;
    });
}

} // namespace

int writeBars(const QString &dir)
{
    const struct {
        const char *name;
        QImage (*draw)();
    } pictures[] = {
        {"Ступенчатый сигнал.bmp", staircase},
        {"Белая полоса на черном.bmp", whiteBar},
        {"Черная полоса на белом.bmp", blackBar},
        {"Полосы разной ширины.bmp", mixedBars},
        {"Меандр.bmp", squareWave},
        {"Частотные пакеты.bmp", multiburst},
    };
    int failures = 0;
    for (const auto &pic : pictures)
        failures += saveBmp(pic.draw(), dir + u'/' + QString::fromUtf8(pic.name)) ? 0 : 1;
    return failures;
}

} // namespace picgen
