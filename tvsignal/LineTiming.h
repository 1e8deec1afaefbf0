#pragma once

// Timing and levels of one line of the 625-line, 50 Hz (B/G) television signal. Times are
// in microseconds from the start of the line, which begins with the front porch; levels in
// volts above blanking.

namespace tvsignal {

// The colour subcarrier and the sampling clock, four samples per subcarrier cycle.
constexpr double SubcarrierMHz = 4.43361875;
constexpr double SampleRateMHz = 4 * SubcarrierMHz;

// The line and its parts, in the order they follow one another.
constexpr double LineUs = 64.0;
constexpr double FrontPorchUs = 1.65;
constexpr double SyncUs = 4.7;
constexpr double BackPorchUs = 5.7;
constexpr double ActiveUs = 51.95;

constexpr double SyncStartUs = FrontPorchUs;              // the leading edge of line sync
constexpr double SyncEndUs = SyncStartUs + SyncUs;        // 6.35
constexpr double ActiveStartUs = SyncEndUs + BackPorchUs; // 12.05, ends with the line at 64

// Samples of one line: 64 us at the sampling clock is 1135.0064 samples; sample n is
// taken n / SampleRateMHz microseconds after the start of the line.
constexpr int SamplesPerLine = 1135;

// The colour burst: 10 subcarrier cycles, 5.6 us after the leading edge of sync.
constexpr double BurstStartUs = SyncStartUs + 5.6;
constexpr double BurstCycles = 10;
constexpr double BurstEndUs = BurstStartUs + BurstCycles / SubcarrierMHz;
constexpr double BurstPeakToPeakVolts = 0.3;

// Levels: sync tip, blanking (black is blanking in this system), white.
constexpr double SyncTipVolts = -0.3;
constexpr double BlankingVolts = 0.0;
constexpr double WhiteVolts = 0.7;

} // namespace tvsignal
