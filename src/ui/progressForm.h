// The progress window of a run: which file of how many, its source and target, a bar and Cancel.
#pragma once

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

class TProgressFrm : public QDialog {
    Q_OBJECT
public:
    explicit TProgressFrm(QWidget* owner);

    // Before file `index` (0-based) of `fileCount`.
    void ShowFile(int index, int fileCount, const QString& source, const QString& target);
    bool AbortFlag() const { return FAbortFlag; }

Q_SIGNALS:
    void CancelClicked();

protected:
    void reject() override;

private:
    bool FAbortFlag = false;
    QLabel* FCount;
    QLabel* FSource;
    QLabel* FTarget;
    QProgressBar* FBar;
    QPushButton* FCancel;
};
