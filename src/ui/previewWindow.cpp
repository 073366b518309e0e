// The preview window: its controls and the refresh of its two names.
#include "ui/previewWindow.h"

#include "base/pathParts.h"
#include "engine/actionPreview.h"
#include "platform/fileInfo.h"
#include "project/tobrixProject.h"
#include "ui/actionsUiStrings.h"
#include "ui/widgetHints.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ActionsUiStrings;

namespace {
// A listed path as the file system is asked about it.
QString Resolved(const TTobrixProject& project, const QString& path) {
    const QString resolved = project.ResolvePath(path);
    return resolved.isEmpty() ? path : resolved;
}
} // namespace

TPreviewWindow::TPreviewWindow(const TTobrixProject& project, const TLocaleInfo& locale, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::WindowStaysOnTopHint)
    , FProject(project)
    , FLocale(locale) {
    setObjectName(QStringLiteral("PreviewWindow"));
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
    connect(FPrevBtn, &QToolButton::clicked, this, [this] { ShowFile(CurrentFileIndex - 1); });
    connect(FNextBtn, &QToolButton::clicked, this, [this] { ShowFile(CurrentFileIndex + 1); });
    connect(FLastBtn, &QToolButton::clicked, this,
            [this] { ShowFile(int(FProject.FileList().Count()) - 1); });
    auto* tools = new QHBoxLayout(FToolPanel);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->setSpacing(2);
    for (QToolButton* navigation : {FFirstBtn, FPrevBtn, FNextBtn, FLastBtn})
        tools->addWidget(navigation);
    tools->addStretch();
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
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 4, 6, 4);
    layout->setSpacing(2);
    layout->addWidget(FToolPanel);
    layout->addLayout(names);
    layout->addStretch();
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
    ShowActionPreview(QString(), CurrentActionText, index, false);
}

void TPreviewWindow::ShowActionPreview(const QString& fileName, const QString& actionText, int fileIndex,
                                       bool /*isNewWindow*/) {
    const QStringList& files = FProject.FileList().Items();
    QString name = fileName;
    if (name.isEmpty() && fileIndex >= 0 && fileIndex < files.size())
        name = files.at(fileIndex);
    if (name.isEmpty() || !Platform::FileExists(Resolved(FProject, name))) {
        setWindowTitle(PreviewCaption);
        return;
    }
    CurrentFileName = name;
    CurrentFileIndex = fileIndex;
    CurrentActionText = actionText;

    const TPreviewNavigation navigation = PreviewNavigation(int(files.size()), fileIndex);
    FFirstBtn->setEnabled(navigation.First);
    FPrevBtn->setEnabled(navigation.Previous);
    FNextBtn->setEnabled(navigation.Next);
    FLastBtn->setEnabled(navigation.Last);

    if (files.isEmpty() || fileIndex < 0 || fileIndex >= files.size())
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString& source = files.at(fileIndex);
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
    Q_EMIT FileShown();
}
