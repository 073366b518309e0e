// Project edits, their undo and redo, and saving and loading, on file lists of up to 100,000 paths.
#include "project/tobrixProject.h"

#include <benchmark/benchmark.h>

namespace {
// The paths differ by folder name and a six-digit zero-padded number, e.g.
// /home/user/a/IMG_000042.jpg, so "a" and "b" give lists of equal length.
QStringList Paths(int count, const QString& folder) {
    QStringList paths;
    paths.reserve(count);
    for (int i = 0; i < count; ++i)
        paths.append(QStringLiteral("/home/user/%1/IMG_%2.jpg").arg(folder).arg(i, 6, 10, QLatin1Char('0')));
    return paths;
}

// Items per second and the complexity fit both use count, so the figures are per path.
void Finish(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.SetComplexityN(count);
}

void SetFilesUndoRedo(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const QStringList first = Paths(count, QStringLiteral("a"));
    const QStringList second = Paths(count, QStringLiteral("b"));
    TTobrixProject project;
    project.SetFiles(first);
    // Only the first iteration starts from first; after Set, Undo and Redo the list is second.
    // Later iterations set second over second.
    for (auto _ : state) {
        project.SetFiles(second);
        project.Undo();
        project.Redo();
        benchmark::DoNotOptimize(project.FilesText().size());
    }
    Finish(state, count);
}

// The undo deletes "the first equal item" per added path; the list already holds the same paths once.
void AddFilesUndoRedo(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const QStringList paths = Paths(count, QStringLiteral("a"));
    TTobrixProject project;
    project.SetFiles(paths);
    // Traced: add gives 2·count paths, undo count, redo 2·count, undo count. The closing Undo
    // keeps the list from growing by count each iteration.
    for (auto _ : state) {
        project.AddFiles(paths);
        project.Undo();
        project.Redo();
        project.Undo();
        benchmark::DoNotOptimize(project.FileList().Count());
    }
    Finish(state, count);
}

// Every other path of a list twice as long: count index entries.
void RemoveFilesUndoRedo(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    const QStringList paths = Paths(2 * count, QStringLiteral("a"));
    QStringList entries;
    entries.reserve(count);
    // Entries are "index=path", from the highest odd index down. For count 3 the paths are 0..5
    // and the entries are 5, 3, 1.
    for (int i = 2 * count - 1; i >= 0; i -= 2)
        entries.append(QString::number(i) + QLatin1Char('=') + paths.at(i));
    TTobrixProject project;
    project.SetFiles(paths);
    for (auto _ : state) {
        project.RemoveFiles(entries);
        project.Undo();
        project.Redo();
        // The last Undo restores all 2·count paths, so each RemoveFiles acts on the same list.
        project.Undo();
        benchmark::DoNotOptimize(project.FileList().Count());
    }
    Finish(state, count);
}

void RemoveAllFilesUndoRedo(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TTobrixProject project;
    project.SetFiles(Paths(count, QStringLiteral("a")));
    for (auto _ : state) {
        project.RemoveAllFiles();
        project.Undo();
        project.Redo();
        // The trailing Undo puts the count paths back before the next RemoveAllFiles.
        project.Undo();
        benchmark::DoNotOptimize(project.FilesText().size());
    }
    Finish(state, count);
}

void SaveAndLoad(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    TTobrixProject project;
    project.SetFiles(Paths(count, QStringLiteral("a")));
    project.AddActions({QStringLiteral("ADD_PREFIX:Trip_;")});
    // A single loaded project is reused, so each iteration loads over what the previous one
    // loaded.
    TTobrixProject loaded;
    for (auto _ : state) {
        const QByteArray bytes = project.SaveToData();
        loaded.LoadFromData(bytes, QStringLiteral("/home/user/big.tbx"));
        benchmark::DoNotOptimize(loaded.FileList().Count());
    }
    Finish(state, count);
}

// RangeMultiplier 10 over 1000..100000 gives 1000, 10000 and 100000. Complexity() fits the times
// to the N set in Finish.
BENCHMARK(SetFilesUndoRedo)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(AddFilesUndoRedo)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(RemoveFilesUndoRedo)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(RemoveAllFilesUndoRedo)
    ->RangeMultiplier(10)
    ->Range(1000, 100000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity();
BENCHMARK(SaveAndLoad)->RangeMultiplier(10)->Range(1000, 100000)->Unit(benchmark::kMillisecond)->Complexity();
} // namespace

BENCHMARK_MAIN();
