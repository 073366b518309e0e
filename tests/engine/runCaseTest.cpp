// Runs on a file system that ignores letter case: an exFAT image made and mounted for the test.
#include "runTestSupport.h"
#include "scratchMount.h"

#include <QDir>

namespace {
// Each test gets its own case-insensitive mount under the temporary folder's "case", made in SetUp
// and dropped in TearDown. When nothing can be mounted, the test is skipped with the reason the
// mount gives.
class RunCaseTest : public RunFixture {
protected:
    void SetUp() override {
        Mount = std::make_unique<TScratchMount>(TTempFolder::Path("case"), TScratchKind::Exfat);
        if (!Mount->IsMounted())
            GTEST_SKIP() << "No case-insensitive file system for this test: " << Mount->Why.toStdString();
    }
    void TearDown() override { Mount.reset(); }

    QString OnMount(const QString& name) const { return Mount->Path() + u'/' + name; }
    QStringList Names() const {
        // Only files are listed, hidden ones included, sorted by name; the tests compare the whole
        // folder against this list.
        return QDir(Mount->Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    std::unique_ptr<TScratchMount> Mount;
};

TEST_F(RunCaseTest, ACaseOnlyRenameStaysARename) {
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite);
        // Both passes share one mount, so the files of the first pass are cleared before the
        // second begins.
        for (const QString& name : Names())
            QFile::remove(OnMount(name));
        // Written through the fixture's relative path; the test takes it to be the same file as
        // OnMount("photo.jpg").
        Write("case/mnt/photo.jpg", "picture");
        Project.SetFiles({OnMount("photo.jpg")});
        Project.SetActions({"TO_UPPER"});
        Project.SetRenaming(true);
        Project.SetOverwriteExisting(overwrite);
        QStringList screen;
        EXPECT_EQ(Run(&screen), 1);
        // TO_UPPER turns photo.jpg into PHOTO.jpg and leaves the extension alone. On this file
        // system the target name already "exists" as the source itself, yet the file must be
        // renamed, neither skipped nor replaced, with overwriting off and on.
        EXPECT_EQ(Names(), QStringList{"PHOTO.jpg"});
        EXPECT_EQ(Read(OnMount("PHOTO.jpg")), "picture");
        EXPECT_TRUE(screen.filter("SKIPPED_EXISTING").isEmpty());
        EXPECT_TRUE(screen.filter("REPLACED_OLD").isEmpty());
    }
}

TEST_F(RunCaseTest, NamesThatDifferOnlyInCaseAreOneTarget) {
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite);
        for (const QString& name : Names())
            QFile::remove(OnMount(name));
        const QString a = Write("case/mnt/a.txt", "A");
        const QString b = Write("case/mnt/b.txt", "B");
        Project.SetFiles({a, b});
        // a.txt becomes Same.txt and b.txt becomes same.txt; here these are one name, so the later
        // file is refused and a.txt alone is renamed.
        Project.SetActions({"EXPRESSION:iif(<CURRENT_NAME> = 'a', 'Same', 'same');"});
        Project.SetRenaming(true);
        Project.SetOverwriteExisting(overwrite);
        Project.SetBreakOnError(false);
        const TPreviewRows rows = Preview();
        ASSERT_FALSE(rows.isEmpty());
        // Column 4 of a preview row holds its note; the last row belongs to b.txt and names file 1
        // as the holder of the name.
        EXPECT_EQ(rows.last().at(4), "Another file of this run gets the same name (file 1).");
        EXPECT_EQ(Run(), 1);
        EXPECT_EQ(Names(), (QStringList{"Same.txt", "b.txt"}));
        EXPECT_EQ(Read(OnMount("Same.txt")), "A");
        EXPECT_EQ(Read(b), "B");
    }
}
} // namespace
