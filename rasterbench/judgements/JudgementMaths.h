#pragma once

// The processing of the raster lab's judgements, one function per sheet: the motion sheet's
// grade curves and the frequency from which the change of frames goes unnoticed, the 50 Hz
// flicker thresholds of central and peripheral vision, the 25 Hz flicker table of stripe heights
// against grey levels, the bandwidth sheet's grade curves with the limit of visible distortion
// and the resolution a cut-off allows. Plain values in, results out.

#include "JudgementCurves.h"
#include "Staircase.h"

#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace workbook {

// Motion: a grade given at a redraw frequency (Hz) and a speed (the page's speed setting).
struct MotionGrade {
    int speed = 1;
    double frequencyHz = 0;
    double grade = 0;
};
// The grade from which the change of frames counts as unnoticed.
constexpr double UnnoticedGrade = 4.5;
struct MotionCurve {
    int speed = 1;
    std::vector<CurvePoint> points;      // mean grade by rising frequency
    std::optional<double> unnoticedFrom; // Hz; empty: "не достигнута"
};
// One curve per speed, by rising speed.
std::vector<MotionCurve> MotionCurves(std::span<const MotionGrade> grades);

// 50 Hz flicker: the relative luminance of a grey level, (grey / 255)^2.4.
double RelativeLuminance(double grey);
// One threshold run: its number, the vision it was made with, where it started ("сверху",
// "снизу"; empty when not recorded) and its trials in order.
struct FlickerRun {
    QString vision;
    std::vector<StaircaseTrial> trials; // reversals need not be marked
    int number = 0;
    QString start;
};
// How a run went: it counts only when it ended by its own rule (Staircase::Ends); one stopped
// before, or cut short by a crash, gives no threshold.
struct RunOutcome {
    int number = 0;
    QString vision;
    QString start;
    int trials = 0;
    int reversals = 0;
    bool ended = false;
    std::optional<double> threshold; // of an ended run whose answers turned
};
RunOutcome OutcomeOf(const FlickerRun &run);
struct VisionThreshold {
    QString vision;
    std::optional<double> level; // the mean of the thresholds of its ended runs that found one
    int runs = 0;                // the runs made with this vision
    int found = 0;               // those that ended with a threshold
    int unfinished = 0;          // those stopped before their end
};
// One row per vision, in the order the visions were first used.
std::vector<VisionThreshold> VisionThresholds(std::span<const FlickerRun> runs);

// 25 Hz flicker: stripes of two heights (lines) at a grey level, judged on the TV or on the
// monitor, flicker seen or not.
struct StripeJudgement {
    int blackLines = 1;
    int greyLines = 1;
    int level = 0;
    bool onTv = true;
    bool seen = false;
};
struct StripeHeights {
    int blackLines = 1;
    int greyLines = 1;
    auto operator<=>(const StripeHeights &) const = default;
};
enum class StripeCell { None, Seen, NotSeen, Both };
// The TV's judgements as a table: one row per pair of stripe heights, one column per grey level
// judged, each cell what was answered there; and per row the lowest level seen to flicker.
struct StripeTable {
    std::vector<StripeHeights> heights; // rising
    std::vector<int> levels;            // rising
    std::vector<std::vector<StripeCell>> cells;
    std::vector<std::optional<int>> lowestSeen;
};
StripeTable StripeFlickerTable(std::span<const StripeJudgement> judgements);

// Bandwidth: a grade given to a picture filtered at a cut-off (MHz).
struct BandwidthGrade {
    QString picture;
    double cutoffMHz = 0;
    double grade = 0;
};
// The grade down to which distortions count as not disturbing.
constexpr double UndisturbingGrade = 4;
struct BandwidthCurve {
    QString picture;
    std::vector<CurvePoint> points;        // mean grade by rising cut-off
    std::optional<double> distortionLimit; // "граница заметности искажений", MHz
};
// One curve per picture, in the order the pictures were first graded.
std::vector<BandwidthCurve> BandwidthCurves(std::span<const BandwidthGrade> grades);
// The horizontal resolution a cut-off allows in a 625-line system, in TV lines per picture
// height: two lines a period over the 52 µs of a line's active part, scaled by the 3/4 of the
// picture's height to its width.
double TvLinesForCutoff(double cutoffMHz);

} // namespace workbook
