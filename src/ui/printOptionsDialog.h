// TPrintOptionsDialog, "Print options": what a printed list shows of each line.
#pragma once

#include "export/listLines.h"

#include <QDialog>
#include <functional>

class QCheckBox;

class TPrintOptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit TPrintOptionsDialog(QWidget* parent = nullptr);

    void SetOptions(const Export::TPrintOptions& options);
    Export::TPrintOptions Options() const;

    // "&Help" and F1.
    std::function<void()> OnHelp;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    QCheckBox* FEnumerate;
    QCheckBox* FFullPath;
    QCheckBox* FOmitExt;
};
