// The preview window: its controls and the refresh of its two names.
#include "ui/previewWindow.h"

#include "base/pathParts.h"
#include "engine/actionPreview.h"
#include "platform/fileInfo.h"
#include "project/tobrixProject.h"
#include "ui/actionsUiStrings.h"
#include "ui/previewPicture.h"
#include "ui/widgetHints.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMimeDatabase>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

using namespace ActionsUiStrings;

namespace {
// A listed path as the file system is asked about it.
QString Resolved(const TTobrixProject& project, const QString& path) {
    // An empty result from the project falls back to the path as listed.
    const QString resolved = project.ResolvePath(path);
    return resolved.isEmpty() ? path : resolved;
}

// The desktop's icon for the type of a file that holds no picture.
QIcon TypeIcon(const QString& path) {
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path);
    const QIcon fallback = QApplication::style()->standardIcon(QStyle::SP_FileIcon);
    // Tries the theme's icon for the exact type, then its generic family icon, then the style's
    // plain file icon.
    return QIcon::fromTheme(type.iconName(), QIcon::fromTheme(type.genericIconName(), fallback));
}

// Logical pixels; `PictureRead` scales the icon by the screen's pixel ratio.
constexpr int TypeIconSize = 64;
} // namespace

QPoint PreviewWindowPlace(const QRect& editor, const QSize& preview, const QRect& available,
                          const QPoint& fallback) {
    // The size leaves out the window's frame: room for its borders and its title bar.
    constexpr int Gap = 8;
    constexpr int FrameWidth = 8;
    constexpr int FrameHeight = 32;
    // `lowest` is the last top at which the framed window still ends on the screen, e.g. available
    // (0,0,1920x1080), preview 300x200: 1080-200-32 = 848, so an editor at top 900 gives top 848.
    const int lowest = std::max(available.top(), available.bottom() + 1 - preview.height() - FrameHeight);
    const int top = std::clamp(editor.top(), available.top(), lowest);
    const int right = editor.right() + 1 + Gap;
    // With the editor's right edge at 599: 599+1+8 = 608, and 608+300+8 = 916 fits within 1920, so
    // the window goes to (608, 848).
    if (right + preview.width() + FrameWidth <= available.right() + 1)
        return QPoint(right, top);
    // Same frame allowance on the left: the window's right edge plus frame ends `Gap` pixels
    // before the editor.
    const int left = editor.left() - Gap - preview.width() - FrameWidth;
    if (left >= available.left())
        return QPoint(left, top);
    return fallback;
}

// `FProject` is kept by reference and must outlive the window; the locale is copied.
TPreviewWindow::TPreviewWindow(const TTobrixProject& project, const TLocaleInfo& locale, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
    , FProject(project)
    , FLocale(locale) {
    setObjectName(QStringLiteral("PreviewWindow"));
    // Closing deletes the window, so any pointer kept to it is invalid after close.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumSize(160, 60);

    FToolPanel = new QWidget(this);
    FToolPanel->setObjectName(QStringLiteral("PnlTool"));
    const auto button = [this](const char* name, const QString& hint, QStyle::StandardPixmap icon) {
        auto* created = new QToolButton(FToolPanel);
        created->setObjectName(QString::fromLatin1(name));
        created->setIcon(QApplication::style()->standardIcon(icon));
        created->setAutoRaise(true);
        SetHint(created, hint);
        return created;
    };
    FFirstBtn = button("FirstBtn", HintFirstFile, QStyle::SP_MediaSkipBackward);
    FPrevBtn = button("PrevBtn", HintPreviousFile, QStyle::SP_MediaSeekBackward);
    FNextBtn = button("NextBtn", HintNextFile, QStyle::SP_MediaSeekForward);
    FLastBtn = button("LastBtn", HintLastFile, QStyle::SP_MediaSkipForward);
    connect(FFirstBtn, &QToolButton::clicked, this, [this] { ShowFile(0); });
    // These read `CurrentFileIndex` when clicked; `ShowFile` ignores an index off either end, so
    // -1 or Count does nothing.
    connect(FPrevBtn, &QToolButton::clicked, this, [this] { ShowFile(CurrentFileIndex - 1); });
    connect(FNextBtn, &QToolButton::clicked, this, [this] { ShowFile(CurrentFileIndex + 1); });
    // With an empty list this asks for -1, which `ShowFile` rejects.
    connect(FLastBtn, &QToolButton::clicked, this,
            [this] { ShowFile(int(FProject.FileList().Count()) - 1); });
    auto* tools = new QHBoxLayout(FToolPanel);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(2);
    for (QToolButton* navigation : {FFirstBtn, FPrevBtn, FNextBtn, FLastBtn})
        tools->addWidget(navigation);
    tools->addStretch();
    // Hidden until `SetToolPanelVisible(true)`.
    FToolPanel->hide();

    auto* sourceCaption = new QLabel(LabelSource, this);
    sourceCaption->setObjectName(QStringLiteral("SourceCaption"));
    auto* targetCaption = new QLabel(LabelTarget, this);
    targetCaption->setObjectName(QStringLiteral("TargetCaption"));
    FSrcFile = new QLabel(this);
    FSrcFile->setObjectName(QStringLiteral("lblSrcFile"));
    FTrgFile = new QLabel(this);
    FTrgFile->setObjectName(QStringLiteral("lblTrgFile"));
    for (QLabel* name : {FSrcFile, FTrgFile}) {
        name->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // A long path must not widen the window: it is cut and shown whole in the tooltip.
        name->setMinimumWidth(1);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    QFont bold = FTrgFile->font();
    bold.setBold(true);
    FTrgFile->setFont(bold);
    auto* names = new QGridLayout;
    names->addWidget(sourceCaption, 0, 0);
    names->addWidget(FSrcFile, 0, 1);
    names->addWidget(targetCaption, 1, 0);
    names->addWidget(FTrgFile, 1, 1);
    names->setColumnStretch(1, 1);
    FPicture = new QLabel(this);
    FPicture->setObjectName(QStringLiteral("PreviewPicture"));
    FPicture->setAlignment(Qt::AlignCenter);
    // The picture follows the window's size, never the other way round.
    FPicture->setMinimumSize(1, 1);
    // Ignored in both directions, so a large pixmap cannot grow the window.
    FPicture->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    // A child of the window; its destructor waits for a decode in progress before the window's
    // members go.
    FPictureReader = new TPreviewPicture(this);
    connect(FPictureReader, &TPreviewPicture::Read, this, &TPreviewWindow::PictureRead);
    FResizeTimer = new QTimer(this);
    FResizeTimer->setSingleShot(true);
    // Single-shot and restarted by each `resizeEvent`, so a drag asks for one picture, 100 ms
    // after the last size change.
    FResizeTimer->setInterval(100);
    connect(FResizeTimer, &QTimer::timeout, this, [this] { RequestPicture(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    layout->addWidget(FToolPanel);
    layout->addLayout(names);
    layout->addWidget(FPicture, 1);
}

QPixmap TPreviewWindow::Picture() const {
    return FPicture->pixmap();
}

bool TPreviewWindow::PicturePending() const {
    return FPictureReader->Pending();
}

void TPreviewWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Nothing to redecode while no file is shown.
    if (!FPicturePath.isEmpty())
        FResizeTimer->start();
}

void TPreviewWindow::RequestPicture() {
    if (FPicturePath.isEmpty())
        return;
    // Decoded at the size of the screen's pixels, so that it is sharp at any scale factor.
    const QSize box = FPicture->size() * FPicture->devicePixelRatioF();
    // E.g. a 200x150 label at ratio 1.5 asks for 300x225; a label not yet laid out still asks for
    // at least 16x16.
    FPictureReader->Request(FPicturePath, box.expandedTo(QSize(16, 16)));
}

void TPreviewWindow::PictureRead(const QString& path, const QImage& picture) {
    // Drops answers for a file no longer shown, including after `FPicturePath` was cleared for a
    // missing file.
    if (path != FPicturePath)
        return;
    const qreal ratio = FPicture->devicePixelRatioF();
    if (picture.isNull()) {
        // A null image means no readable picture, so the type's icon stands in, at the screen's
        // pixel ratio.
        FPicture->setPixmap(TypeIcon(path).pixmap(QSize(TypeIconSize, TypeIconSize), ratio));
    } else {
        QPixmap pixmap = QPixmap::fromImage(picture);
        // The image was decoded in device pixels; this ratio makes the label show it at its
        // logical size.
        pixmap.setDevicePixelRatio(ratio);
        FPicture->setPixmap(pixmap);
    }
    // Emitted for a picture and for an icon alike.
    Q_EMIT PictureShown();
}

void TPreviewWindow::SetToolPanelVisible(bool visible) {
    FToolPanel->setVisible(visible);
}

QString TPreviewWindow::SourceText() const {
    return FSrcFile->text();
}

QString TPreviewWindow::TargetText() const {
    return FTrgFile->text();
}

void TPreviewWindow::ShowFile(int index) {
    if (index < 0 || index >= FProject.FileList().Count())
        return;
    // An empty name makes `ShowActionPreview` take the listed path; the current action text is
    // kept.
    ShowActionPreview(QString(), CurrentActionText, index, false);
}

void TPreviewWindow::ShowActionPreview(const QString& fileName, const QString& actionText, int fileIndex,
                                       bool /*isNewWindow*/) {
    const QStringList& files = FProject.FileList().Items();
    QString name = fileName;
    // A given `fileName` wins over the list entry.
    if (name.isEmpty() && fileIndex >= 0 && fileIndex < files.size())
        name = files.at(fileIndex);
    // For a missing file the labels and `Current*` fields keep their old values; clearing
    // `FPicturePath` makes `PictureRead` drop any late answer.
    if (name.isEmpty() || !Platform::FileExists(Resolved(FProject, name))) {
        setWindowTitle(PreviewCaption);
        FPicturePath.clear();
        FPicture->clear();
        return;
    }
    // Set only once the file is known to exist.
    CurrentFileName = name;
    CurrentFileIndex = fileIndex;
    CurrentActionText = actionText;

    const TPreviewNavigation navigation = PreviewNavigation(int(files.size()), fileIndex);
    FFirstBtn->setEnabled(navigation.First);
    FPrevBtn->setEnabled(navigation.Previous);
    FNextBtn->setEnabled(navigation.Next);
    FLastBtn->setEnabled(navigation.Last);

    // A given `fileName` with an index outside the list stops here: the state is set but no target
    // is computed.
    if (files.isEmpty() || fileIndex < 0 || fileIndex >= files.size())
        return;
    // Must be paired with `restoreOverrideCursor` below; a return in between would leave the wait
    // cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The labels and the target use the list entry at `fileIndex`, not `name`.
    const QString& source = files.at(fileIndex);
    // `ActionIndex` is a place in whichever list this picks.
    const QStringList& actions = ActionGridIsExtension ? FProject.ExtensionActionList().Items()
                                                       : FProject.FilenameActionList().Items();
    const QString target = ActionPreviewTarget(Resolved(FProject, source), fileIndex, actions, ActionIndex,
                                               actionText, ActionGridIsExtension, FLocale,
                                               Base::FolderOfPath(FProject.FileName()).toString());
    FSrcFile->setText(source);
    FSrcFile->setToolTip(source);
    FTrgFile->setText(target);
    FTrgFile->setToolTip(target);
    QApplication::restoreOverrideCursor();
    const QString picturePath = Resolved(FProject, source);
    // Only a change of file asks for a new picture, so previewing another action on the same file
    // keeps it; `FileShown` is emitted either way.
    if (picturePath != FPicturePath) {
        FPicturePath = picturePath;
        RequestPicture();
    }
    Q_EMIT FileShown();
}
