#pragma once

#include <functional>

// The signals by which the program is asked to end and which it can catch:
// SIGTERM (the session ends, `kill`), SIGINT (Ctrl+C in its terminal) and
// SIGHUP (its terminal closed).

// From now on such a signal runs `beforeEnd` through the dispatcher, in the
// event loop and never inside the signal handler (which only writes the
// signal's number into a pipe), and then ends the program as the signal
// would have. A later call replaces `beforeEnd`.
void OnTerminationSignal(std::function<void()> beforeEnd);

// Gives the signals back their default action: they end the program at once.
void ForgetTerminationSignals();
