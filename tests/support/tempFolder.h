// A temporary folder of real files for tests: write files (with their folders), read them, list the tree.
#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
