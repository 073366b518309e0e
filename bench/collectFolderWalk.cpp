// The floor for collecting a folder into a project: a plain readdir+fstatat walk of a tree, no Qt, no
// strings kept. With --make it builds the benchmark's tree instead.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {
long Walk(int dirFd) {
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return 0;
    }
    long files = 0;
    while (const struct dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        struct stat st = {};
        if (::fstatat(::dirfd(dir), e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISDIR(st.st_mode)) {
            const int child = ::openat(::dirfd(dir), e->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (child >= 0)
                files += Walk(child);
        } else {
            ++files;
        }
    }
    ::closedir(dir);
    return files;
}

// FOLDERS folders of FILES files each, ten folders to a parent, as the scan benchmark lays them out.
int Make(const std::string& root, int folders, int files) {
    static const char* const types[] = {"txt", "jpg", "mp3", "doc", "png"};
    if (::mkdir(root.c_str(), 0755) != 0 && errno != EEXIST)
        return 1;
    for (int d = 0; d < folders; ++d) {
        const std::string parent = root + "/f" + std::to_string(d / 100);
        const std::string folder = parent + "/s" + std::to_string(d);
        if ((::mkdir(parent.c_str(), 0755) != 0 && errno != EEXIST) ||
            (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST))
            return 1;
        for (int i = 0; i < files; ++i) {
            const std::string name = folder + "/file" + std::to_string(i) + "." + types[i % 5];
            const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0)
                return 1;
            const char bytes[8] = "xxxxxxx";
            const ssize_t written = ::write(fd, bytes, size_t(i % 7));
            ::close(fd);
            if (written < 0)
                return 1;
        }
    }
    return 0;
}
} // namespace

int main(int argc, char* argv[]) {
    if (argc == 5 && std::strcmp(argv[1], "--make") == 0)
        return Make(argv[2], std::atoi(argv[3]), std::atoi(argv[4]));
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR | --make DIR FOLDERS FILES\n", argv[0]);
        return 2;
    }
    const int fd = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return 1;
    std::printf("%ld\n", Walk(fd));
    return 0;
}
