// The group's summary on protocols made by the labs' own code: each row's results are what the
// sheets' own processing gives on the same records; runs stopped before their end, damaged
// lines and sessions never closed are flagged; the scan walks sub-folders, sets aside what is no
// protocol and can be cancelled; the statistics and the CSV.

#include "GroupCsv.h"
#include "GroupProtocols.h"
#include "GroupRows.h"
#include "GroupScan.h"
#include "GroupStats.h"

#include "ChromaticityReport.h"
#include "JudgementFields.h"
#include "LuminanceRecords.h"
#include "Workbook.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace tvgroup;
using namespace groupprotocols;
using namespace workbook;
namespace f = workbook::judgement;

namespace {

// Builds protocols in temporary folders, reads them into GroupRow values and compares these with
// the sheets' own processing or with numbers worked out by hand. RowOfFile takes one file through
// ReadProtocolFile and RowOf, while the scan tests take whole folders through ScanGroup. A row's
// results and sheetRecords run parallel to ResultColumns() and SheetColumns(), so ResultIndex and
// SheetIndex turn a title or a page key into a position. The statistics and CSV tests fill rows by
// hand and must size those vectors to match.
std::size_t ResultIndex(const QString &title)
{
    const auto &columns = ResultColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].title == title)
            return i;
    }
    // qFatal does not return, so a title that was renamed stops the test program here instead of
    // yielding a wrong index.
    qFatal("no result column %s", qPrintable(title));
}

// Finds the position of a page in SheetColumns(), which is also its position in a row's
// sheetRecords; an unknown page ends the program.
std::size_t SheetIndex(const QString &page)
{
    const auto &columns = SheetColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (columns[i].page == page)
            return i;
    }
    qFatal("no sheet %s", qPrintable(page));
}

// Gives both steps the bare file name, so row.file holds no folder and a test that reads the file
// again must join it to the folder itself.
GroupRow RowOfFile(const QString &fileName)
{
    const FileReading file = ReadProtocolFile(ReadAll(fileName), QFileInfo(fileName).fileName());
    return RowOf(file.reading, QFileInfo(fileName).fileName(), file.pc);
}

} // namespace

class TestGroupSummary : public QObject
{
    Q_OBJECT
private slots:
    void rasterResultsAreTheSheetsOwn();
    void colourResultsAreTheSheetsOwn();
    void damagedLineAndOpenSessionFlagged();
    void pcOfProtocol_data();
    void pcOfProtocol();
    void scanWalksSubFoldersAndSetsAsideTheRest();
    void scanCancelled();
    void stats_data();
    void stats();
    void csvHasAHeaderAndARowEach();
};

void TestGroupSummary::rasterResultsAreTheSheetsOwn()
{
    QTemporaryDir dir;
    const QString file = RasterProtocol(dir.path(), QStringLiteral("Иванов И."), 120, true);
    const GroupRow row = RowOfFile(file);

    QCOMPARE(row.lab, RasterLab);
    QCOMPARE(row.student, QStringLiteral("Иванов И."));
    QCOMPARE(row.group, QStringLiteral("ТВ-31"));
    QCOMPARE(row.sheetRecords[SheetIndex(f::MotionPage)], 3);
    // The bars sheet belongs to this lab but holds no record, which is shown as «нет»; the
    // luminance sheet belongs to the other lab, so its count is an empty optional.
    QCOMPARE(SheetText(row.sheetRecords[SheetIndex(f::BarsPage)]), QStringLiteral("нет"));
    QVERIFY(!row.sheetRecords[SheetIndex(processing::LuminancePageKey)]);

    // The same records through the sheets' processing.
    QTemporaryDir other;
    // The workbook gets a temporary folder of its own and opens the protocol by its path in the
    // first one.
    Workbook later(Header(RasterLab, {}, {}), other.path());
    later.Open(file);
    const Protocol &p = later.Current();
    const auto runs = f::FlickerRunsOf(p.Live(f::Flicker50Page));
    QCOMPARE(runs.size(), std::size_t(2));
    const RunOutcome ended = OutcomeOf(runs[0]);
    // The threshold is checked for a value here because two empty optionals compare equal, and the
    // comparisons below would then pass with nothing computed.
    QVERIFY(ended.ended && ended.threshold);
    QVERIFY(!OutcomeOf(runs[1]).ended);

    // Only the run ended by its rule counts: the stopped one gives no threshold and is flagged.
    QCOMPARE(row.results[ResultIndex(QStringLiteral("Порог 50 Гц, среднее законченных серий"))],
             ended.threshold);
    // The average and the central threshold are the same number, as one ended run is all that
    // counts; peripheral vision has no ended run and stays empty.
    QCOMPARE(row.results[ResultIndex(QStringLiteral("Порог 50 Гц, центральное зрение"))],
             ended.threshold);
    QVERIFY(!row.results[ResultIndex(QStringLiteral("Порог 50 Гц, периферическое зрение"))]);
    QCOMPARE(row.unfinishedRuns, 1);
    // The list of thresholds carries the run's number before each, so the stopped second run must
    // leave no "2: " in it.
    QVERIFY(row.runThresholds.startsWith(QStringLiteral("1: ")));
    QVERIFY(!row.runThresholds.contains(QStringLiteral("2: ")));

    const auto motion = MotionCurves(f::MotionGradesOf(p.Live(f::MotionPage)));
    QCOMPARE(row.results[ResultIndex(QStringLiteral("Частота при оценке 4,5, скорость 1, Гц"))],
             motion[0].unnoticedFrom);
    QVERIFY(!row.results[ResultIndex(QStringLiteral("Частота при оценке 4,5, скорость 2, Гц"))]);
    QCOMPARE(row.results[ResultIndex(QStringLiteral("Наименьшая интенсивность мерцаний 25 Гц"))],
             std::optional<double>(120));
    const auto bandwidth = BandwidthCurves(f::BandwidthGradesOf(p.Live(f::BandwidthPage)));
    // Checked first for the same reason as the threshold: an empty limit on both sides would
    // compare equal.
    QVERIFY(bandwidth[0].distortionLimit);
    QCOMPARE(row.results[ResultIndex(QStringLiteral("Граница заметности искажений, МГц"))],
             bandwidth[0].distortionLimit);
    // Differences keep their sign: the same protocol gives -200 horizontally and +24 vertically,
    // while the grey steps, with no difference to give, stay empty.
    QCOMPARE(row.results[ResultIndex(QStringLiteral("Разность четкости по горизонтали, ТВ-строк"))],
             std::optional<double>(-200));
    QCOMPARE(row.results[ResultIndex(QStringLiteral("Разность четкости по вертикали, ТВ-строк"))],
             std::optional<double>(24));
    QVERIFY(!row.results[ResultIndex(QStringLiteral("Разность числа градаций"))]);

    QVERIFY(!row.notClosed);
    QVERIFY(row.damagedLines.empty());
    QCOMPARE(FlagsText(row), QStringLiteral("незаконченных серий: 1"));
}

void TestGroupSummary::colourResultsAreTheSheetsOwn()
{
    // Red, green and blue alone and a grey, with levels near the standard's shares.
    std::vector<processing::ColourMeasurement> colours;
    // Sets the two voltages 0.1 V either side of the given one, so their middle is that value: red
    // at 0.165 becomes 0.065 and 0.265.
    const auto colour = [&](double r, double g, double b, double luminanceVolts) {
        colours.push_back({{r, g, b}, luminanceVolts - 0.1, luminanceVolts + 0.1});
    };
    // The three voltages at level 200 add up to 0.549, of which they are about 0.301, 0.579 and
    // 0.120. The grey fits them: 0.549 · 120 / 200 is 0.329, close to its 0.33.
    colour(200, 0, 0, 0.165);
    colour(0, 200, 0, 0.318);
    colour(0, 0, 200, 0.066);
    colour(120, 120, 120, 0.33);
    QTemporaryDir dir;
    const GroupRow row = RowOfFile(ColourProtocol(dir.path(), colours));

    QCOMPARE(row.lab, ColourLab);
    // Four luminance records answer to the four colours above; the two chromaticity records are
    // not passed in but come from ColourProtocol itself.
    QCOMPARE(row.sheetRecords[SheetIndex(processing::LuminancePageKey)], 4);
    QCOMPARE(row.sheetRecords[SheetIndex(ChromaticityPageKey)], 2);
    QVERIFY(!row.sheetRecords[SheetIndex(f::MotionPage)]);

    // The luminance sheet as its records give it, fitted by the sheet's own processing.
    const ProtocolReading reading =
        ReadProtocol(ReadAll(QDir(dir.path()).filePath(row.file)), ColourLab);
    // The fit is fed from the records read back from the file, not from the colours above, so both
    // sides of the comparison start from the same saved data.
    std::vector<processing::ColourMeasurement> sheet;
    for (const processing::SheetColumn &c :
         processing::SheetOfRecords(reading.protocol.Live(processing::LuminancePageKey)))
        sheet.push_back(processing::MeasurementOf(c));
    const processing::LuminanceFit fit = processing::FitLuminance(sheet);
    const QStringList channels{QStringLiteral("R"), QStringLiteral("G"), QStringLiteral("B")};
    for (int i = 0; i < 3; ++i) {
        const auto share =
            row.results[ResultIndex(QStringLiteral("Коэффициент яркости ") + channels[i])];
        const auto error =
            row.results[ResultIndex(QStringLiteral("Ошибка коэффициента ") + channels[i])];
        // With a value here and equality on the next line, share is known to hold one before it is
        // dereferenced.
        QVERIFY(fit.shares[i]);
        QCOMPARE(share, fit.shares[i]);
        // The error is signed, share less standard, so a share that is too small gives a negative
        // number.
        QCOMPARE(*error, *share - processing::StandardShares[i]);
        QVERIFY(std::abs(*error) < 0.02);
    }
    QCOMPARE(row.results[ResultIndex(QStringLiteral("Точек на цветовом графике"))],
             std::optional<double>(2));
    QCOMPARE(row.points, QStringLiteral("(0.310; 0.320) (0.450; 0.410)"));
    // The session was never closed.
    QVERIFY(row.notClosed);
    QCOMPARE(FlagsText(row), QStringLiteral("сеанс не закрыт"));
}

// A line damaged after it was written costs that line alone: the rest of the session is read
// and summarised, and the line is named.
void TestGroupSummary::damagedLineAndOpenSessionFlagged()
{
    QTemporaryDir dir;
    const QString file = RasterProtocol(dir.path(), QStringLiteral("Сидоров С."), 120, false);
    // Splitting and joining on the newline keeps the number and order of lines, so only the line
    // replaced below changes.
    QByteArrayList lines = ReadAll(file).split('\n');
    // Index 4 is the fifth line, and the JSON is cut off after a key; the row reports it as 5
    // because damaged lines are counted from 1.
    lines[4] = "{\"kind\":\"record\",\"id\":";
    QFile damaged(file);
    QVERIFY(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
    damaged.write(lines.join('\n'));
    // The file must be closed before it is read again, or the written bytes could still sit in the
    // buffer.
    damaged.close();

    const GroupRow row = RowOfFile(file);
    QCOMPARE(row.student, QStringLiteral("Сидоров С."));
    QCOMPARE(row.damagedLines, std::vector<int>{5});
    QVERIFY(row.notClosed);
    QVERIFY(row.results[ResultIndex(QStringLiteral("Частота при оценке 4,5, скорость 1, Гц"))]);
    // The flags come in a fixed order, unfinished runs, then damaged lines, then the open session,
    // joined by semicolons.
    QCOMPARE(FlagsText(row), QStringLiteral("незаконченных серий: 1; повреждённые строки: 5; "
                                            "сеанс не закрыт"));
}

// The cases go down the order of preference: a host named in the session line wins over the folder
// ПК-3, then comes the folder's path relative to the scanned one, then the file's name without its
// extension. A first line that is not JSON is treated as one that names no host.
void TestGroupSummary::pcOfProtocol_data()
{
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("pc");
    const QByteArray plain = "{\"kind\":\"session\",\"lab\":\"rasterbench\"}\n";
    QTest::newRow("host in the session line")
        << QByteArray("{\"kind\":\"session\",\"lab\":\"rasterbench\",\"host\":\"lab-pc-07\"}\n")
        << QStringLiteral("ПК-3/rasterbench 2026-12-01 10-00-00.jsonl")
        << QStringLiteral("lab-pc-07");
    QTest::newRow("a folder per PC")
        << plain << QStringLiteral("ПК-3/rasterbench 2026-12-01.jsonl") << QStringLiteral("ПК-3");
    QTest::newRow("folders deeper")
        << plain << QStringLiteral("осень/ПК-3/a.jsonl") << QStringLiteral("осень/ПК-3");
    QTest::newRow("file at the top")
        << plain << QStringLiteral("ПК-5.jsonl") << QStringLiteral("ПК-5");
    QTest::newRow("no session line")
        << QByteArray("not json\n") << QStringLiteral("ПК-5.jsonl") << QStringLiteral("ПК-5");
}

void TestGroupSummary::pcOfProtocol()
{
    QFETCH(QByteArray, session);
    QFETCH(QString, path);
    QFETCH(QString, pc);
    QCOMPARE(PcOf(session, path), pc);
}

void TestGroupSummary::scanWalksSubFoldersAndSetsAsideTheRest()
{
    QTemporaryDir dir;
    const QDir root(dir.path());
    QVERIFY(root.mkpath(QStringLiteral("ПК-1")) && root.mkpath(QStringLiteral("ПК-2/старые")));
    RasterProtocol(root.filePath(QStringLiteral("ПК-1")), QStringLiteral("А"), 100, true);
    RasterProtocol(root.filePath(QStringLiteral("ПК-2/старые")), QStringLiteral("Б"), 140, true);
    const processing::ColourMeasurement grey{{100.0, 100.0, 100.0}, 0.2, 0.35};
    // This protocol lies at the top of the folder, so its PC falls back to the file's own name,
    // which begins with "chromabench ".
    ColourProtocol(dir.path(), std::span(&grey, 1));
    // A .jsonl file with plain text is opened and refused with a reason, while the .txt file made
    // next is not considered at all.
    QFile other(root.filePath(QStringLiteral("ПК-1/заметки.jsonl")));
    QVERIFY(other.open(QIODevice::WriteOnly));
    other.write("просто текст\n");
    other.close();
    QFile notes(root.filePath(QStringLiteral("ПК-1/заметки.txt")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();

    std::vector<std::pair<int, int>> told;
    const GroupScan scan =
        ScanGroup(dir.path(), [&](int done, int total) { told.emplace_back(done, total); });
    QCOMPARE(scan.rows.size(), std::size_t(3));
    QVERIFY(!scan.cancelled);
    QCOMPARE(scan.refused.size(), 1);
    QVERIFY(scan.refused[0].startsWith(QStringLiteral("ПК-1/заметки.jsonl: ")));
    // Progress is told once for each .jsonl file, refused or not: three protocols and one refusal
    // make 4, and the last call reports 4 of 4.
    QCOMPARE(told.size(), std::size_t(4));
    QCOMPARE(told.back(), std::pair(4, 4));
    // The order in which the scan finds files is not relied on; student and PC are joined into one
    // text and sorted before comparing.
    QStringList pcs;
    for (const GroupRow &row : scan.rows)
        pcs << row.student + QLatin1Char('@') + row.pc;
    pcs.sort();
    QCOMPARE(pcs.mid(0, 2),
             QStringList({QStringLiteral("А@ПК-1"), QStringLiteral("Б@ПК-2/старые")}));
    QVERIFY(pcs[2].startsWith(QStringLiteral("Петрова А.@chromabench ")));
}

void TestGroupSummary::scanCancelled()
{
    QTemporaryDir dir;
    for (const QString &pc :
         {QStringLiteral("ПК-1"), QStringLiteral("ПК-2"), QStringLiteral("ПК-3")}) {
        QVERIFY(QDir(dir.path()).mkpath(pc));
        RasterProtocol(QDir(dir.path()).filePath(pc), pc, 120, true);
    }
    std::atomic_bool cancel = false;
    // The callback raises the flag as soon as one file is done. The scan must look at it before
    // going on, and it keeps the row already read: one of three.
    const GroupScan scan = ScanGroup(
        dir.path(), [&](int done, int) { cancel = done == 1; }, &cancel);
    QVERIFY(scan.cancelled);
    QCOMPARE(scan.rows.size(), std::size_t(1));
}

// The deviation divides by the count less one: for seven 10s and a 20, (7 · 1.25² + 8.75²) / 7 =
// 12.5. For 1 to 5 it is 10 / 4 = 2.5, and the ends lie only 1.26 deviations from the mean. The
// numbers in far are row positions with the empty rows counted, so the 20 is at 8, not 7.
void TestGroupSummary::stats_data()
{
    QTest::addColumn<QList<double>>("values"); // NaN: no value
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("mean");
    QTest::addColumn<double>("deviation");
    QTest::addColumn<double>("min");
    QTest::addColumn<double>("max");
    QTest::addColumn<QList<int>>("far");
    const double none = qQNaN();
    // With nothing to count, every figure is plain 0 rather than NaN.
    QTest::newRow("no values") << QList<double>{none, none} << 0 << 0.0 << 0.0 << 0.0 << 0.0
                               << QList<int>{};
    // One value has deviation 0; dividing by the count less one would be a division by zero.
    QTest::newRow("one value") << QList<double>{none, 7.0} << 1 << 7.0 << 0.0 << 7.0 << 7.0
                               << QList<int>{};
    QTest::newRow("all alike") << QList<double>{3.0, 3.0, 3.0} << 3 << 3.0 << 0.0 << 3.0 << 3.0
                               << QList<int>{};
    // Seven of 10 and one of 20: the mean 11.25, the deviation √12.5; 20 is 2.47 deviations off.
    QTest::newRow("one far of eight") << QList<double>{10, 10, 10, none, 10, 10, 10, 10, 20} << 8
                                      << 11.25 << std::sqrt(12.5) << 10.0 << 20.0 << QList<int>{8};
    // Of seven, one value can be at most 2.27 deviations off; 1.9 is not far.
    QTest::newRow("spread, none far")
        << QList<double>{1, 2, 3, 4, 5} << 5 << 3.0 << std::sqrt(2.5) << 1.0 << 5.0 << QList<int>{};
}

void TestGroupSummary::stats()
{
    QFETCH(QList<double>, values);
    std::vector<GroupRow> rows(values.size());
    for (qsizetype i = 0; i < values.size(); ++i) {
        // Each row needs a place for every result before one is set; a NaN from the table leaves
        // its place an empty optional, which is how a missing result looks.
        rows[i].results.resize(ResultColumns().size());
        if (!qIsNaN(values[i]))
            rows[i].results[2] = values[i];
    }
    const ResultStats stats = StatsOf(rows, 2);
    QTEST(stats.count, "count");
    QTEST(stats.mean, "mean");
    QFETCH(double, deviation);
    // An absolute tolerance is used because the expected deviation is 0 in some rows, where a
    // relative comparison allows no rounding at all.
    QVERIFY(std::abs(stats.deviation - deviation) < 1e-12);
    QTEST(stats.min, "min");
    QTEST(stats.max, "max");
    QFETCH(QList<int>, far);
    QCOMPARE(QList<int>(stats.far.begin(), stats.far.end()), far);
}

void TestGroupSummary::csvHasAHeaderAndARowEach()
{
    GroupRow row;
    // The comma in the name makes the writer put the field in quotes, which the expected line
    // below shows.
    row.student = QStringLiteral("Иванов, Иван");
    row.group = QStringLiteral("ТВ-31");
    row.lab = RasterLab;
    row.started = QDateTime(QDate(2026, 12, 1), QTime(10, 5));
    row.pc = QStringLiteral("ПК-1");
    row.file = QStringLiteral("ПК-1/a.jsonl");
    // Sheets of the row's own lab get 0, written «нет»; those of the other lab get no count and
    // are written as empty fields.
    for (const SheetColumn &sheet : SheetColumns())
        row.sheetRecords.push_back(sheet.lab == RasterLab ? std::optional<int>(0) : std::nullopt);
    row.sheetRecords[0] = 12;
    row.results.resize(ResultColumns().size());
    // Written with three decimals, as 118.250 in the expected line.
    row.results[0] = 118.25;
    row.notClosed = true;
    row.mark = QStringLiteral("5");
    const std::vector<GroupRow> rows{row, row};

    const QStringList lines = QString::fromUtf8(GroupCsv(rows)).split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 4); // the header, two rows, the last newline
    QVERIFY(lines[0].startsWith(QStringLiteral("Студент,Группа,Работа,Дата,ПК,Файл,")));
    QVERIFY(lines[0].endsWith(QStringLiteral(",Замечания,Оценка")));
    // After the file come the seven raster sheets, 12 and six times «нет», then two empty fields
    // for the colour lab's sheets, then the first result.
    const QString expected =
        QStringLiteral("\"Иванов, Иван\",ТВ-31,Свойства ТВ-изображения,2026-12-01 10:05,ПК-1,"
                       "ПК-1/a.jsonl,12,нет,нет,нет,нет,нет,нет,,,118.250,");
    QVERIFY2(lines[1].startsWith(expected), qPrintable(lines[1]));
    QVERIFY(lines[1].endsWith(QStringLiteral(",сеанс не закрыт,5")));
    // As many fields in a row as headings, commas within quotes taken as text.
    const auto fields = [](const QString &line) {
        // Counting starts at 1 because a line has one field more than separators; each quote mark
        // flips the state, so the comma in the student's name is not counted.
        int count = 1;
        bool quoted = false;
        for (QChar c : line) {
            if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (c == QLatin1Char(',') && !quoted)
                ++count;
        }
        return count;
    };
    QCOMPARE(fields(lines[0]), SummaryHeadings().size());
    QCOMPARE(fields(lines[1]), fields(lines[0]));
    QCOMPARE(lines[3], QString());
}

QTEST_MAIN(TestGroupSummary)
#include "tst_groupsummary.moc"
