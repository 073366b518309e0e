// A whole run on real files: 100,000 files renamed in place with one ADD_PREFIX action and no log file,
// against a plain loop of renameat2 calls over the same number of files, with and without its journal; a test
// run of the project; a run with logs; a shift chain through the whole folder.
// Usage: bench_runMove [FILE_COUNT] [FOLDER]   (the folder defaults to a new one under /tmp)
#include "engine/runJob.h"
#include "project/tobrixProject.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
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
        const QString path =
            folder + u'/' + prefix + QStringLiteral("%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
        const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY, 0644);
        ::close(fd);
        files.append(path);
    }
    return files;
}

// A plain loop of renameat2 over fresh files, names built beforehand.
double PlainLoop(const QString& folder, int count) {
    const QStringList files = MakeFiles(folder, count);
    std::vector<std::pair<QByteArray, QByteArray>> names;
    names.reserve(files.size());
    for (const QString& file : files) {
        const qsizetype slash = file.lastIndexOf(u'/');
        names.emplace_back(
            QFile::encodeName(file),
            QFile::encodeName(file.left(slash + 1) + QStringLiteral("new_") + file.mid(slash + 1)));
    }
    const auto start = Clock::now();
    for (const auto& [from, to] : names)
        ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE);
    const double seconds = Seconds(start);
    QDir(folder).removeRecursively();
    return seconds;
}

// One real run over fresh files; `moved` receives its count.
double TimedRun(TTobrixProject& project, const TRunOptions& options, const QString& folder, int count,
                const QString& prefix, int& moved) {
    project.SetFiles(MakeFiles(folder, count, prefix));
    const auto start = Clock::now();
    moved = RunProject(project, options).Count;
    const double seconds = Seconds(start);
    QDir(folder).removeRecursively();
    return seconds;
}
} // namespace

int main(int argc, char* argv[]) {
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    constexpr int Rounds = 3;
    QTemporaryDir temp(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/tobrix-bench-XXXXXX")
                                : QDir::tempPath() + QStringLiteral("/tobrix-bench-XXXXXX"));
    const QString folder = temp.path() + QStringLiteral("/files");

    TTobrixProject project;
    project.SetActions({QStringLiteral("ADD_PREFIX:new_;")});
    project.SetRenaming(true);
    TRunOptions options;
    options.Locale = TLocaleInfo::Fixed();
    options.KeepScreenLog = false;
    options.JournalFolder = temp.path() + QStringLiteral("/journal");
    TTobrixProject chainProject;
    chainProject.SetActions({QStringLiteral("USE_NUMERIC_SCHEMA:000001;APPLYING:REPLACE;SEPARATOR:;")});
    chainProject.SetRenaming(true);

    // Rounds alternate, so that every kind of run sees the machine as it is; the best of each counts.
    double plain = 1e9, run = 1e9, unjournaled = 1e9, chain = 1e9;
    int moved = 0, shifted = 0, ignored = 0;
    for (int round = 0; round < Rounds; ++round) {
        plain = std::min(plain, PlainLoop(folder, count));
        run = std::min(run, TimedRun(project, options, folder, count, QStringLiteral("IMG_"), moved));
        options.WriteJournal = false;
        unjournaled =
            std::min(unjournaled, TimedRun(project, options, folder, count, QStringLiteral("IMG_"), ignored));
        options.WriteJournal = true;
        // A chain through the whole folder: every file takes the number of the next one.
        chain = std::min(chain, TimedRun(chainProject, options, folder, count, QString(), shifted));
    }

    project.SetFiles(MakeFiles(temp.path() + QStringLiteral("/test"), count));
    TRunOptions testOptions = options;
    testOptions.Kind = TRunKind::Test;
    auto start = Clock::now();
    RunProject(project, testOptions);
    const double test = Seconds(start);

    // The same again with a text log file and the on-screen log, both handed over after every file.
    project.SetFiles(MakeFiles(temp.path() + QStringLiteral("/logged"), count));
    project.SetLogFile(temp.path() + QStringLiteral("/run.log"));
    qsizetype streamed = 0;
    TRunJob job(TRunInput::FromProject(project, false), options);
    QObject::connect(&job, &TRunJob::LogWritten, [&](const QStringList& lines) { streamed += lines.size(); });
    start = Clock::now();
    job.Start();
    const double withLog = Seconds(start);

    std::printf("files:                       %d (moved %d), best of %d\n", count, moved, Rounds);
    std::printf("plain renameat2 loop:        %.3f s  (%.2f us/file)\n", plain, plain * 1e6 / count);
    std::printf("tobrix run, move in place:   %.3f s  (%.2f us/file)  ratio %.2f\n", run, run * 1e6 / count,
                run / plain);
    std::printf("  the same without journal:  %.3f s  (%.2f us/file)  journal costs %.1f%%\n", unjournaled,
                unjournaled * 1e6 / count, (run / unjournaled - 1) * 100);
    std::printf("tobrix run, shift chain:     %.3f s  (%.2f us/file)  ratio to the move %.2f (%d moved)\n",
                chain, chain * 1e6 / count, chain / run, shifted);
    std::printf("tobrix test run:             %.3f s  (%.2f us/file)\n", test, test * 1e6 / count);
    std::printf("tobrix run with logs:        %.3f s  (%.2f us/file)  %lld screen lines\n", withLog,
                withLog * 1e6 / count, static_cast<long long>(streamed));
    return moved == count && shifted == count ? 0 : 1;
}
