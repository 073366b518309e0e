// A temporary folder of real files and a project over them, for tests of runs and their undo.
#pragma once

#include "engine/executeProject.h"
#include "platform/dateTime.h"
#include "project/tobrixProject.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

class RunFixture : public ::testing::Test {
protected:
    QString Path(const QString& relative) const { return Dir.path() + u'/' + relative; }

    QString Write(const QString& relative, const QByteArray& bytes = "data") {
        const QString path = Path(relative);
        QDir().mkpath(path.left(path.lastIndexOf(u'/')));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
        return path;
    }

    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // Every file and folder below the temporary folder, relative, sorted.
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

    TRunHooks Hooks() const {
        TRunHooks hooks;
        hooks.Locale = TLocaleInfo::Fixed();
        hooks.Now = [] { return Platform::ToDateTimeValue(QDateTime(QDate(2024, 3, 12), QTime(10, 15, 2))); };
        return hooks;
    }

    // Runs the project for real with a screen log and returns the count.
    int Run(QStringList* screen = nullptr, QString* error = nullptr, const TRunHooks* hooks = nullptr) {
        QStringList localScreen;
        QString localError;
        const TRunHooks defaults = Hooks();
        return RunProject(false, false, false, nullptr, nullptr, screen ? screen : &localScreen,
                          error ? *error : localError, Project, hooks ? *hooks : defaults);
    }

    QTemporaryDir Dir;
    TTobrixProject Project;
};
