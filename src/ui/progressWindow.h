// The progress windows of runs and scans: modeless over the main window, a line of what is done, rows of a
// caption and a path cut in the middle, a bar, and Cancel.
#pragma once

#include <QDialog>
#include <QList>

class QLabel;
class QProgressBar;
class QPushButton;
struct TScanProgress;

// What both progress windows share. Cancel and Escape only raise the abort flag, once: the window goes when
// the job has stopped.
class TProgressWindow : public QDialog {
    Q_OBJECT
public:
    bool AbortFlag() const { return FAbortFlag; }

Q_SIGNALS:
    void CancelClicked();

protected:
    TProgressWindow(QWidget* owner, const QString& caption, const QString& cancelText,
                    const QStringList& pathCaptions);

    void reject() override;

    QLabel* CountLabel() const { return FCount; }
    QLabel* PathCaption(int row) const { return FPathCaptions.at(row); }
    QLabel* PathLabel(int row) const { return FPaths.at(row); }
    QProgressBar* Bar() const { return FBar; }
    // The path of a row, cut in the middle to the label's width; the whole path in its tooltip.
    void SetPath(int row, const QString& path);
    // The bar shows value of maximum once both are above zero, and is hidden before.
    void SetBar(int value, int maximum);

private:
    bool FAbortFlag = false;
    QLabel* FCount;
    QList<QLabel*> FPathCaptions;
    QList<QLabel*> FPaths;
    QProgressBar* FBar;
    QPushButton* FCancel;
};

// The progress window of a run: which file of how many, its source and target, a bar and Cancel.
class TRunProgressWindow : public TProgressWindow {
    Q_OBJECT
public:
    explicit TRunProgressWindow(QWidget* owner);

    // Before file `index` (0-based) of `fileCount`.
    void ShowFile(int index, int fileCount, const QString& source, const QString& target);
};

// The modeless progress window of a scan: the count so far, the entry in hand, Cancel.
class TScanProgressWindow : public TProgressWindow {
    Q_OBJECT
public:
    explicit TScanProgressWindow(QWidget* owner);

    void ShowProgress(const TScanProgress& progress);
};
