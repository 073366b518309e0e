// Runs whose new names meet the rules of their target's file system: exFAT made and mounted for the test, and
// the temporary folder's own file system; names that differ only in Unicode normalisation.
#include "runTestSupport.h"
#include "scratchMount.h"

#include <QDir>

namespace {
// Each file's note in the test run's table: the last column of its last row.
QStringList NotesByFile(const TPreviewRows& rows) {
    QStringList notes;
    for (const QStringList& row : rows) {
        if (!row.at(0).isEmpty())
            notes.append(QString());
        notes.last() = row.at(4);
    }
    return notes;
}

QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

const QString Cyrillic200 = QString(200, QChar(0x0436));
const QString CafeComposed = QStringLiteral("caf\u00E9.txt");
const QString CafeDecomposed = QStringLiteral("cafe\u0301.txt");

class RunNameRulesTest : public RunFixture {
protected:
    // The exFAT mount, or a skip that says why there is none.
    bool MountExfat() {
        Mount = std::make_unique<TScratchMount>(TTempFolder::Path("exfat"), TScratchKind::Exfat);
        return Mount->IsMounted();
    }
    void TearDown() override { Mount.reset(); }

    std::unique_ptr<TScratchMount> Mount;
};

// Ten files moved onto exFAT, three of whose names hold ':' or '?': the test run warns of exactly those, the
// run moves the other seven and fails those three untouched with the same message.
TEST_F(RunNameRulesTest, AnExfatTargetRefusesColonAndQuestionMarkBeforeAnythingMoves) {
    if (!MountExfat())
        GTEST_SKIP() << "No exFAT here: " << Mount->Why.toStdString();
    const QStringList names = {"p0.jpg",   "p1.jpg", "12:30.jpg", "p3.jpg",   "p4.jpg",
                               "why?.jpg", "p6.jpg", "p7.jpg",    "a:b?.jpg", "p9.jpg"};
    QStringList files;
    for (const QString& name : names)
        files.append(Write("src/" + name, name.toUtf8()));
    Project.SetFiles(files);
    Project.SetActions({"ADD_PREFIX:trip_;"});
    Project.SetTargetDir(Mount->Path());
    Project.SetRenaming(true);
    Project.SetBreakOnError(false);

    const QString colon = "The target file system (exfat) does not allow ':' in names.";
    const QString question = "The target file system (exfat) does not allow '?' in names.";
    const QStringList expected = {"", "", colon, "", "", question, "", "", colon, ""};
    const TRunResult test = RunProject(Project, Options(TRunKind::Test));
    EXPECT_EQ(NotesByFile(test.PreviewRows), expected);
    EXPECT_EQ(test.FailedCount, 3);

    QStringList screen;
    EXPECT_EQ(Run(&screen), 7);
    EXPECT_EQ(screen.filter(colon).size(), 2);
    EXPECT_EQ(screen.filter(question).size(), 1);
    EXPECT_EQ(FilesIn(Mount->Path()), (QStringList{"trip_p0.jpg", "trip_p1.jpg", "trip_p3.jpg", "trip_p4.jpg",
                                                   "trip_p6.jpg", "trip_p7.jpg", "trip_p9.jpg"}));
    EXPECT_EQ(FilesIn(Path("src")), (QStringList{"12:30.jpg", "a:b?.jpg", "why?.jpg"}));
    EXPECT_EQ(Read(Path("src/12:30.jpg")), "12:30.jpg");
    EXPECT_EQ(Read(Mount->Path() + "/trip_p9.jpg"), "p9.jpg");
}

// 200 Cyrillic letters are 400 bytes: too long where names count bytes, and well within 255 UTF-16 units.
TEST_F(RunNameRulesTest, ALongCyrillicNameFitsExfatButNotABytesFileSystem) {
    const QString source = Write("here/c.txt", "c");
    Project.SetFiles({source});
    Project.SetActions({"ADD_PREFIX:" + Cyrillic200 + ";"});
    Project.SetRenaming(true);
    QString error;
    EXPECT_EQ(Run(nullptr, &error), 0);
    // The temporary folder's file system counts bytes, whichever it is (ext4, tmpfs, btrfs).
    EXPECT_TRUE(error.startsWith("Name too long for the target file system (")) << error.toStdString();
    EXPECT_TRUE(error.endsWith("): 405 bytes, at most 255.")) << error.toStdString();
    EXPECT_EQ(FilesIn(Path("here")), QStringList{"c.txt"});

    if (!MountExfat())
        GTEST_SKIP() << "No exFAT here: " << Mount->Why.toStdString();
    Project.SetTargetDir(Mount->Path());
    Project.SetRenaming(false);
    EXPECT_EQ(Run(nullptr, &error), 1) << error.toStdString();
    EXPECT_EQ(FilesIn(Mount->Path()), QStringList{Cyrillic200 + "c.txt"});
}

// A name composed and the same name decomposed are two files where the folder keeps them apart; written in
// NFC they are one target, which the test run names and the run skips.
TEST_F(RunNameRulesTest, NamesEqualInNormalFormCAreOneTargetOnlyWhenWrittenSo) {
    const QString composed = Write("from/" + CafeComposed, "composed");
    const QString decomposed = Write("from/" + CafeDecomposed, "decomposed");
    Project.SetFiles({composed, decomposed});
    Project.SetTargetDir(Path("to"));

    for (const bool nfc : {false, true}) {
        SCOPED_TRACE(nfc);
        QDir(Path("to")).removeRecursively();
        Project.SetNormalizeToNfc(nfc);
        const QStringList notes = NotesByFile(Preview());
        if (nfc) {
            EXPECT_EQ(notes, (QStringList{"Another file of this run gets the same name (file 2).",
                                          "Another file of this run gets the same name (file 1)."}));
            EXPECT_EQ(Run(), 1);
            EXPECT_EQ(FilesIn(Path("to")), QStringList{CafeComposed});
            EXPECT_EQ(Read(Path("to/" + CafeComposed)), "composed");
        } else {
            EXPECT_EQ(notes, (QStringList{"", ""}));
            EXPECT_EQ(Run(), 2);
            EXPECT_EQ(FilesIn(Path("to")).size(), 2);
        }
    }
}
} // namespace
