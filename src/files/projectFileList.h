// The project's file grid of the "Select files" page and its operations, each recorded in the project.
#pragma once

#include "files/dateTimeText.h"
#include "files/fileGridRow.h"
#include "files/fileListProject.h"
#include "files/fileListSort.h"
#include "files/fileScanner.h"
#include "files/folderScanJob.h"
#include "files/sortableGrid.h"

#include <QString>
#include <QStringList>
#include <optional>

// How Find searches: letter case, whole words only, and the direction.
struct TFindOptions {
    bool MatchCase = false;
    bool WholeWord = false;
    bool Down = true;
};

// Which tool-bar buttons are enabled for the current grid and selection.
struct TFileListButtonStates {
    bool MoveUp = false;
    bool MoveDown = false;
    bool MoveToPos = false;
    bool Remove = false;
    bool RemoveNotExisting = false;
    bool RemoveAll = false;
    bool Find = false;
    bool Print = false;
    bool Export = false;
    bool Copy = false;
    bool Randomize = false;

    bool operator==(const TFileListButtonStates&) const = default;
};

// What an add from the folder grid did: the rows it added and the row to make current (-1 when none).
struct TFolderAddResult {
    int Added = 0;
    int CurrentRow = -1;

    bool operator==(const TFolderAddResult&) const = default;
};

// What removing the files that no longer exist did: how many rows went, and the row to make current.
struct TRemoveResult {
    int Removed = 0;
    int CurrentRow = 0;

    bool operator==(const TRemoveResult&) const = default;
};

// The operations announce their changes through the grid's observer. The view owns the selection: each
// operation takes the rows it needs and answers with the rows to select or make current afterwards.
class TProjectFileList {
public:
    TProjectFileList(IFileListProject& project, const TLocaleInfo& locale);
    // The grid's sort handler refers back to this object.
    TProjectFileList(const TProjectFileList&) = delete;
    TProjectFileList& operator=(const TProjectFileList&) = delete;

    TSortableGrid& Grid() { return FGrid; }
    const TSortableGrid& Grid() const { return FGrid; }
    // Whether header clicks sort text columns in natural order ("IMG_2" before "IMG_10"); off by default.
    void SetNaturalOrder(bool natural);

    // The user setting "AllowAddDuplicates": folder-grid and single-file adds may repeat a listed file.
    bool AllowAddDuplicates = false;
    // Progress of the folder scans that AddDropped runs.
    TScanProgressEvent OnScanProgress;
    // Names that a project cannot keep are skipped by every add, each reported here (see FileNames).
    TWarningEvent OnWarning;

    QStringList Files() const; // column 0 in grid order; empty for an empty grid
    // A listed path as the file system is to be asked about it (see IFileListProject::ResolvePath).
    QString ResolvePath(const QString& path) const { return FProject.ResolvePath(path); }
    int FileCount() const;

    // The adds take absolute paths: the caller knows which folder a relative one was meant against.
    // Rows of the folder grid (name relative to `folder`, then its columns 1 to 4, values kept).
    TFolderAddResult AddFromFolderGrid(const QString& folder, const TGridRows& folderRows);
    // Dropped files and folders (folders are scanned for all their files). Returns the files added. A window
    // runs the TDropScanJob of the paths on a worker thread and adds its result here; this runs both at once.
    int AddDropped(const QStringList& paths);
    int AddDropped(TScanJobResult dropped);
    // Adds one file after data row `index` (-1 appends) and answers with its row, to be made current. None
    // for a listed file while duplicates are not allowed (the window beeps then), and for a name a project
    // cannot keep (reported through OnWarning).
    std::optional<int> CheckAddFileToProject(int index, const QString& path);
    // Places a row filled from the file on disk after data row `index` (-1 appends); returns its row.
    int AddFileRow(const QString& path, int index);

    // Removes the current row, or the block when several rows are selected; answers with the row to make
    // current, or none when the list was empty.
    std::optional<int> RemoveSelected(const TGridSelection& selection);
    TRemoveResult RemoveNonExisting(int currentRow);
    void RemoveAll(); // the window asks first

    // The moves answer with the selection that follows the moved rows, or none when nothing moved.
    std::optional<TGridSelection> MoveUp(const TGridSelection& selection);
    std::optional<TGridSelection> MoveDown(const TGridSelection& selection);
    // Moves the first selected row to `position` (1-based, clamped to the list); answers with its new row.
    std::optional<int> MoveToPosition(const TGridSelection& selection, int position);
    // Moves the selected block so that it stands before data row `destination` as counted before the move
    // (RowCount() puts it last), as a drag within the list does; answers with the block's new selection, or
    // none when nothing moved.
    std::optional<TGridSelection> MoveBlockTo(const TGridSelection& selection, int destination);
    // Shuffles the rows; answers with the row where the current file went.
    int Randomize(int currentRow);
    int Randomize(int currentRow, quint64 seed);

    // A click on a header cell; sorting records the new order in the project. Answers with the row to make
    // current.
    int HeaderClick(int col, bool shift, int currentRow);
    // Sorts the whole list by one key, ties kept in their order (natural and name: by the whole path), and
    // records the new order in the project as one step; the grid keeps no sort order afterwards.
    void SortFiles(const TFileListSort& sort);
    // Rebuilds the grid from the project's list, after open, new, undo and redo; row 0 becomes current.
    void ReloadFileGrid(const QStringList& files);

    // Searches column 0 from the current row; answers with the first matching row, none when nothing matched.
    std::optional<int> Find(const QString& text, const TFindOptions& options, int currentRow);

    // Set by every operation; the status-bar total is recomputed when it is set.
    bool ListChanged = true;
    qint64 TotalSize();
    // " N  (S)", or " R/N  (S)" once the user has selected row R (0-based here).
    QString StatusText(std::optional<int> selectedRow);
    TFileListButtonStates ButtonStates(const TGridSelection& selection) const;

private:
    TGridRow RowFromDisk(const QString& path) const;
    // The key under which a listed path counts as already listed: the file it names.
    QString ListedKey(const QString& path) const;
    bool IsKeepable(const QString& path) const;
    void RecordOrder();

    IFileListProject& FProject;
    TLocaleInfo FLocale;
    TSortableGrid FGrid;
    qint64 FTotalSize = 0;
    bool FSortRecorded = false;
};

namespace FileList {
// Whether `cell` holds `text` by the find rules (both already lower-cased unless the case matters).
bool FindMatch(const QString& cell, const QString& text, bool wholeWord);
bool IsWordSeparator(QChar c);
// The status-bar total: "N b", "#.## Kb" or "#.## Mb".
QString SizeTotalText(qint64 total, QChar decimalSeparator);
// A size cell as the grids show it: bytes / 1024 formatted "0.00".
QString SizeKbText(qint64 size, QChar decimalSeparator);
QString SizeKbText(const QString& sizeCell, QChar decimalSeparator);
QString NotFoundMessage(const QString& text);
} // namespace FileList
