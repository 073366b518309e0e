// Message boxes with the application title as their caption.
#include "ui/windowQuestions.h"

#include <QCoreApplication>

QMessageBox::StandardButton TMessageBoxQuestions::Ask(QMessageBox::Icon icon, const QString& text,
                                                      QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, QCoreApplication::applicationName(), text, buttons, FParent);
    return QMessageBox::StandardButton(box.exec());
}
