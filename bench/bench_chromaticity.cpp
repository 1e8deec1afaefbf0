#include "Chromaticity.h"
#include "Graphics.h"

#include <benchmark/benchmark.h>

#include <QString>

namespace {

// A colour that changes every run, as when the student drags a colour slider.
Rgb NextColour(int &i)
{
    ++i;
    return {(i * 37) % 256, (i * 91) % 256, (i * 53) % 256};
}

// The arithmetic of one colour change: brightness, point, mark and label texts.
void BM_ColourMaths(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state) {
        const Rgb c = NextColour(i);
        const ColourLuminance l = LuminanceOfColour(c);
        const Chromaticity p = ChromaticityFromShares(l.shares);
        const DiagramPixel mark = PixelFromChromaticity(p);
        const QString yc = YcLabelText(p.y);
        const QString xc = XcLabelText(p.x);
        benchmark::DoNotOptimize(l.brightness);
        benchmark::DoNotOptimize(mark);
        benchmark::DoNotOptimize(yc.size() + xc.size());
    }
}

// One colour change as the page draws it: the arithmetic, the 360 x 376 diagram
// copied into the 1024 x 376 page picture, the colour patch there and on the
// 800 x 600 TV picture (both down to the screen height of 768, clipped), and the
// red mark.
void BM_ColourChange(benchmark::State &state)
{
    TBitmap diagram(DiagramWidth, DiagramHeight);
    diagram.Canvas()->Brush.Color = RGBColor(250, 250, 250);
    diagram.Canvas()->FillRect(Rect(0, 0, DiagramWidth, DiagramHeight));
    TBitmap page(1024, 376);
    TBitmap tv(800, 600);
    constexpr int ScreenHeight = 768;
    const int w = page.Width(), tw = tv.Width();
    int i = 0;
    for (auto _ : state) {
        const Rgb c = NextColour(i);
        const ColourLuminance l = LuminanceOfColour(c);
        const bool brightnessEnabled = !AnyChannelAt255(c);
        page.Canvas()->Draw(0, 0, diagram);
        page.Canvas()->Brush.Color = RGBColor(c.R, c.G, c.B);
        page.Canvas()->FillRect(
            Rect(360 + (w - 360) / 4, 0, 360 + 3 * ((w - 360) / 4), ScreenHeight));
        tv.Canvas()->Brush.Color = RGBColor(c.R, c.G, c.B);
        tv.Canvas()->FillRect(Rect(tw / 4, 0, 3 * (tw / 4), ScreenHeight));
        const Chromaticity p = ChromaticityFromShares(l.shares);
        const DiagramPixel mark = PixelFromChromaticity(p);
        page.Canvas()->Brush.Color = clRed;
        page.Canvas()->FillRect(Rect(mark.X - 2, mark.Y - 2, mark.X + 2, mark.Y + 2));
        const QString yc = YcLabelText(p.y);
        const QString xc = XcLabelText(p.x);
        benchmark::DoNotOptimize(brightnessEnabled);
        benchmark::DoNotOptimize(yc.size() + xc.size());
        benchmark::DoNotOptimize(page.ScanLine(0));
        benchmark::DoNotOptimize(tv.ScanLine(0));
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(BM_ColourMaths)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ColourChange)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
