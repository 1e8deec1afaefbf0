#pragma once

#include <cstdint>
#include <functional>

// Waits until more than `delay` ticks have passed since the call, polling
// `tick` (a millisecond counter that may wrap) without processing messages.
void WaitTicks(int delay, const std::function<std::uint32_t()> &tick);
