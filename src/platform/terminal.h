// The terminal side of the command line: whether a stream is a terminal, and Ctrl+C as a cancel request.
#pragma once

#include <atomic>

namespace Platform {
bool IsErrorStreamTerminal();
// From now on SIGINT, SIGTERM and SIGHUP (a closed terminal) set `flag` instead of ending the process, so a
// run can finish the file in hand and close its logs. A second signal ends the process at once. A write to
// a closed pipe no longer ends the process either: the write fails and the caller stops.
void CatchCancelSignals(std::atomic<bool>& flag);
} // namespace Platform
