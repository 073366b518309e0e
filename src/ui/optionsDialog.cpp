// The "Options" dialog: three check boxes and OK, Cancel and Help.
#include "ui/optionsDialog.h"

#include "ui/dialogButtons.h"
#include "ui/uiStrings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

TOptionsDialog::TOptionsDialog(QWidget* parent)
    : QDialog(parent)
    , FShowHints(new QCheckBox(UiStrings::OptionShowHints, this))
    , FFullPath(new QCheckBox(UiStrings::OptionFullPath, this))
    , FNaturalOrder(new QCheckBox(UiStrings::OptionNaturalOrder, this)) {
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(UiStrings::OptionsTitle);
    FShowHints->setObjectName(QStringLiteral("ChkShowHints"));
    FFullPath->setObjectName(QStringLiteral("ChkFullPathInTitleBar"));
    FNaturalOrder->setObjectName(QStringLiteral("ChkNaturalOrder"));

    QDialogButtonBox* buttons = OkCancelHelpButtons(this, OnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FShowHints);
    layout->addWidget(FFullPath);
    layout->addWidget(FNaturalOrder);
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

bool TOptionsDialog::NaturalOrder() const {
    return FNaturalOrder->isChecked();
}

void TOptionsDialog::SetNaturalOrder(bool value) {
    FNaturalOrder->setChecked(value);
}
