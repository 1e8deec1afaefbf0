/*
 * Runs a staircase search for a flicker threshold and evaluates its trials. Answer records a trial
 * at the current level and picks the next level; the free functions work on any list of trials, so
 * a recorded run is evaluated like a live one.
 */
#include "Staircase.h"

#include <algorithm>

namespace workbook {

Staircase::Staircase(Start start) : level_(start == Start::Top ? MaxLevel : MinLevel) {}

bool Staircase::Done() const { return Ends(reversals_, int(trials_.size())); }

void Staircase::Answer(bool seen)
{
    if (Done())
        return;
    const bool reversal = !trials_.empty() && trials_.back().seen != seen;
    // The trial keeps the level that was judged, so it is stored before the level moves.
    trials_.push_back({level_, seen, reversal});
    if (reversal) {
        ++reversals_;
        // At level 100 with step 16, "seen" leads to 84; "not seen" there is a reversal, the step
        // halves to 8 and the next level is 92, limits permitting.
        step_ = std::max(LastStep, step_ / 2);
    }
    if (Done())
        return;
    level_ = std::clamp(level_ + (seen ? -step_ : step_), MinLevel, MaxLevel);
}

std::optional<double> Staircase::Threshold() const { return StaircaseThreshold(trials_); }

std::vector<StaircaseTrial> MarkReversals(std::span<const StaircaseTrial> trials)
{
    std::vector<StaircaseTrial> marked(trials.begin(), trials.end());
    // The first trial has nothing to differ from and is never a reversal; marks already present
    // are overwritten.
    for (std::size_t i = 0; i < marked.size(); ++i)
        marked[i].reversal = i > 0 && marked[i].seen != marked[i - 1].seen;
    return marked;
}

int CountReversals(std::span<const StaircaseTrial> trials)
{
    return int(std::count_if(trials.begin(), trials.end(),
                             [](const StaircaseTrial &t) { return t.reversal; }));
}

std::optional<double> StaircaseThreshold(std::span<const StaircaseTrial> trials)
{
    double sum = 0;
    int count = 0;
    // Goes backwards to take the latest reversals; if there are fewer than ThresholdReversals, it
    // averages those it finds.
    for (auto t = trials.rbegin(); t != trials.rend() && count < Staircase::ThresholdReversals;
         ++t) {
        if (t->reversal) {
            sum += t->level;
            ++count;
        }
    }
    if (count == 0)
        return std::nullopt;
    return sum / count;
}

} // namespace workbook
