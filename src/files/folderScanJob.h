// Folder scans as jobs: run on any thread, report at a bounded rate, stop on an atomic flag, end in rows.
#pragma once

#include "files/fileScanner.h"
#include "files/gridCell.h"

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <atomic>
#include <chrono>
#include <functional>

// What a running job reports.
struct TScanProgress {
    int FilesDone = 0;
    int Total = -1; // not known: a scan learns how many entries there are only at its end
    // The entry most recently accepted, or the folder being read before its first one.
    QString CurrentPath;
};

using TScanProgressEvent = std::function<void(const TScanProgress& progress)>;

// How a job ended. The rows are those of the file grids (name, last modified, type, size, created); a
// cancelled job keeps the rows it found, which callers use as if the scan were complete.
struct TScanJobResult {
    TGridRows Rows;
    bool Cancelled = false;
    // The names left out because a project could not keep them, in the order they were met.
    QStringList Warnings;
    // No two rows name the same path, as when one folder was scanned with one mask.
    bool Distinct = false;
};

// The common part of the jobs. A job works on its own copies of its inputs and touches no project and no
// grid, so a window runs Exec on a worker thread, shows the progress, and applies the result on its own
// thread; the command line calls Exec directly. One job, one run.
class TScanJob {
public:
    TScanJob(const TScanJob&) = delete;
    TScanJob& operator=(const TScanJob&) = delete;
    virtual ~TScanJob() = default;

    // Runs the job on the calling thread.
    TScanJobResult Exec();
    // From any thread; read before every entry, so the job stops after the entry in hand.
    void Cancel() { FCancel.store(true); }
    bool IsCancelRequested() const { return FCancel.load(); }

    // Called on the thread that runs Exec: at the first entry, then at most once per interval, and once at
    // the end with the final count.
    TScanProgressEvent OnProgress;
    std::chrono::milliseconds ProgressInterval{33};

protected:
    TScanJob() = default;
    virtual void Run(TScanJobResult& result) = 0;
    // Scans one folder on behalf of the job, with cancel, progress and warnings wired to it; each entry goes
    // to `onEntry`. `filesBefore` is what the job counted before this folder.
    void Scan(const QString& folder, const TFileScanOptions& options, int filesBefore, TScanJobResult& result,
              const TScanEntryEvent& onEntry);
    // Stops the job from within when a cancel was asked for.
    bool StopRequested();
    void Report(int filesDone, const QString& currentPath);

private:
    bool ReportDue();

    std::atomic<bool> FCancel{false};
    bool FStopped = false;
    QElapsedTimer FSinceReport;
    bool FReported = false;
    QString FCurrentPath;
};

// The files of one folder as a scan with the given options finds them: the folder panel's rescan.
class TFolderScanJob : public TScanJob {
public:
    TFolderScanJob(QString folder, TFileScanOptions options);

protected:
    void Run(TScanJobResult& result) override;

private:
    const QString FFolder;
    const TFileScanOptions FOptions;
};

// The files that dropped paths bring, under their full paths and in drop order: a dropped file (or a path
// that names nothing) as it is, a dropped folder with every file below it that exists, found as the drop path
// scans ("*.*", subfolders, no read-only, hidden or system files). Paths must be absolute.
class TDropScanJob : public TScanJob {
public:
    explicit TDropScanJob(QStringList paths);

    // How a dropped folder is scanned.
    static TFileScanOptions DropOptions();

protected:
    void Run(TScanJobResult& result) override;

private:
    const QStringList FPaths;
};
