// The folder scanner: files or folders of one folder and its subfolders that match masks and attribute rules.
#pragma once

#include "base/stringMatrix.h"
#include "files/dateTimeText.h"
#include "files/nameWarnings.h"
#include "platform/localeInfo.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

enum class TFolderScanRange {
    File = 0,
    Folder = 1,
    Both = 2,
};

// How a scan chooses its entries and names them.
struct TFileScanOptions {
    // Masks separated by ";"; a blank text means "*.*".
    QString Mask;
    // Entries with these attributes are accepted too.
    bool AddReadOnly = false;
    bool AddHidden = false;
    bool AddSystem = false;
    // Every subfolder is scanned as well, depth first.
    bool AddSubDirs = false;
    // Names are full paths; otherwise bare in the root folder and relative to it below.
    bool ShowFullPath = false;
    // List output only: each line starts with the entry's sort keys.
    bool ExtraInfo = false;
    TFolderScanRange ScanRange = TFolderScanRange::File;
};

// One accepted entry with its facts as values; times are milliseconds since 1970-01-01 UTC.
struct TScanEntry {
    QString Name;
    bool IsDir = false;
    // A link whose target is gone; its facts are the link's own.
    bool Dangling = false;
    qint64 Size = 0; // 0 for a folder
    qint64 ModifiedMs = 0;
    qint64 CreatedMs = 0;
    qint64 AccessedMs = 0;
};

// Receives each accepted entry as soon as the scan has it; the receiver may take the entry's parts.
using TScanEntryEvent = std::function<void(TScanEntry& entry)>;

// Progress of a scan; setting `cancel` stops it. The scanner passes sender nil, index -1, destFileName empty.
using TProgressEvent =
    std::function<void(QObject* sender, int index, int fileCount, const QString& srcFileName,
                       const QString& destFileName, bool& cancel)>;

class TFileScanner {
public:
    // For scans that keep their dates as values.
    TFileScanner();
    // Dates in the matrix rows are written with this locale's short date and long time.
    explicit TFileScanner(const TLocaleInfo& locale);

    // Scans `dir` (callers pass the same folder as `rootDir`). Output to `list` when it is given, else to
    // `fileFolderList` (6 strings a row: "0"/"1", name, size, last write, creation, last access).
    void ReadFileNames(const QString& rootDir, const QString& dir, const TFileScanOptions& options,
                       QStringList* list, TStringMatrix& fileFolderList);
    // The same scan handing its entries over as values, one by one.
    void ReadFileNames(const QString& rootDir, const QString& dir, const TFileScanOptions& options,
                       const TScanEntryEvent& onEntry);

    TProgressEvent OnProgress;
    // An entry that a project could not keep (a line break in its name, or a name that is not valid text) is
    // left out, and so is every subfolder of that kind; each is reported here once, by its full path.
    TWarningEvent OnWarning;

    int Count() const { return FCount; }
    bool Aborted() const { return FNeedAbort; }
    // The folder being read, for progress reports that tell where a scan is.
    const QString& CurrentDir() const { return FCurrentDir; }

private:
    struct TOutput;
    struct TLevel;

    void ScanFolder(const QString& rootDir, const QString& dir, const TFileScanOptions& options,
                    TOutput& output);
    QStringList ScanLevel(const QString& rootDir, const QString& dir, const TFileScanOptions& options,
                          TOutput& output);
    bool OpenLevel(TLevel& level) const;
    void StartScan(TOutput& output);
    void SearchMask(const QString& maskText, const TFileScanOptions& options, TLevel& level, TOutput& output);
    bool IsAccepted(size_t index, const TFileScanOptions& options, TLevel& level);
    void Output(TScanEntry& entry, const TFileScanOptions& options, TOutput& output) const;
    void ReportProgress(const TLevel& level);
    QStringList Subfolders(TLevel& level);

    FilesDateText::TDateFormatter FFormatter;
    bool FNeedAbort = false;
    int FCount = 0;
    QString FCurrentDir;
};

// The extension of a path's name without its dot ("" when there is none), as the grids' Type column shows it.
QString TypeOfName(const QString& name);
