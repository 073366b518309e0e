// A temporary folder of real files for tests: write files (with their folders), read them, list the tree;
// files under names that are not valid text; and a scope that runs in another current folder.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

class TTempFolder {
public:
    QString Path(const QString& relative) const { return Dir.path() + u'/' + relative; }

    QString Write(const QString& relative, const QByteArray& bytes = "data") const {
        const QString path = Path(relative);
        QDir().mkpath(path.left(path.lastIndexOf(u'/')));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly)) << path.toStdString();
        f.write(bytes);
        return path;
    }

    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Every file and folder below the temporary folder, relative, sorted; folders end with "/". A test sees
    // at once that nothing stray was left behind.
    QStringList Tree() const {
        QStringList entries;
        const QDir root(Dir.path());
        QList<QString> pending{Dir.path()};
        while (!pending.isEmpty()) {
            const QDir dir(pending.takeFirst());
            for (const QFileInfo& info :
                 dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
                entries.append(root.relativeFilePath(info.filePath()) + (info.isDir() ? "/" : ""));
                if (info.isDir())
                    pending.append(info.filePath());
            }
        }
        entries.sort();
        return entries;
    }

    QTemporaryDir Dir;
};

// Makes `folder` the current folder until the scope ends, for code that reads relative paths.
class TCurrentFolderScope {
public:
    explicit TCurrentFolderScope(const QString& folder)
        : FPrevious(QDir::currentPath()) {
        EXPECT_TRUE(QDir::setCurrent(folder)) << folder.toStdString();
    }
    ~TCurrentFolderScope() { QDir::setCurrent(FPrevious); }
    TCurrentFolderScope(const TCurrentFolderScope&) = delete;
    TCurrentFolderScope& operator=(const TCurrentFolderScope&) = delete;

private:
    QString FPrevious;
};

// Creates a file, and its missing folders, under an absolute name given as bytes: for names that are not
// valid text, which no QString can hold.
// Removes a tree by its bytes when it goes out of scope, names that are not valid text included, which Qt
// cannot name and so would leave behind.
struct TNativeTreeRemover {
    QByteArray Root;
    ~TNativeTreeRemover() {
        std::error_code ignored;
        std::filesystem::remove_all(std::string(Root.constData(), size_t(Root.size())), ignored);
    }
};

inline void WriteNativeFile(const QByteArray& path) {
    for (qsizetype slash = path.indexOf('/', 1); slash > 0; slash = path.indexOf('/', slash + 1))
        ::mkdir(path.left(slash).constData(), 0700);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0) << path.toStdString();
    EXPECT_EQ(::write(fd, "x", 1), 1);
    ::close(fd);
}
