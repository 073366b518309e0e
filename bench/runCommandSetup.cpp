// Files and a project for bench/runCommand.sh, and the floor it measures against: a bare loop of renameat2
// calls relative to the folder's descriptor.
// Usage: bench_runCommandSetup --make DIR COUNT PROJECT [LOG] | --loop DIR
#include "project/tobrixProject.h"

#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
int Make(const QString& folder, int count, const QString& projectFile, const QString& logFile) {
    // mkdir fails when DIR already exists, so every setup needs a new folder. Files are created
    // empty, as IMG_000000.jpg upward.
    if (::mkdir(QFile::encodeName(folder).constData(), 0755) != 0)
        return 1;
    QStringList files;
    files.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/IMG_%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0)
            return 1;
        ::close(fd);
        files.append(path);
    }
    // An empty PROJECT argument makes only the files.
    if (projectFile.isEmpty())
        return 0;
    TTobrixProject project;
    project.SetFiles(files);
    project.SetActions({QStringLiteral("ADD_PREFIX:new_;")});
    project.SetRenaming(true);
    // With LOG omitted the log file is an empty string.
    project.SetLogFile(logFile);
    project.SaveToFile(projectFile);
    return 0;
}

// Every file of the folder gets the prefix "new_", never replacing anything.
int Loop(const char* folder) {
    // The descriptor stays in use for renameat2 after fdopendir; closedir closes it too, so it
    // gets no close of its own.
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    DIR* dir = fd < 0 ? nullptr : ::fdopendir(fd);
    if (!dir)
        return 1;
    // All names are read before any rename, so readdir never meets the new_ names this loop
    // creates.
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(dir)) {
        // The dot test also skips . and ..
        if (entry->d_name[0] != '.')
            names.emplace_back(entry->d_name);
    }
    long renamed = 0;
    for (const std::string& name : names) {
        const std::string target = "new_" + name;
        // RENAME_NOREPLACE makes a rename fail when the new_ name already exists; only successful
        // renames are counted and printed.
        if (::renameat2(fd, name.c_str(), fd, target.c_str(), RENAME_NOREPLACE) == 0)
            ++renamed;
    }
    ::closedir(dir);
    std::printf("%ld\n", renamed);
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    // --loop needs no QCoreApplication, so the floor is measured without Qt started.
    if (argc == 3 && std::strcmp(argv[1], "--loop") == 0)
        return Loop(argv[2]);
    if ((argc == 5 || argc == 6) && std::strcmp(argv[1], "--make") == 0) {
        QCoreApplication app(argc, argv);
        return Make(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), QString::fromLocal8Bit(argv[4]),
                    argc == 6 ? QString::fromLocal8Bit(argv[5]) : QString());
    }
    std::fprintf(stderr, "usage: %s --make DIR COUNT PROJECT [LOG] | --loop DIR\n", argv[0]);
    return 2;
}
