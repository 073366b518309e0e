// The "Options" dialog: three check boxes, the language, and OK, Cancel and Help.
#include "ui/optionsDialog.h"

#include "ui/dialogButtons.h"
#include "ui/uiStrings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

// The check boxes, the combo box and every label and layout below are created with the dialog as
// their parent, so Qt deletes them with it and the class keeps bare pointers.
TOptionsDialog::TOptionsDialog(QWidget* parent)
    : QDialog(parent)
    , FShowHints(new QCheckBox(UiStrings::OptionShowHints, this))
    , FFullPath(new QCheckBox(UiStrings::OptionFullPath, this))
    , FNaturalOrder(new QCheckBox(UiStrings::OptionNaturalOrder, this))
    , FLanguage(new QComboBox(this)) {
    setObjectName(QStringLiteral("OptionsDialog"));
    setWindowTitle(UiStrings::OptionsTitle);
    FShowHints->setObjectName(QStringLiteral("ChkShowHints"));
    FFullPath->setObjectName(QStringLiteral("ChkFullPathInTitleBar"));
    FNaturalOrder->setObjectName(QStringLiteral("ChkNaturalOrder"));

    FLanguage->setObjectName(QStringLiteral("CmbLanguage"));
    // Each item's data is the value Language() returns: an empty string for the system entry at
    // index 0, else the language code.
    FLanguage->addItem(UiStrings::OptionLanguageSystem, QString());
    FLanguage->addItem(UiStrings::LanguageEnglish, QStringLiteral("en"));
    FLanguage->addItem(UiStrings::LanguageUkrainian, QStringLiteral("uk"));
    auto* languageLabel = new QLabel(UiStrings::OptionLanguage, this);
    languageLabel->setObjectName(QStringLiteral("LblLanguage"));
    // A mnemonic in the label's text moves the focus to the combo box.
    languageLabel->setBuddy(FLanguage);
    auto* languageNote = new QLabel(UiStrings::OptionLanguageNote, this);
    languageNote->setObjectName(QStringLiteral("LblLanguageNote"));
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(languageLabel);
    languageRow->addWidget(FLanguage, 1);

    QDialogButtonBox* buttons = OkCancelHelpButtons(this, OnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FShowHints);
    layout->addWidget(FFullPath);
    layout->addWidget(FNaturalOrder);
    layout->addLayout(languageRow);
    layout->addWidget(languageNote);
    layout->addStretch();
    layout->addWidget(buttons);
    // The dialog takes the size its layout asks for and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Each getter reads its control's current state, so after the dialog closes it returns what the
// user left checked or chosen.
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

QString TOptionsDialog::Language() const {
    // The data of the chosen item, for example "uk" when the third entry is current.
    return FLanguage->currentData().toString();
}

// findData gives -1 for an unknown code; std::max turns it into 0, the system entry.
void TOptionsDialog::SetLanguage(const QString& value) {
    // A value this program does not know (written by a later version) shows as the system's.
    FLanguage->setCurrentIndex(std::max(0, FLanguage->findData(value)));
}
