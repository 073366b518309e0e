// Copies that never show a partial file under their final name: 10,000 files of 4 KiB copied into a target
// folder by a whole run, and by the file operation alone, against a plain C loop doing the same safe steps
// (unnamed file, copy_file_range, mode, times, linkat) and against a bare copy loop without them.
// Usage: bench_runCopy [FILE_COUNT] [FOLDER]   (the folder defaults to a new one under /tmp)
#include "engine/runJob.h"
#include "platform/fileOps.h"
#include "project/tobrixProject.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

QStringList MakeFiles(const QString& folder, int count) {
    QDir().mkpath(folder);
    // Each file holds 4096 'd' bytes. A failed write is reported, but the path is still listed.
    const QByteArray data(4096, 'd');
    QStringList files;
    files.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/IMG_%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY, 0644);
        if (::write(fd, data.constData(), size_t(data.size())) != data.size())
            std::perror("write");
        ::close(fd);
        files.append(path);
    }
    return files;
}

// Copies the size the source's stat gave; 0 also ends a file that shrank meanwhile.
bool CopyAll(int in, int out, off_t size) {
    // copy_file_range may copy fewer bytes than asked, so the loop repeats on what is left. A
    // negative result fails; zero stops early with success.
    while (size > 0) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(size), 0);
        if (n <= 0)
            return n == 0;
        size -= n;
    }
    return true;
}

// The umask can only be read by setting it. It is set to 077 and restored at once, a single time
// when the program starts.
const mode_t Umask = [] {
    const mode_t mask = ::umask(077);
    ::umask(mask);
    return mask;
}();

// The same safe steps as the program, written as plainly as C allows.
bool SafeCopy(const char* source, int folderFd, const char* name) {
    const int in = ::open(source, O_RDONLY | O_CLOEXEC);
    struct stat st = {};
    ::fstat(in, &st);
    // The mask 07777 keeps the permission bits plus setuid, setgid and sticky.
    const mode_t mode = st.st_mode & 07777;
    // O_TMPFILE creates a file with no name in the folder, so nothing is visible under the final
    // name until linkat.
    const int out = ::openat(folderFd, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    bool ok = in >= 0 && out >= 0 && CopyAll(in, out, st.st_size);
    // fchmod is called only for special bits or bits the umask cleared at creation. With umask
    // 022, mode 0644 gives 0644 & 022 = 0 and is skipped; 0666 gives 022 and is changed.
    if ((mode & 07000) != 0 || (mode & Umask) != 0)
        ok = ok && ::fchmod(out, mode) == 0;
    // The first element sets the access time and the second the modification time, both taken from
    // the source.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ok = ok && ::futimens(out, times) == 0;
    char procPath[64];
    std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", out);
    // Linking the /proc/self/fd path with AT_SYMLINK_FOLLOW names the unnamed file; it fails if
    // the name already exists.
    ok = ok && ::linkat(AT_FDCWD, procPath, folderFd, name, AT_SYMLINK_FOLLOW) == 0;
    ::close(out);
    ::close(in);
    return ok;
}

// What a copy used to be: straight into the final name.
bool BareCopy(const char* source, int folderFd, const char* name) {
    const int in = ::open(source, O_RDONLY | O_CLOEXEC);
    // O_EXCL fails on an existing target. The mode is fixed at 0644 and the times are not copied.
    const int out = ::openat(folderFd, name, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    struct stat st = {};
    const bool ok = in >= 0 && out >= 0 && ::fstat(in, &st) == 0 && CopyAll(in, out, st.st_size);
    ::close(out);
    ::close(in);
    return ok;
}

// Best of three rounds, each into a fresh folder.
double Measure(const QString& base, const char* label, int count,
               const std::function<int(const QString& folder)>& round) {
    double best = 1e9;
    int copied = 0;
    for (int r = 0; r < 3; ++r) {
        const QString folder = base + QStringLiteral("/%1-%2").arg(QLatin1String(label)).arg(r);
        QDir().mkpath(folder);
        ::sync();
        const auto start = Clock::now();
        copied = round(folder);
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count());
        // The folder is removed after each round so the next one gets a new, empty one.
        QDir(folder).removeRecursively();
    }
    // Only the last round's count is checked against the file count.
    if (copied != count)
        std::printf("%s: copied only %d of %d\n", label, copied, count);
    return best;
}
} // namespace

int main(int argc, char* argv[]) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 10000;
    // QTemporaryDir fills in the XXXXXX and removes the folder when it is destroyed.
    QTemporaryDir temp(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/tobrix-bench-XXXXXX")
                                : QDir::tempPath() + QStringLiteral("/tobrix-bench-XXXXXX"));
    const QStringList files = MakeFiles(temp.path() + QStringLiteral("/src"), count);
    // The paths are encoded before any timing, so the C loops time only their system calls.
    std::vector<std::pair<QByteArray, QByteArray>> names;
    for (const QString& file : files)
        names.emplace_back(QFile::encodeName(file), QFile::encodeName(file.mid(file.lastIndexOf(u'/') + 1)));

    const auto cLoop = [&](bool safe) {
        // safe is captured by value; names is captured by reference and lives for all of main. An
        // O_PATH descriptor is enough as the folder for openat and linkat.
        return [&, safe](const QString& folder) {
            const int fd = ::open(QFile::encodeName(folder).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            int copied = 0;
            for (const auto& [source, name] : names)
                copied += (safe ? SafeCopy : BareCopy)(source.constData(), fd, name.constData()) ? 1 : 0;
            ::close(fd);
            return copied;
        };
    };
    const double bare = Measure(temp.path(), "bare", count, cLoop(false));
    const double safe = Measure(temp.path(), "safe", count, cLoop(true));
    // This times the library copy alone, with the target folder opened once per round.
    const double operation = Measure(temp.path(), "operation", count, [&](const QString& folder) {
        Platform::TFolder target;
        Platform::OpenFolder(folder, target);
        int copied = 0;
        for (const QString& file : files)
            copied +=
                Platform::CopyFileInto(file, target, file.mid(file.lastIndexOf(u'/') + 1), false) ? 1 : 0;
        return copied;
    });
    const double run = Measure(temp.path(), "run", count, [&](const QString& folder) {
        TTobrixProject project;
        project.SetFiles(files);
        project.SetTargetDir(folder);
        TRunOptions options;
        options.Locale = TLocaleInfo::Fixed();
        options.KeepScreenLog = false;
        // The whole run, project setup included, is timed; its Count is compared with the file
        // count.
        return RunProject(project, options).Count;
    });

    std::printf("files:                          %d of 4 KiB\n", count);
    std::printf("bare C copy loop:               %.3f s  (%.2f us/file)\n", bare, bare * 1e6 / count);
    std::printf("safe C copy loop:               %.3f s  (%.2f us/file)  ratio to bare %.2f\n", safe,
                safe * 1e6 / count, safe / bare);
    std::printf("Platform::CopyFileInto loop:    %.3f s  (%.2f us/file)  ratio to safe %.2f\n", operation,
                operation * 1e6 / count, operation / safe);
    std::printf("tobrix run, copy to a folder:   %.3f s  (%.2f us/file)  ratio to safe %.2f, to bare %.2f\n",
                run, run * 1e6 / count, run / safe, run / bare);
    return 0;
}
