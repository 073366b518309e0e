// Ending the program by a signal while a run works out its names: nothing has moved yet, so it ends at once.
#include "project/tobrixProject.h"
#include "tempFolder.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {
class CancelSignal : public ::testing::Test, protected TTempFolder {};

TEST_F(CancelSignal, EndsTheRunAtOnceWhileNamesAreWorkedOut) {
    // Each name takes a while to work out, as it does with a heavy rule or a reader slowed by a damaged file.
    QStringList files;
    for (int i = 0; i < 300; ++i)
        files.append(Write(QStringLiteral("f%1.txt").arg(i)));
    TTobrixProject project;
    project.SetFiles(files);
    project.SetActions({"EXPRESSION:<CURRENT_NAME>+substr(lpad('', 20000000, 'x'), 1, 0);"});
    project.SetRenaming(true);
    project.SetBreakOnError(false);
    project.SaveToFile(Path("p.tbx"));
    const QStringList before = Tree();

    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_STATE_HOME", Path("state"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TOBRIX_EXECUTABLE), {"-s", "-e", Path("p.tbx")});
        ASSERT_TRUE(process.waitForStarted());
        // Long enough to be working out names, far too short for all 300.
        QThread::msleep(700);
        ASSERT_EQ(process.state(), QProcess::Running) << "the names were worked out too fast";
        QElapsedTimer ended;
        ended.start();
        ::kill(pid_t(process.processId()), signal);
        ASSERT_TRUE(process.waitForFinished(10000));
        EXPECT_LT(ended.elapsed(), 1000) << "signal " << signal;
        EXPECT_EQ(process.exitStatus(), QProcess::CrashExit);
        // Nothing moved; a journal made ahead holds no plan, so it names no run to undo.
        QStringList after = Tree();
        after.removeIf([this](const QString& entry) {
            return entry.startsWith("state/") && (entry.endsWith('/') || QFileInfo(Path(entry)).size() == 0);
        });
        EXPECT_EQ(after, before) << "signal " << signal;
    }
}
} // namespace
