// New names of many files through a chain of filename and extension actions; linear in the file count. And
// one replacement by a regular expression against the same replacement of a substring.
#include "engine/applyAction.h"
#include "platform/localeInfo.h"

#include <benchmark/benchmark.h>

namespace {
void NewNamesOfFiles(benchmark::State& state) {
    const int fileCount = static_cast<int>(state.range(0));
    QStringList files;
    files.reserve(fileCount);
    for (int i = 0; i < fileCount; ++i)
        files.append(QStringLiteral("/home/user/photos/Отпуск_IMG_%1.jpeg").arg(i, 6, 10, QLatin1Char('0')));
    const QStringList nameActions{
        QStringLiteral("USE_NUMERIC_SCHEMA:000001;APPLYING:PREFIX;SEPARATOR:_;"),
        QStringLiteral("REPLACE_SUBSTRING:img;REPLACE_WITH:Photo;"),
        QStringLiteral("ADD_PREFIX:holiday-;"),
        QStringLiteral("ADD_SUFFIX:-2026;"),
        QStringLiteral("TO_UPPER"),
        QStringLiteral("CYRILLIC_TO_TRANSLIT"),
    };
    const QStringList extActions{QStringLiteral("CHANGE_EXTENSION:jpg;")};
    const TLocaleInfo locale = TLocaleInfo::Fixed();
    for (auto _ : state) {
        qsizetype total = 0;
        for (int i = 0; i < fileCount; ++i) {
            const TNewName name =
                ComputeNewName(files.at(i), i, nameActions, extActions, {false, false}, locale);
            total += name.FileName.size();
        }
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * fileCount);
    state.SetComplexityN(fileCount);
}
BENCHMARK(NewNamesOfFiles)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();

// The same change of 100,000 names by each kind of replacement: the pattern is compiled once, not per file.
void OneReplacement(benchmark::State& state, const QString& action) {
    constexpr int FileCount = 100000;
    QStringList files;
    files.reserve(FileCount);
    for (int i = 0; i < FileCount; ++i)
        files.append(QStringLiteral("/home/user/photos/IMG_%1.jpeg").arg(i, 6, 10, QLatin1Char('0')));
    const QStringList nameActions{action};
    const TLocaleInfo locale = TLocaleInfo::Fixed();
    for (auto _ : state) {
        qsizetype total = 0;
        for (int i = 0; i < FileCount; ++i)
            total += ComputeNewName(files.at(i), i, nameActions, {}, {false, false}, locale).FileName.size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * FileCount);
}
BENCHMARK_CAPTURE(OneReplacement, Substring, QStringLiteral("REPLACE_SUBSTRING:IMG_;REPLACE_WITH:photo-;"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OneReplacement, Regex, QStringLiteral("REPLACE_REGEX:IMG_(\\d+);REPLACE_WITH:photo-$1;"))
    ->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
