// The "Options" dialog: two check boxes and OK, Cancel and Help.
#include "ui/optionsDialog.h"

#include "ui/uiStrings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TOptionsDialog::TOptionsDialog(QWidget* parent)
    : QDialog(parent)
    , FShowHints(new QCheckBox(UiStrings::OptionShowHints, this))
    , FFullPath(new QCheckBox(UiStrings::OptionFullPath, this)) {
    setObjectName(QStringLiteral("FrmOptions"));
    setWindowTitle(UiStrings::OptionsTitle);
    FShowHints->setObjectName(QStringLiteral("ChkShowHints"));
    FFullPath->setObjectName(QStringLiteral("ChkFullPathInTitleBar"));

    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(UiStrings::ButtonOk, QDialogButtonBox::AcceptRole);
    ok->setDefault(true);
    buttons->addButton(UiStrings::ButtonCancel, QDialogButtonBox::RejectRole);
    QPushButton* help = buttons->addButton(UiStrings::ButtonHelp, QDialogButtonBox::HelpRole);
    help->setObjectName(QStringLiteral("BtnHelp"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(buttons, &QDialogButtonBox::helpRequested, this, [this] {
        if (OnHelp)
            OnHelp();
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FShowHints);
    layout->addWidget(FFullPath);
    layout->addStretch();
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

bool TOptionsDialog::ShowHints() const {
    return FShowHints->isChecked();
}

void TOptionsDialog::SetShowHints(bool value) {
    FShowHints->setChecked(value);
}

bool TOptionsDialog::FullPathInTitleBar() const {
    return FFullPath->isChecked();
}

void TOptionsDialog::SetFullPathInTitleBar(bool value) {
    FFullPath->setChecked(value);
}
