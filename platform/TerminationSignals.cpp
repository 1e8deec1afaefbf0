#include "TerminationSignals.h"

#include "Application.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include <vector>

namespace {

constexpr int caughtSignals[] = {SIGTERM, SIGINT, SIGHUP};

// The pipe from the handler to the event loop: [0] read, [1] written.
int signalPipe[2] = {-1, -1};
std::function<void()> runBeforeEnd;

struct OwnedWork {
    QPointer<QObject> owner;
    std::function<void()> work;
};
std::vector<OwnedWork> ownedWorks;

// All a handler may safely do: one write, errno kept for the code it
// interrupted.
void NoteSignal(int signal)
{
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &number, 1);
    errno = saved;
}

void SetAction(int signal, void (*handler)(int))
{
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// Ends the program as the signal does by default, once what had to be done is.
[[noreturn]] void EndBy(int signal)
{
    SetAction(signal, SIG_DFL);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    std::_Exit(128 + signal);
}

void SignalArrived()
{
    unsigned char number = 0;
    if (::read(signalPipe[0], &number, 1) != 1)
        return;
    // Copies: the work may forget the signals, and with them these functions.
    const std::vector<OwnedWork> owned = ownedWorks;
    const std::function<void()> work = runBeforeEnd;
    for (const OwnedWork &w : owned)
        if (w.owner)
            Application()->Dispatch(w.work);
    if (work)
        Application()->Dispatch(work);
    EndBy(number);
}

bool OpenPipe()
{
    if (signalPipe[0] >= 0)
        return true;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        signalPipe[0] = signalPipe[1] = -1;
        return false;
    }
    auto *notifier =
        new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { SignalArrived(); });
    return true;
}

// Drops the works of owners gone (and of `gone`, going now); with no work left, the signals
// get their default action back.
void DropWorks(const QObject *gone = nullptr)
{
    std::erase_if(ownedWorks, [gone](const OwnedWork &w) { return !w.owner || w.owner == gone; });
    if (runBeforeEnd || !ownedWorks.empty())
        return;
    for (int signal : caughtSignals)
        SetAction(signal, SIG_DFL);
}

} // namespace

void OnTerminationSignal(std::function<void()> beforeEnd)
{
    runBeforeEnd = std::move(beforeEnd);
    if (!OpenPipe())
        return;
    for (int signal : caughtSignals)
        SetAction(signal, NoteSignal);
}

void ForgetTerminationSignals()
{
    runBeforeEnd = nullptr;
    DropWorks();
}

void AtTerminationSignal(QObject *owner, std::function<void()> work)
{
    if (!OpenPipe())
        return;
    ownedWorks.push_back({owner, std::move(work)});
    // The owner gone, its work goes; the signals stay caught only while some work waits.
    QObject::connect(owner, &QObject::destroyed, QCoreApplication::instance(),
                     [owner] { DropWorks(owner); });
    for (int signal : caughtSignals)
        SetAction(signal, NoteSignal);
}
