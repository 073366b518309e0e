// The worker thread of the scans, and when their progress window shows.
#include "ui/scanRunner.h"

#include "files/filesStrings.h"
#include "ui/progressWindow.h"

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QProgressBar>
#include <QThread>

// The runner is a child of the window, so Qt deletes it with the window. The single-shot timer is
// started again for each job, so the progress window shows only for a scan that is still going
// after ShowDelay.
TScanRunner::TScanRunner(QWidget* window)
    : QObject(window)
    , FWindow(window) {
    FShowTimer.setSingleShot(true);
    connect(&FShowTimer, &QTimer::timeout, this, [this] {
        // A dropped task's result is thrown away, so it gets no progress window.
        if (!FRunning || FRunning->Dropped)
            return;
        // The window is made once and reused by later jobs until CloseProgress deletes it.
        if (!FProgress) {
            // Over the main window, not the page: the page is disabled while a drop is scanned.
            FProgress = new TScanProgressWindow(FWindow ? FWindow->window() : nullptr);
            connect(FProgress, &TScanProgressWindow::CancelClicked, this, [this] {
                if (FRunning)
                    FRunning->Job->Cancel();
            });
        }
        // The newest report stored by ShowProgress: reports that came before the window existed
        // would otherwise not show.
        FProgress->ShowProgress(FLastProgress);
        FProgress->show();
        if (FWindow) {
            const QRect owner = FWindow->window()->geometry();
            // Centred on the main window's frame.
            FProgress->move(owner.center() - FProgress->rect().center());
        }
    });
}

// Clearing the queue first keeps anything from starting after the running job. Waiting for the
// thread keeps the job that FRunning owns alive until its Exec returns.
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
        // Only waiting tasks that replace are removed; other waiting tasks keep their place.
        std::erase_if(FQueue, [](const std::unique_ptr<TTask>& waiting) { return waiting->Replaces; });
        if (FRunning && FRunning->Replaces) {
            // Dropped is set before the cancel, so Finished skips Done. The new task waits in the
            // queue until the cancelled thread ends.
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
    // RunningChanged(true) is sent only when FRunning was empty on entry.
    const bool wasRunning = FRunning != nullptr;
    FRunning = std::move(FQueue.front());
    FQueue.pop_front();
    FLastProgress = {};
    TScanJob* job = FRunning->Job.get();
    // The job reports on its own thread; the window shows the newest report on its thread.
    job->OnProgress = [this](const TScanProgress& progress) {
        // This runs on the scan thread. The queued call moves the report to the runner's thread,
        // and the copy of the report taken by value outlives the job's call.
        QMetaObject::invokeMethod(
            this, [this, progress] { ShowProgress(progress); }, Qt::QueuedConnection);
    };
    // The result is shared between the thread's lambda and the runner, so it still exists when
    // Finished takes it.
    FResult = std::make_shared<TScanJobResult>();
    FThread = QThread::create([job, result = FResult] { *result = job->Exec(); });
    FThread->setObjectName(QStringLiteral("Scan"));
    // Queued, so Finished runs on the runner's thread once the thread has ended.
    connect(FThread, &QThread::finished, this, &TScanRunner::Finished, Qt::QueuedConnection);
    // With the 300 ms default, a job that ends sooner never shows the window, because Finished
    // stops the timer.
    FShowTimer.start(ShowDelay);
    FThread->start();
    if (!wasRunning)
        Q_EMIT RunningChanged(true);
}

void TScanRunner::ShowProgress(const TScanProgress& progress) {
    // Reports that arrive after the task was dropped, or after it finished, are ignored.
    if (!FRunning || FRunning->Dropped)
        return;
    FLastProgress = progress;
    // The status text shows the count of files found so far.
    const QString text = FilesStrings::ScanAdded.arg(progress.FilesDone);
    Q_EMIT StatusText(text);
    if (FProgress)
        FProgress->ShowProgress(progress);
}

void TScanRunner::Finished() {
    if (!FRunning)
        return;
    // The thread is waited for so it has fully ended before deleteLater and before its result is
    // read.
    FThread->wait();
    FThread->deleteLater();
    FThread = nullptr;
    std::unique_ptr<TTask> task = std::move(FRunning);
    std::shared_ptr<TScanJobResult> result = std::move(FResult);
    FShowTimer.stop();
    // The window stays open when another job waits, so the next job reuses it.
    if (FQueue.empty())
        CloseProgress();
    // Done may call Start, which can set FRunning through StartNext; that is why FRunning is
    // checked again below.
    if (!task->Dropped && task->Done)
        task->Done(std::move(*result));
    if (!FQueue.empty() && !FRunning) {
        StartNext();
        return;
    }
    // Only when nothing runs or waits: the window closes, the status text is cleared, and Idle is
    // sent.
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
    // Waiting on the thread alone would not call Finished, because it is queued. sendPostedEvents
    // delivers it, and may start the next job, so the loop goes on until no job is left.
    while (FRunning) {
        if (FThread)
            FThread->wait();
        QCoreApplication::sendPostedEvents(this);
        // User input is held back, so no new request arrives while the loop waits.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

void TScanRunner::CancelAll() {
    // Dropped keeps the running job's Done from being called, and the cleared queue keeps anything
    // else from starting.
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
    // Waiting jobs stay in the queue with their cancel already set, so each still runs, ends at
    // once and calls its Done.
    for (const std::unique_ptr<TTask>& waiting : FQueue)
        waiting->Job->Cancel();
    CancelRunning();
    WaitForIdle();
}
