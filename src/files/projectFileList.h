// The project's file grid of the "Select files" page and its operations, each recorded in the project.
#pragma once

#include "files/dateTimeText.h"
#include "files/fileListProject.h"
#include "files/kxFileScanner.h"
#include "files/kxStringGridData.h"

#include <QString>
#include <QStringList>

// The columns of the project's file grid and of the folder grid.
namespace FileColumn {
constexpr int Path = 0;
constexpr int Modified = 1;
constexpr int Type = 2;
constexpr int Size = 3;
constexpr int Created = 4;
constexpr int Count = 5;
} // namespace FileColumn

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

class TProjectFileList {
public:
    TProjectFileList(IFileListProject& project, const TLocaleInfo& locale);
    // The grid's sort handler refers back to this object.
    TProjectFileList(const TProjectFileList&) = delete;
    TProjectFileList& operator=(const TProjectFileList&) = delete;

    TkxStringGridData& Grid() { return FGrid; }
    const TkxStringGridData& Grid() const { return FGrid; }

    // The user setting "AllowAddDuplicates": folder-grid and single-file adds may repeat a listed file.
    bool AllowAddDuplicates = false;
    // Progress of the folder scans that a drop starts.
    TProgressEvent OnScanProgress;
    // Names that a project cannot keep are skipped by every add, each reported here (see FileNames).
    TWarningEvent OnWarning;

    QStringList Files() const; // column 0 in grid order; empty for an empty grid
    int FileCount() const;

    // The adds take absolute paths: the caller knows which folder a relative one was meant against.
    // Rows of the folder grid (name relative to `folder`, then its columns 1 to 4). Returns the rows added.
    int AddFromFolderGrid(const QString& folder, const TStringMatrix& folderRows);
    // Dropped files and folders (folders are scanned for all their files). Returns the files added.
    int AddDropped(const QStringList& paths);
    // Adds one file after data row `index` (-1 appends). False for a listed file while duplicates are not
    // allowed (the window beeps then), and for a name a project cannot keep (reported through OnWarning).
    bool CheckAddFileToProject(int index, const QString& path);
    // Places a row filled from the file on disk after data row `index` (-1 appends); returns its row.
    int AddFileRow(const QString& path, int index);

    bool RemoveSelected();
    int RemoveNonExisting(); // the number of rows removed
    void RemoveAll();        // the window asks first

    bool MoveUp();
    bool MoveDown();
    // Moves the first selected row to `position` (1-based, clamped to the list).
    bool MoveToPosition(int position);
    void Randomize();
    void Randomize(quint64 seed);

    // A click on a header cell; sorting records the new order in the project.
    void HeaderClick(int col, bool shift);
    // Rebuilds the grid from the project's list, after open, new, undo and redo.
    void ReloadFileGrid(const QStringList& files);

    // Searches column 0 from the current row; the first match becomes current. False: nothing found.
    bool Find(const QString& text, const TFindOptions& options);

    // Set by every operation; the status-bar total is recomputed when it is set.
    bool ListChanged = true;
    qint64 TotalSize();
    // " N  (S)", or " R/N  (S)" once the user has selected a row.
    QString StatusText(bool showRow);
    TFileListButtonStates ButtonStates() const;

private:
    QStringList RowFromDisk(const QString& path) const;
    // The key under which a listed path counts as already listed: the file it names.
    QString ListedKey(const QString& path) const;
    bool IsKeepable(const QString& path) const;
    void RecordOrder();

    IFileListProject& FProject;
    TLocaleInfo FLocale;
    FilesDateText::TDateFormatter FFormatter;
    TkxStringGridData FGrid;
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
QString SizeKbText(const QString& sizeCell, QChar decimalSeparator);
QString NotFoundMessage(const QString& text);
// The style of each column of the two file grids.
TSortStyle FileColumnStyle(int col);
} // namespace FileList
