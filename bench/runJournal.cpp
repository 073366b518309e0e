// The journal of a run of 100,000 files in 1,000 folders: identities read through each folder opened once,
// the plan written and flushed, the whole Begin a run pays before its first file, and the outcomes recorded
// as the run goes; then reading it back for undo. A move of 100,000 files takes about 1.1 s, so Begin should
// stay near 50 ms.
#include "engine/journalFiles.h"
#include "engine/runJournal.h"
#include "platform/dirReader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

namespace {
constexpr int FolderCount = 1000;
constexpr int FilesPerFolder = 100;

// The files once for the whole program, and a plan that renames each in place.
const QList<TJournalEntry>& Plan() {
    static QTemporaryDir dir;
    static QList<TJournalEntry> entries;
    if (entries.isEmpty()) {
        entries.reserve(FolderCount * FilesPerFolder);
        for (int d = 0; d < FolderCount; ++d) {
            const QString folder = dir.filePath(QStringLiteral("photos/%1/day %2").arg(d / 100).arg(d));
            QDir().mkpath(folder);
            for (int i = 0; i < FilesPerFolder; ++i) {
                TJournalEntry entry;
                entry.Source = folder + QStringLiteral("/IMG_%1.jpg").arg(i, 4, 10, QLatin1Char('0'));
                entry.Target =
                    folder + QStringLiteral("/2024-05-%1 trip.jpg").arg(i, 4, 10, QLatin1Char('0'));
                ::close(::open(QFile::encodeName(entry.Source).constData(), O_CREAT | O_WRONLY, 0644));
                entries.append(entry);
            }
        }
    }
    return entries;
}

QString JournalFolder() {
    static QTemporaryDir dir;
    return dir.path();
}

TJournalRun PlannedRun() {
    TJournalRun run;
    run.ProjectFileName = QStringLiteral("/home/me/trip.tbx");
    run.Entries = Plan();
    return run;
}

// The floor of filling identities: every source folder opened and listed once, nothing looked up.
void ListFoldersOnly(benchmark::State& state) {
    QStringList folders;
    for (qsizetype i = 0; i < Plan().size(); i += FilesPerFolder) {
        const QString& source = Plan().at(i).Source;
        folders.append(source.left(source.lastIndexOf(u'/')));
    }
    Platform::TFolderInodes listing;
    for (auto _ : state) {
        for (const QString& folder : folders) {
            Platform::TDirectory dir;
            if (!dir.Open(folder) || !dir.ReadInodes(listing))
                state.SkipWithError("a folder cannot be listed");
        }
    }
}

void FillIdentities(benchmark::State& state) {
    QList<TJournalEntry> entries = Plan();
    entries.detach();
    for (auto _ : state)
        FillJournalIdentities(entries);
}

void WriteJournal(benchmark::State& state) {
    TJournalRun run = PlannedRun();
    FillJournalIdentities(run.Entries);
    for (auto _ : state) {
        TRunJournal journal(JournalFolder());
        if (!journal.Begin(run, nullptr))
            state.SkipWithError("the journal cannot be written");
    }
    state.SetBytesProcessed(state.iterations() * QFile(run.Path).size());
}

// What a run pays before its first file: identities and the durable write together.
void BeginRun(benchmark::State& state) {
    const TJournalRun planned = PlannedRun();
    for (auto _ : state) {
        state.PauseTiming();
        TJournalRun run = planned;
        run.Entries.detach();
        state.ResumeTiming();
        TRunJournal journal(JournalFolder());
        if (!journal.Begin(run, nullptr))
            state.SkipWithError("the journal cannot be written");
    }
}

// What the run adds as it goes: one outcome per file, appended in blocks, and the end marker.
void RecordOutcomes(benchmark::State& state) {
    TJournalRun run = PlannedRun();
    FillJournalIdentities(run.Entries);
    for (auto _ : state) {
        state.PauseTiming();
        TRunJournal journal(JournalFolder());
        if (!journal.Begin(run, nullptr))
            state.SkipWithError("the journal cannot be written");
        state.ResumeTiming();
        for (qsizetype i = 0; i < run.Entries.size(); ++i)
            journal.RecordDone(i, nullptr, false);
        journal.MarkFinished();
    }
}

// Reading back for undo (every entry), and for a listing or the look at the last run (a summary).
void ReadJournal(benchmark::State& state) {
    TJournalRun run = PlannedRun();
    TRunJournal journal(JournalFolder());
    journal.Begin(run, nullptr);
    const auto detail = TJournalDetail(state.range(0));
    for (auto _ : state) {
        TJournalRun read;
        if (!ReadJournalFile(run.Path, read, detail) || read.FileCount != run.Entries.size())
            state.SkipWithError("the journal does not read back");
    }
}
} // namespace

BENCHMARK(ListFoldersOnly)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(FillIdentities)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(WriteJournal)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BeginRun)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(RecordOutcomes)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(ReadJournal)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10)
    ->ArgName("summary")
    ->Arg(int(TJournalDetail::Entries))
    ->Arg(int(TJournalDetail::Summary));
BENCHMARK_MAIN();
