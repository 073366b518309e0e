// The log file of a run stopped half-way by a signal, or killed outright: whole records only, and no file
// named as moved that was not.
#include "project/tobrixProject.h"
#include "tempFolder.h"

#include <QProcess>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
constexpr int FileCount = 400;
constexpr int PipeBytes = 4096;

class RunLogAfterSignal : public ::testing::Test, protected TTempFolder {
protected:
    // The first file's path is longer than the output pipe holds: the run's lines of its first file cannot
    // all be written until the test reads them, so the run is held right after that file, with files at
    // stake.
    void MakeProject() {
        QString deep = "in/";
        for (int i = 0; i < 20; ++i)
            deep += QString(110, QChar(u'a' + i)) + u'/';
        QStringList files{Write(deep + "first.txt")};
        for (int i = 1; i < FileCount; ++i)
            files.append(Write(QStringLiteral("in/f%1.txt").arg(i)));
        TTobrixProject project;
        project.SetFiles(files);
        project.SetActions({"ADD_PREFIX:n_;"});
        project.SetRenaming(true);
        project.SetBreakOnError(false);
        project.SetLogFile(Path("run.log"));
        project.SaveToFile(Path("p.tbx"));
    }

    // Every file on disk that has its new name.
    QStringList MovedOnDisk() const {
        QStringList moved;
        for (const QString& entry : Tree()) {
            if (entry.mid(entry.lastIndexOf(u'/') + 1).startsWith("n_"))
                moved.append(Path(entry));
        }
        moved.sort();
        return moved;
    }

    // What the log names as moved, after checking that each file's records start whole.
    static QStringList NamedAsMoved(const QStringList& lines) {
        QStringList named;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (!lines[i].startsWith("Target"))
                continue;
            const QString number = lines[i].mid(6, lines[i].indexOf(u':') - 6);
            EXPECT_TRUE(i > 0 && lines[i - 1].startsWith("Source" + number + ": ")) << lines[i].toStdString();
            named.append(lines[i].mid(lines[i].indexOf(u':') + 2));
        }
        named.sort();
        return named;
    }
};

TEST_F(RunLogAfterSignal, TheLogHoldsWholeRecordsOfFilesDoneOnly) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
        SCOPED_TRACE(signal);
        QDir(Path("in")).removeRecursively();
        QFile::remove(Path("run.log"));
        MakeProject();

        int fds[2];
        ASSERT_EQ(::pipe2(fds, O_CLOEXEC), 0);
        ASSERT_GE(::fcntl(fds[0], F_SETPIPE_SZ, PipeBytes), PipeBytes);
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_STATE_HOME", Path("state"));
        process.setProcessEnvironment(environment);
        process.setStandardOutputFile(QProcess::nullDevice());
        const int writeEnd = fds[1];
        process.setChildProcessModifier([writeEnd] { ::dup2(writeEnd, STDOUT_FILENO); });
        process.start(QStringLiteral(TOBRIX_EXECUTABLE), {"-s", "-e", Path("p.tbx")});
        ASSERT_TRUE(process.waitForStarted());
        ::close(fds[1]);

        // The log is handed over before the lines of a file go out: once it names the first file, the run is
        // held there until the test reads.
        bool held = false;
        for (int tries = 0; tries < 3000 && !held; ++tries) {
            QThread::msleep(10);
            held = TTempFolder::Read(Path("run.log")).contains("Target1: ");
        }
        ASSERT_TRUE(held) << "the first file was never logged";

        // Killed outright in the middle of the run, or asked to stop after the file in hand.
        ::kill(pid_t(process.processId()), signal);
        QByteArray output;
        char buffer[65536];
        for (ssize_t got; (got = ::read(fds[0], buffer, sizeof buffer)) > 0;)
            output.append(buffer, got);
        ::close(fds[0]);
        ASSERT_TRUE(process.waitForFinished(30000));

        const QByteArray log = TTempFolder::Read(Path("run.log"));
        ASSERT_TRUE(log.endsWith("\r\n")) << log.right(200).toStdString();
        const QStringList lines = QString::fromUtf8(log.mid(3)).split("\r\n", Qt::SkipEmptyParts);
        ASSERT_FALSE(lines.isEmpty());
        const QStringList named = NamedAsMoved(lines);
        const QStringList moved = MovedOnDisk();
        if (signal == SIGKILL) {
            // The log may lag the files on disk, never lead them, and ends where a file's records end.
            EXPECT_EQ(lines.last(), "-------");
            EXPECT_FALSE(named.isEmpty());
            for (const QString& file : named)
                EXPECT_TRUE(moved.contains(file)) << file.toStdString();
            continue;
        }
        // Stopped after the file in hand: the run closes its logs, which name every file it moved.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 1);
        EXPECT_TRUE(lines.contains("USER_ABORT"));
        EXPECT_TRUE(lines.last().startsWith("FinishTime: ")) << lines.last().toStdString();
        EXPECT_EQ(named, moved);
        EXPECT_LT(moved.size(), FileCount);
        EXPECT_TRUE(output.endsWith('\n'));
        EXPECT_TRUE(output.contains("USER_ABORT"));
    }
}
} // namespace
