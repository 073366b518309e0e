// The choice between a window and the terminal at start, and the window's part of the program: a module of
// its own, so that commands in the terminal never load the window system's libraries.
#pragma once

#include <QString>
#include <QStringList>
#include <QtPlugin>
#include <optional>

enum class TStartMode { Headless, Window };

// Whether the environment names a display or a platform for windows (DISPLAY, WAYLAND_DISPLAY or
// QT_QPA_PLATFORM set and not empty).
bool DisplayNamed();

// A window opens when a display is named and the command line asks for no job of the terminal: silent
// (-s), a test run, --eval, --tags, --help, --version, --completions=, --undo, --journal, or an option the
// program does not know (which the terminal reports with the usage).
TStartMode ChooseStartMode(const QStringList& arguments, bool displayNamed);

// Starts the window platform in a child process, so that a platform that cannot start (Qt ends such a
// process) or never answers ends the child and not this one. None when a window can be opened, else why not.
std::optional<QString> WindowPlatformProblem(int argc, char* argv[]);

// Runs the program with its main window until the window closes; the command line is carried out once the
// window is shown.
int RunWindow(int argc, char* argv[]);

// The last two, as the window module offers them.
class IWindowModule {
public:
    virtual ~IWindowModule() = default;

    virtual std::optional<QString> PlatformProblem(int argc, char* argv[]) const = 0;
    virtual int Run(int argc, char* argv[]) const = 0;
};
#define TOBRIX_WINDOW_MODULE_IID "org.tobrix.WindowModule/1"
Q_DECLARE_INTERFACE(IWindowModule, TOBRIX_WINDOW_MODULE_IID)

// Loads the window module from beside the program (a build) or from the program's library folder (an
// install); none when it cannot be loaded, with why in `problem`.
const IWindowModule* LoadWindowModule(QString* problem);
