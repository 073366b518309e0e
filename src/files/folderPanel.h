// The folder panel of the "Select files" page without its widgets: masks, rescans, the folder grid, Back/Up.
#pragma once

#include "files/fileScanner.h"
#include "files/folderScanJob.h"
#include "files/sortableGrid.h"

#include <QString>
#include <QStringList>
#include <memory>

class TFolderPanel {
public:
    explicit TFolderPanel(const TLocaleInfo& locale);

    TSortableGrid& Grid() { return FGrid; }
    const TSortableGrid& Grid() const { return FGrid; }
    // Whether header clicks sort text columns in natural order ("IMG_2" before "IMG_10"); off by default.
    void SetNaturalOrder(bool natural);

    // Names the rescans leave out because a project could not keep them.
    TWarningEvent OnWarning;

    // The drop-down list of masks, most recent first (the user setting "Masks").
    QStringList Masks;
    // The mask to scan with for the text of the mask field; a used mask moves to the top of the list.
    QString GetCurrentMask(const QString& text, bool maskEditEnabled);

    // What a rescan lists: the folder, the mask and the two check boxes.
    struct TRescan {
        QString Folder;
        QString Mask;
        bool IncludeSubDirs = false;
        bool IncludeReadOnly = false;
    };
    // The job of a rescan, for a window to run on a worker thread, and its result put into the grid (5
    // columns) in the grid's sort order; the view then selects the first row. Names left out are told
    // through OnWarning.
    std::unique_ptr<TFolderScanJob> RescanJob(const TRescan& rescan) const;
    void ApplyRescan(TScanJobResult result);
    // Both at once.
    void RefreshFolderFiles(const TRescan& rescan, const TScanProgressEvent& progress = {});
    bool AddButtonsEnabled() const { return !FGrid.IsEmpty(); }
    // The rows for "Add selected" (the view's selected block) and for "Add all".
    TGridRows RowsToAdd(const TGridSelection& selection) const;
    TGridRows AllRowsToAdd() const;

    // Folder change: the previous and the current folder for the Back button.
    QString FPreviousFolder;
    QString FCurrentFolder;
    struct TFolderChange {
        bool UpEnabled = false;
        bool BackEnabled = false;
    };
    TFolderChange FolderChanged(const QString& folder);

private:
    TSortableGrid FGrid;
};

// The folder above `folder`, "" for the root.
QString ParentFolder(const QString& folder);
