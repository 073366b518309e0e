// Scans of 100,000 files against a plain readdir+stat walk, two-key sorts, adds with duplicate checks.
#include "files/fileScanner.h"
#include "files/folderScanJob.h"
#include "files/projectFileList.h"
#include "files/sortableGrid.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr int FolderCount = 1000;
constexpr int FilesPerFolder = 100;
const char* const Types[] = {"txt", "jpg", "mp3", "doc", "png"};

// One tree for the whole run: 1,000 folders of 100 files each.
const QString& Tree() {
    // The tree is built on the first call only, so the benchmark that calls it first pays for it
    // before its timed loop. Folder d lies at f<d/100>/s<d>, so folder 257 is f2/s257. File i gets
    // the extension Types[i % 5] and i % 7 bytes, so file12 is file12.mp3 with 5 bytes.
    static QTemporaryDir dir;
    static bool made = false;
    if (!made) {
        made = true;
        for (int d = 0; d < FolderCount; ++d) {
            const QString folder = dir.filePath(QStringLiteral("f%1/s%2").arg(d / 100).arg(d));
            QDir().mkpath(folder);
            for (int i = 0; i < FilesPerFolder; ++i) {
                QFile f(folder + QStringLiteral("/file%1.%2").arg(i).arg(QLatin1StringView(Types[i % 5])));
                f.open(QIODevice::WriteOnly);
                f.write(QByteArray(i % 7, 'x'));
            }
        }
    }
    // The static QTemporaryDir keeps the tree until the process ends.
    static const QString path = dir.path();
    return path;
}

// Counts every entry that is not a directory and recurses into directories. Names starting with
// '.' are skipped, which drops . and .. as well as hidden files. AT_SYMLINK_NOFOLLOW makes a
// symbolic link count as a file instead of being followed. closedir also closes the descriptor
// that fdopendir took over.
long PlainWalk(int dirFd) {
    long count = 0;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir)
        return 0;
    while (const struct dirent* e = ::readdir(dir)) {
        if (e->d_name[0] == '.')
            continue;
        struct statx st = {};
        if (statx(::dirfd(dir), e->d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &st) != 0)
            continue;
        if (S_ISDIR(st.stx_mode)) {
            const int child = ::openat(::dirfd(dir), e->d_name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (child >= 0)
                count += PlainWalk(child);
        } else {
            ++count;
        }
    }
    ::closedir(dir);
    return count;
}

void PlainReaddirStatWalk(benchmark::State& state) {
    const QByteArray root = QFile::encodeName(Tree());
    for (auto _ : state) {
        // A failed open gives -1, which fdopendir rejects, so the walk returns 0 and the count
        // check reports it.
        const long count = PlainWalk(::open(root.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (count != FolderCount * FilesPerFolder)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(count);
    }
}

void ScanTree(benchmark::State& state) {
    const QString root = Tree();
    const TLocaleInfo locale = TLocaleInfo::Fixed();
    for (auto _ : state) {
        TFileScanner scanner(locale);
        int calls = 0;
        // The progress callback only counts, so the time measured is the scan's own.
        scanner.OnProgress = [&](QObject*, int, int, const QString&, const QString&, bool&) { ++calls; };
        TStringMatrix rows;
        scanner.ReadFileNames(
            root, root,
            TFileScanOptions{.Mask = QStringLiteral("*.*"), .AddReadOnly = true, .AddSubDirs = true}, nullptr,
            rows);
        // Each scan is checked for 100,000 rows, so a scan that misses files cannot look fast.
        if (rows.size() != FolderCount * FilesPerFolder)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(rows);
    }
}

// The folder panel's rescan as a job: the same scan, its rows keeping sizes and dates as values.
void ScanJob(benchmark::State& state) {
    const QString root = Tree();
    for (auto _ : state) {
        TFolderScanJob job(
            root, TFileScanOptions{.Mask = QStringLiteral("*.*"), .AddReadOnly = true, .AddSubDirs = true});
        int reports = 0;
        // Reports are only counted, keeping the callback's cost out of the job's time.
        job.OnProgress = [&](const TScanProgress&) { ++reports; };
        const TScanJobResult result = job.Exec();
        if (result.Rows.size() != FolderCount * FilesPerFolder)
            state.SkipWithError("wrong count");
        benchmark::DoNotOptimize(result);
    }
}

// Rows of the file grids: path, last modified, type, size, created.
TStringMatrix FileRowTexts(int count, const QString& prefix) {
    TStringMatrix rows;
    rows.reserve(count);
    quint32 seed = 1;
    for (int i = 0; i < count; ++i) {
        // A linear congruential step with a fixed seed of 1 makes the rows the same on every run.
        // The first step gives seed 1103527590, so row 0 is file0.txt with size (1103527590 >> 8)
        // % 100000 = 10654. Both date cells are the same text.
        seed = seed * 1103515245u + 12345u;
        rows.append(
            {QStringLiteral("%1/file%2.%3").arg(prefix).arg(i).arg(QLatin1StringView(Types[seed % 5])),
             QStringLiteral("1/2/2024 3:04:05 PM"), QLatin1StringView(Types[seed % 5]),
             QString::number((seed >> 8) % 100000), QStringLiteral("1/2/2024 3:04:05 PM")});
    }
    return rows;
}

// The same rows as the grids keep them: sizes and dates as values.
TGridRows FileRows(int count, const QString& prefix) {
    const Platform::TDateTimeValue date =
        Platform::ToDateTimeValue(QDateTime(QDate(2024, 1, 2), QTime(15, 4, 5)));
    TGridRows rows;
    rows.reserve(count);
    for (const QStringList& texts : FileRowTexts(count, prefix))
        rows.append(FileList::FileRow(texts[0], texts[3].toLongLong(), date, date));
    return rows;
}

template <typename TRows> void SortRows(benchmark::State& state, const TRows& rows) {
    for (auto _ : state) {
        // Building and filling the grid is untimed; only SortBy is measured.
        state.PauseTiming();
        TSortableGrid grid(5, TLocaleInfo::Fixed());
        grid.OnGetColFormat = [](int col, TSortStyle& style) { style = FileList::FileColumnStyle(col); };
        grid.SetRows(rows);
        state.ResumeTiming();
        // Sorts by type, then by size within each type.
        grid.SortBy(QStringLiteral("2;3"));
        benchmark::DoNotOptimize(grid.Rows());
        // Dropping 100,000 rows is no part of the sort.
        state.PauseTiming();
        grid.Clear();
        state.ResumeTiming();
    }
}

void SortByTypeAndSize(benchmark::State& state) {
    SortRows(state, FileRows(100000, QStringLiteral("/data")));
}

// The same sort over cells that hold texts, which the numeric style reads as numbers.
void SortTextsByTypeAndSize(benchmark::State& state) {
    SortRows(state, FileRowTexts(100000, QStringLiteral("/data")));
}

// A project that only counts the files added to it. Its other changes do nothing, and paths
// resolve to themselves.
class TNullProject : public IFileListProject {
public:
    void SetFiles(const QStringList&) override {}
    void AddFiles(const QStringList& list) override { Added += list.size(); }
    void RemoveFiles(const QStringList&) override {}
    void RemoveAllFiles() override {}
    QString ResolvePath(const QString& path) const override { return path; }
    qsizetype Added = 0;
};

void AddWithDuplicateChecks(benchmark::State& state) {
    // 100,000 listed files; 100,000 rows to add, half of them already listed.
    const TGridRows listed = FileRows(100000, QStringLiteral("/data"));
    TGridRows folderRows = FileRows(100000, QString());
    // Odd rows become file<i + 1>.<type> and even rows new<i>.<type>, keeping the type the row
    // already had. So row 3 becomes file4.<its type> and row 4 becomes new4.<its type>.
    for (int i = 0; i < folderRows.size(); ++i) {
        const QString type = folderRows[i][FileColumn::Type].Text();
        if (i % 2)
            folderRows[i][0] = QStringLiteral("file%1.%2").arg(i + 1).arg(type);
        else
            folderRows[i][0] = QStringLiteral("new%1.%2").arg(i).arg(type);
    }
    for (auto _ : state) {
        // A fresh project and list, loaded with the listed rows on each iteration, keeps earlier
        // adds from changing the next; only the add is timed.
        state.PauseTiming();
        TNullProject project;
        TProjectFileList list(project, TLocaleInfo::Fixed());
        list.Grid().SetRows(listed);
        state.ResumeTiming();
        const int added = list.AddFromFolderGrid(QStringLiteral("/data"), folderRows).Added;
        benchmark::DoNotOptimize(added);
    }
}
} // namespace

// Each benchmark runs five fixed iterations, reported in milliseconds.
BENCHMARK(PlainReaddirStatWalk)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ScanTree)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ScanJob)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SortByTypeAndSize)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(SortTextsByTypeAndSize)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(AddWithDuplicateChecks)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_MAIN();
