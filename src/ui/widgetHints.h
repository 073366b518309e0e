// Hints of controls: the tooltip, the status-bar text and, for buttons that show only an icon, the name
// that screen readers say.
#pragma once

#include <QString>

class QAction;
class QLabel;
class QWidget;

// `hint` is the full tooltip (with its key suffix); `shortHint` names the control for screen readers and the
// status bar (empty: the hint itself).
void SetHint(QWidget* widget, const QString& hint, const QString& shortHint = QString());
void SetHint(QAction* action, const QString& hint, const QString& shortHint = QString());
// `label` labels `control`: its letter focuses the control, and screen readers name the control after it
// (choice lists and grids do not look for their label themselves).
void SetLabel(QLabel* label, QWidget* control);
