// Terminal checks and cancel signals on POSIX.
#include "platform/terminal.h"

#include <csignal>
#include <unistd.h>

namespace {
std::atomic<bool>* CancelFlag = nullptr;

// What a cancel signal does: set the flag, or end the process (then Ending, so that the program cannot
// start touching files meanwhile).
enum TCancelMode : int { AskToStop, StopAtOnce, Ending };
std::atomic<int> CancelMode{AskToStop};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void OnCancelSignal(int signal) {
    int stopAtOnce = StopAtOnce;
    const bool ending = CancelMode.compare_exchange_strong(stopAtOnce, Ending);
    if (!ending && CancelFlag && !CancelFlag->exchange(true))
        return;
    // Asked twice: the user means it.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}
} // namespace

namespace Platform {
bool IsErrorStreamTerminal() {
    return ::isatty(STDERR_FILENO) == 1;
}

bool IsOutputStreamTerminal() {
    return ::isatty(STDOUT_FILENO) == 1;
}

void CatchCancelSignals(std::atomic<bool>& flag) {
    CancelFlag = &flag;
    struct sigaction action = {};
    action.sa_handler = OnCancelSignal;
    sigemptyset(&action.sa_mask);
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGHUP, &action, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
}

void StopAtOnceOnCancel(bool on) {
    if (on) {
        int asking = AskToStop;
        CancelMode.compare_exchange_strong(asking, StopAtOnce);
        return;
    }
    int stopAtOnce = StopAtOnce;
    if (CancelMode.compare_exchange_strong(stopAtOnce, AskToStop) || stopAtOnce == AskToStop)
        return;
    // A signal handler on another thread is ending the process.
    for (;;)
        ::pause();
}
} // namespace Platform
