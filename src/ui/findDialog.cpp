// The find dialog of the project's file list.
#include "ui/findDialog.h"

#include "files/filesStrings.h"
#include "ui/selectFilesStrings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QVBoxLayout>

using namespace FilesStrings;

// Every child widget is created with the dialog as its parent, so Qt deletes them together with
// it; the fields keep the pointers only for the accessors and the signal connections below.
TFindDialog::TFindDialog(QWidget* parent)
    : QDialog(parent)
    , FText(new QLineEdit(this))
    , FWholeWord(new QCheckBox(SelectFilesStrings::FindWholeWord, this))
    , FMatchCase(new QCheckBox(SelectFilesStrings::FindMatchCase, this))
    , FUp(new QRadioButton(SelectFilesStrings::FindUp, this))
    , FDown(new QRadioButton(SelectFilesStrings::FindDown, this))
    , FFindNext(new QPushButton(SelectFilesStrings::FindNext, this)) {
    setObjectName(QStringLiteral("DlgFind"));
    setWindowTitle(SelectFilesStrings::FindCaption);
    // Non-modal, so the main window stays usable while the dialog is open; each search is
    // announced through the FindNext signal rather than through a dialog result.
    setModal(false);
    FText->setObjectName(QStringLiteral("EdtFind"));
    FWholeWord->setObjectName(QStringLiteral("ChkWholeWord"));
    FMatchCase->setObjectName(QStringLiteral("ChkMatchCase"));
    FUp->setObjectName(QStringLiteral("RbUp"));
    FDown->setObjectName(QStringLiteral("RbDown"));
    // Down is the starting direction; the two radio buttons end up as siblings in the group box,
    // so checking one unchecks the other.
    FDown->setChecked(true);
    FFindNext->setObjectName(QStringLiteral("BtnFindNext"));
    FFindNext->setDefault(true);
    // Starts disabled because the field starts empty; the textChanged connection below enables it
    // only while the field holds text.
    FFindNext->setEnabled(false);
    auto* cancel = new QPushButton(FilesStrings::Cancel, this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    auto* label = new QLabel(SelectFilesStrings::FindWhat, this);
    label->setBuddy(FText);

    auto* direction = new QGroupBox(SelectFilesStrings::FindDirection, this);
    auto* directionLayout = new QHBoxLayout(direction);
    directionLayout->addWidget(FUp);
    directionLayout->addWidget(FDown);
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(label);
    textRow->addWidget(FText, 1);
    auto* checks = new QVBoxLayout;
    checks->addWidget(FWholeWord);
    checks->addWidget(FMatchCase);
    auto* optionsRow = new QHBoxLayout;
    optionsRow->addLayout(checks);
    optionsRow->addWidget(direction);
    auto* left = new QVBoxLayout;
    left->addLayout(textRow);
    left->addLayout(optionsRow);
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FFindNext);
    buttons->addWidget(cancel);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(buttons);
    // The dialog takes its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    connect(FText, &QLineEdit::textChanged, this,
            [this](const QString& text) { FFindNext->setEnabled(!text.isEmpty()); });
    connect(FFindNext, &QPushButton::clicked, this, &TFindDialog::FindNext);
    // F3 searches again from the dialog too, as it does anywhere in the main window.
    auto* again = new QShortcut(QKeySequence(Qt::Key_F3), this);
    // The shortcut does not pass through the button, so it repeats the button's empty-text check
    // itself before emitting the signal.
    connect(again, &QShortcut::activated, this, [this] {
        if (!FText->text().isEmpty())
            Q_EMIT FindNext();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

QString TFindDialog::Text() const {
    return FText->text();
}

void TFindDialog::SetText(const QString& text) {
    FText->setText(text);
}

// Read from the boxes at the time of the call, so a search uses whatever is checked when FindNext
// is handled.
TFindOptions TFindDialog::Options() const {
    return {.MatchCase = FMatchCase->isChecked(),
            .WholeWord = FWholeWord->isChecked(),
            .Down = FDown->isChecked()};
}
