// Lexical absolute paths and the round trip of names between bytes and text.
#include "platform/pathNames.h"

#include <QFileInfo>

#include <QFile>
#include <QStringList>
#include <cerrno>
#include <unistd.h>

namespace Platform {
QString LexicalAbsolutePath(const QString& path, const QString& folder) {
    if (path.isEmpty())
        return {};
    QString joined = path;
    if (!path.startsWith(u'/')) {
        if (!folder.startsWith(u'/'))
            return {};
        joined = folder + u'/' + path;
    }
    QString cleaned;
    cleaned.reserve(joined.size());
    // Skipping empty parts drops doubled and trailing slashes, and "." segments are dropped below.
    // For example, "a/./b//" in "/home/u" becomes "/home/u/a/b".
    for (const QString& segment : joined.split(u'/', Qt::SkipEmptyParts)) {
        if (segment == u".")
            continue;
        cleaned += u'/';
        cleaned += segment;
    }
    // A path made only of slashes and dots leaves no segment and yields the root.
    return cleaned.isEmpty() ? QStringLiteral("/") : cleaned;
}

QString CurrentFolder() {
    QByteArray buffer(512, '\0');
    // The buffer grows while it is too short (ERANGE): 512, 1024, 2048 and so on. Any other error
    // returns empty.
    while (!::getcwd(buffer.data(), size_t(buffer.size()))) {
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
    // Built from the raw pointer, so it stops at the terminator and drops the unused zero padding.
    const QByteArray native(buffer.constData());
    // Older C libraries answer "(unreachable)/..." for a folder outside the process's root.
    if (!native.startsWith('/') || !IsFaithfulName(native))
        return {};
    return QFile::decodeName(native);
}

QString AbsolutePath(const QString& path) {
    // An absolute path never reads the folder, so the current folder is not asked for.
    if (path.startsWith(u'/'))
        return LexicalAbsolutePath(path, QString());
    return LexicalAbsolutePath(path, CurrentFolder());
}

bool IsFaithfulName(const QByteArray& nativeName) {
    return QFile::encodeName(QFile::decodeName(nativeName)) == nativeName;
}

bool IsFaithfulName(const QString& name) {
    return QFile::decodeName(QFile::encodeName(name)) == name;
}
QString ExecutableFolder() {
    // Before any application object exists, so the system is asked directly.
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    // Drops the last segment, so "/opt/app/bin/tool" gives "/opt/app/bin".
    return self.exists() ? self.canonicalFilePath().section(u'/', 0, -2) : QString();
}

QStringList ModulePaths(const QString& fileName) {
    const QString folder = ExecutableFolder();
    // The module folder macro is pasted between the two literals at compile time.
    return {folder + u'/' + fileName, folder + QStringLiteral("/" TOBRIX_MODULE_DIR "/") + fileName};
}
} // namespace Platform
