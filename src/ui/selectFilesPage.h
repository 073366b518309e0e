// The "Select files" page: the folder panel above a splitter, the project's file list below, the scans they
// run and the icons they share.
#pragma once

#include "files/folderPanel.h"
#include "files/projectFileList.h"
#include "ui/fileIconCache.h"

#include <QWidget>
#include <functional>

class IWindowQuestions;
class QSplitter;
class TFolderPanelView;
class TProjectFilesView;
class TScanRunner;
struct TWindowSettings;

class TSelectFilesPage : public QWidget {
    Q_OBJECT
public:
    TSelectFilesPage(TProjectFileList& list, const TLocaleInfo& locale,
                     std::function<IWindowQuestions&()> questions, QWidget* parent = nullptr);
    ~TSelectFilesPage() override;

    TFolderPanelView& FolderPanel() { return *FFolderView; }
    TProjectFilesView& ProjectFiles() { return *FFilesView; }
    TScanRunner& Scans() { return *FScans; }
    TFileIconCache& Icons() { return FIcons; }

    void Restore(const TWindowSettings& settings);
    void Store(TWindowSettings& settings) const;
    // How header clicks sort the names of both lists from now on: natural order, or the plain one.
    void SetNaturalOrder(bool natural);

    bool IsScanning() const;
    // Adds files and folders as a drop does: folders are scanned with the progress window, while the window
    // stays live; returns once the files are in the list (or the scan was cancelled, with those found).
    void AddDroppedPaths(const QStringList& paths);
    // After a run or its undo: the folder panel is scanned again when it shows `targetFolder`, or whenever
    // the run worked in place (an empty target folder); the list's missing-file marks are looked at again.
    void AfterRun(const QString& targetFolder);
    // Opens files and folders with the desktop's programs; tests replace it.
    void SetOpenPath(const std::function<void(const QString& path)>& open);

Q_SIGNALS:
    // The count panel of the status bar is due for an update.
    void CountChanged();
    // A text for the status bar's first panel (the scan's progress); empty when the scans are done.
    void StatusText(const QString& text);
    // Files or folders were dropped onto the list; the window adds them with AddDroppedPaths.
    void PathsDropped(const QStringList& paths);
    // No scan runs or waits any more.
    void ScansIdle();

private:
    void ShowWarnings(const QStringList& warnings);

    TProjectFileList& FList;
    std::function<IWindowQuestions&()> FQuestions;
    TFolderPanel FPanel;
    TFileIconCache FIcons;
    TScanRunner* FScans = nullptr;
    TFolderPanelView* FFolderView = nullptr;
    TProjectFilesView* FFilesView = nullptr;
    QSplitter* FSplitter = nullptr;
};
