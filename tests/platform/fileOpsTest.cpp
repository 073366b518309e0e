// File operations on real files in a temporary folder, with failures injected half-way.
#include "platform/fileOps.h"
#include "platform/fileOpen.h"
#include "tempFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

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

// The mode is given when the file is made and set again only where the umask or a set-id or sticky bit
// would change it; either way, and with unnamed files or partial names, the copy has the source's mode and
// modification time to the nanosecond.
TEST_F(FileOps, ACopyKeepsEveryModeAndTheExactTime) {
    const QString src = Write("a.txt", "mode");
    const struct timespec times[2] = {{1000000000, 123456789}, {1200000000, 987654321}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(src).constData(), times, 0), 0);
    for (const int tmpFileAnswer : {0, EOPNOTSUPP}) {
        Platform::Testing::SetFaultHook([&](TFaultPoint point, const QString&) {
            return point == TFaultPoint::TmpFile ? tmpFileAnswer : 0;
        });
        for (const mode_t mode : {0600, 0604, 0644, 0666, 0751, 0777, 01644, 0400}) {
            SCOPED_TRACE(testing::Message() << tmpFileAnswer << " " << std::oct << mode);
            ASSERT_EQ(::chmod(QFile::encodeName(src).constData(), mode), 0);
            ASSERT_TRUE(Platform::CopyFile(src, Path("b.txt"), false));
            struct stat st = {};
            ASSERT_EQ(::stat(QFile::encodeName(Path("b.txt")).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, mode);
            EXPECT_EQ(st.st_mtim.tv_sec, times[1].tv_sec);
            EXPECT_EQ(st.st_mtim.tv_nsec, times[1].tv_nsec);
            EXPECT_EQ(Read(Path("b.txt")), "mode");
            QFile::remove(Path("b.txt"));
        }
    }
}

// A folder's default ACL, not the umask, decides what a new file's mode loses; the copy still has the
// source's mode.
TEST_F(FileOps, ACopyKeepsItsModeInAFolderWithADefaultAcl) {
    const QString src = Write("a.txt", "acl");
    ::chmod(QFile::encodeName(src).constData(), 0644);
    ASSERT_TRUE(QDir(Dir.path()).mkdir("acl"));
    // user::rw-, group::r--, other::---, in the kernel's form of an ACL.
    struct [[gnu::packed]] {
        quint32 Version = 2;
        struct [[gnu::packed]] {
            quint16 Tag;
            quint16 Perm;
            quint32 Id;
        } Entries[3] = {{0x01, 6, ~0u}, {0x04, 4, ~0u}, {0x20, 0, ~0u}};
    } acl;
    if (::setxattr(QFile::encodeName(Path("acl")).constData(), "system.posix_acl_default", &acl, sizeof acl,
                   0) != 0)
        GTEST_SKIP() << "no ACLs here: " << std::strerror(errno);
    for (const int tmpFileAnswer : {0, EOPNOTSUPP}) {
        SCOPED_TRACE(tmpFileAnswer);
        Platform::Testing::SetFaultHook([&](TFaultPoint point, const QString&) {
            return point == TFaultPoint::TmpFile ? tmpFileAnswer : 0;
        });
        ASSERT_TRUE(Platform::CopyFile(src, Path("acl/b.txt"), true));
        EXPECT_EQ(QFileInfo(Path("acl/b.txt")).permissions(), QFileInfo(src).permissions());
    }
}

// The bytes come to the size the source's stat gave, by copy_file_range or by reads and writes where the
// file system refuses it; a file that reports no size, as those of /proc do, is read to its end.
TEST_F(FileOps, ACopyHasEveryByteWhateverItsSizeAndWay) {
    QByteArray odd(3 << 20, 'x');
    odd.append("tail");
    const QString empty = Write("empty.bin", "");
    const QString small = Write("small.bin", QByteArray(4096, 's'));
    const QString large = Write("large.bin", odd);
    for (const int copyRangeAnswer : {0, EXDEV, EOPNOTSUPP}) {
        Platform::Testing::SetFaultHook([&](TFaultPoint point, const QString&) {
            return point == TFaultPoint::CopyRange ? copyRangeAnswer : 0;
        });
        for (const QString& source : {empty, small, large}) {
            SCOPED_TRACE(testing::Message() << copyRangeAnswer << " " << source.toStdString());
            ASSERT_TRUE(Platform::CopyFile(source, Path("copy.bin"), true));
            EXPECT_EQ(Read(Path("copy.bin")), Read(source));
        }
    }
    Platform::Testing::SetFaultHook(nullptr);
    ASSERT_TRUE(Platform::CopyFile(QStringLiteral("/proc/self/status"), Path("status.txt"), false));
    EXPECT_TRUE(Read(Path("status.txt")).startsWith("Name:"));
}

// Where unnamed files are refused the copy is written under a hidden partial name: whether it is refused
// for an existing target, fails half-way or at its rename, or replaces the target, that name is gone
// afterwards and the target holds either its old bytes or the whole copy.
TEST_F(FileOps, ACopyOntoAnExistingNameLeavesNoHiddenPartialFile) {
    const QString src = Write("a.txt", QByteArray(3 << 20, 'n'));
    ::chmod(QFile::encodeName(src).constData(), 0640);
    const struct timespec times[2] = {{1100000000, 0}, {1100000000, 5}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(src).constData(), times, 0), 0);
    const struct {
        bool Overwrite;
        TFaultPoint FailAt;
        int Fault;
        bool Copied;
    } cases[] = {
        {false, TFaultPoint::Append, 0, false},         // refused: the target exists
        {true, TFaultPoint::Append, 0, true},           // replaced
        {false, TFaultPoint::CopyWrite, ENOSPC, false}, // half-way
        {true, TFaultPoint::CopyWrite, ENOSPC, false},  // half-way
        {true, TFaultPoint::Publish, EACCES, false},    // the rename over the target
        {false, TFaultPoint::Rename, EACCES, false},    // the no-replace rename
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Overwrite << " " << int(c.FailAt));
        Write("b.txt", "old");
        int chunks = 0;
        Platform::Testing::SetFaultHook([&](TFaultPoint point, const QString&) {
            if (point == TFaultPoint::TmpFile)
                return EOPNOTSUPP;
            if (point == TFaultPoint::CopyWrite && ++chunks != 2)
                return 0; // the second chunk: half-way
            return point == c.FailAt ? c.Fault : 0;
        });
        Platform::TFileError error;
        EXPECT_EQ(Platform::CopyFile(src, Path("b.txt"), c.Overwrite, &error), c.Copied);
        if (!c.Overwrite && c.Fault == 0) {
            EXPECT_EQ(error.Kind, Platform::TFileErrorKind::TargetExists);
        }
        EXPECT_EQ(Read(Path("b.txt")), c.Copied ? Read(src) : QByteArray("old"));
        if (c.Copied) {
            struct stat st = {};
            ASSERT_EQ(::stat(QFile::encodeName(Path("b.txt")).constData(), &st), 0);
            EXPECT_EQ(st.st_mode & 07777, 0640u);
            EXPECT_EQ(st.st_mtim.tv_nsec, 5);
        }
        EXPECT_EQ(Entries(), (QStringList{"a.txt", "b.txt"}));
    }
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
    // The last step of the rename fails (the name is still taken): the file keeps its name, nothing stray.
    EXPECT_FALSE(Platform::RenameSameFile(a, Path("A.txt")));
    EXPECT_EQ(Entries(), (QStringList{"A.txt", "a.txt"}));
    ::unlink(QFile::encodeName(Path("A.txt")).constData());
    ASSERT_TRUE(Platform::RenameSameFile(a, Path("A.txt")));
    EXPECT_EQ(Entries(), QStringList{"A.txt"});
}
} // namespace

namespace {
TEST_F(FileOps, NamesBelowAFolderNeverFollowALinkOutOfIt) {
    QTemporaryDir elsewhere;
    QDir().mkpath(Path("root/real/deep"));
    ASSERT_TRUE(QFile::link(elsewhere.path(), Path("root/out")));
    ASSERT_TRUE(QFile::link("real", Path("root/inside")));
    // With openat2, and with the part-by-part walk of kernels that lack it.
    for (const int openat2Answer : {0, ENOSYS}) {
        SCOPED_TRACE(openat2Answer);
        Platform::Testing::SetFaultHook([openat2Answer](TFaultPoint point, const QString&) {
            return point == TFaultPoint::OpenBeneath ? openat2Answer : 0;
        });
        for (const QString relative : {"out", "out/new", "real/deep/../../out/x"}) {
            Platform::TFolder folder;
            QStringList created;
            Platform::TFileError error;
            EXPECT_FALSE(Platform::OpenFolderBeneath(Path("root"), relative, folder, &created, &error))
                << relative.toStdString();
            EXPECT_EQ(error.Kind, Platform::TFileErrorKind::LeavesFolder) << relative.toStdString();
            EXPECT_TRUE(created.isEmpty());
        }
        QDir(elsewhere.path()).removeRecursively();
        QDir().mkpath(elsewhere.path());

        Platform::TFolder folder;
        QStringList created;
        ASSERT_TRUE(Platform::OpenFolderBeneath(Path("root"), "real/deep/a/b", folder, &created));
        EXPECT_EQ(created, (QStringList{Path("root/real/deep/a"), Path("root/real/deep/a/b")}));
        EXPECT_EQ(folder.Path(), Path("root/real/deep/a/b"));
        ASSERT_TRUE(Platform::CopyFileInto(Write("src.txt", "S"), folder, "s.txt", false));
        EXPECT_EQ(Read(Path("root/real/deep/a/b/s.txt")), "S");
        QDir(Path("root/real/deep/a")).removeRecursively();
    }
    // A link that stays inside is followed where openat2 can tell.
    Platform::Testing::SetFaultHook(nullptr);
    Platform::TFolder folder;
    EXPECT_TRUE(Platform::OpenFolderBeneath(Path("root"), "inside/deep", folder));
    EXPECT_TRUE(QDir(elsewhere.path()).isEmpty());
}

TEST_F(FileOps, ACopyHasNoFinalNameUntilItIsComplete) {
    const QString src = Write("a.bin", QByteArray(3 << 20, 'x'));
    ::chmod(QFile::encodeName(src).constData(), 0600);
    // Unnamed files where the file system has them, and partial names where it does not.
    for (const int tmpFileAnswer : {0, EOPNOTSUPP}) {
        SCOPED_TRACE(tmpFileAnswer);
        QStringList seenDuringCopy;
        Platform::Testing::SetFaultHook([&](TFaultPoint point, const QString&) {
            if (point == TFaultPoint::CopyWrite)
                seenDuringCopy << Entries();
            return point == TFaultPoint::TmpFile ? tmpFileAnswer : 0;
        });
        for (const bool overwrite : {false, true}) {
            ASSERT_TRUE(Platform::CopyFile(src, Path("b.bin"), overwrite));
            EXPECT_EQ(Read(Path("b.bin")), Read(src));
            EXPECT_EQ(QFileInfo(Path("b.bin")).permissions(), QFileInfo(src).permissions());
        }
        EXPECT_FALSE(seenDuringCopy.contains("b.bin") && seenDuringCopy.indexOf("b.bin") < 2);
        for (const QString& entry : seenDuringCopy)
            EXPECT_TRUE(entry == "a.bin" || entry == "b.bin" || entry.startsWith(".tobrix-partial-"))
                << entry.toStdString();
        EXPECT_EQ(Entries(), (QStringList{"a.bin", "b.bin"}));
        QFile::remove(Path("b.bin"));
    }
}

TEST_F(FileOps, LeftoversOfKilledCopiesAreRemovedButNotCopiesInProgress) {
    // A process id that is surely gone: a child that has been reaped.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const QString dead = QStringLiteral(".tobrix-partial-%1-abc.tmp").arg(gone);
    const QString alive = QStringLiteral(".tobrix-partial-%1-abc.tmp").arg(::getppid());
    Write(dead, "half");
    Write(alive, "being written");
    Write(".tobrix-zzz.tmp", "a renamed file in the middle of a case change");
    Write("keep.txt");
    Platform::TFolder folder;
    ASSERT_TRUE(Platform::OpenFolder(Dir.path(), folder));
    Platform::RemoveStaleTemporaries(folder);
    EXPECT_EQ(Entries(), (QStringList{alive, ".tobrix-zzz.tmp", "keep.txt"}));
}

// A child process copies a large file and is killed at a random moment, again and again: the final name
// either does not exist or holds the whole file with its time stamp.
TEST_F(FileOps, AKilledCopyNeverLeavesAPartialFileUnderItsName) {
    const QString src = Write("big.bin", QByteArray(48 << 20, 'k'));
    const QDateTime old = QDateTime::currentDateTime().addDays(-3);
    {
        QFile f(src);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
    // Kill moments spread over one and a half times what a whole copy takes on this machine.
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(Platform::CopyFile(src, Path("probe.bin"), false));
    quint32 span = quint32(qMax<qint64>(timer.nsecsElapsed() / 1000 * 3 / 2, 2000));
    QFile::remove(Path("probe.bin"));
    QRandomGenerator random(20261213);
    int complete = 0;
    int absent = 0;
    // A busy machine shifts the moments; the span follows until the kills land on both sides of the end.
    for (int round = 0; round < 80 && (round < 24 || complete < 2 || absent < 2); ++round) {
        if (round % 8 == 7 && complete == 0)
            span *= 2;
        if (round % 8 == 7 && absent == 0)
            span = qMax<quint32>(span / 2, 100);
        const bool partialNames = round % 2 == 1;
        const QString target = Path(QStringLiteral("copy%1.bin").arg(round));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (partialNames) {
                Platform::Testing::SetFaultHook([](TFaultPoint point, const QString&) {
                    return point == TFaultPoint::TmpFile ? EOPNOTSUPP : 0;
                });
            }
            ::_exit(Platform::CopyFile(src, target, false) ? 0 : 1);
        }
        ::usleep(useconds_t(random.bounded(span)));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        if (QFile::exists(target)) {
            ++complete;
            EXPECT_EQ(QFileInfo(target).size(), 48 << 20) << round;
            EXPECT_EQ(QFileInfo(target).lastModified().toSecsSinceEpoch(), old.toSecsSinceEpoch()) << round;
        } else {
            ++absent;
        }
    }
    // What a kill left under a partial name goes with the next look at the folder.
    Platform::TFolder folder;
    ASSERT_TRUE(Platform::OpenFolder(Dir.path(), folder));
    Platform::RemoveStaleTemporaries(folder);
    for (const QString& entry : Entries())
        EXPECT_TRUE(entry.startsWith("copy") || entry == "big.bin") << entry.toStdString();
    // Both outcomes must have occurred, or the kills did not hit the copy at all.
    EXPECT_GT(complete, 0);
    EXPECT_GT(absent, 0);
}
} // namespace

namespace {
// Opening for the readers and writers of the other layers: the failure's kind and reason, and a pipe that
// a reader would wait on forever is refused unopened.
TEST_F(FileOps, OpeningFilesTellsWhyItFailed) {
    using Platform::TFileErrorKind;
    using Platform::TOpenMode;
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe")).constData(), 0600), 0);
    Write("a.txt", "A");
    const struct {
        QString path;
        TOpenMode mode;
        TFileErrorKind kind;
    } failures[] = {
        {Path("missing.txt"), TOpenMode::Read, TFileErrorKind::NotFound},
        {Path("missing.txt"), TOpenMode::ReadWrite, TFileErrorKind::NotFound},
        {Path(QString(300, 'n')), TOpenMode::CreateOrEmpty, TFileErrorKind::NameTooLong},
        {Path("pipe"), TOpenMode::ReadRegular, TFileErrorKind::Other},
        {Dir.path(), TOpenMode::Read, TFileErrorKind::Other},
    };
    for (const auto& failure : failures) {
        Platform::TFileError error;
        EXPECT_EQ(Platform::OpenFile(failure.path, failure.mode, &error), nullptr)
            << failure.path.toStdString();
        EXPECT_EQ(error.Kind, failure.kind) << failure.path.toStdString();
        EXPECT_EQ(error.Path, failure.path);
        EXPECT_FALSE(error.Reason.isEmpty());
    }
    const auto file = Platform::OpenFile(Path("a.txt"), TOpenMode::ReadRegular);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(file->readAll(), "A");
}
} // namespace
