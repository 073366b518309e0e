// The questions and messages the windows show, through one small interface that tests replace.
#pragma once

#include <QMessageBox>
#include <QString>

class QWidget;

class IWindowQuestions {
public:
    virtual ~IWindowQuestions() = default;
    // A message box with the application title as caption; the button that was pressed (Cancel, or the
    // escape button, when the box was closed).
    virtual QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const QString& text,
                                            QMessageBox::StandardButtons buttons) = 0;

    void ShowError(const QString& text) { Ask(QMessageBox::Critical, text, QMessageBox::Ok); }
    void ShowWarning(const QString& text) { Ask(QMessageBox::Warning, text, QMessageBox::Ok); }
    void ShowInformation(const QString& text) { Ask(QMessageBox::Information, text, QMessageBox::Ok); }
};

// Real message boxes over a parent window.
class TMessageBoxQuestions : public IWindowQuestions {
public:
    explicit TMessageBoxQuestions(QWidget* parent)
        : FParent(parent) {}
    QMessageBox::StandardButton Ask(QMessageBox::Icon icon, const QString& text,
                                    QMessageBox::StandardButtons buttons) override;

private:
    QWidget* FParent;
};
