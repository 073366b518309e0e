// Setting the hints of controls and actions, and the names that labels give.
#include "ui/widgetHints.h"

#include <QAction>
#include <QLabel>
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

void SetLabel(QLabel* label, QWidget* control) {
    label->setBuddy(control);
    // The caption without its mnemonic marks; "&&" stands for one "&".
    const QString caption = label->text();
    QString name;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption.at(i) == u'&' && ++i == caption.size())
            break;
        name.append(caption.at(i));
    }
    control->setAccessibleName(name);
}
