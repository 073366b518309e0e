// Modeless windows over the main window; their Cancel sets the abort flag that the job reads before each
// file.
#include "ui/progressWindow.h"

#include "files/filesStrings.h"
#include "files/folderScanJob.h"
#include "ui/runStrings.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

// One caption and path row for each entry of `pathCaptions`, in order, below the count line and
// above the bar and Cancel.
TProgressWindow::TProgressWindow(QWidget* owner, const QString& caption, const QString& cancelText,
                                 const QStringList& pathCaptions)
    : QDialog(owner)
    , FCount(new QLabel(this))
    , FBar(new QProgressBar(this))
    , FCancel(new QPushButton(cancelText, this)) {
    setWindowTitle(caption);
    setModal(false);
    auto* layout = new QGridLayout(this);
    layout->addWidget(FCount, 0, 0, 1, 2);
    for (const QString& text : pathCaptions) {
        auto* pathCaption = new QLabel(text, this);
        auto* path = new QLabel(this);
        path->setTextFormat(Qt::PlainText);
        path->setAccessibleName(text);
        // Long paths are cut in the middle to the label's width, which never changes with them: a width the
        // layout can size the window by (a label it may ignore leaves the window too narrow for it).
        path->setFixedWidth(fontMetrics().averageCharWidth() * 60);
        // Row 0 holds the count, so two captions land on rows 1 and 2, and the bar and Cancel on 3
        // and 4.
        const int row = layout->rowCount();
        layout->addWidget(pathCaption, row, 0);
        layout->addWidget(path, row, 1);
        FPathCaptions.append(pathCaption);
        FPaths.append(path);
    }
    FBar->setTextVisible(false);
    FBar->setAccessibleName(caption);
    // Stays hidden until `SetBar` gets a positive value and maximum.
    FBar->hide();
    FCancel->setObjectName(QStringLiteral("BtnCancel"));
    FCancel->setDefault(true);
    layout->addWidget(FBar, layout->rowCount(), 0, 1, 2);
    layout->addWidget(FCancel, layout->rowCount(), 0, 1, 2, Qt::AlignHCenter);
    layout->setColumnStretch(1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Cancel and Escape both end up in `reject`.
    connect(FCancel, &QPushButton::clicked, this, &TProgressWindow::reject);
}

void TProgressWindow::SetPath(int row, const QString& path) {
    // `row` indexes the `pathCaptions` order and must be within it.
    QLabel* label = FPaths.at(row);
    label->setText(label->fontMetrics().elidedText(path, Qt::ElideMiddle, label->width()));
    label->setToolTip(path);
}

void TProgressWindow::SetBar(int value, int maximum) {
    // E.g. (0, 10) hides the bar; (3, 10) shows it 3/10 full.
    const bool showBar = value > 0 && maximum > 0;
    if (showBar) {
        FBar->setMaximum(maximum);
        FBar->setValue(value);
    }
    FBar->setVisible(showBar);
}

void TProgressWindow::reject() {
    // The flag is raised once, so Cancel and Escape after the first do nothing, and
    // `CancelClicked` fires only once; the window stays open.
    if (FAbortFlag)
        return;
    FAbortFlag = true;
    FCancel->setEnabled(false);
    Q_EMIT CancelClicked();
}

TRunProgressWindow::TRunProgressWindow(QWidget* owner)
    : TProgressWindow(owner, RunStrings::ProgressCaption, RunStrings::Cancel,
                      {RunStrings::SourceLabel, RunStrings::TargetLabel}) {
    setObjectName(QStringLiteral("RunProgressWindow"));
}

void TRunProgressWindow::ShowFile(int index, int fileCount, const QString& source, const QString& target) {
    // `index` is 0-based: index 0 of 5 shows 1 of 5, and the bar stays hidden for that first file.
    CountLabel()->setText(RunStrings::ProcessingFile.arg(index + 1).arg(fileCount));
    SetPath(0, source);
    SetPath(1, target);
    SetBar(index, fileCount);
}

TScanProgressWindow::TScanProgressWindow(QWidget* owner)
    : TProgressWindow(owner, FilesStrings::ScanCaption, FilesStrings::Cancel, {FilesStrings::ScanFileLabel}) {
    // The object names let the scan window's parts be found by name.
    setObjectName(QStringLiteral("ScanProgressWindow"));
    CountLabel()->setObjectName(QStringLiteral("ScanCountLabel"));
    PathCaption(0)->setObjectName(QStringLiteral("ScanPathCaption"));
    PathLabel(0)->setObjectName(QStringLiteral("ScanPathLabel"));
    Bar()->setObjectName(QStringLiteral("ScanProgressBar"));
}

void TScanProgressWindow::ShowProgress(const TScanProgress& progress) {
    // The count shows files added so far, not a position within a total.
    CountLabel()->setText(FilesStrings::ScanAdded.arg(progress.FilesDone));
    SetPath(0, progress.CurrentPath);
    // A scan learns its total only at the end: no bar until then.
    SetBar(progress.FilesDone, progress.Total);
}
