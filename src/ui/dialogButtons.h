// The button row of the small option dialogs: OK (the default), Cancel and Help.
#pragma once

#include <functional>

class QDialog;
class QDialogButtonBox;

// OK accepts, Cancel rejects, Help calls `onHelp` as it stands when pressed (a member the window sets later).
QDialogButtonBox* OkCancelHelpButtons(QDialog* dialog, const std::function<void()>& onHelp);
