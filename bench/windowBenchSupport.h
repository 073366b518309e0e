// What the window benchmarks share: questions answered without a person, empty files to work on, and the
// process's memory.
#pragma once

#include "ui/windowQuestions.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <fcntl.h>
#include <unistd.h>

// OK wherever it is offered, else `otherwise` (No to opening a log, Yes to replacing a file, ...).
class TAnswerFirst : public IWindowQuestions {
public:
    explicit TAnswerFirst(QMessageBox::StandardButton otherwise = QMessageBox::No)
        : FOtherwise(otherwise) {}
    QMessageBox::StandardButton Ask(QMessageBox::Icon, const QString&,
                                    QMessageBox::StandardButtons buttons) override {
        return buttons.testFlag(QMessageBox::Ok) ? QMessageBox::Ok : FOtherwise;
    }

private:
    QMessageBox::StandardButton FOtherwise;
};

// A memory figure of this process in kB from /proc/self/status ("VmRSS:" resident, "VmHWM:" its peak); -1
// when it cannot be read.
inline long ResidentKb(const char* field = "VmRSS:") {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// `count` empty files IMG_000000.jpg ... in `folder` (made if needed); their paths in order.
inline QStringList MakeFiles(const QString& folder, int count) {
    QDir().mkpath(folder);
    QStringList files;
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/IMG_%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
        ::close(::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
        files.append(path);
    }
    return files;
}
