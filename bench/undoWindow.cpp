// The window's undo of a run of 100,000 files: how long it takes against the run from the window, and the
// longest the window's event loop went without turning while it undid them (a frame needs a turn at least
// every 50 ms).
// Usage: bench_undoWindow [FILES]   (on the offscreen platform when no display is set)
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
#include <QTimer>
#include <algorithm>
#include <cstdio>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir temp;
    qputenv("XDG_STATE_HOME", QFile::encodeName(temp.path() + QStringLiteral("/state")));
    const QString folder = temp.path() + QStringLiteral("/files");
    const QString projectFile = temp.path() + QStringLiteral("/p.tbx");
    {
        TTobrixProject project;
        project.SetFiles(MakeFiles(folder, count));
        project.SetActions({QStringLiteral("ADD_PREFIX:new_;")});
        project.SetRenaming(true);
        project.SaveToFile(projectFile);
    }

    Platform::TUserSettings settings(temp.path() + QStringLiteral("/settings.ini"));
    TMainWindow window(settings);
    window.SetQuestions(std::make_unique<TAnswerFirst>());
    window.show();
    window.OpenProject(projectFile);
    app.processEvents();

    QElapsedTimer timer;
    QSignalSpy finished(&window.Runs(), &TRunController::RunFinished);
    timer.start();
    window.Runs().StartExecution();
    finished.wait(600000);
    const double run = timer.elapsed() / 1000.0;

    // A heartbeat as often as the loop turns: the longest time between two beats is the longest the window
    // could not draw.
    qint64 last = 0;
    qint64 longest = 0;
    qint64 longestEnd = 0;
    QTimer heart;
    heart.setInterval(0);
    QObject::connect(&heart, &QTimer::timeout, [&] {
        const qint64 now = timer.elapsed();
        if (now - last > longest) {
            longest = now - last;
            longestEnd = now;
        }
        last = now;
    });
    QSignalSpy undone(&window.Runs(), &TRunController::UndoFinished);
    timer.start();
    heart.start();
    window.Runs().UndoLastRun();
    undone.wait(600000);
    heart.stop();
    const double undo = timer.elapsed() / 1000.0;
    const qsizetype back = QDir(folder).entryList({QStringLiteral("IMG_*")}, QDir::Files).size();

    std::printf("files:                          %d (%lld back at their names)\n", count, qlonglong(back));
    std::printf("run from the window:            %.3f s\n", run);
    std::printf("undo from the window:           %.3f s  ratio %.2f\n", undo, undo / run);
    std::printf("longest turn of the event loop: %lld ms (ending %.3f s into the undo)\n", qlonglong(longest),
                longestEnd / 1000.0);
    return back == count ? 0 : 1;
}
