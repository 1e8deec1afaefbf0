#pragma once

#include <functional>

class QObject;

// The signals by which the program is asked to end and which it can catch:
// SIGTERM (the session ends, `kill`), SIGINT (Ctrl+C in its terminal) and
// SIGHUP (its terminal closed).

// From now on such a signal runs `beforeEnd` through the dispatcher, in the
// event loop and never inside the signal handler (which only writes the
// signal's number into a pipe), and then ends the program as the signal
// would have. A later call replaces `beforeEnd`.
void OnTerminationSignal(std::function<void()> beforeEnd);

// Forgets `beforeEnd`; with no work of an owner left either, gives the signals back their
// default action: they end the program at once.
void ForgetTerminationSignals();

// Work of its own for such a signal, for as long as `owner` lives, run as `beforeEnd` is (each
// owner's before it, in the order they came): the protocol closes its session whatever else
// the program puts back.
void AtTerminationSignal(QObject *owner, std::function<void()> work);
