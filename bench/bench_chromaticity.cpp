#include "../tests/BuildTree.h"
#include "Application.h"
#include "Chromaticity.h"
#include "Extrackbar.h"
#include "Graphics.h"
#include "Gx_outlook.h"
#include "Unit_FormMain.h"
#include "Unit_FormTv.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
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

// One colour change in the real window: the red slider moved, and its handler
// run in full with everything nested in it (the up-downs and edits, the
// brightness slider, the diagram redrawn from the generated picture, the patch
// on both windows, the mark and the labels).
void BM_FormColourChange(benchmark::State &state)
{
    const QString previous = QDir::currentPath();
    // The diagram is looked up from the current folder.
    QDir::setCurrent(BuildDir() + QStringLiteral("/chromabench"));
    Application()->SetErrorBox([](const QString &) {});
    CreateChromabenchWindows();
    Form1->showMaximized();
    Form1->OutLookBar->SetSelectedButton(4);
    if (Form1->Notebook->PageIndex() != 4 || Form1->DiagramBitmap->Empty())
        state.SkipWithError("the chromaticity page or its diagram is missing");
    Form1->TrackBar_Exp3G->SetPosition(120);
    Form1->TrackBar_Exp3B->SetPosition(60);
    int i = 0;
    for (auto _ : state) {
        int red = NextColour(i).R;
        if (red == Form1->TrackBar_Exp3R->Position())
            red ^= 1;
        Form1->TrackBar_Exp3R->SetPosition(red);
    }
    delete Form_Tv;
    Form_Tv = nullptr;
    delete Form1;
    Form1 = nullptr;
    QDir::setCurrent(previous);
}

} // namespace

BENCHMARK(BM_ColourMaths)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ColourChange)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FormColourChange)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // The window case runs without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
