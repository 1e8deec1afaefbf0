#pragma once

// The threshold run of the 50 Hz flicker page: a 1-up/1-down staircase on the grey level of the
// field. Each trial shows a level and takes the answer "видно" or "не видно"; flicker seen
// lowers the level, flicker not seen raises it, so the levels close in on the brightness at which
// the flicker starts to show. The step starts at 32 and is halved at each reversal (a trial whose
// answer differs from the one before) down to 4; the run ends after 8 reversals or 40 trials, and
// its threshold is the mean of the levels of its last 6 reversals. Plain C++ on plain values.

#include <optional>
#include <span>
#include <vector>

namespace workbook {

struct StaircaseTrial {
    int level = 0;
    bool seen = false;
    bool reversal = false; // the answer differs from the trial before
};

class Staircase
{
public:
    static constexpr int MinLevel = 0, MaxLevel = 255;
    static constexpr int FirstStep = 32, LastStep = 4;
    static constexpr int MaxReversals = 8, MaxTrials = 40;
    static constexpr int ThresholdReversals = 6;

    // From the top (255) or the bottom (0) of the grey scale.
    enum class Start { Top, Bottom };
    explicit Staircase(Start start);

    // The run's own end: 8 reversals or 40 trials. A run stopped before (Escape, another page,
    // the program killed) found no threshold, whatever its turns so far average.
    static bool Ends(int reversals, int trials)
    {
        return reversals >= MaxReversals || trials >= MaxTrials;
    }

    // The level to show now; after the end, the last level shown.
    int Level() const { return level_; }
    int Step() const { return step_; }
    bool Done() const;
    // Takes the answer for the level shown and moves to the next one; nothing once done.
    void Answer(bool seen);

    const std::vector<StaircaseTrial> &Trials() const { return trials_; }
    int Reversals() const { return reversals_; }
    // The mean of the last 6 reversal levels (of all of them when there are fewer); empty
    // when the answers never turned.
    std::optional<double> Threshold() const;

private:
    int level_;
    int step_ = FirstStep;
    int reversals_ = 0;
    std::vector<StaircaseTrial> trials_;
};

// The trials of a run as levels and answers, with each trial's reversal marked: what a run
// read back from its records gives.
std::vector<StaircaseTrial> MarkReversals(std::span<const StaircaseTrial> trials);
// The reversals among a run's trials (reversals marked).
int CountReversals(std::span<const StaircaseTrial> trials);
// The threshold of a run's trials (reversals marked): the mean of the levels of the last 6
// reversals, or of all when there are fewer; empty without any.
std::optional<double> StaircaseThreshold(std::span<const StaircaseTrial> trials);

} // namespace workbook
