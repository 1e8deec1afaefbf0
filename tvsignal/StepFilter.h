#pragma once

// The line signal before band limiting is a staircase: levels that hold for a while and then
// jump (sync edges, pixel boundaries, the burst gate). A linear filter turns each jump into a
// copy of its step response, so the filtered staircase is the sum of those responses. Summing
// them at the sample times gives exactly what the continuous staircase looks like after the
// filter, with every edge at its own place between samples, which a filter run over the
// samples themselves would move to the sample grid.

#include <span>
#include <vector>

namespace tvsignal {

// A jump of the staircase by `jump` at `at`, in periods of the sampling clock from the start
// of the line (fractional: edges fall between samples).
struct Step {
    double at = 0;
    double jump = 0;
};

// The staircase that starts at `start` and takes each step from the first sample at or after
// it, at `perClock` samples per period of the sampling clock (sample n lies n / perClock
// periods from the start of the line). `steps` are in the order of their places.
void RenderSteps(std::span<const Step> steps, double start, std::span<double> out,
                 int perClock = 1);

// The response of a band limit to a unit step, tabulated finely enough to read between
// samples: 0 until some periods of the sampling clock before the step, 1 as long after it.
class StepResponse
{
public:
    // A linear-phase low-pass filter whose impulse response is sin(2 pi fc t) / (pi t) under
    // a Blackman window reaching halfWidthUs either side: gain 1 at DC, -6 dB at fc. The
    // shorter the window, the gentler the roll-off and the less the edges ring.
    static StepResponse LowPass(double cutoffMHz, double halfWidthUs);
    // A raised-cosine (sin squared) edge centred on the step whose 10-90 % rise takes riseUs.
    static StepResponse RaisedCosine(double riseUs);

    // Gives the staircase rendered into `out` by RenderSteps (with the same `steps` and
    // `perClock`, which must divide Resolution) this response at every step.
    void smooth(std::span<const Step> steps, std::span<double> out, int perClock = 1) const;

    // Points of the table per period of the sampling clock.
    static constexpr int Resolution = 64;

private:
    // Tabulates `response` (a function of the offset in clock periods), which must be 0
    // before -reach and 1 after +reach.
    template <class F> static StepResponse Tabulate(int reach, F response);

    int reach_ = 0;
    // The response at offsets q / Resolution - reach_, q = 0 .. 2 reach_ Resolution.
    std::vector<double> table_;
};

} // namespace tvsignal
