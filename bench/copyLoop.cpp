// The floor that bench/copyFiles.sh measures whole copy runs against: every file of a folder copied into
// another by the same safe steps a run takes (unnamed file made with the source's mode, copy_file_range of
// the size its stat gave, times on the open file, linked in under its name when complete), in plain C.
// PREFIX, when given, is put before each copy's name.
// Usage: bench_copyLoop --make DIR COUNT SIZE | --copy FROM TO [PREFIX]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
int Make(const char* folder, int count, int size) {
    if (::mkdir(folder, 0755) != 0) {
        std::perror(folder);
        return 1;
    }
    char* data = static_cast<char*>(std::malloc(size_t(size)));
    std::memset(data, 'd', size_t(size));
    char path[4096];
    for (int i = 0; i < count; ++i) {
        std::snprintf(path, sizeof path, "%s/IMG_%06d.jpg", folder, i);
        const int fd = ::open(path, O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, data, size_t(size)) != size || ::close(fd) != 0) {
            std::perror(path);
            return 1;
        }
    }
    std::free(data);
    return 0;
}

int Copy(const char* from, const char* to, const char* prefix) {
    const mode_t umaskNow = ::umask(077);
    ::umask(umaskNow);
    DIR* dir = ::opendir(from);
    const int target = ::open(to, O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (!dir || target < 0) {
        std::perror(dir ? to : from);
        return 1;
    }
    const int source = ::dirfd(dir);
    int copied = 0;
    char name[4096];
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        const int in = ::openat(source, entry->d_name, O_RDONLY | O_CLOEXEC);
        struct stat st;
        if (in < 0 || ::fstat(in, &st) != 0) {
            std::perror(entry->d_name);
            return 1;
        }
        const mode_t mode = st.st_mode & 07777;
        const int out = ::openat(target, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
        int ok = out >= 0;
        for (off_t left = st.st_size; ok && left > 0;) {
            const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(left), 0);
            ok = n > 0;
            left -= n;
        }
        if (ok && ((mode & 07000) != 0 || (mode & umaskNow) != 0))
            ok = ::fchmod(out, mode) == 0;
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ok = ok && ::futimens(out, times) == 0;
        char procPath[64];
        std::snprintf(procPath, sizeof procPath, "/proc/self/fd/%d", out);
        std::snprintf(name, sizeof name, "%s%s", prefix, entry->d_name);
        ok = ok && ::linkat(AT_FDCWD, procPath, target, name, AT_SYMLINK_FOLLOW) == 0;
        if (!ok) {
            std::perror(entry->d_name);
            return 1;
        }
        ::close(out);
        ::close(in);
        ++copied;
    }
    ::closedir(dir);
    ::close(target);
    std::printf("%d\n", copied);
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc == 5 && std::strcmp(argv[1], "--make") == 0)
        return Make(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if ((argc == 4 || argc == 5) && std::strcmp(argv[1], "--copy") == 0)
        return Copy(argv[2], argv[3], argc == 5 ? argv[4] : "");
    std::fprintf(stderr, "usage: %s --make DIR COUNT SIZE | --copy FROM TO [PREFIX]\n", argv[0]);
    return 2;
}
