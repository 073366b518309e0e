// The folder panel of the "Select files" page without its widgets: masks, rescans, the folder grid, Back/Up.
#pragma once

#include "files/kxFileScanner.h"
#include "files/kxStringGridData.h"

#include <QString>
#include <QStringList>

class TFolderPanel {
public:
    explicit TFolderPanel(const TLocaleInfo& locale);

    TkxStringGridData& Grid() { return FGrid; }
    const TkxStringGridData& Grid() const { return FGrid; }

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
    // Rescans into the grid (5 columns), keeps the grid's sort order and selects the first row.
    void RefreshFolderFiles(const TRescan& rescan, const TProgressEvent& progress = {});
    bool AddButtonsEnabled() const { return !FGrid.IsEmpty(); }
    // The rows for "Add all" or "Add selected".
    TStringMatrix RowsToAdd(bool all) const;

    // Folder change: the previous and the current folder for the Back button.
    QString FOldDir1;
    QString FOldDir2;
    struct TFolderChange {
        bool UpEnabled = false;
        bool BackEnabled = false;
    };
    TFolderChange FolderChanged(const QString& folder);

private:
    TLocaleInfo FLocale;
    TkxStringGridData FGrid;
};

// Scanner rows (6 strings) as folder grid rows: name, last modified, type, size, created.
TStringMatrix FolderGridRows(const TStringMatrix& scanRows);
// The folder above `folder`, "" for the root.
QString ParentFolder(const QString& folder);
