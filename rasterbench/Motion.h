#pragma once

#include "Types.h"

#include <array>
#include <cstdint>
#include <functional>

// Interval of the draw timer for a redraw frequency of p frames per second (1 to 25):
// 1000 / p milliseconds, the remainder dropped.
int RedrawIntervalMs(int p);

// Interval of the step timer for the speed p (1 to 3): 30, 20 or 10 milliseconds.
int StepIntervalMs(int p);

// The object pictures are 100 x 100: the object turns back one square short of
// the edge, and its last place is erased as a square of that size.
constexpr int ObjectSize = 100;

// Position and direction of the moving object. The object is a 100 x 100 square; X, Y is
// its top-left corner, DrawnX, DrawnY where it was last drawn (kept by the window's draw tick).
struct MotionState {
    int X = 0, Y = 0, StepX = 0, StepY = 0, DrawnX = 0, DrawnY = 0;

    // Restarts at the top-left corner with fresh directions: StepX, then StepY, each
    // 1 + a draw of `random0to2`. The last drawn place is kept so it can be erased.
    void Enter(const std::function<int()> &random0to2);
    // One step tick on a picture of width x height: move, then turn back at each edge passed,
    // with a fresh random speed drawn for every edge test that holds.
    void Step(int width, int height, const std::function<int()> &random0to2);
};

// The ticks of the motion page's two timers, the draw timer's (a frame each)
// and the step timer's (a step each), laid out on a clock of nanoseconds.
// Only a drawn position is ever seen, so while the draw timer runs the page
// wakes once a frame and first runs the steps that fell by that frame's tick;
// the step timer wakes the page itself only while the draw timer is stopped.
// The handlers see the same steps in the same order as with two timers each
// waking the program at its own ticks. Each call takes the clock's `now` and
// returns the steps to run at once, before what it stands for.
// Kept for its gain: at 25 Hz and speed 3 the page takes 1.68 % of a core as it is
// and 2.11 % with the step timer waking it at every step (bench/motion_cpu.sh,
// 3 x 15 s, the same rounds); its main thread wakes 78 times a second, not 182.
class MotionTicks
{
public:
    // The draw timer switched or given another interval in milliseconds; a
    // running timer lays its ticks out anew from `now`. When it stops while
    // the steps run, the steps fallen by `now` are returned and the steps
    // tick on their own from `now` on.
    std::int64_t SwitchDraw(std::int64_t now, bool on);
    std::int64_t SetDrawInterval(std::int64_t now, int ms);
    // The step timer switched or given another interval: the steps that fell
    // by `now` on the old ticks are returned, and a running timer lays its
    // ticks out anew from `now`.
    std::int64_t SwitchSteps(std::int64_t now, bool on);
    std::int64_t SetStepInterval(std::int64_t now, int ms);
    // The draw timer's event at `now`: the steps that fell by the tick it
    // stands for, the latest by `now`, however late the event comes.
    std::int64_t AtFrame(std::int64_t now);
    // The step timer's own event while the steps tick alone: one step, for
    // every tick fallen by `now` (a late event stands for them all).
    std::int64_t AtStepTick(std::int64_t now);

    bool DrawOn() const { return drawOn_; }
    int DrawMs() const { return drawMs_; }
    bool StepsOn() const { return stepsOn_; }
    int StepMs() const { return stepMs_; }
    // The steps run and the draw timer does not: the step timer has to wake
    // the page itself.
    bool StepsAlone() const { return stepsRun() && !drawRuns(); }

private:
    // Tick k (from 1) of a timer falls at Origin + k * Interval.
    struct Ticks {
        std::int64_t Origin = 0, Interval = 0, Taken = 0;
        void Restart(std::int64_t now, int ms);
        // The ticks fallen at or before `time` and not taken yet, taken now.
        std::int64_t TakeDue(std::int64_t time);
        // The latest tick at or before `time`; the origin before the first.
        std::int64_t LatestAt(std::int64_t time) const;
    };
    bool drawRuns() const { return drawOn_ && drawMs_ > 0; }
    bool stepsRun() const { return stepsOn_ && stepMs_ > 0; }
    std::int64_t drawChanged(std::int64_t now, bool ranBefore);
    std::int64_t stepsDueBeforeChange(std::int64_t now);
    void stepsChanged(std::int64_t now);

    bool drawOn_ = false, stepsOn_ = false;
    int drawMs_ = 1000, stepMs_ = 1000;
    Ticks draw_, steps_;
};

// The parts of `area` outside `covered`, none empty and none overlapping: the
// band of `area` above `covered`, the band below it, then between them the
// parts left and right of it. All of `area` when the two do not meet.
struct RectParts {
    std::array<TRect, 4> Parts{};
    int Count = 0;
    const TRect *begin() const { return Parts.data(); }
    const TRect *end() const { return Parts.data() + Count; }
};
RectParts RectOutside(const TRect &area, const TRect &covered);
