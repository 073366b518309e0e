// Mask history, rescans and navigation state of the folder panel.
#include "files/folderPanel.h"

#include "base/pathParts.h"
#include "files/filesStrings.h"
#include "files/projectFileList.h"
#include "platform/fileInfo.h"

#include <algorithm>

// The grid has FileColumn::Count columns and gets its date formats from the locale. The explicit
// SetNaturalOrder(false) puts a column-format handler in place from the start.
TFolderPanel::TFolderPanel(const TLocaleInfo& locale)
    : FGrid(FileColumn::Count, locale) {
    SetNaturalOrder(false);
}

// An empty field gives "*.*" and leaves the history alone. When the field is editable, removeAll
// followed by prepend keeps a single copy, now first. For example, {"*.jpg", "*.png"} with "*.png"
// becomes {"*.png", "*.jpg"}. The match is exact, letter case included.
QString TFolderPanel::GetCurrentMask(const QString& text, bool maskEditEnabled) {
    if (text.isEmpty())
        return FilesStrings::AllFilesMask;
    if (maskEditEnabled) {
        Masks.removeAll(text);
        Masks.prepend(text);
    }
    return text;
}

// Only the mask and the two check boxes are set. Everything else keeps its default: files only, no
// hidden entries, and names relative to the folder.
std::unique_ptr<TFolderScanJob> TFolderPanel::RescanJob(const TRescan& rescan) const {
    TFileScanOptions options;
    options.Mask = rescan.Mask;
    options.AddReadOnly = rescan.IncludeReadOnly;
    options.AddSubDirs = rescan.IncludeSubDirs;
    return std::make_unique<TFolderScanJob>(rescan.Folder, options);
}

// Warnings go out before the rows replace the grid's content.
void TFolderPanel::ApplyRescan(TScanJobResult result) {
    if (OnWarning) {
        for (const QString& warning : result.Warnings)
            OnWarning(warning);
    }
    FGrid.SetRowsSorted(std::move(result.Rows));
}

// Runs the job on the calling thread and waits for its end.
void TFolderPanel::RefreshFolderFiles(const TRescan& rescan, const TScanProgressEvent& progress) {
    const std::unique_ptr<TFolderScanJob> job = RescanJob(rescan);
    job->OnProgress = progress;
    ApplyRescan(job->Exec());
}

TGridRows TFolderPanel::RowsToAdd(const TGridSelection& selection) const {
    TGridRows rows;
    if (FGrid.IsEmpty())
        return rows;
    // Clamps the selection to the grid. A Top below 0 starts at row 0, and a Bottom past the end
    // stops at the last row.
    const int first = std::max(0, selection.Top);
    const int last = std::min(selection.Bottom, FGrid.RowCount() - 1);
    for (int r = first; r <= last; ++r)
        rows.append(FGrid.RowCells(r));
    return rows;
}

TGridRows TFolderPanel::AllRowsToAdd() const {
    return FGrid.IsEmpty() ? TGridRows() : FGrid.Rows();
}

TFolderPanel::TFolderChange TFolderPanel::FolderChanged(const QString& folder) {
    TFolderChange change;
    const QString parent = ParentFolder(folder);
    change.UpEnabled = !parent.isEmpty() && Platform::DirExists(parent);
    // A second call with the same folder makes Back lead to that very folder.
    FPreviousFolder = FCurrentFolder;
    FCurrentFolder = folder;
    change.BackEnabled = !FPreviousFolder.isEmpty();
    return change;
}

QString ParentFolder(const QString& folder) {
    QStringView path = folder;
    // Trailing slashes go, but never the last character. For example, "/a/b//" becomes "/a/b", and
    // "///" becomes "/".
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    // The root has no parent, and a bare name names none.
    if (path == u"/")
        return {};
    return Base::FolderOfPath(path).toString();
}

void TFolderPanel::SetNaturalOrder(bool natural) {
    // The handler captures the flag by value, so each call replaces the previous handler.
    FGrid.OnGetColFormat = [natural](int col, TSortStyle& style) {
        style = FileList::FileColumnStyle(col, natural);
    };
}
