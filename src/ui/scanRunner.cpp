// The worker thread of the scans and their progress window.
#include "ui/scanRunner.h"

#include "files/filesStrings.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>

// ---- TScanProgressFrm

TScanProgressFrm::TScanProgressFrm(QWidget* owner)
    : QDialog(owner)
    , FLabel1(new QLabel(this))
    , FLabel3(new QLabel(this))
    , FBar(new QProgressBar(this))
    , FCancel(new QPushButton(FilesStrings::Cancel, this)) {
    setObjectName(QStringLiteral("ScanProgressFrm"));
    setWindowTitle(FilesStrings::ScanCaption);
    setModal(false);
    FLabel1->setObjectName(QStringLiteral("Label1"));
    auto* label2 = new QLabel(FilesStrings::ScanFileLabel, this);
    label2->setObjectName(QStringLiteral("Label2"));
    FLabel3->setObjectName(QStringLiteral("Label3"));
    FLabel3->setTextFormat(Qt::PlainText);
    FLabel3->setAccessibleName(FilesStrings::ScanFileLabel);
    // A long name is cut in the middle by the label's width and never widens the window.
    FLabel3->setMinimumWidth(fontMetrics().averageCharWidth() * 60);
    FLabel3->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    FBar->setObjectName(QStringLiteral("pb"));
    FBar->setTextVisible(false);
    FBar->hide();
    FCancel->setObjectName(QStringLiteral("BtnCancel"));
    FCancel->setDefault(true);
    auto* layout = new QGridLayout(this);
    layout->addWidget(FLabel1, 0, 0, 1, 2);
    layout->addWidget(label2, 1, 0);
    layout->addWidget(FLabel3, 1, 1);
    layout->addWidget(FBar, 2, 0, 1, 2);
    layout->addWidget(FCancel, 3, 0, 1, 2, Qt::AlignHCenter);
    layout->setColumnStretch(1, 1);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(FCancel, &QPushButton::clicked, this, &TScanProgressFrm::reject);
}

void TScanProgressFrm::ShowProgress(const TScanProgress& progress) {
    FLabel1->setText(FilesStrings::ScanAdded.arg(progress.FilesDone));
    FLabel3->setText(
        FLabel3->fontMetrics().elidedText(progress.CurrentPath, Qt::ElideMiddle, FLabel3->width()));
    FLabel3->setToolTip(progress.CurrentPath);
    // A scan learns its total only at the end: no bar until then.
    const bool showBar = progress.Total > 0 && progress.FilesDone > 0;
    if (showBar) {
        FBar->setMaximum(progress.Total);
        FBar->setValue(progress.FilesDone);
    }
    FBar->setVisible(showBar);
}

// Cancel and Escape only raise the flag: the window goes when the scan has stopped.
void TScanProgressFrm::reject() {
    if (FAbortFlag)
        return;
    FAbortFlag = true;
    FCancel->setEnabled(false);
    Q_EMIT CancelClicked();
}

// ---- TScanRunner

TScanRunner::TScanRunner(QWidget* window)
    : QObject(window)
    , FWindow(window) {
    FShowTimer.setSingleShot(true);
    connect(&FShowTimer, &QTimer::timeout, this, [this] {
        if (!FRunning || FRunning->Dropped)
            return;
        if (!FProgress) {
            // Over the main window, not the page: the page is disabled while a drop is scanned.
            FProgress = new TScanProgressFrm(FWindow ? FWindow->window() : nullptr);
            connect(FProgress, &TScanProgressFrm::CancelClicked, this, [this] {
                if (FRunning)
                    FRunning->Job->Cancel();
            });
        }
        FProgress->ShowProgress(FLastProgress);
        FProgress->show();
        if (FWindow) {
            const QRect owner = FWindow->window()->geometry();
            FProgress->move(owner.center() - FProgress->rect().center());
        }
    });
}

TScanRunner::~TScanRunner() {
    FQueue.clear();
    if (FRunning)
        FRunning->Job->Cancel();
    if (FThread) {
        FThread->wait();
        delete FThread;
    }
}

void TScanRunner::Start(std::unique_ptr<TScanJob> job, TDone done, bool replaces) {
    auto task = std::make_unique<TTask>();
    task->Job = std::move(job);
    task->Done = std::move(done);
    task->Replaces = replaces;
    if (replaces) {
        std::erase_if(FQueue, [](const std::unique_ptr<TTask>& waiting) { return waiting->Replaces; });
        if (FRunning && FRunning->Replaces) {
            FRunning->Dropped = true;
            FRunning->Job->Cancel();
        }
    }
    FQueue.push_back(std::move(task));
    if (!FRunning)
        StartNext();
}

void TScanRunner::StartNext() {
    if (FQueue.empty())
        return;
    const bool wasRunning = FRunning != nullptr;
    FRunning = std::move(FQueue.front());
    FQueue.pop_front();
    FLastProgress = {};
    TScanJob* job = FRunning->Job.get();
    // The job reports on its own thread; the window shows the newest report on its thread.
    job->OnProgress = [this](const TScanProgress& progress) {
        QMetaObject::invokeMethod(
            this, [this, progress] { ShowProgress(progress); }, Qt::QueuedConnection);
    };
    FResult = std::make_shared<TScanJobResult>();
    FThread = QThread::create([job, result = FResult] { *result = job->Exec(); });
    FThread->setObjectName(QStringLiteral("Scan"));
    connect(FThread, &QThread::finished, this, &TScanRunner::Finished, Qt::QueuedConnection);
    FShowTimer.start(ShowDelay);
    FThread->start();
    if (!wasRunning)
        Q_EMIT RunningChanged(true);
}

void TScanRunner::ShowProgress(const TScanProgress& progress) {
    if (!FRunning || FRunning->Dropped)
        return;
    FLastProgress = progress;
    const QString text = FilesStrings::ScanAdded.arg(progress.FilesDone);
    Q_EMIT StatusText(text);
    if (FProgress)
        FProgress->ShowProgress(progress);
}

void TScanRunner::Finished() {
    if (!FRunning)
        return;
    FThread->wait();
    FThread->deleteLater();
    FThread = nullptr;
    std::unique_ptr<TTask> task = std::move(FRunning);
    std::shared_ptr<TScanJobResult> result = std::move(FResult);
    FShowTimer.stop();
    if (FQueue.empty())
        CloseProgress();
    if (!task->Dropped && task->Done)
        task->Done(std::move(*result));
    if (!FQueue.empty() && !FRunning) {
        StartNext();
        return;
    }
    if (!FRunning) {
        CloseProgress();
        Q_EMIT StatusText(QString());
        Q_EMIT RunningChanged(false);
        Q_EMIT Idle();
    }
}

void TScanRunner::CloseProgress() {
    if (FProgress) {
        FProgress->hide();
        FProgress->deleteLater();
        FProgress = nullptr;
    }
}

void TScanRunner::WaitForIdle() {
    while (FRunning) {
        if (FThread)
            FThread->wait();
        QCoreApplication::sendPostedEvents(this);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void TScanRunner::CancelAll() {
    FQueue.clear();
    if (FRunning) {
        FRunning->Dropped = true;
        FRunning->Job->Cancel();
    }
}

void TScanRunner::CancelRunning() {
    if (FRunning)
        FRunning->Job->Cancel();
}

void TScanRunner::StopAll() {
    for (const std::unique_ptr<TTask>& waiting : FQueue)
        waiting->Job->Cancel();
    CancelRunning();
    WaitForIdle();
}
