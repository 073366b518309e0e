// Folder scans from the window: one job at a time on a worker thread, the scan progress window with its
// Cancel, and a queue for the requests made while a scan runs.
#pragma once

#include "files/folderScanJob.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <deque>
#include <functional>
#include <memory>

class QThread;
class TScanProgressWindow;

class TScanRunner : public QObject {
    Q_OBJECT
public:
    // What a finished job's result goes to, on the window's thread.
    using TDone = std::function<void(TScanJobResult result)>;

    explicit TScanRunner(QWidget* window);
    ~TScanRunner() override;

    // Runs the job now, or after those before it. A job of a kind that replaces (the folder panel's rescans)
    // takes the place of a waiting one of its kind and cancels a running one, whose result is then dropped:
    // only the newest request of that kind matters.
    void Start(std::unique_ptr<TScanJob> job, TDone done, bool replaces = false);
    bool IsRunning() const { return FRunning != nullptr; }
    // Blocks until every queued job is done (tests, and the window before it closes).
    void WaitForIdle();
    // Drops every waiting job and the running one's result (the window is closing).
    void CancelAll();
    // As the progress window's Cancel: the running job stops and its rows so far are used.
    void CancelRunning();
    // Cancels the running job and every waiting one (each still ends as a cancelled scan does) and returns
    // when they are done.
    void StopAll();
    // How long a scan runs before its progress window shows: a quick one shows none.
    int ShowDelay = 300;

Q_SIGNALS:
    void RunningChanged(bool running);
    // A text for the status bar's first panel; empty when the scans are done.
    void StatusText(const QString& text);
    // Every queued job has finished.
    void Idle();

private:
    struct TTask {
        std::unique_ptr<TScanJob> Job;
        TDone Done;
        bool Replaces = false;
        bool Dropped = false;
    };
    void StartNext();
    void Finished();
    void ShowProgress(const TScanProgress& progress);
    void CloseProgress();

    QWidget* FWindow;
    std::deque<std::unique_ptr<TTask>> FQueue;
    std::unique_ptr<TTask> FRunning;
    QThread* FThread = nullptr;
    std::shared_ptr<TScanJobResult> FResult;
    QPointer<TScanProgressWindow> FProgress;
    TScanProgress FLastProgress;
    QTimer FShowTimer;
};
