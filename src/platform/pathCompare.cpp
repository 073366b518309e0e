// Path comparison as the file system does it.
#include "platform/pathCompare.h"

#include "base/pathParts.h"

#include <QFile>

#include <dirent.h>
#include <optional>
#include <sys/stat.h>

namespace Platform {
bool SamePath(const QString& a, const QString& b) {
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

namespace {
// The name with the case of every letter turned; unchanged when it has no letter that changes.
QString TurnedCase(const QString& name) {
    QString turned = name;
    for (QChar& c : turned)
        c = c.isUpper() ? c.toLower() : c.toUpper();
    return turned;
}

bool FolderLists(const QString& folder, const QByteArray& name) {
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir)
        return true;
    bool listed = false;
    while (const dirent* entry = ::readdir(dir)) {
        if (name == entry->d_name) {
            listed = true;
            break;
        }
    }
    ::closedir(dir);
    return listed;
}

// Whether `name` and its case-turned twin are one entry of the folder.
std::optional<bool> ProbeName(const QString& folder, const QString& name) {
    const QString turned = TurnedCase(name);
    if (turned == name || name.isEmpty())
        return std::nullopt;
    struct stat original = {};
    if (::lstat(QFile::encodeName(folder + u'/' + name).constData(), &original) != 0)
        return std::nullopt;
    struct stat twin = {};
    if (::lstat(QFile::encodeName(folder + u'/' + turned).constData(), &twin) != 0)
        return false;
    if (original.st_dev == twin.st_dev && original.st_ino == twin.st_ino)
        return true;
    // Some file systems (exFAT through FUSE) number one file anew for every spelling it is looked up by: the
    // twin is another file only when the folder lists it under its own name.
    return !FolderLists(folder, QFile::encodeName(turned));
}
} // namespace

std::optional<bool> FolderIgnoresCase(const QString& folder, const QString& sampleName) {
    if (const std::optional<bool> answer = ProbeName(folder, sampleName))
        return answer;
    QStringView trimmed = folder;
    while (trimmed.size() > 1 && trimmed.endsWith(u'/'))
        trimmed.chop(1);
    const QStringView parent = Base::FolderOfPath(trimmed);
    if (parent.isEmpty())
        return std::nullopt;
    // The top folder of a mount is named in a folder of another file system, whose rule says nothing here.
    struct stat self = {};
    struct stat above = {};
    if (::stat(QFile::encodeName(folder).constData(), &self) != 0 ||
        ::stat(QFile::encodeName(parent.toString()).constData(), &above) != 0 || self.st_dev != above.st_dev)
        return std::nullopt;
    return ProbeName(parent.toString(), Base::NameOfPath(trimmed).toString());
}

QString PathKey(const QString& path) {
#ifdef Q_OS_WIN
    return path.toCaseFolded();
#else
    return path;
#endif
}
} // namespace Platform
