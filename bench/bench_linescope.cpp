// The line scope's work for one frame: the signal of one 800-pixel row computed and drawn
// on the screen (the target: well under 1 ms), the small copy of an 800 x 600 picture, and
// the look at the TV page that every follow tick makes.
#include "Forms.h"
#include "Image.h"
#include "LineSignal.h"
#include "ScopeLayout.h"
#include "ScopePaint.h"
#include "TvPicture.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <vector>

using namespace linescope;
using namespace tvsignal;

namespace {

constexpr int Width = 800;

// The raster lab's bars of different widths, greys and white, and the eight colour bars.
std::vector<Rgb> GreyBars()
{
    std::vector<Rgb> row;
    for (int x = 0; x < Width; ++x) {
        const std::uint8_t level = (x / 37) % 3 == 0 ? 255 : (x / 37) % 3 == 1 ? 0 : 128;
        row.push_back({level, level, level});
    }
    return row;
}

std::vector<Rgb> ColourBars()
{
    const Rgb colours[8] = {{255, 255, 255}, {255, 255, 0}, {0, 255, 255}, {0, 255, 0},
                            {255, 0, 255},   {255, 0, 0},   {0, 0, 255},   {0, 0, 0}};
    std::vector<Rgb> row;
    for (int x = 0; x < Width; ++x)
        row.push_back(colours[x * 8 / Width]);
    return row;
}

// One frame of the scope at its usual size: compute the line at the screen's oversampling,
// draw it over the graticule.
void Frame(benchmark::State &state, const std::vector<Rgb> &row, Standard standard, TimeBase base)
{
    const ScreenLayout layout = LayOutScreen(QSize(700, 460));
    ScopeView view;
    view.timeBase = base;
    view.startUs = 10;
    const QImage background = PaintBackground(layout, view, HeaderText(300, view));
    TracePainter painter;
    QImage out;
    LineOptions options;
    options.standard = standard;
    options.oversampling = OversamplingFor(layout, view, standard);
    int line = 0;
    for (auto _ : state) {
        const std::vector<LineSample> samples = MakeLineSignal(row, line++, options);
        painter.Paint(background, layout, view, samples, out);
        benchmark::DoNotOptimize(out.constBits());
        benchmark::ClobberMemory();
    }
}

void BM_FrameMonoGreyBarsWholeLine(benchmark::State &state)
{
    Frame(state, GreyBars(), Standard::Mono, TimeBase::WholeLine);
}

void BM_FrameMonoGreyBars1UsPerDiv(benchmark::State &state)
{
    Frame(state, GreyBars(), Standard::Mono, TimeBase::Us1);
}

void BM_FramePalColourBarsWholeLine(benchmark::State &state)
{
    Frame(state, ColourBars(), Standard::Pal, TimeBase::WholeLine);
}

void BM_FramePalColourBars1UsPerDiv(benchmark::State &state)
{
    Frame(state, ColourBars(), Standard::Pal, TimeBase::Us1);
}

// The graticule and labels, drawn again only when the size, the scale or the row changes.
void BM_Background(benchmark::State &state)
{
    const ScreenLayout layout = LayOutScreen(QSize(700, 460));
    const ScopeView view;
    for (auto _ : state) {
        QImage image = PaintBackground(layout, view, HeaderText(300, view));
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The small picture beside the screen, made again at every change of the TV picture.
void BM_ThumbnailOf800x600(benchmark::State &state)
{
    QImage picture(800, 600, QImage::Format_BGR888);
    picture.fill(QColor(90, 140, 200));
    for (auto _ : state) {
        QImage small = ShrinkPicture(picture, QSize(224, 168));
        benchmark::DoNotOptimize(small.constBits());
    }
}

// The look at the TV page at every follow tick when nothing changed.
void BM_FollowTickUnchanged(benchmark::State &state)
{
    TNotebook pages;
    pages.resize(800, 600);
    auto *image = new TImage(pages.AddPage(QStringLiteral("Exp1")));
    image->resize(800, 600);
    image->Picture().SetSize(800, 600);
    pages.SetPageIndex(0);
    const TvPictureSource source(&pages);
    for (auto _ : state) {
        PictureStamp stamp = source.Stamp();
        benchmark::DoNotOptimize(stamp);
    }
}

} // namespace

BENCHMARK(BM_FrameMonoGreyBarsWholeLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMonoGreyBars1UsPerDiv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramePalColourBarsWholeLine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FramePalColourBars1UsPerDiv)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Background)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ThumbnailOf800x600)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FollowTickUnchanged)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    // Widgets for the follow tick; nothing is shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
