// The luminance sheet with many colours: a session file of 10,000 measurements
// replayed into the sheet, and the sheet's fit computed. The aim is 10,000
// colours well under a second; the twelve-colour case beside it is the sheet
// every session starts with, so the ratio shows how the work grows.
#include "LuminanceRecords.h"
#include "ProcessingModel.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>

namespace {

std::vector<workbook::Record> Measurements(int count)
{
    std::vector<workbook::Record> records;
    records.reserve(count);
    for (int i = 0; i < count; ++i) {
        const processing::RecordFields f =
            processing::MeasuredFields(i % 256, i / 256, 7, 0.1 + (i % 50) * 0.01, 0.2);
        records.push_back(
            {i + 1, QDateTime(), processing::LuminancePageKey, f.settings, f.answer, false});
    }
    return records;
}

// The sheet a session file gives back: every record applied in order.
void BM_ReplayMeasurements(benchmark::State &state)
{
    const std::vector<workbook::Record> records = Measurements(int(state.range(0)));
    std::vector<const workbook::Record *> live;
    for (const workbook::Record &r : records)
        live.push_back(&r);
    for (auto _ : state) {
        const std::vector<processing::SheetColumn> sheet = processing::SheetOfRecords(live);
        benchmark::DoNotOptimize(sheet.data());
    }
}
BENCHMARK(BM_ReplayMeasurements)->Arg(12)->Arg(10000)->Unit(benchmark::kMillisecond);

// That sheet handed to the table model: every cell checked and the fit computed.
void BM_ModelOfSheet(benchmark::State &state)
{
    const std::vector<workbook::Record> records = Measurements(int(state.range(0)));
    std::vector<const workbook::Record *> live;
    for (const workbook::Record &r : records)
        live.push_back(&r);
    const std::vector<processing::SheetColumn> sheet = processing::SheetOfRecords(live);
    ProcessingModel model;
    for (auto _ : state) {
        model.SetColumns(sheet);
        benchmark::DoNotOptimize(model.Fit().colours);
    }
}
BENCHMARK(BM_ModelOfSheet)->Arg(12)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
