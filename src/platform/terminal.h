// The terminal side of the command line: whether a stream is a terminal, and Ctrl+C as a cancel request.
#pragma once

#include <atomic>

namespace Platform {
bool IsErrorStreamTerminal();
bool IsOutputStreamTerminal();
// From now on SIGINT, SIGTERM and SIGHUP (a closed terminal) set `flag` instead of ending the process, so a
// run can finish the file in hand and close its logs. A second signal ends the process at once. A write to
// a closed pipe no longer ends the process either: the write fails and the caller stops.
void CatchCancelSignals(std::atomic<bool>& flag);
// While on, a caught cancel signal ends the process at once, as if it were not caught: for work that touches
// no file (a run working out its names, a test run), where waiting, perhaps for a reader stuck in a damaged
// file, helps nobody. Turning it off waits for a signal that is already ending the process, so nothing
// started after it can be cut short.
void StopAtOnceOnCancel(bool on);
} // namespace Platform
