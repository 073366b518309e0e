// The signals that stop a run: they ask it to stop instead of killing the process in the middle of a file.
#include "platform/terminal.h"

#include <csignal>
#include <gtest/gtest.h>

namespace {
TEST(Terminal, AClosedTerminalOrPipeAsksTheRunToStop) {
    static std::atomic<bool> cancel{false};
    Platform::CatchCancelSignals(cancel);
    ASSERT_EQ(std::raise(SIGHUP), 0); // the terminal closed: still alive, and asked to stop
    EXPECT_TRUE(cancel.load());
    ASSERT_EQ(std::raise(SIGPIPE), 0); // a write to a closed pipe fails instead of ending the process
    std::signal(SIGHUP, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}
} // namespace
