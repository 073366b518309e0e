// The file and folder dialogs of the main window, through one small interface that tests replace.
#pragma once

#include <QString>

class QWidget;

class IFileDialogs {
public:
    virtual ~IFileDialogs() = default;
    // Each answers with the chosen path, or an empty text when the dialog was cancelled.
    virtual QString OpenProjectFileName() = 0;
    // Asks before it overwrites an existing file; `proposed` is the file name offered.
    virtual QString SaveProjectFileName(const QString& proposed) = 0;
    virtual QString FolderName(const QString& startFolder) = 0;
    virtual QString LogFileName(const QString& startFile) = 0;
    // A file to write a list to: `filters` as QFileDialog takes them, `suffix` the default extension. An
    // existing file is not asked about here: the caller asks.
    virtual QString ListFileName(const QString& filters, const QString& suffix, const QString& proposed) = 0;
};

// The platform's dialogs over a parent window.
class TFileDialogs : public IFileDialogs {
public:
    explicit TFileDialogs(QWidget* parent)
        : FParent(parent) {}
    QString OpenProjectFileName() override;
    QString SaveProjectFileName(const QString& proposed) override;
    QString FolderName(const QString& startFolder) override;
    QString LogFileName(const QString& startFile) override;
    QString ListFileName(const QString& filters, const QString& suffix, const QString& proposed) override;

private:
    QWidget* FParent;
};
