// File operations on real files in a temporary folder, with failures injected half-way.
#include "platform/fileOps.h"
#include "tempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
using Platform::Testing::TFaultPoint;

class FileOps : public ::testing::Test, protected TTempFolder {
protected:
    void TearDown() override { Platform::Testing::SetFaultHook(nullptr); }

    // Everything in the folder, so a test can see that nothing stray was left behind.
    QStringList Entries() const {
        return QDir(Dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
};

TEST_F(FileOps, CopyKeepsTimesAndPermissionsAndRefusesExistingTargets) {
    const QString src = Write("a.txt", QByteArray(3 << 20, 'x'));
    ::chmod(QFile::encodeName(src).constData(), 0640);
    const QDateTime old = QDateTime::currentDateTime().addDays(-10);
    {
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    ASSERT_TRUE(Platform::CopyFile(src, Path("b.txt"), false));
    EXPECT_EQ(Read(Path("b.txt")), Read(src));
    EXPECT_EQ(QFileInfo(Path("b.txt")).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch());
    struct stat st = {};
    ::stat(QFile::encodeName(Path("b.txt")).constData(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);

    Write("c.txt", "keep me");
    Platform::TFileError error;
    EXPECT_FALSE(Platform::CopyFile(src, Path("c.txt"), false, &error));
    EXPECT_EQ(error.Kind, Platform::TFileErrorKind::TargetExists);
    EXPECT_TRUE(error.Text().contains("c.txt"));
    EXPECT_EQ(Read(Path("c.txt")), "keep me");

    ASSERT_TRUE(Platform::CopyFile(src, Path("c.txt"), true));
    EXPECT_EQ(Read(Path("c.txt")), Read(src));
    EXPECT_EQ(Entries(), (QStringList{"a.txt", "b.txt", "c.txt"}));
    // Copying a file over itself must not empty it.
    ASSERT_TRUE(Platform::CopyFile(src, src, true));
    EXPECT_EQ(Read(src).size(), 3 << 20);
}

TEST_F(FileOps, ACopyFailingHalfWayLeavesNothingBehind) {
    const QString src = Write("a.txt", QByteArray(3 << 20, 'x'));
    Write("c.txt", "old");
    int chunks = 0;
    Platform::Testing::SetFaultHook([&](TFaultPoint point, const QString&) {
        return point == TFaultPoint::CopyWrite && ++chunks == 2 ? ENOSPC : 0;
    });
    Platform::TFileError error;
    EXPECT_FALSE(Platform::CopyFile(src, Path("b.txt"), false, &error));
    EXPECT_EQ(error.Reason, "No space left on device");
    chunks = 0;
    EXPECT_FALSE(Platform::CopyFile(src, Path("c.txt"), true));
    EXPECT_EQ(Read(Path("c.txt")), "old"); // the overwritten target is untouched
    EXPECT_EQ(Entries(), (QStringList{"a.txt", "c.txt"}));
}

TEST_F(FileOps, MoveNeverReplaces) {
    const QString src = Write("a.txt", "A");
    Write("b.txt", "B");
    EXPECT_FALSE(Platform::MoveFileNoReplace(src, Path("b.txt")));
    EXPECT_EQ(Read(src), "A");
    EXPECT_EQ(Read(Path("b.txt")), "B");

    // A target that appears between the caller's check and the move is not replaced either.
    Platform::Testing::SetFaultHook([&](TFaultPoint point, const QString& path) {
        if (point == TFaultPoint::Rename)
            Write(QFileInfo(path).fileName(), "racer");
        return 0;
    });
    EXPECT_FALSE(Platform::MoveFileNoReplace(src, Path("new.txt")));
    EXPECT_EQ(Read(Path("new.txt")), "racer");
    EXPECT_EQ(Read(src), "A");
    Platform::Testing::SetFaultHook(nullptr);

    ASSERT_TRUE(Platform::MoveFileNoReplace(src, Path("moved.txt")));
    EXPECT_EQ(Read(Path("moved.txt")), "A");
    EXPECT_FALSE(QFile::exists(src));
}

TEST_F(FileOps, MovesWhereTheFileSystemRefusesTheNoReplaceFlag) {
    // Without the flag a hard link stands in; without hard links a look before the rename does.
    for (const int linkAnswer : {0, EPERM}) {
        Platform::Testing::SetFaultHook([linkAnswer](TFaultPoint point, const QString&) {
            if (point == TFaultPoint::NoReplaceFlag)
                return EINVAL;
            return point == TFaultPoint::Link ? linkAnswer : 0;
        });
        const QString src = Write("a.txt", "A");
        Write("b.txt", "B");
        Platform::TFileError error;
        EXPECT_FALSE(Platform::MoveFileNoReplace(src, Path("b.txt"), &error)) << linkAnswer;
        EXPECT_EQ(error.Kind, Platform::TFileErrorKind::TargetExists);
        EXPECT_EQ(Read(Path("b.txt")), "B");
        ASSERT_TRUE(Platform::MoveFileNoReplace(src, Path("c.txt"))) << linkAnswer;
        EXPECT_EQ(Read(Path("c.txt")), "A");
        EXPECT_EQ(Entries(), (QStringList{"b.txt", "c.txt"}));
        QFile::remove(Path("b.txt"));
        QFile::remove(Path("c.txt"));
    }
}

TEST_F(FileOps, MoveAcrossFileSystemsCopiesThenDeletes) {
    const QString src = Write("a.txt", QByteArray(100000, 'm'));
    // Make the rename report another file system, as a real cross-device move does.
    Platform::Testing::SetFaultHook(
        [](TFaultPoint point, const QString&) { return point == TFaultPoint::Rename ? EXDEV : 0; });
    ASSERT_TRUE(Platform::MoveFileNoReplace(src, Path("b.txt")));
    EXPECT_FALSE(QFile::exists(src));
    EXPECT_EQ(Read(Path("b.txt")).size(), 100000);

    // The copy fails half-way: the source stays, no partial target.
    const QString src2 = Write("c.txt", QByteArray(3 << 20, 'c'));
    int chunks = 0;
    Platform::Testing::SetFaultHook([&](TFaultPoint point, const QString&) {
        if (point == TFaultPoint::Rename)
            return EXDEV;
        return point == TFaultPoint::CopyWrite && ++chunks == 2 ? EIO : 0;
    });
    EXPECT_FALSE(Platform::MoveFileNoReplace(src2, Path("d.txt")));
    EXPECT_EQ(Read(src2).size(), 3 << 20);

    // The source cannot be deleted: the copy is removed again and the source kept.
    Platform::Testing::SetFaultHook([](TFaultPoint point, const QString&) {
        if (point == TFaultPoint::Rename)
            return EXDEV;
        return point == TFaultPoint::Unlink ? EACCES : 0;
    });
    EXPECT_FALSE(Platform::MoveFileNoReplace(src2, Path("d.txt")));
    EXPECT_EQ(Entries(), (QStringList{"b.txt", "c.txt"}));
}

TEST_F(FileOps, RealMoveAcrossFileSystemsWhenAvailable) {
    QTemporaryDir other(QStringLiteral("/dev/shm/tobrix-test-XXXXXX"));
    if (!other.isValid())
        GTEST_SKIP() << "no second file system";
    const QString src = Write("a.txt", "cross");
    const QString target = other.filePath("a.txt");
    ASSERT_TRUE(Platform::MoveFileNoReplace(src, target));
    EXPECT_EQ(Read(target), "cross");
    EXPECT_FALSE(QFile::exists(src));
}

TEST_F(FileOps, FoldersAreCreatedOuterFirstAndRemovedOnlyWhenEmpty) {
    QStringList created;
    ASSERT_TRUE(Platform::ForceDirectories(Path("x/y/z/"), created));
    EXPECT_EQ(created, (QStringList{Path("x"), Path("x/y"), Path("x/y/z")}));
    created.clear();
    ASSERT_TRUE(Platform::ForceDirectories(Path("x/y/w"), created));
    EXPECT_EQ(created, QStringList{Path("x/y/w")});

    Write("file", "f");
    created.clear();
    EXPECT_FALSE(Platform::ForceDirectories(Path("file/sub"), created));
    EXPECT_TRUE(created.isEmpty());

    Platform::Testing::SetFaultHook([](TFaultPoint point, const QString& path) {
        return point == TFaultPoint::MakeDir && path.endsWith("/q") ? EACCES : 0;
    });
    created.clear();
    EXPECT_FALSE(Platform::ForceDirectories(Path("p/q/r"), created));
    EXPECT_EQ(created, QStringList{Path("p")}); // what was made is still reported

    Write("x/y/z/inside", "i");
    EXPECT_FALSE(Platform::RemoveFolder(Path("x/y/z")));
    EXPECT_TRUE(Platform::RemoveFolder(Path("x/y/w")));
}

TEST_F(FileOps, SameFileAndCaseOnlyRenames) {
    const QString a = Write("a.txt", "A");
    EXPECT_TRUE(Platform::SameFile(a, Dir.path() + "/./a.txt"));
    EXPECT_FALSE(Platform::SameFile(a, Path("A.txt")));
    // A hard link is the same file under another name, as a case-insensitive file system would show it.
    ASSERT_EQ(::link(QFile::encodeName(a).constData(), QFile::encodeName(Path("A.txt")).constData()), 0);
    EXPECT_TRUE(Platform::SameFile(a, Path("A.txt")));
    ::unlink(QFile::encodeName(Path("A.txt")).constData());
    ASSERT_TRUE(Platform::RenameSameFile(a, Path("A.txt")));
    EXPECT_EQ(Entries(), QStringList{"A.txt"});
}
} // namespace
