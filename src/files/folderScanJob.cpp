// The jobs' scan loop: each entry the scanner reports becomes a cancel check, and now and then progress.
#include "files/folderScanJob.h"

#include "files/fileGridRow.h"
#include "files/filesStrings.h"
#include "files/nameWarnings.h"
#include "platform/dirReader.h"

// Resets the run's state, so the same job can be run again. Run is skipped when a cancel is
// already pending. The final report always goes out, even after a cancel, with Total equal to the
// rows gathered.
TScanJobResult TScanJob::Exec() {
    TScanJobResult result;
    FStopped = false;
    FReported = false;
    FCurrentPath.clear();
    if (!StopRequested())
        Run(result);
    result.Cancelled = FStopped;
    if (OnProgress) {
        TScanProgress progress;
        progress.FilesDone = int(result.Rows.size());
        progress.Total = progress.FilesDone;
        progress.CurrentPath = FCurrentPath;
        OnProgress(progress);
    }
    return result;
}

// FStopped sticks once the flag has been seen, so later checks in the same run agree with the
// first one.
bool TScanJob::StopRequested() {
    if (FCancel.load(std::memory_order_relaxed))
        FStopped = true;
    return FStopped;
}

bool TScanJob::ReportDue() {
    // The first report always goes out. After that, a report goes out only once ProgressInterval
    // has passed since the previous one.
    return !FReported || FSinceReport.elapsed() >= ProgressInterval.count();
}

void TScanJob::Report(int filesDone, const QString& currentPath) {
    // The path is kept even when the report is held back, so Exec's final report names the latest
    // path.
    FCurrentPath = currentPath;
    if (!OnProgress || !ReportDue())
        return;
    FSinceReport.start();
    FReported = true;
    TScanProgress progress;
    progress.FilesDone = filesDone;
    progress.CurrentPath = currentPath;
    OnProgress(progress);
}

// The scanner's count starts at 0 for each scan, and filesBefore adds the rows gathered earlier.
// For example, a dropped file followed by a folder in which the scanner has accepted 3 entries
// reports 4.
void TScanJob::Scan(const QString& folder, const TFileScanOptions& options, int filesBefore,
                    TScanJobResult& result, const TScanEntryEvent& onEntry) {
    TFileScanner scanner;
    scanner.OnWarning = [&result](const QString& text) { result.Warnings.append(text); };
    scanner.OnProgress = [&](QObject*, int, int fileCount, const QString& srcFileName, const QString&,
                             bool& cancel) {
        // Setting cancel makes the scanner stop after the current entry.
        if (StopRequested()) {
            cancel = true;
            return;
        }
        // The path is only put together for a report that goes out.
        if (OnProgress && ReportDue()) {
            const QString& dir = scanner.CurrentDir();
            // srcFileName is the last name accepted in the current folder. It is empty until one
            // is accepted, and then the folder alone is reported.
            Report(filesBefore + fileCount,
                   srcFileName.isEmpty() ? dir : (dir.endsWith(u'/') ? dir : dir + u'/') + srcFileName);
        }
    };
    // Root and folder are the same, so names are relative to the folder unless the options ask for
    // full paths.
    scanner.ReadFileNames(folder, folder, options, onEntry);
}

TFolderScanJob::TFolderScanJob(QString folder, TFileScanOptions options)
    : FFolder(std::move(folder))
    , FOptions(std::move(options)) {}

void TFolderScanJob::Run(TScanJobResult& result) {
    // Each mask walks all entries of a folder, so an entry that matches two masks becomes two
    // rows. Only a single mask guarantees distinct rows.
    result.Distinct = !FOptions.Mask.contains(u';');
    FileList::TFileRowMaker rows;
    Scan(FFolder, FOptions, 0, result, [&](TScanEntry& entry) { result.Rows.append(rows.Row(entry)); });
}

TDropScanJob::TDropScanJob(QStringList paths)
    : FPaths(std::move(paths)) {}

TFileScanOptions TDropScanJob::DropOptions() {
    TFileScanOptions options;
    options.Mask = FilesStrings::AllFilesMask;
    options.AddSubDirs = true;
    options.ShowFullPath = true;
    return options;
}

void TDropScanJob::Run(TScanJobResult& result) {
    // Several dropped paths can overlap (for example, a folder and a file inside it), so only one
    // path is certain to give distinct rows.
    result.Distinct = FPaths.size() == 1;
    FileList::TFileRowMaker rows;
    for (const QString& path : FPaths) {
        if (StopRequested())
            return;
        // A folder whose own path cannot be kept gives no file that could.
        const QString warning = FileNames::SkipWarning(path);
        if (!warning.isEmpty()) {
            result.Warnings.append(warning);
            continue;
        }
        const Platform::TRawFileFacts facts = Platform::StatFileRaw(path);
        // A missing path and a plain file both become one row from their facts, without a scan.
        if (!facts.Exists || !facts.IsDir) {
            result.Rows.append(rows.Row(path, facts));
            Report(int(result.Rows.size()), path);
            continue;
        }
        // The scan reads each file's facts once; a link whose target is gone is no file to add.
        Scan(path, DropOptions(), int(result.Rows.size()), result, [&](TScanEntry& entry) {
            if (!entry.Dangling)
                result.Rows.append(rows.Row(entry));
        });
    }
}
