// File systems made and mounted for a test: exFAT and vfat through FUSE, ext4 on a loop device, tmpfs. Where
// one cannot be had (a tool missing, no loop device, mounting refused), Why says so, for the test to skip.
#pragma once

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

// Which file system the constructor makes. Exfat, Vfat and Ext4 first write an image file in the
// folder. Tmpfs needs no image.
enum class TScratchKind {
    Exfat, // exfatprogs and exfat-fuse
    Vfat,  // dosfstools and fusefat
    Ext4,  // a loop device
    Tmpfs,
};

class TScratchMount {
public:
    // Does all the work at construction: it checks the tools, makes the image, attaches a loop
    // device where the kind needs one, and mounts. Each failure sets Why and stops, so IsMounted
    // is false exactly when Why is not empty.
    TScratchMount(const QString& folder, TScratchKind kind)
        : FImage(folder + "/image.img")
        , FMountPoint(folder + "/mnt") {
        // The mount point exists before any step runs, whichever step fails later.
        QDir().mkpath(FMountPoint);
        switch (kind) {
        case TScratchKind::Exfat: {
            const QString mkfs = Tool("mkfs.exfat");
            const QString mount = Tool("mount.exfat-fuse");
            if (mkfs.isEmpty() || mount.isEmpty()) {
                Why = "mkfs.exfat or mount.exfat-fuse is not installed";
                return;
            }
            // exFAT goes through a loop device, and FUSE mounts the device that FLoop names. The
            // vfat case below mounts the image file itself instead.
            if (!MakeImage("8M", mkfs, {}) || !AttachLoop())
                return;
            Mount(mount, {FLoop, FMountPoint});
            break;
        }
        case TScratchKind::Vfat: {
            const QString mkfs = Tool("mkfs.vfat");
            const QString mount = Tool("fusefat");
            if (mkfs.isEmpty() || mount.isEmpty()) {
                Why = "mkfs.vfat or fusefat is not installed";
                return;
            }
            if (MakeImage("8M", mkfs, {}))
                Mount(mount, {"-o", "rw+", FImage, FMountPoint});
            break;
        }
        case TScratchKind::Ext4: {
            const QString mkfs = Tool("mkfs.ext4");
            if (mkfs.isEmpty()) {
                Why = "mkfs.ext4 is not installed";
                return;
            }
            if (MakeImage("16M", mkfs, {"-q"}) && AttachLoop())
                Mount("mount", {FLoop, FMountPoint});
            break;
        }
        case TScratchKind::Tmpfs:
            // No tool check or image is needed here, and the size option caps the file system at 8
            // MB.
            Mount("mount", {"-t", "tmpfs", "-o", "size=8m", "tobrix-test", FMountPoint});
            break;
        }
    }
    // Unmounts before detaching, because the loop device is in use while it is mounted. Each step
    // runs only if the constructor got that far.
    ~TScratchMount() {
        if (FMounted)
            Call("umount", {FMountPoint});
        if (!FLoop.isEmpty())
            Call("losetup", {"-d", FLoop});
    }
    // A copy would unmount and detach the same mount and device twice.
    TScratchMount(const TScratchMount&) = delete;
    TScratchMount& operator=(const TScratchMount&) = delete;

    bool IsMounted() const { return FMounted; }
    const QString& Path() const { return FMountPoint; }
    QString Why;

private:
    // Searches /usr/sbin and /sbin first, which PATH may lack, then PATH. Returns empty when
    // neither has the tool.
    static QString Tool(const QString& name) {
        QString found = QStandardPaths::findExecutable(name, {"/usr/sbin", "/sbin"});
        return found.isEmpty() ? QStandardPaths::findExecutable(name) : found;
    }

    // Runs a program; its output when it fails.
    static bool Call(const QString& program, const QStringList& arguments, QString* output = nullptr) {
        QProcess process;
        // Merged channels put error messages into the text handed back, so Why shows them.
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(program, arguments);
        // Success needs a finish within 30 seconds, a normal exit and exit code 0. A hang or a
        // crash counts as failure.
        const bool ok = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit &&
                        process.exitCode() == 0;
        // The output is handed back whatever the result, because AttachLoop reads the device name
        // from it on success.
        if (output)
            *output = QString::fromLocal8Bit(process.readAll()).trimmed();
        return ok;
    }

    // options is taken by value so the image name can be appended as the last argument, as in
    // "mkfs.ext4 -q image.img".
    bool MakeImage(const QString& size, const QString& mkfs, QStringList options) {
        QString output;
        options.append(FImage);
        // truncate makes a file of the given size without writing its bytes. If it fails, mkfs
        // does not run and output keeps truncate's message.
        if (Call("truncate", {"-s", size, FImage}, &output) && Call(mkfs, options, &output))
            return true;
        Why = "the image could not be made: " + output;
        return false;
    }

    bool AttachLoop() {
        // -f picks a free device and --show prints its name, which lands in FLoop.
        if (Call("losetup", {"-f", "--show", FImage}, &FLoop))
            return true;
        Why = "no loop device could be set up: " + FLoop;
        // Cleared so the destructor does not call losetup -d on error text.
        FLoop.clear();
        return false;
    }

    void Mount(const QString& program, const QStringList& arguments) {
        QString output;
        // FMounted becomes true only after a successful mount, and only then does the destructor
        // unmount.
        FMounted = Call(program, arguments, &output);
        if (!FMounted)
            Why = "mounting is not allowed here: " + output;
    }

    QString FImage;
    QString FMountPoint;
    QString FLoop;
    bool FMounted = false;
};
