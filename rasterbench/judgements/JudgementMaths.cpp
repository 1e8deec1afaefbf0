/*
 * Groups judgements by speed, vision, stripe heights or picture and reduces the groups to curves,
 * thresholds and a table. The functions keep nothing between calls, so the same judgements give
 * the same results. Averaging and limit finding are left to the curve helpers and run rules to
 * Staircase; the code here decides what belongs together and what counts. VisionThresholds builds
 * on OutcomeOf, so a vision's mean and a single run's line follow the same rule.
 */
#include "JudgementMaths.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace workbook {

namespace {

// Microseconds, so that a cut-off in MHz multiplies with it to plain periods per line without a
// conversion factor.
constexpr double ActiveLineMicroseconds = 52;
constexpr double HeightToWidth = 3.0 / 4.0;

} // namespace

std::vector<MotionCurve> MotionCurves(std::span<const MotionGrade> grades)
{
    // The map's key order is what puts the curves in rising speed.
    std::map<int, std::vector<Graded>> bySpeed;
    for (const MotionGrade &g : grades)
        bySpeed[g.speed].push_back({g.frequencyHz, g.grade});
    std::vector<MotionCurve> curves;
    for (const auto &[speed, graded] : bySpeed) {
        MotionCurve c{speed, MeanCurve(graded), {}};
        c.unnoticedFrom = FirstReaching(c.points, UnnoticedGrade);
        curves.push_back(std::move(c));
    }
    return curves;
}

// Black gives 0 and 255 gives 1; level 128 gives about 0.191.
double RelativeLuminance(double grey) { return std::pow(grey / 255.0, 2.4); }

RunOutcome OutcomeOf(const FlickerRun &run)
{
    // Marks are worked out again from the answers, since a recorded run may come without them;
    // both the count and the threshold rest on these marks.
    const std::vector<StaircaseTrial> marked = MarkReversals(run.trials);
    RunOutcome o{run.number, run.vision, run.start, int(marked.size()), CountReversals(marked)};
    o.ended = Staircase::Ends(o.reversals, o.trials);
    // An ended run may still have no threshold: if it ended without a single reversal,
    // StaircaseThreshold has nothing to average.
    if (o.ended)
        o.threshold = StaircaseThreshold(marked);
    return o;
}

std::vector<VisionThreshold> VisionThresholds(std::span<const FlickerRun> runs)
{
    std::vector<VisionThreshold> rows;
    // Runs parallel to rows: sums[i] collects the thresholds of rows[i], so the two must grow
    // together.
    std::vector<double> sums;
    for (const FlickerRun &run : runs) {
        auto row = std::find_if(rows.begin(), rows.end(),
                                [&](const VisionThreshold &r) { return r.vision == run.vision; });
        if (row == rows.end()) {
            rows.push_back({run.vision});
            sums.push_back(0);
            // push_back may have moved the rows, so the iterator is taken afresh.
            row = rows.end() - 1;
        }
        ++row->runs;
        const RunOutcome outcome = OutcomeOf(run);
        if (!outcome.ended)
            ++row->unfinished;
        if (outcome.threshold) {
            ++row->found;
            sums[row - rows.begin()] += *outcome.threshold;
        }
    }
    // Three runs, two ending at 100 and 110 and one stopped early, give runs 3, found 2,
    // unfinished 1 and level 105. Without a found threshold the level stays empty, which also
    // avoids dividing by zero.
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].found > 0)
            rows[i].level = sums[i] / rows[i].found;
    return rows;
}

StripeTable StripeFlickerTable(std::span<const StripeJudgement> judgements)
{
    // Two passes: the first gathers the heights and levels that make the rows and columns, the
    // second fills the cells once their places are fixed. Both must skip the same judgements, or a
    // lookup would miss its row or column.
    StripeTable table;
    for (const StripeJudgement &j : judgements) {
        if (!j.onTv)
            continue;
        table.heights.push_back({j.blackLines, j.greyLines});
        table.levels.push_back(j.level);
    }
    auto unique = [](auto &v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
    };
    unique(table.heights);
    unique(table.levels);
    table.cells.assign(table.heights.size(),
                       std::vector<StripeCell>(table.levels.size(), StripeCell::None));
    table.lowestSeen.assign(table.heights.size(), std::nullopt);
    for (const StripeJudgement &j : judgements) {
        if (!j.onTv)
            continue;
        // The value is known to be in the sorted list, so lower_bound gives its exact index.
        const auto row = std::lower_bound(table.heights.begin(), table.heights.end(),
                                          StripeHeights{j.blackLines, j.greyLines}) -
                         table.heights.begin();
        const auto column = std::lower_bound(table.levels.begin(), table.levels.end(), j.level) -
                            table.levels.begin();
        StripeCell &cell = table.cells[row][column];
        const StripeCell answer = j.seen ? StripeCell::Seen : StripeCell::NotSeen;
        // A repeated answer leaves the cell as it is and a differing one makes it Both. Both
        // equals neither answer, so it stays whatever follows.
        cell = cell == StripeCell::None || cell == answer ? answer : StripeCell::Both;
        // One "seen" is enough here, even where another judgement at the same level said
        // otherwise.
        if (j.seen && (!table.lowestSeen[row] || j.level < *table.lowestSeen[row]))
            table.lowestSeen[row] = j.level;
    }
    return table;
}

std::vector<BandwidthCurve> BandwidthCurves(std::span<const BandwidthGrade> grades)
{
    std::vector<BandwidthCurve> curves;
    std::vector<std::vector<Graded>> graded;
    for (const BandwidthGrade &g : grades) {
        auto c = std::find_if(curves.begin(), curves.end(),
                              [&](const BandwidthCurve &b) { return b.picture == g.picture; });
        if (c == curves.end()) {
            curves.push_back({g.picture, {}, {}});
            // graded[i] holds the grades of curves[i], so a new picture adds to both.
            graded.emplace_back();
            c = curves.end() - 1;
        }
        graded[c - curves.begin()].push_back({g.cutoffMHz, g.grade});
    }
    for (std::size_t i = 0; i < curves.size(); ++i) {
        curves[i].points = MeanCurve(graded[i]);
        curves[i].distortionLimit = LowestStillReaching(curves[i].points, UndisturbingGrade);
    }
    return curves;
}

double TvLinesForCutoff(double cutoffMHz)
{
    // A 6 MHz cut-off gives 2 * 6 * 52 * 0.75 = 468 lines.
    return 2 * cutoffMHz * ActiveLineMicroseconds * HeightToWidth;
}

} // namespace workbook
