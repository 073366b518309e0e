// The upper half of the "Select files" page: the folder tree and its path field, Up, Back and Explore, the
// mask box and the two check boxes, the folder grid and the two add buttons.
#pragma once

#include "files/folderPanel.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;
class QTreeView;
class TFileGridModel;
class TFileGridView;
class TFileIconCache;
class TFolderTreeModel;
class TScanRunner;
struct TWindowSettings;

class TFolderPanelView : public QWidget {
    Q_OBJECT
public:
    TFolderPanelView(TFolderPanel& panel, TFileIconCache& icons, TScanRunner& scans, QChar decimalSeparator,
                     QWidget* parent = nullptr);

    // The saved folder, masks, check boxes, sort order and widths; the folder is shown and scanned.
    void Restore(const TWindowSettings& settings);
    void Store(TWindowSettings& settings) const;

    // The folder shown, as the tree has it.
    QString Folder() const;
    // The folder whose files the grid holds (the tree's folder once its rescan is done).
    const QString& ShownFolder() const { return FShown; }
    // Shows `folder` when it exists (which rescans it); false otherwise.
    bool SetFolder(const QString& folder);
    // Scans the folder shown again with the mask and the check boxes.
    void RefreshFolderFiles();
    // After a run or its undo: rescans when `folder` is the one shown.
    void RescanIfShowing(const QString& folder);

    TFileGridView& Grid() { return *FFileListBox; }
    // Opens a file or a folder with the desktop's program for it; tests replace it.
    std::function<void(const QString& path)> OpenPath;
    // Warnings about names a rescan left out.
    std::function<void(const QStringList& warnings)> OnWarnings;

Q_SIGNALS:
    // The add buttons: the rows to add, with names relative to `folder`.
    void AddRequested(const QString& folder, const TGridRows& rows);
    // The folder changed and its rescan was asked for.
    void FolderChanged(const QString& folder);
    // A rescan's rows are in the grid.
    void Rescanned();

private:
    void BuildControls(TFileIconCache& icons, QChar decimalSeparator);
    void TreeFolderChanged();
    void ApplyFolderText();
    void ApplyMask();
    QString CurrentMask();
    void RefillMasks();
    void UpdateAddButtons();
    void UpdateReadOnlyLook();

    TFolderPanel& FPanel;
    TScanRunner& FScans;
    QLineEdit* FEdtFolder = nullptr;
    QTreeView* FFolderBox = nullptr;
    TFolderTreeModel* FFolders = nullptr;
    QToolButton* FUpBtn = nullptr;
    QToolButton* FBackBtn = nullptr;
    QToolButton* FExploreBtn = nullptr;
    QComboBox* FMaskEdit = nullptr;
    QCheckBox* FChkSubDirs = nullptr;
    QCheckBox* FChkReadOnly = nullptr;
    TFileGridModel* FModel = nullptr;
    TFileGridView* FFileListBox = nullptr;
    QToolButton* FBtnAddSelected = nullptr;
    QToolButton* FBtnAddAll = nullptr;
    // The folder the last rescan was asked for, to tell a real change of the tree's folder.
    QString FShown;
};

// A folder path without its trailing separators ("/" stays).
QString FolderWithoutSlash(const QString& folder);
