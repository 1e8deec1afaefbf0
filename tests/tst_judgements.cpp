// The processing of the raster lab's judgements on hand-made records: the staircase closes in on
// a simulated observer's threshold and stops where it should, the grade curves give the
// frequency from which frames change unnoticed and the limit of visible distortion, the flicker
// tables and thresholds, and the resolution each cut-off of the bandwidth page allows.

#include "GradeScale.h"
#include "JudgementCharts.h"
#include "JudgementFields.h"
#include "JudgementMaths.h"
#include "JudgementResults.h"
#include "JudgementSheetView.h"
#include "Workbook.h"

#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLegend>
#include <QLineSeries>
#include <QScatterSeries>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace workbook;

// Exercises the staircase, curve, table, result and chart functions on built-in data with known
// answers, most of them worked out by hand. A simulated observer answers a `Staircase`, and its
// trials go straight into the threshold functions or are first turned into protocol records, so
// the path from record to Russian result line and plot is covered too. Two tests go through a
// `Workbook` instead, one reading its session file back and one watching a live view. The metatype
// declarations let vectors and optionals of these types be columns of the `_data` tables. The test
// functions share no members, so each builds its own input.
Q_DECLARE_METATYPE(std::vector<workbook::MotionGrade>)
Q_DECLARE_METATYPE(std::vector<workbook::BandwidthGrade>)
Q_DECLARE_METATYPE(std::optional<double>)
Q_DECLARE_METATYPE(std::vector<workbook::FlickerRun>)

namespace {

// The trials of a run from the top or the bottom by an observer who sees flicker from level
// `observer` on; its first `keep` trials (all with -1), as the records of a run stopped early.
std::vector<StaircaseTrial> ObservedRun(bool fromTop, int observer, int keep = -1)
{
    // The run chooses each level itself from the answers so far. The observer only compares that
    // level with its threshold, so the same arguments give the same trials every time.
    Staircase run(fromTop ? Staircase::Start::Top : Staircase::Start::Bottom);
    // `keep` is checked before each answer, so a limit beyond the natural end has no effect and 0
    // gives an empty run. With observer 140 from the top and `keep` 9, the levels are 255, 223,
    // 191, 159, 127, 143, 135, 139, 143, which stops after four turns instead of eight.
    while (!run.Done() && (keep < 0 || int(run.Trials().size()) < keep))
        run.Answer(run.Level() >= observer);
    // The trials carry the reversal marks `Staircase` set while running. Tests that pass them
    // through records lose those marks, since only level and answer are written.
    return run.Trials();
}

// The records a threshold run's trials make, as the 50 Hz page writes them.
workbook::Protocol RunsProtocol(const std::vector<FlickerRun> &runs)
{
    namespace f = judgement;
    Protocol p;
    // Ids run on across all the runs, while the `Trial` field starts again from 1 in each run.
    int id = 0;
    // Records are added run by run in trial order. The order matters because a reversal is a
    // change from the answer before it, so shuffled trials would give other turns.
    for (const FlickerRun &run : runs)
        for (std::size_t t = 0; t < run.trials.size(); ++t)
            p.records.push_back({++id,
                                 {},
                                 f::Flicker50Page,
                                 {{f::Level, run.trials[t].level, {}},
                                  {f::Vision, run.vision, {}},
                                  {f::Run, run.number, {}},
                                  {f::Trial, int(t + 1), {}},
                                  {f::RunStart, run.start, {}}},
                                 {{f::Seen, run.trials[t].seen, {}}}});
    return p;
}

} // namespace

// Qt Test calls the private slots in the order declared. A slot ending in `_data` is not a test
// itself: it fills the table for the slot of the same name, which then runs once per row, so the
// two names must stay paired.
class TestJudgements : public QObject
{
    Q_OBJECT
private slots:
    void staircaseFindsObserversThreshold_data();
    void staircaseFindsObserversThreshold();
    void staircaseSteps();
    void staircaseEndsAfterFortyTrials();
    void thresholdOfRecordedRun();
    void motionCurves_data();
    void motionCurves();
    void visionThresholds();
    void unfinishedRunsAreNotCounted_data();
    void unfinishedRunsAreNotCounted();
    void stripeTable();
    void bandwidthCurves_data();
    void bandwidthCurves();
    void resolutionOfCutoffs_data();
    void resolutionOfCutoffs();
    void gradeTexts();
    void recordsReadBackFromTheSessionFile();
    void resultsOfEachSheet();
    void chartsOfEachSheet();
    void runLegendKeepsNames_data();
    void runLegendKeepsNames();
    void sheetViewFollowsTheBook();
};

// An observer who sees the flicker from `threshold` up, and never below.
void TestJudgements::staircaseFindsObserversThreshold_data()
{
    QTest::addColumn<bool>("fromTop");
    QTest::addColumn<int>("threshold");
    // The thresholds 3 and 250 lie less than one first step of 32 from an end of the scale, so
    // these runs also meet the clamping: from the top the level goes 31, then 0 rather than -1,
    // and from the bottom 224, then 255 rather than 256.
    for (const int t : {3, 50, 100, 137, 200, 250}) {
        QTest::addRow("from top, observer at %d", t) << true << t;
        QTest::addRow("from bottom, observer at %d", t) << false << t;
    }
}

// Plays a whole run for each table row and checks how it ended as well as what it found. Both
// starting ends must lead to the same neighbourhood of the observer's threshold.
void TestJudgements::staircaseFindsObserversThreshold()
{
    QFETCH(bool, fromTop);
    QFETCH(int, threshold);
    Staircase run(fromTop ? Staircase::Start::Top : Staircase::Start::Bottom);
    // The first level shown is the very end of the scale, before any answer has been given.
    QCOMPARE(run.Level(), fromTop ? 255 : 0);
    while (!run.Done())
        run.Answer(run.Level() >= threshold);
    // A run has two ways to end, the eighth reversal or the fortieth trial. This check and the
    // next pin down that a consistent observer ends it by reversals.
    QCOMPARE(run.Reversals(), 8);
    QVERIFY(run.Trials().size() < 40);
    const auto found = run.Threshold();
    QVERIFY(found);
    // The tolerance equals the last step of 4, because the run ends up swinging between levels 4
    // apart on either side of the threshold. For an observer at 3 starting from the top, the last
    // six turns are 0, 4, 0, 4, 0, 4 and the result is 2.
    QVERIFY2(std::abs(*found - threshold) <= 4,
             qPrintable(QStringLiteral("порог %1 при наблюдателе %2").arg(*found).arg(threshold)));
}

// The levels of a run from the top against an observer at 100, by hand: steps of 32 down to the
// first "не видно", then 16, 8 and 4 at each turn; the threshold is the mean of the last six
// turns (95, 103, 99, 103, 99, 103).
void TestJudgements::staircaseSteps()
{
    Staircase run(Staircase::Start::Top);
    std::vector<int> levels;
    while (!run.Done()) {
        levels.push_back(run.Level());
        run.Answer(run.Level() >= 100);
    }
    // The step shrinks only at a turn and stays the same while answers repeat: after 111 is seen
    // the step is 8, so 103 and 95 follow, and the "not seen" at 95 brings it down to 4. It goes
    // no lower than that.
    const std::vector<int> expected = {255, 223, 191, 159, 127, 95, 111, 103,
                                       95,  99,  103, 99,  103, 99, 103};
    QCOMPARE(levels, expected);
    std::vector<int> turns;
    for (const StaircaseTrial &t : run.Trials())
        if (t.reversal)
            turns.push_back(t.level);
    // The level recorded for a turn is the one at which the answer changed, not the one shown
    // after it. The first two turns, 95 and 111, were reached with the coarse steps and are left
    // out of the mean.
    QCOMPARE(turns, (std::vector<int>{95, 111, 95, 103, 99, 103, 99, 103}));
    // The last six turns add up to 602, and 602 / 6 is 100 1/3. The threshold is therefore a
    // fraction, not one of the levels shown.
    QCOMPARE(*run.Threshold(), 100.0 + 1.0 / 3.0);
    // Once done, further answers change nothing.
    run.Answer(false);
    QCOMPARE(run.Trials().size(), std::size_t(15));
}

// An observer who sees flicker even on black never turns the run: it stays clamped at 0 and ends
// after 40 trials with no threshold; one who never sees it stays at 255.
void TestJudgements::staircaseEndsAfterFortyTrials()
{
    for (const bool seen : {true, false}) {
        // Each observer starts at the end that makes the level travel the whole scale: one who
        // always sees goes from 255 down to 0, one who never sees goes from 0 up to 255. That is
        // why the lowest and highest levels below are the same in both cases.
        Staircase run(seen ? Staircase::Start::Top : Staircase::Start::Bottom);
        int lowest = 255, highest = 0;
        while (!run.Done()) {
            lowest = std::min(lowest, run.Level());
            highest = std::max(highest, run.Level());
            run.Answer(seen);
        }
        QCOMPARE(run.Trials().size(), std::size_t(40));
        QCOMPARE(run.Reversals(), 0);
        QCOMPARE(lowest, 0);
        QCOMPARE(highest, 255);
        QCOMPARE(run.Trials().back().level, seen ? 0 : 255);
        // With no turn there is nothing to average, so the result is empty rather than the level
        // the run got stuck at.
        QVERIFY(!run.Threshold());
    }
}

// A run read back from its records: reversals are found from the answers, and a run cut short
// after four turns takes the mean of those four.
void TestJudgements::thresholdOfRecordedRun()
{
    // The answers change at the second, third, fifth and sixth trials, giving turns at 96, 112, 96
    // and 100 and a mean of 404 / 4 = 101. The fourth trial repeats the answer before it, so it is
    // no turn.
    const std::vector<StaircaseTrial> trials = {{128, true}, {96, false}, {112, true},
                                                {104, true}, {96, false}, {100, true}};
    const auto marked = MarkReversals(trials);
    // The first trial can't be a reversal, as there is no earlier answer to differ from.
    QCOMPARE(marked[0].reversal, false);
    QCOMPARE(marked[1].reversal, true);
    QCOMPARE(marked[3].reversal, false);
    QCOMPARE(*StaircaseThreshold(marked), (96 + 112 + 96 + 100) / 4.0);
    QVERIFY(!StaircaseThreshold(trials)); // unmarked: no reversal known
}

// Each grade is speed, frequency, grade. The rows mix the order of frequencies and repeat some of
// them, so the curve has to sort and average before it looks for the first frequency where the
// mean reaches 4.5.
void TestJudgements::motionCurves_data()
{
    QTest::addColumn<std::vector<MotionGrade>>("grades");
    QTest::addColumn<int>("speed");
    QTest::addColumn<std::optional<double>>("unnoticedFrom");

    // 5 Hz: 2 and 3 (mean 2.5); 10 Hz: 4; 15 Hz: 5: reaches 4.5 halfway from 10 to 15.
    QTest::newRow("interpolated") << std::vector<MotionGrade>{{2, 5, 2},
                                                              {2, 10, 4},
                                                              {2, 5, 3},
                                                              {2, 15, 5}}
                                  << 2 << std::optional<double>(12.5);
    // 4 Hz: 3; 8 Hz: 4 and 5 (mean 4.5): 8 Hz itself.
    QTest::newRow("mean reaches at a frequency tried")
        << std::vector<MotionGrade>{{1, 4, 3}, {1, 8, 4}, {1, 8, 5}} << 1
        << std::optional<double>(8);
    // 1 Hz: 4; 25 Hz: 4.6: from 1 Hz at 4 to 25 Hz at 4.6 it crosses 4.5 at 21 Hz.
    QTest::newRow("far apart") << std::vector<MotionGrade>{{3, 25, 4.6}, {3, 1, 4}} << 3
                               << std::optional<double>(21);
    // The lowest frequency tried is already unnoticed.
    QTest::newRow("from the first")
        << std::vector<MotionGrade>{{1, 12, 5}, {1, 20, 5}} << 1 << std::optional<double>(12);
    // A mean of 4 at the highest frequency tried stays below 4.5. The result is then empty, not a
    // guess beyond 25 Hz.
    QTest::newRow("never reached")
        << std::vector<MotionGrade>{{3, 5, 1}, {3, 25, 4}} << 3 << std::optional<double>();
}

void TestJudgements::motionCurves()
{
    QFETCH(std::vector<MotionGrade>, grades);
    QFETCH(int, speed);
    QFETCH(std::optional<double>, unnoticedFrom);
    const auto curves = MotionCurves(grades);
    // All grades in a row share one speed, so exactly one curve is expected. This also makes the
    // `curves[0]` below valid, since a failed check leaves the function.
    QCOMPARE(curves.size(), std::size_t(1));
    QCOMPARE(curves[0].speed, speed);
    // Comparing presence first matters: if one side is empty the test stops here, and the
    // dereference below is reached only when both hold a value.
    QCOMPARE(curves[0].unnoticedFrom.has_value(), unnoticedFrom.has_value());
    if (unnoticedFrom)
        QCOMPARE(*curves[0].unnoticedFrom, *unnoticedFrom);
}

void TestJudgements::visionThresholds()
{
    const QString central = QStringLiteral("центральное"), side = QStringLiteral("периферическое");
    // Central: runs at observers 100 and 140 (thresholds 100 1/3 and 140 1/3); peripheral: one
    // at 60 (58 2/3) and one that never turned in its 40 trials.
    const std::vector<FlickerRun> runs = {
        {central, ObservedRun(true, 100), 1},
        {side, ObservedRun(false, 60), 2},
        {central, ObservedRun(true, 140), 3},
        {side, ObservedRun(false, 300), 4},
    };
    // There is one row per kind of vision, the central one first. Its level is the mean of the
    // thresholds of its runs, not a mean over all their turns together.
    const auto rows = VisionThresholds(runs);
    QCOMPARE(rows.size(), std::size_t(2));
    QCOMPARE(rows[0].vision, central);
    QCOMPARE(rows[0].runs, 2);
    QCOMPARE(rows[0].found, 2);
    QCOMPARE(*rows[0].level, (100 + 1.0 / 3 + 140 + 1.0 / 3) / 2);
    QCOMPARE(rows[1].vision, side);
    QCOMPARE(rows[1].runs, 2);
    // The run of the observer at 300 counts in `runs` but not in `found`, because it never turned.
    // It is not `unfinished` either: forty trials are a proper end, so the level comes from the
    // other run alone.
    QCOMPARE(rows[1].found, 1);
    QCOMPARE(rows[1].unfinished, 0);
    QCOMPARE(*rows[1].level, 58 + 2.0 / 3);

    QCOMPARE(RelativeLuminance(255), 1.0);
    QCOMPARE(RelativeLuminance(0), 0.0);
    // The expected values fit (level / 255) to the power 2.4: 128 / 255 is about 0.502, which
    // gives 0.191253, and 75 gives 0.053021. The ends 255 and 0 are compared exactly above.
    QVERIFY(std::abs(RelativeLuminance(128) - 0.191253) < 1e-6);
    QVERIFY(std::abs(RelativeLuminance(75) - 0.053021) < 1e-6);
}

void TestJudgements::unfinishedRunsAreNotCounted_data()
{
    // The runs are given as trials, but the test sees them only through records, so whether a run
    // was finished has to be worked out again from the recorded answers.
    QTest::addColumn<std::vector<FlickerRun>>("runs");
    QTest::addColumn<QStringList>("results"); // "what = value", the visions' lines then the runs'
    const QString central = judgement::CentralVision, side = judgement::PeripheralVision;
    const QString top = judgement::FromTop, bottom = judgement::FromBottom;
    const QString vision = QStringLiteral("Порог заметности мерцаний, %1 зрение = %2");
    // Shared by the rows with an observer at 100: the threshold 100 1/3 is shown with one decimal,
    // and its relative luminance, about 0.1066, with three.
    const QString at100 = QStringLiteral("уровень 100,3, относительная яркость 0,107");
    QTest::newRow("ended by its 8 reversals")
        << std::vector<FlickerRun>{{central, ObservedRun(true, 100), 1, top}}
        << QStringList{vision.arg(central, at100 + QStringLiteral(" (серий: 1)")),
                       "Серия 1: центральное зрение, начало сверху, проб: 15, поворотов: 8 = " +
                           at100};
    // The program killed after the 9th trial: the records stop mid-run, four turns in.
    QTest::newRow("killed, the records stop mid-run")
        << std::vector<FlickerRun>{{central, ObservedRun(true, 100), 1, top},
                                   {central, ObservedRun(true, 140, 9), 2, top}}
        << QStringList{vision.arg(central, at100 + " (серий: 1; не завершены и не учтены: 1)"),
                       "Серия 1: центральное зрение, начало сверху, проб: 15, поворотов: 8 = " +
                           at100,
                       "Серия 2: центральное зрение, начало сверху, проб: 9, поворотов: 4 = "
                       "не завершена"};
    // The seven trials end at 111, just after the turns at 95 and 111. With no finished run for
    // this vision the level is reported as not found, though the run still gets a line of its own.
    QTest::newRow("ended by Escape after two reversals, alone")
        << std::vector<FlickerRun>{{side, ObservedRun(true, 100, 7), 3, top}}
        << QStringList{vision.arg(side, "не найден (серий: 0; не завершены и не учтены: 1)"),
                       "Серия 3: периферическое зрение, начало сверху, проб: 7, поворотов: 2 = "
                       "не завершена"};
    // This run ended by its own rule, so it is not listed as unfinished, yet it has no threshold
    // to give. The count in brackets covers only runs that gave one and is therefore 0.
    QTest::newRow("40 trials that never turned")
        << std::vector<FlickerRun>{{side, ObservedRun(false, 300), 1, bottom}}
        << QStringList{vision.arg(side, "не найден (серий: 0)"),
                       "Серия 1: периферическое зрение, начало снизу, проб: 40, поворотов: 0 = "
                       "порог не найден: ответ ни разу не сменился"};
    // When the start is not known, the run's line leaves that part out and everything else stays
    // as usual. The turns of this run end 64, 56, 60, 56, 60, 56, which gives 352 / 6, shown as
    // 58,7.
    QTest::newRow("a run without its start recorded")
        << std::vector<FlickerRun>{{side, ObservedRun(false, 60), 1, {}}}
        << QStringList{vision.arg(side, "уровень 58,7, относительная яркость 0,029 (серий: 1)"),
                       "Серия 1: периферическое зрение, проб: 12, поворотов: 8 = уровень 58,7, "
                       "относительная яркость 0,029"};
}

// A run counts only when it ended by its own rule: one stopped by Escape or cut off by a crash
// gives no threshold to the mean, and every run is listed with how it went.
void TestJudgements::unfinishedRunsAreNotCounted()
{
    QFETCH(std::vector<FlickerRun>, runs);
    QFETCH(QStringList, results);
    QStringList shown;
    // Joining quantity and value into one string lets a single comparison cover the text, the
    // number of lines and their order.
    for (const auto &row : judgement::ResultsOf(RunsProtocol(runs), judgement::Flicker50Page))
        shown << row.quantity + QStringLiteral(" = ") + row.value;
    QCOMPARE(shown, results);
}

void TestJudgements::stripeTable()
{
    // In each entry the fourth value tells whether it was judged on the TV and the fifth whether
    // flicker was seen. Level 150 for heights 1 and 1 is judged twice with opposite answers, which
    // gives the cell `Both`.
    const std::vector<StripeJudgement> judgements = {
        {1, 1, 200, true, true},  {1, 1, 100, true, false}, {1, 1, 150, true, true},
        {2, 2, 200, true, false}, {1, 1, 150, true, false}, {1, 1, 50, false, true},
        {3, 1, 100, true, true},
    };
    const StripeTable t = StripeFlickerTable(judgements);
    // Rows are ordered by the stripe heights and columns by level, whatever the order of the
    // judgements. Every row has a cell for each level, and `None` marks a pair that was never
    // judged.
    QCOMPARE(t.heights, (std::vector<StripeHeights>{{1, 1}, {2, 2}, {3, 1}}));
    QCOMPARE(t.levels, (std::vector<int>{100, 150, 200})); // the monitor's 50 is not the TV's
    QCOMPARE(t.cells[0],
             (std::vector<StripeCell>{StripeCell::NotSeen, StripeCell::Both, StripeCell::Seen}));
    QCOMPARE(t.cells[1],
             (std::vector<StripeCell>{StripeCell::None, StripeCell::None, StripeCell::NotSeen}));
    // A level with mixed answers counts as seen here, so the lowest is 150 and not 200. Heights
    // judged only as not seen have no lowest level at all.
    QCOMPARE(t.lowestSeen[0], std::optional<int>(150));
    QCOMPARE(t.lowestSeen[1], std::optional<int>());
    QCOMPARE(t.lowestSeen[2], std::optional<int>(100));
}

void TestJudgements::bandwidthCurves_data()
{
    // Each grade is picture, cut-off in MHz, grade. The limit is found by going down from the
    // highest cut-off for as long as the mean stays at 4 or more, so a mean of exactly 4 still
    // passes.
    QTest::addColumn<std::vector<BandwidthGrade>>("grades");
    QTest::addColumn<std::optional<double>>("limit");
    const QString pic = QStringLiteral("Лицо.bmp");
    // 6 and 5 MHz graded 5, 4 MHz 4 and 5 (4.5), 3 MHz 4, 2.5 MHz 3: 3 MHz is the last still 4.
    QTest::newRow("falls below at 2.5")
        << std::vector<BandwidthGrade>{{pic, 6, 5}, {pic, 5, 5},   {pic, 4, 4}, {pic, 4, 5},
                                       {pic, 3, 4}, {pic, 2.5, 3}, {pic, 1, 2}}
        << std::optional<double>(3);
    // A lucky 4 at 0.5 MHz below a 3 at 1 MHz does not move the limit down.
    QTest::newRow("not below a lower grade")
        << std::vector<BandwidthGrade>{{pic, 6, 5}, {pic, 1.5, 4}, {pic, 1, 3}, {pic, 0.5, 4}}
        << std::optional<double>(1.5);
    QTest::newRow("every cut-off good")
        << std::vector<BandwidthGrade>{{pic, 0.75, 4}, {pic, 3, 5}} << std::optional<double>(0.75);
    // The walk down fails at its first step, because 3.5 at 6 MHz is already below 4. There is
    // then no limit to report.
    QTest::newRow("even the highest disturbs")
        << std::vector<BandwidthGrade>{{pic, 6, 3.5}, {pic, 0.5, 1}} << std::optional<double>();
}

void TestJudgements::bandwidthCurves()
{
    QFETCH(std::vector<BandwidthGrade>, grades);
    QFETCH(std::optional<double>, limit);
    const auto curves = BandwidthCurves(grades);
    QCOMPARE(curves.size(), std::size_t(1));
    QCOMPARE(curves[0].distortionLimit.has_value(), limit.has_value());
    if (limit)
        QCOMPARE(*curves[0].distortionLimit, *limit);
}

void TestJudgements::resolutionOfCutoffs_data()
{
    // Every row follows one proportion of 78 TV lines per MHz: 6 MHz gives 468 and 0.75 MHz gives
    // 58.5. Results are not rounded to whole lines.
    QTest::addColumn<double>("cutoff");
    QTest::addColumn<double>("tvLines");
    QTest::newRow("6") << 6.0 << 468.0;
    QTest::newRow("5") << 5.0 << 390.0;
    QTest::newRow("4") << 4.0 << 312.0;
    QTest::newRow("3") << 3.0 << 234.0;
    QTest::newRow("2.5") << 2.5 << 195.0;
    QTest::newRow("1.5") << 1.5 << 117.0;
    QTest::newRow("1") << 1.0 << 78.0;
    QTest::newRow("0.75") << 0.75 << 58.5;
    QTest::newRow("0.5") << 0.5 << 39.0;
}

void TestJudgements::resolutionOfCutoffs()
{
    QFETCH(double, cutoff);
    QFETCH(double, tvLines);
    QVERIFY(std::abs(TvLinesForCutoff(cutoff) - tvLines) < 1e-9);
}

void TestJudgements::gradeTexts()
{
    QCOMPARE(GradeText(5), QStringLiteral("незаметно"));
    QCOMPARE(GradeText(4), QStringLiteral("заметно, но не мешает"));
    QCOMPARE(GradeText(3), QStringLiteral("слегка мешает"));
    QCOMPARE(GradeText(2), QStringLiteral("мешает"));
    QCOMPARE(GradeText(1), QStringLiteral("сильно мешает"));
    // Grades outside 1 to 5 give an empty text, so a caller can pass such a number without getting
    // the wording of a neighbouring grade.
    QCOMPARE(GradeText(0), QString());
    QCOMPARE(GradeText(6), QString());
}

// Records as the raster lab's pages make them, written to the session's file and read back as a
// protocol opened later: each sheet's inputs come back with their numbers and yes/no answers, and
// records missing a field (the unfiltered picture's grade) stay out of the curves.
void TestJudgements::recordsReadBackFromTheSessionFile()
{
    namespace f = judgement;
    QTemporaryDir dir;
    SessionHeader header;
    header.lab = header.program = QStringLiteral("rasterbench");
    Workbook book(header, dir.path());
    // The frequency carries its unit and the other fields an empty one. Reading back must take the
    // number from the value alone, whether or not a unit stands beside it.
    const auto motion = [&](int hz, int speed, int grade) {
        book.Add(f::MotionPage,
                 {{f::Frequency, hz, QStringLiteral("Гц")},
                  {f::Speed, speed, {}},
                  {f::ObjectPicture, QStringLiteral("Объект 1.bmp"), {}},
                  {f::Inverted, false, {}}},
                 {{f::Grade, grade, {}}});
    };
    motion(5, 1, 2);
    motion(10, 1, 4);
    motion(15, 1, 5);
    motion(5, 3, 1);
    const auto trial = [&](int run, int level, bool seen) {
        book.Add(f::Flicker50Page,
                 {{f::Level, level, {}},
                  {f::Vision, run == 1 ? f::CentralVision : f::PeripheralVision, {}},
                  {f::Run, run, {}}},
                 {{f::Seen, seen, {}}});
    };
    // The trials of the two runs are interleaved on purpose of the check below: they have to be
    // sorted into runs by the run number, keeping the order of trials within each.
    trial(1, 100, false);
    trial(2, 60, true);
    trial(1, 108, true);
    trial(1, 100, false);
    trial(2, 52, false);
    book.Add(f::Flicker50Page, {{f::Level, 75, {}}, {f::Vision, f::CentralVision, {}}},
             {{f::Seen, true, {}}}); // a plain record, in no run
    book.Add(f::Flicker25Page,
             {{f::BlackLines, 2, {}},
              {f::GreyLines, 1, {}},
              {f::GreyLevel, 180, {}},
              {f::JudgedOn, f::OnTv, {}}},
             {{f::Seen, true, {}}});
    book.Add(f::Flicker25Page,
             {{f::BlackLines, 2, {}},
              {f::GreyLines, 1, {}},
              {f::GreyLevel, 90, {}},
              {f::JudgedOn, f::OnMonitor, {}}},
             {{f::Seen, true, {}}});
    book.Add(f::BandwidthPage, {{f::Picture, QStringLiteral("Лицо.bmp"), {}}, {f::Cutoff, 2.5, {}}},
             {{f::Grade, 4, {}}});
    book.Add(f::BandwidthPage,
             {{f::Picture, QStringLiteral("Лицо.bmp"), {}}, {f::Cutoff, f::Original, {}}},
             {{f::Grade, 5, {}}});
    book.Add(f::TestChartPage,
             {{f::Picture, QStringLiteral("Испытательная таблица.bmp"), {}},
              {f::HeldHorizontal, 650, {}},
              {f::HeldVertical, 576, {}}},
             {{f::HorizontalResolution, 450, {}}, {f::VerticalResolution, 600, {}}});
    book.Add(f::GradationsPage, {{f::Picture, QStringLiteral("Свой.bmp"), {}}},
             {{f::GreySteps, 9, {}}});

    QTemporaryDir other;
    // The second book gets its own folder, so its own session file stays apart from the first.
    // Nothing saves or closes `book` before `Open`, so `Add` alone must have put the records in
    // the file.
    Workbook later(header, other.path());
    later.Open(book.FileName());
    const Protocol &p = later.Current();
    // Four motion records, six of the 50 Hz page, two each of the 25 Hz and bandwidth pages and
    // one each of the last two make 16. Records that the calculations later pass over are still
    // kept in the protocol.
    QCOMPARE(p.records.size(), std::size_t(16));

    const auto curves = MotionCurves(f::MotionGradesOf(p.Live(f::MotionPage)));
    QCOMPARE(curves.size(), std::size_t(2));
    QCOMPARE(curves[0].speed, 1);
    QCOMPARE(*curves[0].unnoticedFrom, 12.5);
    QCOMPARE(curves[1].speed, 3);
    QVERIFY(!curves[1].unnoticedFrom);

    const auto runs = f::FlickerRunsOf(p.Live(f::Flicker50Page));
    // The plain record without a run number makes no run of its own and joins neither of the
    // others, so run 1 has exactly its three trials.
    QCOMPARE(runs.size(), std::size_t(2));
    QCOMPARE(runs[0].vision, f::CentralVision);
    QCOMPARE(runs[0].trials.size(), std::size_t(3));
    QCOMPARE(runs[0].trials[1].level, 108);
    QCOMPARE(runs[0].trials[1].seen, true);
    QCOMPARE(runs[1].number, 2);
    // Runs of three trials and of two, stopped long before their end: no threshold.
    const auto thresholds = VisionThresholds(runs);
    // Run 1 does turn twice, at 108 and again at 100, but turns in a run stopped early give no
    // threshold. `MarkReversals` and `StaircaseThreshold` alone would average them, so the check
    // for a finished run belongs to `VisionThresholds`.
    QCOMPARE(thresholds[0].unfinished, 1);
    QVERIFY(!thresholds[0].level);
    QCOMPARE(thresholds[1].unfinished, 1);
    // The next number follows the highest one recorded, here 2. A session opened later therefore
    // goes on numbering without merging new trials into an old run.
    QCOMPARE(f::NextRunNumber(p), 3);

    const StripeTable stripes = StripeFlickerTable(f::StripeJudgementsOf(p.Live(f::Flicker25Page)));
    QCOMPARE(stripes.levels, std::vector<int>{180}); // the monitor's judgement is not the TV's
    QCOMPARE(stripes.lowestSeen[0], std::optional<int>(180));

    const auto bandwidth = BandwidthCurves(f::BandwidthGradesOf(p.Live(f::BandwidthPage)));
    QCOMPARE(bandwidth.size(), std::size_t(1));
    // Only the record at 2.5 MHz becomes a point. The one for the unfiltered picture has no
    // numeric cut-off to stand on the axis.
    QCOMPARE(bandwidth[0].points.size(), std::size_t(1));
    QCOMPARE(*bandwidth[0].distortionLimit, 2.5);

    // `Live` returns pointers to records, not copies, so `later` must not change while the
    // combined list is in use. The order of the list sets the order of the readings.
    std::vector<const Record *> charts = p.Live(f::TestChartPage);
    for (const Record *r : p.Live(f::GradationsPage))
        charts.push_back(r);
    const auto readings = f::ChartReadingsOf(charts);
    QCOMPARE(readings.size(), std::size_t(3));
    QCOMPARE(readings[0].quantity, f::HorizontalResolution);
    // The difference is the reading minus the value the chart holds: 450 - 650 = -200, and 600 -
    // 576 = 24 for the vertical one. Where no held value was recorded, as with the grey steps,
    // both `held` and `difference` are empty.
    QCOMPARE(*readings[0].difference, -200.0);
    QCOMPARE(*readings[1].difference, 24.0);
    QCOMPARE(readings[2].reading, 9.0);
    QVERIFY(!readings[2].held);
    QVERIFY(!readings[2].difference);
}

// The results lines of each sheet from hand-made records, in Russian under the C locale too.
void TestJudgements::resultsOfEachSheet()
{
    namespace f = judgement;
    // The default locale holds for the whole process and stays set for the tests that run after
    // this one. The C locale writes a decimal point, so the commas expected below must come from
    // the result code itself.
    QLocale::setDefault(QLocale::c());
    Protocol p;
    int id = 0;
    // All sheets add to the same protocol, so each `ResultsOf` call must also pick out the records
    // of its own page from those of the others.
    const auto add = [&](const QString &page, std::vector<Field> settings,
                         std::vector<Field> answer) {
        p.records.push_back({++id, {}, page, std::move(settings), std::move(answer)});
    };
    add(f::MotionPage, {{f::Frequency, 10, {}}, {f::Speed, 2, {}}}, {{f::Grade, 4, {}}});
    add(f::MotionPage, {{f::Frequency, 15, {}}, {f::Speed, 2, {}}}, {{f::Grade, 5, {}}});
    add(f::MotionPage, {{f::Frequency, 25, {}}, {f::Speed, 3, {}}}, {{f::Grade, 3, {}}});
    const auto motion = f::ResultsOf(p, f::MotionPage);
    QCOMPARE(motion.size(), std::size_t(2));
    QCOMPARE(motion[0].quantity,
             QStringLiteral("Скорость 2: частота, начиная с которой смена кадров незаметна"));
    QCOMPARE(motion[0].value, QStringLiteral("12,5 Гц"));
    QCOMPARE(motion[1].value, QStringLiteral("не достигнута"));

    // Here the records have no trial number and no start, unlike those of `RunsProtocol`. The
    // order of the records is enough to find the turns, whose last six alternate between 128 and
    // 124 and give 126.
    for (const StaircaseTrial &t : ObservedRun(false, 128))
        add(f::Flicker50Page,
            {{f::Level, t.level, {}}, {f::Vision, f::CentralVision, {}}, {f::Run, 1, {}}},
            {{f::Seen, t.seen, {}}});
    const auto flicker = f::ResultsOf(p, f::Flicker50Page);
    QCOMPARE(flicker.size(), std::size_t(2)); // the vision's threshold, the run's
    QCOMPARE(flicker[0].quantity, QStringLiteral("Порог заметности мерцаний, центральное зрение"));
    QCOMPARE(flicker[0].value,
             QStringLiteral("уровень 126, относительная яркость 0,184 (серий: 1)"));

    add(f::Flicker25Page,
        {{f::BlackLines, 1, {}},
         {f::GreyLines, 3, {}},
         {f::GreyLevel, 60, {}},
         {f::JudgedOn, f::OnTv, {}}},
        {{f::Seen, false, {}}});
    const auto stripes = f::ResultsOf(p, f::Flicker25Page);
    QCOMPARE(stripes.size(), std::size_t(1));
    QCOMPARE(stripes[0].value, QStringLiteral("мерцания не видны"));

    add(f::TestChartPage,
        {{f::Picture, QStringLiteral("Испытательная таблица.bmp"), {}},
         {f::HeldHorizontal, 650, {}}},
        {{f::HorizontalResolution, 500, {}}});
    const auto chart = f::ResultsOf(p, f::TestChartPage);
    QCOMPARE(chart.size(), std::size_t(1));
    QCOMPARE(chart[0].quantity,
             QStringLiteral("Испытательная таблица.bmp: Четкость по горизонтали"));
    QCOMPARE(chart[0].value, QStringLiteral("500 ТВ-строк; на таблице 650, разница -150"));

    add(f::BandwidthPage, {{f::Picture, QStringLiteral("Лицо.bmp"), {}}, {f::Cutoff, 0.75, {}}},
        {{f::Grade, 2, {}}});
    add(f::BandwidthPage, {{f::Picture, QStringLiteral("Лицо.bmp"), {}}, {f::Cutoff, 2.5, {}}},
        {{f::Grade, 4, {}}});
    const auto bandwidth = f::ResultsOf(p, f::BandwidthPage);
    // One line for each cut-off in rising order, then one for the picture's limit: 0.75 MHz with
    // 2, 2.5 MHz with 4, and the limit 2.5 MHz, which is 2.5 × 78 = 195 TV lines.
    QCOMPARE(bandwidth.size(), std::size_t(3));
    QCOMPARE(bandwidth[0].quantity,
             QStringLiteral("Лицо.bmp, 0,75 МГц (58,5 ТВ-строк): средняя оценка"));
    QCOMPARE(bandwidth[0].value, QStringLiteral("2"));
    QCOMPARE(bandwidth[2].quantity, QStringLiteral("Лицо.bmp: граница заметности искажений"));
    QCOMPARE(bandwidth[2].value, QStringLiteral("2,5 МГц (195 ТВ-строк)"));

    // A page without records gives no lines at all, rather than a line saying that nothing was
    // found.
    QVERIFY(f::ResultsOf(p, f::BarsPage).empty());
}

void TestJudgements::chartsOfEachSheet()
{
    namespace f = judgement;
    Protocol p;
    int id = 0;
    const auto add = [&](const QString &page, std::vector<Field> settings,
                         std::vector<Field> answer) {
        p.records.push_back({++id, {}, page, std::move(settings), std::move(answer)});
    };
    // `ChartOf` returns null when there is nothing to plot, so callers must test the result before
    // using it. A chart it does return belongs to the caller, hence the `unique_ptr` around each
    // one here.
    QVERIFY(!f::ChartOf(p, f::MotionPage)); // nothing recorded, nothing plotted
    add(f::MotionPage, {{f::Frequency, 15, {}}, {f::Speed, 1, {}}}, {{f::Grade, 5, {}}});
    add(f::MotionPage, {{f::Frequency, 5, {}}, {f::Speed, 1, {}}}, {{f::Grade, 2, {}}});
    add(f::MotionPage, {{f::Frequency, 5, {}}, {f::Speed, 1, {}}}, {{f::Grade, 3, {}}});
    add(f::MotionPage, {{f::Frequency, 20, {}}, {f::Speed, 3, {}}}, {{f::Grade, 4, {}}});
    std::unique_ptr<QChart> motion(f::ChartOf(p, f::MotionPage));
    QVERIFY(motion);
    QCOMPARE(motion->series().size(), 2);
    auto *speed1 = static_cast<QLineSeries *>(motion->series()[0]);
    QCOMPARE(speed1->name(), QStringLiteral("Скорость 1"));
    // The points are sorted by frequency and hold the mean at each: the grades 2 and 3 at 5 Hz
    // become 2.5 and come first, though 15 Hz was recorded before them.
    QCOMPARE(speed1->points(), (QList<QPointF>{{5, 2.5}, {15, 5}}));

    for (const auto &[level, seen] :
         std::vector<std::pair<int, bool>>{{255, true}, {223, true}, {191, false}, {207, true}})
        add(f::Flicker50Page,
            {{f::Level, level, {}}, {f::Vision, f::CentralVision, {}}, {f::Run, 1, {}}},
            {{f::Seen, seen, {}}});
    std::unique_ptr<QChart> runs(f::ChartOf(p, f::Flicker50Page));
    // Each run makes two series, a line through its trials and a scatter of its turns, in that
    // order. The casts below are unchecked and rely on it. The run is plotted although it is
    // unfinished.
    QCOMPARE(runs->series().size(), 2);
    auto *run = static_cast<QLineSeries *>(runs->series()[0]);
    QCOMPARE(run->name(), QStringLiteral("Серия 1 (центральное)"));
    QCOMPARE(run->points(), (QList<QPointF>{{1, 255}, {2, 223}, {3, 191}, {4, 207}}));
    auto *turns = static_cast<QScatterSeries *>(runs->series()[1]);
    // The x value is the trial's number within the run, counted from 1, so the turn markers fall
    // exactly on the line's points.
    QCOMPARE(turns->points(), (QList<QPointF>{{3, 191}, {4, 207}}));

    // These records don't say which screen was used, and they are plotted all the same. Only a
    // judgement marked as made on the monitor was left out in the tests above.
    add(f::Flicker25Page, {{f::BlackLines, 2, {}}, {f::GreyLines, 1, {}}, {f::GreyLevel, 150, {}}},
        {{f::Seen, true, {}}});
    add(f::Flicker25Page, {{f::BlackLines, 1, {}}, {f::GreyLines, 1, {}}, {f::GreyLevel, 90, {}}},
        {{f::Seen, false, {}}});
    std::unique_ptr<QChart> stripes(f::ChartOf(p, f::Flicker25Page));
    auto *bars = static_cast<QBarSeries *>(stripes->series()[0]);
    // There is one bar for each pair of stripe heights, sorted by height, so the pair 1 and 1
    // comes first although it was recorded second. Its height is the lowest level seen, with 0
    // standing for none.
    QCOMPARE(bars->barSets()[0]->count(), 2);
    QCOMPARE(bars->barSets()[0]->at(0), 0.0); // 1/1: never seen
    QCOMPARE(bars->barSets()[0]->at(1), 150.0);

    add(f::BandwidthPage, {{f::Picture, QStringLiteral("Лицо.bmp"), {}}, {f::Cutoff, 3.0, {}}},
        {{f::Grade, 4, {}}});
    std::unique_ptr<QChart> bandwidth(f::ChartOf(p, f::BandwidthPage));
    QCOMPARE(static_cast<QLineSeries *>(bandwidth->series()[0])->points(),
             (QList<QPointF>{{3, 4}}));

    add(f::TestChartPage, {{f::Picture, QStringLiteral("Испытательная таблица.bmp"), {}}},
        {{f::HorizontalResolution, 500, {}}});
    // The test chart page has results but no plot, so null here does not mean that its records are
    // missing.
    QVERIFY(!f::ChartOf(p, f::TestChartPage));
}

void TestJudgements::runLegendKeepsNames_data()
{
    QTest::addColumn<int>("runs");
    QTest::addColumn<QSize>("size");
    QTest::newRow("two runs in the report") << 2 << QSize(700, 340);
    QTest::newRow("eight runs in the report") << 8 << QSize(700, 340);
    QTest::newRow("twelve runs in the report") << 12 << QSize(700, 340);
}

// The threshold plot's legend shows each run's name whole, as many runs as a session makes, at
// the size of the report's plot.
void TestJudgements::runLegendKeepsNames()
{
    QFETCH(int, runs);
    QFETCH(QSize, size);
    std::vector<FlickerRun> made;
    for (int n = 1; n <= runs; ++n)
        made.push_back({n % 2 ? judgement::PeripheralVision : judgement::CentralVision,
                        ObservedRun(n % 2 == 0, 60 + 10 * n), n, judgement::FromTop});
    // The chart is a bare pointer here because the scene takes ownership of it in `addItem`.
    // Wrapping it in a `unique_ptr` as well would delete it twice.
    QChart *chart = judgement::ChartOf(RunsProtocol(made), judgement::Flicker50Page);
    QGraphicsScene scene;
    scene.addItem(chart);
    chart->resize(size);
    // Lets the layout requests posted by the resize be handled. The positions read below would
    // otherwise be those from before the legend was arranged.
    QCoreApplication::processEvents();
    QStringList shown;
    // The names sit in items nested inside the legend, so the whole tree is walked. A
    // `std::function` is used because the lambda has to call itself by name.
    std::function<void(QGraphicsItem *)> texts = [&](QGraphicsItem *item) {
        // A name counts when the whole of it is on the plot, not cut by its edge.
        if (auto *text = dynamic_cast<QGraphicsTextItem *>(item);
            text && text->isVisible() &&
            QRectF(QPointF(), QSizeF(size)).contains(text->sceneBoundingRect()))
            shown << text->toPlainText();
        for (QGraphicsItem *child : item->childItems())
            texts(child);
    };
    texts(chart->legend());
    for (int n = 1; n <= runs; ++n) {
        const QString name = QStringLiteral("Серия %1 (%2)").arg(n).arg(made[n - 1].vision);
        // `contains` on a string list compares whole strings, so a name shortened with dots does
        // not match. On failure the message lists the texts that were found.
        QVERIFY2(shown.contains(name), qPrintable(name + QStringLiteral(" not in: ") +
                                                  shown.join(QStringLiteral(" | "))));
    }
}

// The sheet's view works its results and plot out again as records are made, deleted and
// brought back.
void TestJudgements::sheetViewFollowsTheBook()
{
    namespace f = judgement;
    QTemporaryDir dir;
    SessionHeader header;
    header.lab = header.program = QStringLiteral("rasterbench");
    Workbook book(header, dir.path());
    auto *records = new QTableView;
    // The view is declared after the book it points to and the book after its folder, so they are
    // destroyed in the reverse order and the view never outlives its book.
    JudgementSheetView view(&book, f::MotionPage, records);
    view.resize(600, 700);
    view.show();
    // `isVisible` is false for any child of a window that is not shown, so the visibility checks
    // below mean something only after this wait.
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QCOMPARE(view.ResultRows->rowCount(), 0);
    QVERIFY(!view.Plot->isVisible());
    // The test never shows `records` itself, so finding it visible means the view has taken it in.
    QVERIFY(records->isVisible());
    book.Add(f::MotionPage, {{f::Frequency, 10, {}}, {f::Speed, 1, {}}}, {{f::Grade, 4, {}}});
    const int second =
        book.Add(f::MotionPage, {{f::Frequency, 20, {}}, {f::Speed, 1, {}}}, {{f::Grade, 5, {}}})
            .id;
    QCOMPARE(view.ResultRows->rowCount(), 1);
    // The means 4 at 10 Hz and 5 at 20 Hz cross 4.5 halfway, at 15 Hz. No events are processed
    // between `Add` and this check, so the view has to update during the call.
    QCOMPARE(view.ResultRows->index(0, 1).data().toString(), QStringLiteral("15 Гц"));
    QVERIFY(view.Plot->isVisible());
    QCOMPARE(static_cast<QLineSeries *>(view.Plot->chart()->series()[0])->count(), 2);
    book.SetDeleted(second, true);
    // Without the second record only the 4 at 10 Hz is left, which never reaches 4.5. The line
    // stays with a new text and the plot keeps its one remaining point.
    QCOMPARE(view.ResultRows->index(0, 1).data().toString(), QStringLiteral("не достигнута"));
    QCOMPARE(static_cast<QLineSeries *>(view.Plot->chart()->series()[0])->count(), 1);
    // Undo takes back the deletion, the last change made, so the earlier result must return in
    // full.
    QVERIFY(book.Undo());
    QCOMPARE(view.ResultRows->index(0, 1).data().toString(), QStringLiteral("15 Гц"));
    QCOMPARE(JudgementSheetTitle(f::Flicker50Page), QStringLiteral("Мерцания 50 Гц"));
}

// Generates `main` with a `QApplication`, which the charts and widgets above need. The class is
// declared in a .cpp file, so the moc output has to be included after it for its slots to be
// found.
QTEST_MAIN(TestJudgements)
#include "tst_judgements.moc"
