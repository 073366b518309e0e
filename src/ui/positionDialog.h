// The "New position" dialog: where in the project's file list the selected rows go.
#pragma once

#include <QDialog>

class QSpinBox;

// `TPositionDialog`: a position between 1 and `maximum`, digits only.
class TPositionDialog : public QDialog {
    Q_OBJECT
public:
    TPositionDialog(int maximum, QWidget* parent = nullptr);
    int Value() const;

private:
    QSpinBox* FPosition;
};
