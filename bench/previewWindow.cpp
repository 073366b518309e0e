// A test run of 100,000 files with six actions (700,000 preview rows) started from the Preview page: until
// the grid has its first rows, until the whole preview is in and row 1 is current, and a scroll to the last
// row; against the headless `tobrix --test` of the same project, and the window's resident memory.
// Usage: bench_previewWindow TOBRIX [FILES]   (TOBRIX: the built program; offscreen when no display is set)
#include "platform/userSettings.h"
#include "project/tobrixProject.h"
#include "ui/mainWindow.h"
#include "ui/runController.h"
#include "windowBenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_previewWindow TOBRIX [FILES]\n");
        return 2;
    }
    const QString tobrix = QString::fromLocal8Bit(argv[1]);
    const int count = argc > 2 ? std::atoi(argv[2]) : 100000;
    QTemporaryDir temp;
    qputenv("XDG_STATE_HOME", QFile::encodeName(temp.path() + QStringLiteral("/state")));
    const QString projectFile = temp.path() + QStringLiteral("/preview.tbx");
    {
        TTobrixProject project;
        project.SetFiles(MakeFiles(temp.path() + QStringLiteral("/files"), count));
        project.SetActions({QStringLiteral("ADD_PREFIX:new_;"), QStringLiteral("TO_LOWER"),
                            QStringLiteral("REPLACE_SUBSTRING:img;REPLACE_WITH:pic;"),
                            QStringLiteral("ADD_SUFFIX:_x;"), QStringLiteral("CUT_PREFIX:1;")});
        project.SetExtActions({QStringLiteral("TO_UPPER")});
        project.SetBreakOnError(false);
        project.SaveToFile(projectFile);
    }

    // The headless test run of the same project, its rows printed to nowhere.
    QProcess headless;
    headless.setStandardOutputFile(QProcess::nullDevice());
    headless.setStandardErrorFile(QProcess::nullDevice());
    QElapsedTimer timer;
    timer.start();
    headless.start(tobrix, {QStringLiteral("--test"), projectFile});
    headless.waitForFinished(-1);
    const double plain = timer.elapsed() / 1000.0;

    Platform::TUserSettings settings(temp.path() + QStringLiteral("/settings.ini"));
    TMainWindow window(settings);
    window.SetQuestions(std::make_unique<TAnswerFirst>());
    window.show();
    window.OpenProject(projectFile);
    window.ShowPage(TPage::Preview);
    app.processEvents();

    QTableView* grid = window.PreviewGrid();
    double firstRows = -1;
    QObject::connect(grid->model(), &QAbstractItemModel::rowsInserted, grid, [&] {
        if (firstRows < 0) {
            grid->viewport()->repaint();
            firstRows = timer.elapsed() / 1000.0;
        }
    });
    QSignalSpy finished(&window.Runs(), &TRunController::RunFinished);
    timer.start();
    window.TestRunButton()->click();
    finished.wait(600000);
    grid->viewport()->repaint();
    const double whole = timer.elapsed() / 1000.0;
    const int rows = grid->model()->rowCount();

    timer.start();
    grid->scrollToBottom();
    grid->viewport()->repaint();
    grid->scrollToTop();
    grid->viewport()->repaint();
    const double scroll = timer.elapsed() / 1000.0;

    std::printf("files x actions:                %d x 6 (%d rows)\n", count, rows);
    std::printf("headless tobrix --test:         %.3f s (exit %d)\n", plain, headless.exitCode());
    std::printf("window, first rows shown:       %.3f s\n", firstRows);
    std::printf("window, whole preview shown:    %.3f s  ratio %.2f\n", whole, whole / plain);
    std::printf("scroll to the end and back:     %.3f s\n", scroll);
    std::printf("window's resident memory:       %ld MB (peak %ld MB)\n", ResidentKb("VmRSS:") / 1024,
                ResidentKb("VmHWM:") / 1024);
    return 0;
}
