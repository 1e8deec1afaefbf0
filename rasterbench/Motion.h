#pragma once

#include "Types.h"

#include <array>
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
