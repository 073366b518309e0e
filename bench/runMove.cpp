// A whole run on real files: 100,000 files renamed in place with one ADD_PREFIX action and no log file,
// against a plain loop of renameat2 calls over the same number of files, and a test run of the project.
// Usage: bench_runMove [FILE_COUNT] [FOLDER]   (the folder defaults to a new one under /tmp)
#include "engine/runProject.h"
#include "project/tobrixProject.h"

#include <QDir>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

QStringList MakeFiles(const QString& folder, int count, const QString& prefix = QStringLiteral("IMG_")) {
    QDir().mkpath(folder);
    QStringList files;
    files.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString path = folder + u'/' + prefix + QStringLiteral("%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY, 0644);
        ::close(fd);
        files.append(path);
    }
    return files;
}
} // namespace

int main(int argc, char* argv[]) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir temp(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/tobrix-bench-XXXXXX")
                                : QDir::tempPath() + QStringLiteral("/tobrix-bench-XXXXXX"));

    // The baseline: renameat2 in a plain loop, names built beforehand.
    const QStringList plainFiles = MakeFiles(temp.path() + QStringLiteral("/plain"), count);
    std::vector<std::pair<QByteArray, QByteArray>> names;
    names.reserve(plainFiles.size());
    for (const QString& file : plainFiles) {
        const qsizetype slash = file.lastIndexOf(u'/');
        names.emplace_back(
            QFile::encodeName(file),
            QFile::encodeName(file.left(slash + 1) + QStringLiteral("new_") + file.mid(slash + 1)));
    }
    auto start = Clock::now();
    for (const auto& [from, to] : names)
        ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    const double plain = Seconds(start);

    const QStringList files = MakeFiles(temp.path() + QStringLiteral("/run"), count);
    TTobrixProject project;
    project.SetFiles(files);
    project.SetActions({QStringLiteral("ADD_PREFIX:new_;")});
    project.SetRenaming(true);
    TRunOptions options;
    options.Locale = TLocaleInfo::Fixed();
    options.Kind = TRunKind::Test;

    start = Clock::now();
    RunProject(project, options);
    const double test = Seconds(start);

    options.Kind = TRunKind::Real;
    options.KeepScreenLog = false;
    start = Clock::now();
    const int moved = RunProject(project, options).Count;
    const double run = Seconds(start);

    // The same again with a text log file and the on-screen log, both handed over after every file.
    const QStringList logged = MakeFiles(temp.path() + QStringLiteral("/logged"), count);
    project.SetFiles(logged);
    project.SetLogFile(temp.path() + QStringLiteral("/run.log"));
    qsizetype streamed = 0;
    TRunJob job(TRunInput::FromProject(project, false), options);
    QObject::connect(&job, &TRunJob::LogWritten, [&](const QStringList& lines) { streamed += lines.size(); });
    start = Clock::now();
    job.Start();
    const double withLog = Seconds(start);

    // A chain through the whole folder: every file takes the number of the next one.
    const QStringList numbered = MakeFiles(temp.path() + QStringLiteral("/chain"), count, QString());
    project.SetFiles(numbered);
    project.SetLogFile(QString());
    project.SetActions({QStringLiteral("USE_NUMERIC_SCHEMA:000001;APPLYING:REPLACE;SEPARATOR:;")});
    start = Clock::now();
    const int shifted = RunProject(project, options).Count;
    const double chain = Seconds(start);

    std::printf("files:                       %d (moved %d)\n", count, moved);
    std::printf("plain renameat2 loop:        %.3f s  (%.2f us/file)\n", plain, plain * 1e6 / count);
    std::printf("tobrix run, move in place:   %.3f s  (%.2f us/file)  ratio %.2f\n", run, run * 1e6 / count,
                run / plain);
    std::printf("tobrix test run:             %.3f s  (%.2f us/file)\n", test, test * 1e6 / count);
    std::printf("tobrix run with logs:        %.3f s  (%.2f us/file)  %lld screen lines\n", withLog,
                withLog * 1e6 / count, static_cast<long long>(streamed));
    std::printf("tobrix run, shift chain:     %.3f s  (%.2f us/file)  ratio to the move %.2f (%d moved)\n",
                chain, chain * 1e6 / count, chain / run, shifted);
    return moved == count && shifted == count ? 0 : 1;
}
