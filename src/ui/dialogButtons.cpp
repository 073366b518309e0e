// The button row of the small option dialogs.
#include "ui/dialogButtons.h"

#include "ui/uiStrings.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

// The three buttons are children of the box, and the box is a child of the dialog, so the dialog
// owns them all. The box is not added to any layout here.
QDialogButtonBox* OkCancelHelpButtons(QDialog* dialog, const std::function<void()>& onHelp) {
    auto* buttons = new QDialogButtonBox(dialog);
    QPushButton* ok = buttons->addButton(UiStrings::ButtonOk, QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("BtnOK"));
    ok->setDefault(true);
    buttons->addButton(UiStrings::ButtonCancel, QDialogButtonBox::RejectRole)
        ->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addButton(UiStrings::ButtonHelp, QDialogButtonBox::HelpRole)
        ->setObjectName(QStringLiteral("BtnHelp"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(buttons, &QDialogButtonBox::helpRequested, dialog, [&onHelp] {
        // An empty onHelp leaves Help doing nothing. Calling an empty std::function would throw
        // bad_function_call.
        if (onHelp)
            onHelp();
    });
    return buttons;
}
