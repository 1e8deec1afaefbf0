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

// A jump of the staircase by `jump` at `at`, in samples from the start of the line
// (fractional: edges fall between samples).
struct Step {
    double at = 0;
    double jump = 0;
};

// Samples 0 .. out.size() - 1 of the staircase that starts at `start` and takes each step
// from the first sample at or after it. `steps` are in the order of their places.
void RenderSteps(std::span<const Step> steps, double start, std::span<double> out);

// The response of a band limit to a unit step: 0 before -halfWidth(), 1 after +halfWidth(),
// tabulated finely enough to read between samples.
class StepResponse
{
public:
    // A linear-phase low-pass filter whose impulse response is sin(2 pi fc t) / (pi t) under
    // a Blackman window reaching halfWidthUs either side: gain 1 at DC, -6 dB at fc. The
    // shorter the window, the gentler the roll-off and the less the edges ring.
    static StepResponse LowPass(double cutoffMHz, double halfWidthUs);
    // A raised-cosine (sin squared) edge centred on the step whose 10-90 % rise takes riseUs.
    static StepResponse RaisedCosine(double riseUs);

    double halfWidth() const { return double(reach_); }
    // The response at `offset` samples after the step.
    double at(double offset) const;

    // Replaces the plain steps already rendered into `out` by RenderSteps with this response.
    void smooth(std::span<const Step> steps, std::span<double> out) const;

private:
    // Rows of the table per fraction of a sample.
    static constexpr int Phases = 64;

    // Tabulates `response` (a function of the offset in samples), which must be 0 before
    // -reach and 1 after +reach.
    template <class F> static StepResponse Tabulate(int reach, F response);

    int reach_ = 0;
    // Row p holds the response at offsets m - p / Phases for m = -reach_ .. reach_.
    std::vector<double> table_;

    const double *row(int phase) const { return table_.data() + phase * (2 * reach_ + 1); }
};

} // namespace tvsignal
