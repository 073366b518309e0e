// The find dialog of the project's file list: the text, match case, whole word and the direction.
#pragma once

#include "files/projectFileList.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// The find dialog `DlgFind`: the text, match case, whole word and the direction; non-modal.
class TFindDialog : public QDialog {
    Q_OBJECT
public:
    explicit TFindDialog(QWidget* parent = nullptr);

    QString Text() const;
    void SetText(const QString& text);
    TFindOptions Options() const;

Q_SIGNALS:
    void FindNext();

private:
    QLineEdit* FText;
    QCheckBox* FWholeWord;
    QCheckBox* FMatchCase;
    QRadioButton* FUp;
    QRadioButton* FDown;
    QPushButton* FFindNext;
};
