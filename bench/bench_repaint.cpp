// What a picture control's repaint costs after a drawing: one tick of the motion
// page (erase the old square, draw the object at its new place) and a full-window
// pass written straight into the rows. Runs on the offscreen platform, so the
// time is the control's own painting, without a display server.
#include "Graphics.h"
#include "Image.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWindow>

#include <cstring>

namespace {

// A page-sized image as the motion page and the 25 Hz page show it.
struct Shown {
    TImage image;
    Shown()
    {
        image.resize(1024, 600);
        image.Canvas()->Brush.Color = clWhite;
        image.show();
        QElapsedTimer waited;
        waited.start();
        while (!(image.windowHandle() && image.windowHandle()->isExposed()) &&
               waited.elapsed() < 5000)
            QApplication::processEvents();
        QApplication::processEvents();
    }
};

void BM_RepaintMotionTick(benchmark::State &state)
{
    Shown shown;
    TBitmap object(100, 100);
    object.Canvas()->Brush.Color = clRed;
    object.Canvas()->FillRect(Rect(20, 20, 80, 80));
    TCanvas *canvas = shown.image.Canvas();
    int x = 0, drawnX = 0;
    for (auto _ : state) {
        canvas->FillRect(Rect(drawnX, 40, drawnX + 100, 140));
        canvas->Draw(x, 40, object);
        drawnX = x;
        x = (x + 12) % 900;
        // The paint that the drawing asked for.
        QApplication::processEvents();
    }
}

void BM_RepaintFullPass(benchmark::State &state)
{
    Shown shown;
    TBitmap &picture = shown.image.Picture();
    int level = 0;
    for (auto _ : state) {
        // Every row written directly, as the stripe and filter passes do.
        const BitmapView view = picture.View();
        for (int y = 0; y < view.height; ++y)
            std::memset(view.row(y), (y & 1) ? level : 0, std::size_t(3 * view.width));
        picture.Changed();
        level = (level + 1) % 256;
        QApplication::processEvents();
    }
}

} // namespace

// Processor time of the whole process: the raster engine may share a large copy out to
// its thread pool.
BENCHMARK(BM_RepaintMotionTick)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RepaintFullPass)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
