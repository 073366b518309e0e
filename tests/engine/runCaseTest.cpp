// Runs on a file system that ignores letter case: an exFAT image made and mounted for the test.
#include "runTestSupport.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace {
// Runs a program; its output when it fails.
bool Call(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    const bool ok = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
                    process.exitCode() == 0;
    if (output)
        *output = QString::fromLocal8Bit(process.readAll()).trimmed();
    return ok;
}

// An exFAT image on a loop device, mounted through FUSE; Why says what stood in the way when it is not.
class TExfatMount {
public:
    explicit TExfatMount(const QString& folder)
        : FImage(folder + "/exfat.img")
        , FMountPoint(folder + "/mnt") {
        QDir().mkpath(FMountPoint);
        const QString mkfs = QStandardPaths::findExecutable("mkfs.exfat", {"/usr/sbin", "/sbin"});
        const QString mount = QStandardPaths::findExecutable("mount.exfat-fuse", {"/usr/sbin", "/sbin"});
        if (mkfs.isEmpty() || mount.isEmpty()) {
            Why = "mkfs.exfat or mount.exfat-fuse is not installed";
            return;
        }
        QString output;
        if (!Call("truncate", {"-s", "8M", FImage}, &output) || !Call(mkfs, {FImage}, &output) ||
            !Call("losetup", {"-f", "--show", FImage}, &FLoop)) {
            Why = "no loop device could be set up: " + (FLoop.isEmpty() ? output : FLoop);
            FLoop.clear();
            return;
        }
        if (!Call(mount, {FLoop, FMountPoint}, &output)) {
            Why = "mounting is not allowed here: " + output;
            return;
        }
        FMounted = true;
    }
    ~TExfatMount() {
        if (FMounted)
            Call("umount", {FMountPoint});
        if (!FLoop.isEmpty())
            Call("losetup", {"-d", FLoop});
    }

    bool IsMounted() const { return FMounted; }
    const QString& Path() const { return FMountPoint; }
    QString Why;

private:
    QString FImage;
    QString FMountPoint;
    QString FLoop;
    bool FMounted = false;
};

class RunCaseTest : public RunFixture {
protected:
    void SetUp() override {
        Mount = std::make_unique<TExfatMount>(TTempFolder::Path("case"));
        if (!Mount->IsMounted())
            GTEST_SKIP() << "No case-insensitive file system for this test: " << Mount->Why.toStdString();
    }
    void TearDown() override { Mount.reset(); }

    QString OnMount(const QString& name) const { return Mount->Path() + u'/' + name; }
    QStringList Names() const {
        return QDir(Mount->Path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    std::unique_ptr<TExfatMount> Mount;
};

TEST_F(RunCaseTest, ACaseOnlyRenameStaysARename) {
    for (const bool overwrite : {false, true}) {
        SCOPED_TRACE(overwrite);
        for (const QString& name : Names())
            QFile::remove(OnMount(name));
        Write("case/mnt/photo.jpg", "picture");
        Project.SetFiles({OnMount("photo.jpg")});
        Project.SetActions({"TO_UPPER"});
        Project.SetRenaming(true);
        Project.SetOverwriteExisting(overwrite);
        QStringList screen;
        EXPECT_EQ(Run(&screen), 1);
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
        Project.SetActions({"EXPRESSION:iif(<CURRENT_NAME> = 'a', 'Same', 'same');"});
        Project.SetRenaming(true);
        Project.SetOverwriteExisting(overwrite);
        Project.SetBreakOnError(false);
        const TPreviewRows rows = Preview();
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(rows.last().at(4), "Another file of this run gets the same name (file 1).");
        EXPECT_EQ(Run(), 1);
        EXPECT_EQ(Names(), (QStringList{"Same.txt", "b.txt"}));
        EXPECT_EQ(Read(OnMount("Same.txt")), "A");
        EXPECT_EQ(Read(b), "B");
    }
}
} // namespace
