/*
 * Reduces one protocol to a row of the summary and defines the columns all outputs share. RowOf
 * copies the header, counts the records of each sheet, sizes the results and then lets the
 * function for the row's lab fill them by position; results of the other lab stay empty.
 * SheetColumns and ResultColumns fix the order that the CSV, the table and the report rely on.
 * SheetText and FlagsText turn the stored values into the wording those outputs show.
 */
#include "GroupRows.h"

#include "ChromaticityReport.h"
#include "Decimals.h"
#include "JudgementFields.h"
#include "LuminanceRecords.h"

#include <QStringList>

#include <map>

namespace tvgroup {

namespace {

namespace fields = workbook::judgement;

// The places of the results in ResultColumns().
enum Result {
    // The order must match the list in ResultColumns() entry for entry, because values are stored
    // by these numbers and titled by that list. The three speeds, the three shares and the three
    // errors must also stay consecutive, since they are reached by adding an offset to the first.
    CentralThreshold,
    PeripheralThreshold,
    MeanThreshold,
    Unnoticed1,
    Unnoticed2,
    Unnoticed3,
    LeastIntensity25,
    DistortionLimit,
    HorizontalDifference,
    VerticalDifference,
    StepsDifference,
    ShareR,
    ShareG,
    ShareB,
    ErrorR,
    ErrorG,
    ErrorB,
    ChromaticityPoints,
    Results
};

std::optional<double> Mean(const std::vector<double> &values)
{
    // No values gives an empty result rather than 0, which would pass for a measured mean.
    if (values.empty())
        return std::nullopt;
    double sum = 0;
    for (double v : values)
        sum += v;
    return sum / double(values.size());
}

// Fills the results of the raster lab from the protocol's live records, page by page. It expects
// row.results to be sized already; a page without usable records leaves its results empty.
void RasterResults(const workbook::Protocol &protocol, GroupRow &row)
{
    auto &r = row.results;

    const std::vector<workbook::FlickerRun> runs =
        fields::FlickerRunsOf(protocol.Live(fields::Flicker50Page));
    for (const workbook::VisionThreshold &v : workbook::VisionThresholds(runs)) {
        if (v.vision == fields::CentralVision)
            r[CentralThreshold] = v.level;
        else if (v.vision == fields::PeripheralVision)
            r[PeripheralThreshold] = v.level;
    }
    std::vector<double> thresholds;
    QStringList runTexts;
    for (const workbook::FlickerRun &run : runs) {
        const workbook::RunOutcome outcome = workbook::OutcomeOf(run);
        // An unfinished run is counted for the flags and keeps out of the mean and the text. A run
        // that ended without a threshold is passed over without a flag.
        if (!outcome.ended) {
            ++row.unfinishedRuns;
            continue;
        }
        if (!outcome.threshold)
            continue;
        thresholds.push_back(*outcome.threshold);
        // The run keeps its own number, so skipped runs show as gaps: with run 2 unfinished the
        // text may read "1: 40; 3: 44", and the mean above it is 42.
        runTexts << QStringLiteral("%1: %2")
                        .arg(outcome.number)
                        .arg(workbook::FileNumber(*outcome.threshold, {}));
    }
    r[MeanThreshold] = Mean(thresholds);
    row.runThresholds = runTexts.join(QStringLiteral("; "));

    for (const workbook::MotionCurve &curve :
         workbook::MotionCurves(fields::MotionGradesOf(protocol.Live(fields::MotionPage)))) {
        // Only speeds 1 to 3 have a column, and the check also keeps the index inside their three
        // places: speed 2 goes to Unnoticed1 + 1, which is Unnoticed2.
        if (curve.speed >= 1 && curve.speed <= 3)
            r[Unnoticed1 + curve.speed - 1] = curve.unnoticedFrom;
    }

    const workbook::StripeTable stripes = workbook::StripeFlickerTable(
        fields::StripeJudgementsOf(protocol.Live(fields::Flicker25Page)));
    for (const std::optional<int> &lowest : stripes.lowestSeen) {
        // Keeps the smallest intensity over the table's entries: 40, none and 25 give 25. The
        // first present entry is taken as it is, because the result is still empty then.
        if (lowest && (!r[LeastIntensity25] || *lowest < *r[LeastIntensity25]))
            r[LeastIntensity25] = *lowest;
    }

    std::vector<double> limits;
    for (const workbook::BandwidthCurve &curve : workbook::BandwidthCurves(
             fields::BandwidthGradesOf(protocol.Live(fields::BandwidthPage)))) {
        // A curve without a limit is left out of the mean instead of counting as 0.
        if (curve.distortionLimit)
            limits.push_back(*curve.distortionLimit);
    }
    r[DistortionLimit] = Mean(limits);

    std::vector<const workbook::Record *> charts = protocol.Live(fields::TestChartPage);
    const std::vector<const workbook::Record *> gradations = protocol.Live(fields::GradationsPage);
    // The two pages' records are joined so that readings of the same quantity are averaged
    // together, whichever page they come from.
    charts.insert(charts.end(), gradations.begin(), gradations.end());
    std::map<int, std::vector<double>> differences;
    for (const fields::ChartReading &reading : fields::ChartReadingsOf(charts)) {
        // A reading with no difference cannot enter a mean, and quantities other than the three
        // below have no column.
        if (!reading.difference)
            continue;
        if (reading.quantity == fields::HorizontalResolution)
            differences[HorizontalDifference].push_back(*reading.difference);
        else if (reading.quantity == fields::VerticalResolution)
            differences[VerticalDifference].push_back(*reading.difference);
        else if (reading.quantity == fields::GreySteps)
            differences[StepsDifference].push_back(*reading.difference);
    }
    // The map holds only results with at least one difference, so the others stay empty.
    // Differences keep their sign: +20 and -10 average to 5.
    for (const auto &[result, values] : differences)
        r[result] = Mean(values);
}

// Fills the results of the colour lab: the luminance shares from one fit over all the measured
// colours, their errors, and the chromaticity points as text and count. Like RasterResults, it
// needs row.results sized beforehand.
void ColourResults(const workbook::Protocol &protocol, GroupRow &row)
{
    auto &r = row.results;
    std::vector<processing::ColourMeasurement> colours;
    for (const processing::SheetColumn &column :
         processing::SheetOfRecords(protocol.Live(processing::LuminancePageKey)))
        colours.push_back(processing::MeasurementOf(column));
    const processing::LuminanceFit fit = processing::FitLuminance(colours);
    for (int i = 0; i < 3; ++i) {
        r[ShareR + i] = fit.shares[i];
        // The error is signed, positive when the share is above the standard: 0.32 against 0.30
        // gives 0.02. A share the fit could not give leaves its error empty as well.
        if (fit.shares[i])
            r[ErrorR + i] = *fit.shares[i] - processing::StandardShares[i];
    }

    QStringList points;
    for (const workbook::Record *record : protocol.Live(ChromaticityPageKey)) {
        const auto x = record->Number(QStringLiteral("Xc")),
                   y = record->Number(QStringLiteral("Yc"));
        // A record counts as a point only with both coordinates, so the count can be smaller than
        // the sheet's number of records.
        if (x && y)
            points << QStringLiteral("(%1; %2)")
                          .arg(*x, 0, 'f', workbook::ChromaticityDecimals)
                          .arg(*y, 0, 'f', workbook::ChromaticityDecimals);
    }
    row.points = points.join(QLatin1Char(' '));
    r[ChromaticityPoints] = double(points.size());
}

} // namespace

QString LabName(const QString &lab)
{
    // An unknown lab is shown under its stored name, so its row can still be told apart.
    if (lab == RasterLab)
        return QStringLiteral("Свойства ТВ-изображения");
    if (lab == ColourLab)
        return QStringLiteral("Цветное телевидение");
    return lab;
}

const std::vector<SheetColumn> &SheetColumns()
{
    // A static local is built once, on first use, and the reference stays valid for the rest of
    // the program. The order here is also the order of GroupRow::sheetRecords.
    static const std::vector<SheetColumn> columns{
        {RasterLab, fields::MotionPage, QStringLiteral("Движение")},
        {RasterLab, fields::Flicker50Page, QStringLiteral("Мерцания 50 Гц")},
        {RasterLab, fields::Flicker25Page, QStringLiteral("Мерцания 25 Гц")},
        {RasterLab, fields::TestChartPage, QStringLiteral("Испытательная таблица")},
        {RasterLab, fields::GradationsPage, QStringLiteral("Градации")},
        {RasterLab, fields::BandwidthPage, QStringLiteral("Полоса частот")},
        {RasterLab, fields::BarsPage, QStringLiteral("Вертикальные полосы")},
        {ColourLab, processing::LuminancePageKey, QStringLiteral("Сигнал яркости")},
        {ColourLab, ChromaticityPageKey, QStringLiteral("Цветовой график")},
    };
    return columns;
}

const std::vector<ResultColumn> &ResultColumns()
{
    const auto &standard = processing::StandardShares;
    // The last member is the standard value drawn in the strip plots, empty where there is none.
    // Differences and errors have 0, the value of a perfect match.
    static const std::vector<ResultColumn> columns{
        {RasterLab, QStringLiteral("Порог 50 Гц, центральное зрение"), {}},
        {RasterLab, QStringLiteral("Порог 50 Гц, периферическое зрение"), {}},
        {RasterLab, QStringLiteral("Порог 50 Гц, среднее законченных серий"), {}},
        {RasterLab, QStringLiteral("Частота при оценке 4,5, скорость 1, Гц"), {}},
        {RasterLab, QStringLiteral("Частота при оценке 4,5, скорость 2, Гц"), {}},
        {RasterLab, QStringLiteral("Частота при оценке 4,5, скорость 3, Гц"), {}},
        {RasterLab, QStringLiteral("Наименьшая интенсивность мерцаний 25 Гц"), {}},
        {RasterLab, QStringLiteral("Граница заметности искажений, МГц"), {}},
        {RasterLab, QStringLiteral("Разность четкости по горизонтали, ТВ-строк"), 0.0},
        {RasterLab, QStringLiteral("Разность четкости по вертикали, ТВ-строк"), 0.0},
        {RasterLab, QStringLiteral("Разность числа градаций"), 0.0},
        {ColourLab, QStringLiteral("Коэффициент яркости R"), standard[0]},
        {ColourLab, QStringLiteral("Коэффициент яркости G"), standard[1]},
        {ColourLab, QStringLiteral("Коэффициент яркости B"), standard[2]},
        {ColourLab, QStringLiteral("Ошибка коэффициента R"), 0.0},
        {ColourLab, QStringLiteral("Ошибка коэффициента G"), 0.0},
        {ColourLab, QStringLiteral("Ошибка коэффициента B"), 0.0},
        {ColourLab, QStringLiteral("Точек на цветовом графике"), {}},
    };
    return columns;
}

GroupRow RowOf(const workbook::ProtocolReading &reading, const QString &file, const QString &pc)
{
    const workbook::Protocol &protocol = reading.protocol;
    GroupRow row;
    row.file = file;
    row.lab = protocol.header.lab;
    row.student = protocol.header.student;
    row.group = protocol.header.group;
    row.started = protocol.header.started;
    row.pc = pc;
    // An entry is added for every sheet, even those of the other lab, so that the position in
    // sheetRecords equals the one in SheetColumns(). An empty entry means the sheet does not
    // belong to this lab; 0 means it does but has no records.
    for (const SheetColumn &sheet : SheetColumns()) {
        if (sheet.lab == row.lab)
            row.sheetRecords.push_back(int(protocol.Live(sheet.page).size()));
        else
            row.sheetRecords.push_back(std::nullopt);
    }
    // The places must exist before the functions below write to them by index; each starts empty.
    row.results.resize(ResultColumns().size());
    if (row.lab == RasterLab)
        RasterResults(protocol, row);
    else if (row.lab == ColourLab)
        ColourResults(protocol, row);
    // A sheet without records gives no point count either.
    if (row.lab == ColourLab && protocol.Live(ChromaticityPageKey).empty())
        row.results[ChromaticityPoints].reset();
    // These three notes on the state of the file, with the unfinished runs counted earlier, are
    // what FlagsText reports.
    row.damagedLines = reading.skipped;
    row.lastLineCut = reading.cutOff;
    row.notClosed = !protocol.closed;
    return row;
}

QString SheetText(const std::optional<int> &records)
{
    // The three cases stay distinct: another lab's sheet is blank, an empty sheet of this lab
    // reads "нет", and others show their count.
    if (!records)
        return {};
    return *records == 0 ? QStringLiteral("нет") : QString::number(*records);
}

// An empty text means there is nothing to remark, and GroupModel relies on that to decide whether
// a row is coloured. A new flag added here thus also colours the rows it applies to.
QString FlagsText(const GroupRow &row)
{
    QStringList flags;
    if (row.unfinishedRuns > 0)
        flags << QStringLiteral("незаконченных серий: %1").arg(row.unfinishedRuns);
    if (!row.damagedLines.empty()) {
        QStringList lines;
        for (int line : row.damagedLines)
            lines << QString::number(line);
        flags << QStringLiteral("повреждённые строки: %1").arg(lines.join(QStringLiteral(", ")));
    }
    if (row.lastLineCut)
        flags << QStringLiteral("последняя запись оборвана");
    if (row.notClosed)
        flags << QStringLiteral("сеанс не закрыт");
    return flags.join(QStringLiteral("; "));
}

} // namespace tvgroup
