// Terminal checks and cancel signals on POSIX.
#include "platform/terminal.h"

#include <csignal>
#include <unistd.h>

namespace {
std::atomic<bool>* CancelFlag = nullptr;

extern "C" void OnCancelSignal(int signal) {
    if (CancelFlag && !CancelFlag->exchange(true))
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
} // namespace Platform
