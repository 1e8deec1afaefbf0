/*
 * Words the processed judgements as pairs of quantity and value. ResultsOf reads the page's live
 * records once and hands them to that page's function, which converts them to plain judgements,
 * runs the processing and formats what comes back. Where a limit or threshold is empty, the value
 * says so in words, so the row is kept. RulesOf states the matching rules separately, using the
 * constants the processing itself uses.
 */
#include "JudgementResults.h"

#include "Decimals.h"
#include "JudgementFields.h"

#include <QLocale>

#include <cmath>

namespace workbook::judgement {

namespace {

// With one decimal, 12.46 becomes 124.6, rounds to 125 and is shown as 12,5. The 'g' format drops
// trailing zeros, and its 12 significant digits hide the binary remainder that the division can
// leave.
QString ShownNumber(double value, int decimals)
{
    // Rounded to its decimals, without trailing zeros (2,5 МГц, 12,5 Гц).
    const double scale = std::pow(10.0, decimals);
    return ShownLocale().toString(std::round(value * scale) / scale, 'g', 12);
}

std::vector<ResultRow> MotionResults(std::span<const Record *const> records)
{
    std::vector<ResultRow> rows;
    // One row per speed that was graded; a speed whose curve never reaches the grade still gets
    // its row.
    for (const MotionCurve &c : MotionCurves(MotionGradesOf(records)))
        rows.push_back({QStringLiteral("Скорость %1: частота, начиная с которой смена кадров "
                                       "незаметна")
                            .arg(c.speed),
                        c.unnoticedFrom ? ShownNumber(*c.unnoticedFrom, 1) + QStringLiteral(" Гц")
                                        : QStringLiteral("не достигнута")});
    return rows;
}

QString ThresholdText(double level)
{
    // The luminance is worked out from the full level, not from the rounded one shown beside it.
    // It keeps three decimals with their zeros: level 128 reads as 128 and 0,191. Both texts go in
    // by one arg call, so neither is searched for place markers.
    return QStringLiteral("уровень %1, относительная яркость %2")
        .arg(ShownNumber(level, 1), ShownLocale().toString(RelativeLuminance(level), 'f', 3));
}

std::vector<ResultRow> Flicker50Results(std::span<const Record *const> records)
{
    // Kept in a variable because the runs are gone through twice: first averaged by vision, then
    // listed singly. Both go through OutcomeOf, so the rows agree with each other.
    const std::vector<FlickerRun> runs = FlickerRunsOf(records);
    std::vector<ResultRow> rows;
    for (const VisionThreshold &t : VisionThresholds(runs)) {
        const QString quantity =
            QStringLiteral("Порог заметности мерцаний, %1 зрение").arg(t.vision);
        // Counts only the runs that gave a threshold, the ones the mean rests on. A run that ended
        // without a reversal is in neither this number nor the unfinished one; it shows up only in
        // its own row below.
        QString counted = QStringLiteral("серий: %1").arg(t.found);
        if (t.unfinished > 0)
            counted += QStringLiteral("; не завершены и не учтены: %1").arg(t.unfinished);
        rows.push_back(
            {quantity, t.level ? QStringLiteral("%1 (%2)").arg(ThresholdText(*t.level), counted)
                               : QStringLiteral("не найден (%1)").arg(counted)});
    }
    // Every run on a line of its own: the student sees which of them the threshold rests on.
    for (const FlickerRun &run : runs) {
        const RunOutcome o = OutcomeOf(run);
        QString quantity = QStringLiteral("Серия %1: %2 зрение").arg(o.number).arg(o.vision);
        if (!o.start.isEmpty())
            quantity += QStringLiteral(", начало %1").arg(o.start);
        quantity += QStringLiteral(", проб: %1, поворотов: %2").arg(o.trials).arg(o.reversals);
        // The order of the tests matters: an unfinished run has no threshold either, so asking for
        // the threshold first would report it as one whose answers never changed.
        rows.push_back({quantity, !o.ended      ? QStringLiteral("не завершена")
                                  : o.threshold ? ThresholdText(*o.threshold)
                                                : QStringLiteral("порог не найден: ответ ни разу "
                                                                 "не сменился")});
    }
    return rows;
}

std::vector<ResultRow> Flicker25Results(std::span<const Record *const> records)
{
    std::vector<ResultRow> rows;
    // The table holds only judgements made on the TV, so stripe heights judged on the monitor
    // alone get no row.
    const StripeTable table = StripeFlickerTable(StripeJudgementsOf(records));
    for (std::size_t i = 0; i < table.heights.size(); ++i) {
        const StripeHeights &h = table.heights[i];
        rows.push_back(
            {QStringLiteral("Черные полосы %1 строк, серые %2: наименьшая интенсивность с "
                            "мерцаниями на ТВ")
                 .arg(h.blackLines)
                 .arg(h.greyLines),
             table.lowestSeen[i] ? ShownNumber(*table.lowestSeen[i], 0)
                                 : QStringLiteral("мерцания не видны")});
    }
    return rows;
}

std::vector<ResultRow> ChartResults(std::span<const Record *const> records)
{
    std::vector<ResultRow> rows;
    for (const ChartReading &r : ChartReadingsOf(records)) {
        // Grey steps are a plain count, so they go without the unit of TV lines.
        const bool lines = r.quantity != GreySteps;
        const QString unit = lines ? QStringLiteral(" ") + TvLinesUnit : QString();
        QString value = ShownNumber(r.reading, 0) + unit;
        // The comparison is added only when there is a held value to compare with. The difference
        // is then read without a test of its own, so whatever fills the readings must set the two
        // together.
        if (r.held)
            value += QStringLiteral("; на таблице %1, разница %2")
                         .arg(ShownNumber(*r.held, 0))
                         .arg(ShownNumber(*r.difference, 0));
        rows.push_back({r.picture + QStringLiteral(": ") + r.quantity, value});
    }
    return rows;
}

std::vector<ResultRow> BandwidthResults(std::span<const Record *const> records)
{
    std::vector<ResultRow> rows;
    for (const BandwidthCurve &c : BandwidthCurves(BandwidthGradesOf(records))) {
        // A picture's mean grades come first, by cut-off, and its limit closes the group. Each
        // cut-off is also given in TV lines: 5.5 MHz appears with 429.
        for (const CurvePoint &p : c.points)
            rows.push_back(
                {QStringLiteral("%1, %2 МГц (%3 ТВ-строк): средняя оценка")
                     .arg(c.picture, ShownNumber(p.x, 2), ShownNumber(TvLinesForCutoff(p.x), 1)),
                 ShownNumber(p.mean, 2)});
        // The grade 4 is written out in the text for a missing limit, while the processing takes
        // UndisturbingGrade; the two have to be kept equal.
        rows.push_back({c.picture + QStringLiteral(": граница заметности искажений"),
                        c.distortionLimit
                            ? QStringLiteral("%1 МГц (%2 ТВ-строк)")
                                  .arg(ShownNumber(*c.distortionLimit, 2),
                                       ShownNumber(TvLinesForCutoff(*c.distortionLimit), 1))
                            : QStringLiteral("не найдена: оценка ниже 4 уже на высшей частоте")});
    }
    return rows;
}

} // namespace

// The numbers are filled in from the constants, so a change to a grade or to the staircase's
// limits reaches the sentences too. Pages without such a rule get an empty list.
QStringList RulesOf(const QString &page)
{
    if (page == MotionPage)
        return {QStringLiteral("Частота, начиная с которой смена кадров незаметна, — частота, при "
                               "которой средняя оценка достигает %1 (между соседними частотами — "
                               "по линейной интерполяции).")
                    .arg(ShownNumber(UnnoticedGrade, 1))};
    if (page == Flicker50Page)
        return {QStringLiteral("Порог серии — среднее уровней её последних %1 поворотов; "
                               "учитываются только серии, завершённые по правилу (%2 поворотов "
                               "или %3 проб). Порог зрения — среднее порогов его серий.")
                    .arg(Staircase::ThresholdReversals)
                    .arg(Staircase::MaxReversals)
                    .arg(Staircase::MaxTrials)};
    if (page == BandwidthPage)
        return {QStringLiteral("Граница заметности искажений — наименьшая граничная частота, при "
                               "которой средняя оценка ещё не ниже %1 (от высшей частоты вниз).")
                    .arg(ShownNumber(UndisturbingGrade, 1))};
    return {};
}

std::vector<ResultRow> ResultsOf(const Protocol &protocol, const QString &page)
{
    const std::vector<const Record *> records = protocol.Live(page);
    if (page == MotionPage)
        return MotionResults(records);
    if (page == Flicker50Page)
        return Flicker50Results(records);
    if (page == Flicker25Page)
        return Flicker25Results(records);
    // The two pages share one function, as both record readings taken from a chart.
    if (page == TestChartPage || page == GradationsPage)
        return ChartResults(records);
    if (page == BandwidthPage)
        return BandwidthResults(records);
    // The vertical bars page and unknown keys end here, with no rows.
    return {};
}

} // namespace workbook::judgement
