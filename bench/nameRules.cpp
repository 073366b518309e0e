// What the target file system's rules cost a test run: a test run of 100,000 real files renamed into one
// target folder, against the same checks done alone (every new name against the Windows rules, which check
// the most, and a first look at the file system of every one of 1,000 folders), and against writing every
// name in NFC. Usage: bench_nameRules [FILE_COUNT] [FOLDER]   (the folder defaults to a new one under /tmp)
#include "engine/runJob.h"
#include "engine/runPlan.h"
#include "platform/fileSystemProbe.h"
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
constexpr int Rounds = 5;

double Seconds(Clock::time_point since) {
    return std::chrono::duration<double>(Clock::now() - since).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

QStringList MakeFiles(const QString& folder, int count) {
    QDir().mkpath(folder);
    QStringList files;
    files.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/IMG_%1.jpg").arg(i, 6, 10, QLatin1Char('0'));
        ::close(::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY, 0644));
        files.append(path);
    }
    return files;
}
} // namespace

int main(int argc, char* argv[]) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100000;
    QTemporaryDir temp(argc > 2 ? QString::fromLocal8Bit(argv[2]) + QStringLiteral("/nameRules-XXXXXX")
                                : QDir::tempPath() + QStringLiteral("/nameRules-XXXXXX"));
    const QString target = temp.path() + QStringLiteral("/target");
    QDir().mkpath(target);

    TTobrixProject project;
    project.SetFiles(MakeFiles(temp.path() + QStringLiteral("/source"), count));
    project.SetActions({QStringLiteral("ADD_PREFIX:trip_;")});
    project.SetTargetDir(target);
    TRunOptions options;
    options.Kind = TRunKind::Test;
    options.Locale = TLocaleInfo::Fixed();
    options.KeepScreenLog = false;

    std::vector<double> runs;
    std::vector<double> nfcRuns;
    std::vector<double> checks;
    std::vector<double> probes;
    const Platform::TFileSystemRules windows = Platform::RulesOfKind(Platform::TFileSystemKind::Exfat);
    QList<TTargetPath> targets;
    for (const QString& source : project.FileList().Items())
        targets.append(MakeTargetPath(source, target,
                                      QStringLiteral("trip_") + source.mid(source.lastIndexOf(u'/') + 1)));
    QStringList folders;
    for (int i = 0; i < 1000; ++i)
        folders.append(temp.path() + QStringLiteral("/folders/%1/not-yet").arg(i));
    QDir().mkpath(temp.path() + QStringLiteral("/folders"));

    int refused = 0;
    for (int round = 0; round < Rounds; ++round) {
        // Alternating, so that neither kind of run always comes first.
        for (const bool nfc : {round % 2 == 0, round % 2 != 0}) {
            project.SetNormalizeToNfc(nfc);
            const auto start = Clock::now();
            const TRunResult result = RunProject(project, options);
            (nfc ? nfcRuns : runs).push_back(Seconds(start));
            refused = result.FailedCount;
        }

        auto start = Clock::now();

        for (const TTargetPath& path : targets)
            refused += TargetNameProblem(path, windows).isEmpty() ? 0 : 1;
        checks.push_back(Seconds(start));

        start = Clock::now();
        Platform::TFileSystemProbe probe;
        for (const QString& folder : folders)
            refused += probe.RulesOf(folder).MaxNameLength > 0 ? 0 : 1;
        probes.push_back(Seconds(start) * double(count) / 100000.0); // one folder per 100 files
    }

    const double run = Median(runs);
    const double check = Median(checks);
    const double probe = Median(probes);
    std::printf("files:                                %d, medians of %d, %d refused\n", count, Rounds,
                refused);
    std::printf("test run, rules checked:              %.3f s\n", run);
    std::printf("every name against the Windows rules: %.4f s  (%.2f%% of the test run)\n", check,
                100.0 * check / run);
    std::printf("a folder's file system, 1 per 100:    %.4f s  (%.2f%% of the test run)\n", probe,
                100.0 * probe / run);
    std::printf("both:                                 %.2f%% of the test run\n",
                100.0 * (check + probe) / run);
    std::printf("test run writing names in NFC:        %.3f s  (%+.2f%%)\n", Median(nfcRuns),
                100.0 * (Median(nfcRuns) - run) / run);
    return 0;
}
