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
