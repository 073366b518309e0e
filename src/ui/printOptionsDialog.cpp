// Three check boxes and OK, Cancel and Help.
#include "ui/printOptionsDialog.h"

#include "ui/dialogButtons.h"
#include "ui/listStrings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace ListStrings;

// The three check boxes are children of the dialog, created with their captions.
TPrintOptionsDialog::TPrintOptionsDialog(QWidget* parent)
    : QDialog(parent)
    , FEnumerate(new QCheckBox(ShowFileNumbers, this))
    , FFullPath(new QCheckBox(ShowFullPaths, this))
    , FOmitExt(new QCheckBox(OmitExtensions, this)) {
    setObjectName(QStringLiteral("PrintOptionsDialog"));
    setWindowTitle(PrintOptionsCaption);
    FEnumerate->setObjectName(QStringLiteral("ChkEnumerate"));
    FFullPath->setObjectName(QStringLiteral("ChkFullPath"));
    FOmitExt->setObjectName(QStringLiteral("ChkOmitExt"));

    // `OnHelp` is still empty at this point; the constructor never assigns it.
    QDialogButtonBox* buttons = OkCancelHelpButtons(this, OnHelp);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FEnumerate);
    layout->addWidget(FFullPath);
    layout->addWidget(FOmitExt);
    layout->addSpacing(8);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Each box mirrors one field of `options`.
void TPrintOptionsDialog::SetOptions(const Export::TPrintOptions& options) {
    FEnumerate->setChecked(options.ShowFileNumbers);
    FFullPath->setChecked(options.ShowFullPaths);
    FOmitExt->setChecked(options.OmitExt);
}

Export::TPrintOptions TPrintOptionsDialog::Options() const {
    // Brace order must follow `TPrintOptions`' member order: file numbers, full paths, then
    // omitted extensions.
    return {FEnumerate->isChecked(), FFullPath->isChecked(), FOmitExt->isChecked()};
}

void TPrintOptionsDialog::keyPressEvent(QKeyEvent* event) {
    // F1 does nothing special while `OnHelp` is empty; the key then goes to `QDialog`'s own
    // handling, as every other key does.
    if (event->key() == Qt::Key_F1 && OnHelp) {
        OnHelp();
        return;
    }
    QDialog::keyPressEvent(event);
}
