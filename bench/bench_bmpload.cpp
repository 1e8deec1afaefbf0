// Loading the test chart (1024 x 768, 24 bits): our reader straight into the
// bitmap's rows against the way through Qt's reader it replaced (the whole file
// in a buffer, decoded into a 32-bit image, copied into 24 bits), in one run.
#include "../tests/BuildTree.h"
#include "BmpFile.h"
#include "Graphics.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>

namespace {

QString Chart()
{
    return BuildDir() +
           QStringLiteral("/rasterbench/Изображения/Эксперемент 4/Испытательная таблица.bmp");
}

void BM_LoadThroughQtReader(benchmark::State &state)
{
    for (auto _ : state) {
        QFile file(Chart());
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("no test chart");
        QByteArray bytes = file.readAll();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        QImageReader reader(&buffer, "bmp");
        const QImage image = reader.read().convertToFormat(QImage::Format_BGR888);
        benchmark::DoNotOptimize(image.constBits());
    }
}

void BM_LoadStraightIntoRows(benchmark::State &state)
{
    const QByteArray path = QFile::encodeName(Chart());
    for (auto _ : state) {
        const BmpFileResult read = ReadBmpFile(path);
        if (read.failure != BmpFileResult::None)
            state.SkipWithError("no test chart");
        benchmark::DoNotOptimize(read.image.constBits());
    }
}

void BM_BitmapLoadFromFile(benchmark::State &state)
{
    for (auto _ : state) {
        TBitmap bitmap;
        bitmap.LoadFromFile(Chart());
        benchmark::DoNotOptimize(bitmap.ScanLine(0));
    }
}

} // namespace

BENCHMARK(BM_LoadThroughQtReader)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadStraightIntoRows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BitmapLoadFromFile)->Unit(benchmark::kMicrosecond);

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
