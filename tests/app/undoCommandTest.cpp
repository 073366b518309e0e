// `tobrix --undo` of a copy run into folders the run made, both run as a person runs them: the copies and
// the folders go, the sources stay, and a copy the user changed since stays, reported.
#include "project/tobrixProject.h"
#include "tempFolder.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
class UndoCommand : public ::testing::Test, protected TTempFolder {
protected:
    // The program's exit status; its standard output in `out`.
    int Tobrix(const QStringList& arguments, QString* out = nullptr) const {
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Both runs point the program at the same state folder inside the test's own, so the later
        // `--undo` call sees what the copy run left there.
        environment.insert(QStringLiteral("XDG_STATE_HOME"), Path("state"));
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TOBRIX_EXECUTABLE), arguments);
        // EXPECT rather than ASSERT because gtest's fatal assertions need a void function; on a
        // timeout the exit code is still read and returned.
        EXPECT_TRUE(process.waitForFinished(60000));
        if (out)
            *out = QString::fromUtf8(process.readAllStandardOutput());
        return process.exitCode();
    }
};

TEST_F(UndoCommand, ACopyRunIntoNewFoldersGoesFoldersAndAllButAChangedCopy) {
    // Both passes use the same folder, so src and out are removed first; p.tbx is simply written
    // again.
    for (const bool changeCopy : {false, true}) {
        SCOPED_TRACE(changeCopy ? "a copy changed since" : "copies as the run made them");
        QDir(Path("src")).removeRecursively();
        QDir(Path("out")).removeRecursively();
        TTobrixProject project;
        project.SetFiles({Write("src/a.txt", "A"), Write("src/b.txt", "B"), Write("src/c.txt", "C")});
        project.SetActions({"ADD_PREFIX:new\\sub\\;"});
        project.SetTargetDir(Path("out/deep"));
        project.SaveToFile(Path("p.tbx"));
        ASSERT_EQ(Tobrix({"-s", "-q", "-e", Path("p.tbx")}), 0);
        ASSERT_EQ(Read(Path("out/deep/new/sub/b.txt")), "B");
        // Different content makes this copy no longer match what the run wrote.
        if (changeCopy)
            Write("out/deep/new/sub/b.txt", "the user's own words");

        QString out;
        EXPECT_EQ(Tobrix({"--undo"}, &out), 0);
        const QString kept = "left in place: " + Path("out/deep/new/sub/b.txt") +
                             " (it is not the copy the run made, or it has changed since)";
        EXPECT_EQ(out.contains(kept), changeCopy) << out.toStdString();
        // Only src and out are compared, which leaves out state and p.tbx; folders appear with a
        // trailing slash.
        QStringList files = Tree().filter(QRegularExpression("^(src|out)/"));
        if (changeCopy) {
            // The kept copy holds every folder above it in place, from out down to sub.
            EXPECT_EQ(files,
                      (QStringList{"out/", "out/deep/", "out/deep/new/", "out/deep/new/sub/",
                                   "out/deep/new/sub/b.txt", "src/", "src/a.txt", "src/b.txt", "src/c.txt"}));
        } else {
            // With nothing kept, the removal reaches out itself, the first folder the run made.
            EXPECT_TRUE(out.contains("folder removed: " + Path("out") + "\n")) << out.toStdString();
            EXPECT_EQ(files, (QStringList{"src/", "src/a.txt", "src/b.txt", "src/c.txt"}));
        }
        EXPECT_EQ(Read(Path("src/b.txt")), "B");
    }
}
} // namespace
