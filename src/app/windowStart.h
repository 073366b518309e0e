// The choice between a window and the terminal at start, the check that a window can be opened at all,
// and the window's start.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

enum class TStartMode { Headless, Window };

// Whether the environment names a display or a platform for windows (DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM set and not empty).
bool DisplayNamed();

// A window opens when a display is named and the command line asks for no job of the terminal: silent
// (-s), a test run, --eval, --tags, --help, --version, --undo, --journal, or an option the program does not
// know (which the terminal reports with the usage).
TStartMode ChooseStartMode(const QStringList& arguments, bool displayNamed);

// Starts the window platform in a child process, so that a platform that cannot start (Qt ends such a
// process) or never answers ends the child and not this one. None when a window can be opened, else why not.
std::optional<QString> WindowPlatformProblem(int argc, char* argv[]);

// Runs the program with its main window until the window closes; the command line is carried out once the
// window is shown.
int RunWindow(int argc, char* argv[]);
