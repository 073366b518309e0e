// Carries out a command-line request without a window: open, change, save and run a project from a terminal.
#pragma once

#include "app/commandLine.h"
#include "platform/localeInfo.h"
#include "platform/userSettings.h"

#include <QTextStream>
#include <atomic>

struct THeadlessOptions {
    TLocaleInfo Locale = TLocaleInfo::FromSystem();
    // Show a one-line progress indicator on the error stream (a terminal) during runs of several files.
    bool ShowProgress = false;
    // Standard output is a terminal: a run's lines go there file by file, otherwise in blocks.
    bool OutputIsTerminal = false;
    // --quiet: a run prints no per-file lines, only its messages on the error stream.
    bool Quiet = false;
    // The user settings "XMLLog" (the on-screen log in XML form) and "AllowAddDuplicates" (/addfile may
    // add a file the project already lists).
    bool ScreenLogXml = false;
    bool AllowAddDuplicates = false;
    // Set from outside (a signal handler) to cancel a run; the file in hand is finished first.
    const std::atomic<bool>* CancelRequested = nullptr;
};

// Exit statuses of the command line.
enum class THeadlessStatus {
    Success = 0,
    RunFailed = 1, // a pre-run check stopped the run, a file of the run failed, or the run was cancelled
    Usage = 2,     // a project that cannot be read or written, a missing path, wrong usage
};

// The options above as the user's settings give them (the legacy code page goes into the locale object).
THeadlessOptions HeadlessOptionsFromSettings(const Platform::TUserSettings& settings);

// The on-screen log and test-run tables go to `out`; every message the window would show goes to `err`
// with its kind. Questions are not asked: the command line is the user's answer.
THeadlessStatus RunHeadless(const TCommandLineRequest& request, QTextStream& out, QTextStream& err,
                            const THeadlessOptions& options);
