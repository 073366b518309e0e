// Setting the hints of controls and actions.
#include "ui/widgetHints.h"

#include <QAction>
#include <QWidget>

void SetHint(QWidget* widget, const QString& hint, const QString& shortHint) {
    const QString name = shortHint.isEmpty() ? hint : shortHint;
    widget->setToolTip(hint);
    widget->setStatusTip(name);
    widget->setAccessibleName(name);
}

void SetHint(QAction* action, const QString& hint, const QString& shortHint) {
    action->setToolTip(hint);
    action->setStatusTip(shortHint.isEmpty() ? hint : shortHint);
}
