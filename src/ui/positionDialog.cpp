// The "New position" dialog.
#include "ui/positionDialog.h"

#include "files/filesStrings.h"
#include "ui/selectFilesStrings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace FilesStrings;

// The spin box is built in the initializer list with the dialog as its parent, so it lives exactly
// as long as the dialog and `FPosition` is never null in `Value()`.
TPositionDialog::TPositionDialog(int maximum, QWidget* parent)
    : QDialog(parent)
    , FPosition(new QSpinBox(this)) {
    setObjectName(QStringLiteral("PositionDialog"));
    setWindowTitle(CaptionNewPosition);
    FPosition->setObjectName(QStringLiteral("PositionEdit"));
    // The spin box is the field and its up-down control at once; it takes digits only, within the range.
    FPosition->setRange(1, std::max(1, maximum));
    // The start is 1, the lowest position; when `maximum` is 0 or less the range above collapses
    // to 1..1, so 1 is then the only value.
    FPosition->setValue(1);
    FPosition->setAccessibleName(LabelNewPosition);
    auto* label = new QLabel(LabelNewPosition, this);
    label->setBuddy(FPosition);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(Ok);
    buttons->button(QDialogButtonBox::Cancel)->setText(FilesStrings::Cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(FPosition);
    layout->addWidget(buttons);
    // The dialog takes its layout's size hint and cannot be resized by the user.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Selected, so that typed digits replace the starting 1 instead of being added to it.
    FPosition->selectAll();
}

// Reads the spin box as it stands, whether the dialog was accepted or cancelled; the result always
// lies in 1..max(1, maximum).
int TPositionDialog::Value() const {
    return FPosition->value();
}
