// A modeless window over the main window; its Cancel sets the abort flag that the run reads before a file.
#include "ui/progressForm.h"

#include "ui/runStrings.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

TProgressFrm::TProgressFrm(QWidget* owner)
    : QDialog(owner)
    , FCount(new QLabel(this))
    , FSource(new QLabel(this))
    , FTarget(new QLabel(this))
    , FBar(new QProgressBar(this))
    , FCancel(new QPushButton(RunStrings::Cancel, this)) {
    setObjectName(QStringLiteral("ProgressFrm"));
    setWindowTitle(RunStrings::ProgressCaption);
    setModal(false);
    auto* layout = new QGridLayout(this);
    auto* sourceCaption = new QLabel(RunStrings::SourceLabel, this);
    auto* targetCaption = new QLabel(RunStrings::TargetLabel, this);
    for (QLabel* path : {FSource, FTarget}) {
        path->setTextFormat(Qt::PlainText);
        // Long paths are cut in the middle by the label's width, never widen the window.
        path->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
        path->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    FSource->setAccessibleName(RunStrings::SourceLabel);
    FTarget->setAccessibleName(RunStrings::TargetLabel);
    FBar->setTextVisible(false);
    FBar->setAccessibleName(RunStrings::ProgressCaption);
    FCancel->setObjectName(QStringLiteral("BtnCancel"));
    FCancel->setDefault(true);
    layout->addWidget(FCount, 0, 0, 1, 2);
    layout->addWidget(sourceCaption, 1, 0);
    layout->addWidget(FSource, 1, 1);
    layout->addWidget(targetCaption, 2, 0);
    layout->addWidget(FTarget, 2, 1);
    layout->addWidget(FBar, 3, 0, 1, 2);
    layout->addWidget(FCancel, 4, 0, 1, 2, Qt::AlignHCenter);
    layout->setColumnStretch(1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(FCancel, &QPushButton::clicked, this, &TProgressFrm::reject);
}

void TProgressFrm::ShowFile(int index, int fileCount, const QString& source, const QString& target) {
    FCount->setText(RunStrings::ProcessingFile.arg(index + 1).arg(fileCount));
    const int width = FSource->width();
    FSource->setText(FSource->fontMetrics().elidedText(source, Qt::ElideMiddle, width));
    FTarget->setText(FTarget->fontMetrics().elidedText(target, Qt::ElideMiddle, width));
    FSource->setToolTip(source);
    FTarget->setToolTip(target);
    const bool showBar = index > 0 && fileCount > 0;
    if (showBar) {
        FBar->setMaximum(fileCount);
        FBar->setValue(index);
    }
    FBar->setVisible(showBar);
}

// Cancel and Escape only raise the flag: the window goes when the run has stopped.
void TProgressFrm::reject() {
    if (FAbortFlag)
        return;
    FAbortFlag = true;
    FCancel->setEnabled(false);
    Q_EMIT CancelClicked();
}
