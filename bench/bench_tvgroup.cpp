// A year of a course's protocols summarised: 300 session files of 200 records each (60,000
// records, half of them the raster lab's threshold runs, motion and bandwidth grades and 25 Hz
// stripes, half the colour lab's luminance measurements and chromaticity points), written by the
// protocol's own writer and read by the group's scan. The aim is under 2 s on one core.
// `bench_tvgroup --make-folder DIR` only writes such a folder (for a look at the window).

#include "GroupScan.h"
#include "JudgementFields.h"
#include "LuminanceRecords.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

namespace f = workbook::judgement;

constexpr int Files = 300;
// A colour session gets exactly this many records; a raster session is topped up to it after its
// threshold runs.
constexpr int RecordsPerFile = 200;

// Everything is derived from n, with no random numbers, so each run of the benchmark reads the
// same data. The threshold runs come first because their length depends on the staircase; the
// other pages then fill the rest.
workbook::Protocol RasterSession(int n)
{
    workbook::Protocol p;
    p.header.lab = p.header.program = QStringLiteral("rasterbench");
    p.header.student = QStringLiteral("Студент %1").arg(n);
    p.header.group = QStringLiteral("ТВ-%1").arg(31 + n % 4);
    p.header.started = QDateTime(QDate(2026, 9, 1).addDays(n % 250), QTime(10, 0));
    const auto add = [&](const QString &page, std::vector<workbook::Field> settings,
                         std::vector<workbook::Field> answer) {
        p.records.push_back(
            {p.NextId(), p.header.started, page, std::move(settings), std::move(answer), false});
    };
    for (int run = 1; run <= 4; ++run) {
        workbook::Staircase s(workbook::Staircase::Start::Top);
        for (int trial = 1; !s.Done(); ++trial) {
            // A simulated student who sees flicker above a fixed level: for n = 50 the limit is
            // 110, so 111 is seen and 110 is not.
            const bool seen = s.Level() > 100 + n % 40;
            add(f::Flicker50Page,
                {{f::Level, s.Level(), {}},
                 {f::Vision, run % 2 ? f::CentralVision : f::PeripheralVision, {}},
                 {f::Run, run, {}},
                 {f::Trial, trial, {}}},
                {{f::Seen, seen, {}}});
            // Answered only after the record is added, since the record must hold the level that
            // was judged and the loop ends through these answers.
            s.Answer(seen);
        }
    }
    int i = 0;
    while (int(p.records.size()) < RecordsPerFile) {
        ++i;
        switch (i % 3) {
        case 0:
            add(f::MotionPage, {{f::Frequency, 1 + i % 25, {}}, {f::Speed, 1 + i % 3, {}}},
                {{f::Grade, 1 + (i % 25) / 5, {}}});
            break;
        case 1:
            // For i = 7 the cut-off is 0.5 + 7 * 0.5 = 4.0 and the grade 1 + 7 / 2 = 4 in whole
            // numbers; grades stay within 1 to 5.
            add(f::BandwidthPage,
                {{f::Picture, QStringLiteral("Лицо.bmp"), {}}, {f::Cutoff, 0.5 + i % 10 * 0.5, {}}},
                {{f::Grade, 1 + i % 10 / 2, {}}});
            break;
        default:
            add(f::Flicker25Page,
                {{f::BlackLines, 1 + i % 3, {}},
                 {f::GreyLines, 1, {}},
                 {f::GreyLevel, i % 256, {}},
                 {f::JudgedOn, f::OnTv, {}}},
                {{f::Seen, i % 256 > 120, {}}});
        }
    }
    // Every seventh n leaves its protocol unclosed, so the scan meets both kinds; with the even n
    // that MakeFolder passes, these are 0, 14, 28 and so on.
    p.closed = n % 7 != 0;
    return p;
}

// Every tenth record is a chromaticity point and the other nine are luminance measurements, which
// makes 20 and 180 in a file.
workbook::Protocol ColourSession(int n)
{
    workbook::Protocol p;
    p.header.lab = p.header.program = QStringLiteral("chromabench");
    p.header.student = QStringLiteral("Студент %1").arg(n);
    p.header.group = QStringLiteral("ТВ-%1").arg(31 + n % 4);
    p.header.started = QDateTime(QDate(2026, 9, 1).addDays(n % 250), QTime(12, 0));
    for (int i = 0; i < RecordsPerFile; ++i) {
        if (i % 10 == 9) {
            p.records.push_back({p.NextId(),
                                 p.header.started,
                                 QStringLiteral("chromaticity"),
                                 {{QStringLiteral("R"), i, {}}},
                                 {{QStringLiteral("Xc"), 0.3 + i % 7 * 0.01, {}},
                                  {QStringLiteral("Yc"), 0.3 + i % 5 * 0.01, {}}},
                                 false});
            continue;
        }
        // One primary at a time, at 60, 120, 180 or 240: i = 7 gives green 240 with red and blue
        // at 0.
        const int r = i % 3 == 0 ? 60 + i % 4 * 60 : 0, g = i % 3 == 1 ? 60 + i % 4 * 60 : 0,
                  b = i % 3 == 2 ? 60 + i % 4 * 60 : 0;
        // Luminance is the weighted sum of the channels scaled so that white gives 0.7, plus a
        // small offset per student: green 240 with n = 7 gives about 0.387 + 0.002.
        const double y = 0.7 / 255 * (0.299 * r + 0.587 * g + 0.114 * b) + n % 5 * 0.001;
        const processing::RecordFields fields =
            processing::MeasuredFields(r, g, b, y - 0.1, y + 0.1);
        p.records.push_back({p.NextId(), p.header.started, processing::LuminancePageKey,
                             fields.settings, fields.answer, false});
    }
    p.closed = true;
    return p;
}

// Odd n become colour sessions and even n raster ones, 150 of each, spread over 12 subfolders of
// 25 files. The number n in the file name keeps the names in a folder distinct.
void MakeFolder(const QString &folder)
{
    for (int n = 0; n < Files; ++n) {
        const QString pc = QDir(folder).filePath(QStringLiteral("ПК-%1").arg(1 + n % 12));
        QDir().mkpath(pc);
        const workbook::Protocol p = n % 2 ? ColourSession(n) : RasterSession(n);
        QFile file(QDir(pc).filePath(QStringLiteral("%1 %2.jsonl").arg(p.header.lab).arg(n)));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        file.write(workbook::ProtocolFile(p));
    }
}

// The folder is written once, outside the timed loop, so only the scan is measured; the temporary
// folder is removed when the function returns.
void BM_SummariseAYear(benchmark::State &state)
{
    QTemporaryDir dir;
    MakeFolder(dir.path());
    for (auto _ : state) {
        const tvgroup::GroupScan scan = tvgroup::ScanGroup(dir.path());
        // One row per file is expected, so a scan that drops files is reported as an error instead
        // of as a fast time.
        if (scan.rows.size() != std::size_t(Files))
            state.SkipWithError("a protocol was not read");
        benchmark::DoNotOptimize(scan.rows.data());
    }
}
BENCHMARK(BM_SummariseAYear)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Handled before the benchmark library sees the arguments, so the folder is written and no
    // benchmark runs.
    if (argc == 3 && QByteArray(argv[1]) == "--make-folder") {
        MakeFolder(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
