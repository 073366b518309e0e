// The modal About box.
#include "ui/aboutBox.h"

#include "platform/platformStrings.h"
#include "platform/version.h"
#include "ui/appIcon.h"
#include "ui/uiStrings.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>

// Builds the dialog and runs it modally; the function returns only after the box is closed.
void ShowAboutBox(QWidget* parent) {
    // The box lives on the stack, and every widget is created with the box as parent, so all of
    // them are destroyed together when the function returns.
    QDialog box(parent);
    box.setObjectName(QStringLiteral("AboutBox"));
    box.setWindowTitle(UiStrings::AboutTitle);
    auto* icon = new QLabel(&box);
    icon->setPixmap(TobrixIcon().pixmap(64, 64));
    icon->setAlignment(Qt::AlignTop);
    auto* title = new QLabel(PlatformStrings::ProgramName, &box);
    QFont font = title->font();
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    title->setFont(font);
    auto* version = new QLabel(UiStrings::AboutVersion.arg(QStringLiteral(TOBRIX_VERSION)), &box);
    version->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* notice = new QLabel(UiStrings::AboutNotice, &box);
    notice->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &box);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);

    auto* layout = new QGridLayout(&box);
    // The icon spans rows 0 to 2 of column 0, beside the title, version and notice. The button row
    // then spans both columns.
    layout->addWidget(icon, 0, 0, 3, 1);
    layout->addWidget(title, 0, 1);
    layout->addWidget(version, 1, 1);
    layout->addWidget(notice, 2, 1);
    layout->addWidget(buttons, 3, 0, 1, 2);
    layout->setHorizontalSpacing(16);
    layout->setColumnMinimumWidth(1, 320);
    // A fixed size follows the layout's hint, so the box cannot be resized. The minimum width of
    // column 1 gives the word-wrapped notice its line width.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    box.exec();
}
