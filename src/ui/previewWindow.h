// TPreviewWindow, the small window of the action editor that shows what the edited action makes of one file
// of the project, and steps through the files.
#pragma once

#include "platform/localeInfo.h"

#include <QWidget>

class QLabel;
class QTimer;
class QToolButton;
class TPreviewPicture;
class TTobrixProject;

// Where the preview window goes: beside the editor's frame `editor`, right of it where the screen
// (`available`) has room, else left of it; where neither side has room, at `fallback` over the editor.
QPoint PreviewWindowPlace(const QRect& editor, const QSize& preview, const QRect& available,
                          const QPoint& fallback);

class TPreviewWindow : public QWidget {
    Q_OBJECT

public:
    // A window of its own above `owner`, freed when it is closed.
    TPreviewWindow(const TTobrixProject& project, const TLocaleInfo& locale, QWidget* owner);

    QString CurrentFileName;
    int CurrentFileIndex = -1;
    QString CurrentActionText;
    // 2 while it previews the action of an editor.
    int PreviewType = 0;
    // The list the action belongs to, and its place there (the list's length for a new action).
    bool ActionGridIsExtension = false;
    int ActionIndex = 0;

    void SetToolPanelVisible(bool visible);
    // Shows the file at `fileIndex` (or `fileName` when given) under `actionText`; a missing file only sets
    // the caption.
    void ShowActionPreview(const QString& fileName, const QString& actionText, int fileIndex,
                           bool isNewWindow);

    QString SourceText() const;
    QString TargetText() const;
    // The file's picture, or its type's icon; empty until the worker has read it.
    QPixmap Picture() const;
    bool PicturePending() const;

Q_SIGNALS:
    // Another file (or the same under another action) is shown.
    void FileShown();
    // The picture (or the icon) of the file shown is in place.
    void PictureShown();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowFile(int index);
    void RequestPicture();
    void PictureRead(const QString& path, const QImage& picture);

    // The path of the file whose picture is asked for or shown.
    QString FPicturePath;
    TPreviewPicture* FPictureReader = nullptr;
    QLabel* FPicture = nullptr;
    // A resize asks for the picture again once the size has settled.
    QTimer* FResizeTimer = nullptr;

    const TTobrixProject& FProject;
    TLocaleInfo FLocale;
    QWidget* FToolPanel = nullptr;
    QToolButton* FFirstBtn = nullptr;
    QToolButton* FPrevBtn = nullptr;
    QToolButton* FNextBtn = nullptr;
    QToolButton* FLastBtn = nullptr;
    QLabel* FSrcFile = nullptr;
    QLabel* FTrgFile = nullptr;
};
