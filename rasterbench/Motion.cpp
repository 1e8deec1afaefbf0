#include "Motion.h"

#include <algorithm>

int RedrawIntervalMs(int p)
{
    // The slider never goes below 1; a zero must not stop the program all the same.
    return p != 0 ? 1000 / p : 1000;
}

int StepIntervalMs(int p) { return (4 - p) * 10; }

void MotionState::Enter(const std::function<int()> &random0to2)
{
    StepX = 1 + random0to2();
    StepY = 1 + random0to2();
    X = 0;
    Y = 0;
}

void MotionState::Step(int width, int height, const std::function<int()> &random0to2)
{
    X += StepX;
    Y += StepY;
    // The position is never clamped: passing an edge only turns the direction for the next
    // ticks, so the object may overshoot by up to one step. The tests run in this order and
    // draw a number only when they hold, which keeps a seeded run repeatable.
    if (X > width - ObjectSize)
        StepX = -(1 + random0to2());
    if (Y > height - ObjectSize)
        StepY = -(1 + random0to2());
    if (X < 1)
        StepX = 1 + random0to2();
    if (Y < 1)
        StepY = 1 + random0to2();
}

namespace {
constexpr std::int64_t NsPerMs = 1'000'000;
} // namespace

void MotionTicks::Ticks::Restart(std::int64_t now, int ms)
{
    Origin = now;
    Interval = ms * NsPerMs;
    Taken = 0;
}

std::int64_t MotionTicks::Ticks::TakeDue(std::int64_t time)
{
    if (Interval <= 0 || time < Origin)
        return 0;
    const std::int64_t fallen = (time - Origin) / Interval;
    if (fallen <= Taken)
        return 0;
    const std::int64_t due = fallen - Taken;
    Taken = fallen;
    return due;
}

std::int64_t MotionTicks::Ticks::LatestAt(std::int64_t time) const
{
    if (Interval <= 0 || time < Origin)
        return Origin;
    return Origin + (time - Origin) / Interval * Interval;
}

std::int64_t MotionTicks::SwitchDraw(std::int64_t now, bool on)
{
    if (on == drawOn_)
        return 0;
    const bool ranBefore = drawRuns();
    drawOn_ = on;
    return drawChanged(now, ranBefore);
}

std::int64_t MotionTicks::SetDrawInterval(std::int64_t now, int ms)
{
    if (ms == drawMs_)
        return 0;
    const bool ranBefore = drawRuns();
    drawMs_ = ms;
    return drawChanged(now, ranBefore);
}

std::int64_t MotionTicks::drawChanged(std::int64_t now, bool ranBefore)
{
    if (drawRuns())
        draw_.Restart(now, drawMs_);
    // Steps that ran at the frames and now have none: those fallen so far run
    // at once, and the step timer's own ticks start from here. Steps that
    // ticked alone and now have frames again keep their ticks.
    if (!stepsRun() || drawRuns() || !ranBefore)
        return 0;
    const std::int64_t due = steps_.TakeDue(now);
    steps_.Restart(now, stepMs_);
    return due;
}

std::int64_t MotionTicks::SwitchSteps(std::int64_t now, bool on)
{
    if (on == stepsOn_)
        return 0;
    const std::int64_t due = stepsDueBeforeChange(now);
    stepsOn_ = on;
    stepsChanged(now);
    return due;
}

std::int64_t MotionTicks::SetStepInterval(std::int64_t now, int ms)
{
    if (ms == stepMs_)
        return 0;
    const std::int64_t due = stepsDueBeforeChange(now);
    stepMs_ = ms;
    stepsChanged(now);
    return due;
}

std::int64_t MotionTicks::stepsDueBeforeChange(std::int64_t now)
{
    // Steps ticking alone ran each tick as it fell.
    return stepsRun() && drawRuns() ? steps_.TakeDue(now) : 0;
}

void MotionTicks::stepsChanged(std::int64_t now)
{
    if (stepsRun())
        steps_.Restart(now, stepMs_);
}

std::int64_t MotionTicks::AtFrame(std::int64_t now)
{
    if (!drawRuns() || !stepsRun())
        return 0;
    return steps_.TakeDue(draw_.LatestAt(now));
}

std::int64_t MotionTicks::AtStepTick(std::int64_t now)
{
    if (!StepsAlone())
        return 0;
    steps_.TakeDue(now);
    return 1;
}

RectParts RectOutside(const TRect &area, const TRect &covered)
{
    RectParts out;
    const auto add = [&out](const TRect &r) {
        if (!r.IsEmpty())
            out.Parts[std::size_t(out.Count++)] = r;
    };
    const int top = std::max(area.Top, covered.Top);
    const int bottom = std::min(area.Bottom, covered.Bottom);
    const int left = std::max(area.Left, covered.Left);
    const int right = std::min(area.Right, covered.Right);
    if (covered.IsEmpty() || top >= bottom || left >= right) {
        add(area);
        return out;
    }
    add(Rect(area.Left, area.Top, area.Right, top));
    add(Rect(area.Left, bottom, area.Right, area.Bottom));
    add(Rect(area.Left, top, left, bottom));
    add(Rect(right, top, area.Right, bottom));
    return out;
}
