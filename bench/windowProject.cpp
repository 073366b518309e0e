// The main window with a project of 100,000 files: opening it until every grid is filled, running it from the
// window (progress window included) against the same run without one, and the window's resident memory.
// Usage: bench_windowProject [FILES]   (on the offscreen platform when no display is set)
#include "engine/runJob.h"
#include "platform/userSettings.h"
#include "project/tobrixProject.h"
#include "ui/mainWindow.h"
#include "ui/runController.h"
#include "windowBenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
    // The platform is chosen when QApplication is built, so the offscreen one must be set before
    // it when there is no display.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir temp;
    // XDG_STATE_HOME points into the temporary folder, so whatever follows that variable lands
    // there and is removed with it.
    qputenv("XDG_STATE_HOME", QFile::encodeName(temp.path() + QStringLiteral("/state")));
    // Makes `count` empty files in a folder of the given name and saves a project over them with
    // one prefix action and renaming on; the window run and the headless run each get their own
    // folder.
    const auto saveProject = [&](const QString& name) -> QString {
        TTobrixProject project;
        project.SetFiles(MakeFiles(temp.path() + u'/' + name, count));
        project.SetActions({QStringLiteral("ADD_PREFIX:new_;")});
        project.SetRenaming(true);
        project.SaveToFile(temp.path() + u'/' + name + QStringLiteral(".tbx"));
        return temp.path() + u'/' + name + QStringLiteral(".tbx");
    };
    const QString windowProject = saveProject(QStringLiteral("window"));
    const QString plainProject = saveProject(QStringLiteral("plain"));

    Platform::TUserSettings settings(temp.path() + QStringLiteral("/settings.ini"));
    TMainWindow window(settings);
    window.SetQuestions(std::make_unique<TAnswerFirst>());
    window.show();
    QElapsedTimer timer;
    timer.start();
    window.OpenProject(windowProject);
    // One pass of the event loop is counted in the opening time, so events the open queued are
    // handled within it.
    app.processEvents();
    const double open = timer.elapsed() / 1000.0;

    // The spy exists before the run starts so even a quick finish is caught; the wait gives up
    // after 600,000 ms.
    QSignalSpy finished(&window.Runs(), &TRunController::RunFinished);
    timer.start();
    window.Runs().StartExecution();
    finished.wait(600000);
    const double fromWindow = timer.elapsed() / 1000.0;
    // Read after the window run and before the headless one.
    const long resident = ResidentKb();

    TTobrixProject plain;
    plain.LoadFromFile(plainProject);
    TRunOptions options;
    options.KeepScreenLog = true;
    timer.start();
    RunProject(plain, options);
    const double headless = timer.elapsed() / 1000.0;

    std::printf("files:                         %d\n", count);
    std::printf("open in the window:            %.3f s\n", open);
    std::printf("run from the window:           %.3f s\n", fromWindow);
    // A ratio of 2.00 means the window took twice as long, say 2.4 s against 1.2 s.
    std::printf("same run without a window:     %.3f s  ratio %.2f\n", headless, fromWindow / headless);
    std::printf("window's resident memory:      %ld MB\n", resident / 1024);
    return 0;
}
