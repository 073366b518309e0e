// The lower half of the "Select files" page: the project's file list and its tool bar.
#pragma once

#include "files/projectFileList.h"
#include "ui/findDialog.h"

#include <QDialog>
#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class IWindowQuestions;
class TFileGridModel;
class TFileGridView;
class TFileIconCache;

class TProjectFilesView : public QWidget {
    Q_OBJECT
public:
    TProjectFilesView(TProjectFileList& list, TFileIconCache& icons, QChar decimalSeparator,
                      std::function<IWindowQuestions&()> questions, QWidget* parent = nullptr);

    TFileGridView& Grid() { return *FProjectFileList; }
    TProjectFileList& List() { return FList; }
    // The buttons at the right end of the tool bar that copy, export and print the list; the window gives
    // them their commands (the lists' shared copy, export and print).
    QToolButton* CopyButton() const { return FBtnCopy; }
    QToolButton* ExportButton() const { return FBtnExport; }
    QToolButton* PrintButton() const { return FBtnPrint; }

    // After the list changed: the current row (none keeps it), the sort markers, the buttons, the count.
    void AfterListChange(std::optional<int> currentRow = std::nullopt);
    void AfterListChange(const TGridSelection& selection);
    // The status-bar text: the count, or row/count once the user picked a row, and the total size.
    QString StatusText();
    TFileListButtonStates ButtonStates() const;

    // The operations of the tool bar, the keys and the drops.
    void AddFromFolderGrid(const QString& folder, const TGridRows& rows);
    void RemoveSelected();
    void RemoveNonExisting();
    void RemoveAll();
    void MoveUp();
    void MoveDown();
    void MoveToPosition();
    void Randomize();
    void HeaderClick(int column, bool shift);
    void MoveBlockTo(int destination);
    // The find dialog, closed and opened again with an empty text; FindAgain is F3.
    void ShowFind();
    void FindAgain();
    TFindDialog* FindDialog() { return FFind; }

    // Opens a file with the desktop's program for it; tests replace it.
    std::function<void(const QString& path)> OpenPath;
    // The "New position" dialog: the position chosen, none when cancelled. Tests replace it.
    std::function<std::optional<int>(int maximum)> AskPosition;

Q_SIGNALS:
    // The count or the size total may have changed.
    void CountChanged();
    // The buttons were updated; ButtonStates() tells the states of the copy, export and print buttons too.
    void ListButtonsUpdated();
    // Files and folders dropped from a file manager.
    void PathsDropped(const QStringList& paths);
    // Rows of the folder grid dropped onto the list.
    void FolderRowsDropped();

private:
    QToolButton* Button(const char* objectName, const QIcon& icon, const QString& hint,
                        const QString& shortHint = QString());
    void UpdateListButtons();
    int CurrentRow() const;
    void Find(const QString& text, const TFindOptions& options);

    TProjectFileList& FList;
    TFileIconCache& FIcons;
    std::function<IWindowQuestions&()> FQuestions;
    TFileGridModel* FModel = nullptr;
    TFileGridView* FProjectFileList = nullptr;
    QToolButton* FBtnMoveUp = nullptr;
    QToolButton* FBtnMoveToPos = nullptr;
    QToolButton* FBtnMoveDown = nullptr;
    QToolButton* FBtnRemove = nullptr;
    QToolButton* FBtnRemoveNotExisting = nullptr;
    QToolButton* FBtnRemoveAll = nullptr;
    QToolButton* FBtnFind = nullptr;
    QToolButton* FBtnRandomize = nullptr;
    QToolButton* FBtnCopy = nullptr;
    QToolButton* FBtnExport = nullptr;
    QToolButton* FBtnPrint = nullptr;
    TFindDialog* FFind = nullptr;
    // Whether the user has picked a row, which the status bar then counts from.
    bool FUserPicked = false;
    bool FSettingRow = false;
};
