// The option controls of the execution parameters and their wiring to the project's setters.
#include "ui/executionOptionsPage.h"

#include "base/textCase.h"
#include "project/projectStrings.h"
#include "project/tobrixProject.h"
#include "ui/fileDialogs.h"
#include "ui/schemeColors.h"
#include "ui/uiStrings.h"
#include "ui/widgetHints.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QValidator>
#include <algorithm>

namespace {
// Returns a bare edit with its object name set. It gets no validator and no connections here.
QLineEdit* Edit(const QString& objectName, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    return edit;
}

// Returns the widget it was given, so a control can be created, named and stored in one
// expression.
template <typename T> T* Named(T* widget, const QString& objectName) {
    widget->setObjectName(objectName);
    return widget;
}

// A path stays one line of the project and of its log: a control character (a pasted line break) is refused
// as it is typed.
class TPathValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Refuses the whole input if any character is below 0x20 or equals 0x7F, tab included. A paste
    // of "a", a line break and "b" is therefore rejected as a whole, not cleaned. Invalid makes
    // the edit keep its previous text. Every other input, the empty one included, is Acceptable.
    State validate(QString& input, int&) const override {
        const bool control = std::any_of(input.cbegin(), input.cend(),
                                         [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7F; });
        return control ? Invalid : Acceptable;
    }
};
} // namespace

// Builds the five groups from top to bottom and connects each control to its project setter. No
// value is loaded here: RefreshFromProject fills the controls.
TExecutionOptionsPage::TExecutionOptionsPage(TTobrixProject& project, const bool& refreshing,
                                             IFileDialogs*& dialogs, QWidget* parent)
    : QWidget(parent)
    , FProject(project)
    , FRefreshing(refreshing)
    , FDialogs(dialogs) {
    using namespace UiStrings;
    // The page and its controls carry object names, so findChild can locate them by name.
    setObjectName(QStringLiteral("TabParameters"));

    // Both radio buttons have the group box as parent, so Qt keeps them mutually exclusive:
    // checking one unchecks the other.
    auto* target = Named(new QGroupBox(GroupTargetLocation, this), QStringLiteral("GrpTargetLocation"));
    FSourceLocation = Named(new QRadioButton(UseSourceLocation, target), QStringLiteral("RbSourceLocation"));
    FTargetFolder = Named(new QRadioButton(UseFollowingFolder, target), QStringLiteral("RbTargetFolder"));
    FTargetEdit = Edit(QStringLiteral("EdtTargetFolder"), target);
    // The edit has no label of its own: the choice above it names it.
    FTargetEdit->setAccessibleName(UseFollowingFolder);
    // BrowseButton reads the edit's size hint and parent widget, so the edit must be created
    // before its button.
    FTargetBrowse = BrowseButton(QStringLiteral("BtnBrowseTargetFolder"), HintBrowse, FTargetEdit);
    auto* targetLayout = new QGridLayout(target);
    targetLayout->addWidget(FSourceLocation, 0, 0, 1, 2);
    targetLayout->addWidget(FTargetFolder, 1, 0, 1, 2);
    targetLayout->addWidget(FTargetEdit, 2, 0);
    targetLayout->addWidget(FTargetBrowse, 2, 1);

    auto* existing = Named(new QGroupBox(GroupExistingFiles, this), QStringLiteral("GrpExistingFiles"));
    FOverwriteExisting =
        Named(new QCheckBox(OverwriteExisting, existing), QStringLiteral("ChkOverwriteExisting"));
    FOverwritePrompt = Named(new QCheckBox(OverwritePrompt, existing), QStringLiteral("ChkOverwritePrompt"));
    auto* silentNote = Named(new QLabel(IgnoredInSilentMode, existing), QStringLiteral("LblSilentNote"));
    // Grey, as dark as the scheme's background needs to keep it readable.
    QPalette notePalette = silentNote->palette();
    notePalette.setColor(QPalette::WindowText, SchemeColors::Readable(QColor(0x80, 0x80, 0x80),
                                                                      notePalette.color(QPalette::Window)));
    silentNote->setPalette(notePalette);
    auto* existingLayout = new QGridLayout(existing);
    existingLayout->addWidget(FOverwriteExisting, 0, 0, 1, 2);
    existingLayout->addWidget(FOverwritePrompt, 1, 0);
    existingLayout->addWidget(silentNote, 1, 1);
    // Column 1 takes the spare width, keeping the note beside the prompt check box. The overwrite
    // check box spans both columns above them.
    existingLayout->setColumnStretch(1, 1);

    auto* errors = Named(new QGroupBox(GroupErrorHandling, this), QStringLiteral("GrpErrorHandling"));
    FBreakOnError = Named(new QCheckBox(BreakOnError, errors), QStringLiteral("ChkBreakOnError"));
    auto* errorsLayout = new QVBoxLayout(errors);
    errorsLayout->addWidget(FBreakOnError);

    auto* names = Named(new QGroupBox(GroupNewNames, this), QStringLiteral("GrpNewNames"));
    FNormalizeToNfc = Named(new QCheckBox(NormalizeToNfc, names), QStringLiteral("ChkNormalizeToNfc"));
    auto* namesLayout = new QVBoxLayout(names);
    namesLayout->addWidget(FNormalizeToNfc);

    auto* log = Named(new QGroupBox(GroupExecutionLog, this), QStringLiteral("GrpExecutionLog"));
    auto* logFileLabel = new QLabel(LabelLogFile, log);
    FLogFileEdit = Edit(QStringLiteral("EdtLogFile"), log);
    logFileLabel->setBuddy(FLogFileEdit);
    // This button is not kept as a member. It is reached through the map that BrowseButton fills
    // and through the clicked connection below.
    QToolButton* logBrowse = BrowseButton(QStringLiteral("BtnBrowseLogFile"), HintBrowse, FLogFileEdit);
    FAppendLog = Named(new QCheckBox(AppendLog, log), QStringLiteral("ChkAppendLog"));
    auto* logTypes = new QWidget(log);
    FLogText = Named(new QRadioButton(LogTypeText, logTypes), QStringLiteral("RbLogText"));
    FLogXml = Named(new QRadioButton(LogTypeXml, logTypes), QStringLiteral("RbLogXml"));
    auto* logTypeLayout = new QHBoxLayout(logTypes);
    logTypeLayout->setContentsMargins(0, 0, 0, 0);
    logTypeLayout->addWidget(FLogText);
    logTypeLayout->addWidget(FLogXml);
    logTypeLayout->addStretch();
    auto* extendedFileLabel = new QLabel(LabelExtendedLogFile, log);
    FExtendedLogFileEdit = Edit(QStringLiteral("EdtExtendedLogFile"), log);
    extendedFileLabel->setBuddy(FExtendedLogFileEdit);
    QToolButton* extendedBrowse =
        BrowseButton(QStringLiteral("BtnBrowseExtendedLogFile"), HintBrowse, FExtendedLogFileEdit);
    FAppendExtendedLog = Named(new QCheckBox(AppendExtendedLog, log), QStringLiteral("ChkAppendExtendedLog"));
    auto* scriptLabel = new QLabel(LabelExtendedLogScript, log);
    FExtendedLogScriptEdit = Edit(QStringLiteral("EdtExtendedLogScript"), log);
    scriptLabel->setBuddy(FExtendedLogScriptEdit);
    QToolButton* scriptButton =
        BrowseButton(QStringLiteral("BtnExtendedLogScript"), HintExpressionBuilder, FExtendedLogScriptEdit);
    // Replaces the "..." that BrowseButton set. The button keeps its square size and its Ctrl+Down
    // wiring.
    scriptButton->setText(QStringLiteral("f(x)"));
    // Labels go in column 0, edits in the stretching column 1 and buttons in column 2. The check
    // boxes and the log type row span columns 1 and 2 under their edits.
    auto* logLayout = new QGridLayout(log);
    logLayout->addWidget(logFileLabel, 0, 0);
    logLayout->addWidget(FLogFileEdit, 0, 1);
    logLayout->addWidget(logBrowse, 0, 2);
    logLayout->addWidget(FAppendLog, 1, 1, 1, 2);
    logLayout->addWidget(new QLabel(LabelLogType, log), 2, 0);
    logLayout->addWidget(logTypes, 2, 1, 1, 2);
    logLayout->addWidget(extendedFileLabel, 3, 0);
    logLayout->addWidget(FExtendedLogFileEdit, 3, 1);
    logLayout->addWidget(extendedBrowse, 3, 2);
    logLayout->addWidget(FAppendExtendedLog, 4, 1, 1, 2);
    logLayout->addWidget(scriptLabel, 5, 0);
    logLayout->addWidget(FExtendedLogScriptEdit, 5, 1);
    logLayout->addWidget(scriptButton, 5, 2);
    logLayout->setColumnStretch(1, 1);
    // The extended log is only prepared by a run: shown, never changed here.
    for (QWidget* widget : std::initializer_list<QWidget*>{extendedFileLabel, FExtendedLogFileEdit,
                                                           extendedBrowse, FAppendExtendedLog, scriptLabel,
                                                           FExtendedLogScriptEdit, scriptButton})
        widget->setEnabled(false);

    // The stretch after the last group keeps the groups at the top when the page is taller than
    // they need.
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(target);
    layout->addWidget(existing);
    layout->addWidget(errors);
    layout->addWidget(names);
    layout->addWidget(log);
    layout->addStretch();

    // The script edit gets no validator. Each validator is a child of its edit and is deleted with
    // it.
    for (QLineEdit* path : {FTargetEdit, FLogFileEdit, FExtendedLogFileEdit})
        path->setValidator(new TPathValidator(path));

    // The target location and the overwrite prompt always assign: during a refresh the value is the
    // project's own, so nothing is recorded.
    connect(FSourceLocation, &QRadioButton::toggled, this, &TExecutionOptionsPage::TargetLocationToggled);
    // The text is trimmed with TrimControl before it is stored. A browse result reaches the
    // project through this same signal.
    connect(FTargetEdit, &QLineEdit::textChanged, this,
            [this](const QString& text) { FProject.SetTargetDir(Base::TrimControl(text)); });
    connect(FTargetBrowse, &QToolButton::clicked, this, &TExecutionOptionsPage::BrowseTargetFolder);
    // The prompt's enabled state follows every toggle, refreshes included. The project is written
    // only outside a refresh.
    connect(FOverwriteExisting, &QCheckBox::toggled, this, [this](bool checked) {
        FOverwritePrompt->setEnabled(checked);
        if (!FRefreshing)
            FProject.SetOverwriteExisting(checked);
    });
    connect(FOverwritePrompt, &QCheckBox::toggled, this,
            [this](bool checked) { FProject.SetOverwritePrompt(checked); });
    connect(FBreakOnError, &QCheckBox::toggled, this, [this](bool checked) {
        if (!FRefreshing)
            FProject.SetBreakOnError(checked);
    });
    connect(FNormalizeToNfc, &QCheckBox::toggled, this, [this](bool checked) {
        if (!FRefreshing)
            FProject.SetNormalizeToNfc(checked);
    });
    connect(FLogFileEdit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (!FRefreshing)
            FProject.SetLogFile(Base::TrimControl(text));
    });
    connect(logBrowse, &QToolButton::clicked, this, &TExecutionOptionsPage::BrowseLogFile);
    connect(FAppendLog, &QCheckBox::toggled, this, [this](bool checked) {
        if (!FRefreshing)
            FProject.SetAppendLog(checked);
    });
    // Only the XML button is connected. Because the two buttons are exclusive, every change of log
    // type toggles it: checked gives type 1 and unchecked gives type 0.
    connect(FLogXml, &QRadioButton::toggled, this, [this](bool checked) {
        if (!FRefreshing)
            FProject.SetLogType(checked ? 1 : 0);
    });
}

// The button's parent is the edit's parent, so it lands in the same group. Registering the edit in
// FBrowseButtons and filtering its events is what lets Ctrl+Down reach the button. The hint is
// passed both with and without KeyBrowse appended.
QToolButton* TExecutionOptionsPage::BrowseButton(const QString& objectName, const QString& hint,
                                                 QLineEdit* edit) {
    auto* button = new QToolButton(edit->parentWidget());
    button->setObjectName(objectName);
    button->setText(QStringLiteral("..."));
    SetHint(button, hint + UiStrings::KeyBrowse, hint);
    // Square, as high as the edit beside it.
    const int side = edit->sizeHint().height();
    button->setFixedSize(side, side);
    FBrowseButtons.insert(edit, button);
    edit->installEventFilter(this);
    return button;
}

// Only edits registered by BrowseButton map to a button; for any other object, value() returns
// null and the event passes on. Control must be the only modifier, so Ctrl+Shift+Down passes
// through. The key is consumed even when the button is disabled.
bool TExecutionOptionsPage::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+Down in an edit runs its browse button.
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        QToolButton* button = FBrowseButtons.value(watched);
        if (button && key->key() == Qt::Key_Down && key->modifiers() == Qt::ControlModifier) {
            if (button->isEnabled())
                button->click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Connected only to the source-location button; the exclusive pair makes it run whenever either
// choice changes. Choosing the source location clears the project's target folder, during a
// refresh too. Choosing the folder moves the focus to its edit only when the page is shown and not
// refreshing.
void TExecutionOptionsPage::TargetLocationToggled() {
    const bool useFolder = FTargetFolder->isChecked();
    FTargetEdit->setEnabled(useFolder);
    FTargetBrowse->setEnabled(useFolder);
    if (!useFolder) {
        FProject.SetTargetDir(QString());
    } else if (isVisible() && !FRefreshing) {
        FTargetEdit->setFocus();
    }
}

// The edit takes the focus before the enabled check, so it gets the focus even when the browse is
// refused. An empty result leaves the text unchanged. Otherwise setText reaches the project
// through textChanged.
void TExecutionOptionsPage::BrowseTargetFolder() {
    FTargetEdit->setFocus();
    if (!FTargetEdit->isEnabled())
        return;
    const QString folder = FDialogs->FolderName(Base::TrimControl(FTargetEdit->text()));
    if (!folder.isEmpty())
        FTargetEdit->setText(folder);
}

// Nothing on this page disables the log file edit, so no enabled check is made.
void TExecutionOptionsPage::BrowseLogFile() {
    FLogFileEdit->setFocus();
    const QString file = FDialogs->LogFileName(Base::TrimControl(FLogFileEdit->text()));
    if (!file.isEmpty())
        FLogFileEdit->setText(file);
}

// An empty target folder selects the source location. Clearing the edit then only passes the same
// empty value to the project.
void TExecutionOptionsPage::RefreshTargetDir() {
    if (FProject.TargetDir().isEmpty()) {
        FSourceLocation->setChecked(true);
        FTargetEdit->clear();
    } else {
        FTargetFolder->setChecked(true);
        FTargetEdit->setText(FProject.TargetDir());
    }
    // A first refresh checks the button that is already checked, which signals nothing.
    FTargetEdit->setEnabled(FTargetFolder->isChecked());
    FTargetBrowse->setEnabled(FTargetFolder->isChecked());
}

void TExecutionOptionsPage::RefreshLogType() {
    // Type 1 selects XML and any other value selects text. The focus moves before the check, so it
    // does not stay on the button being unchecked.
    QRadioButton* checked = FProject.LogType() == 1 ? FLogXml : FLogText;
    QRadioButton* other = checked == FLogXml ? FLogText : FLogXml;
    if (other->hasFocus())
        checked->setFocus();
    checked->setChecked(true);
}

// The prompt's enabled state is set directly because setChecked emits toggled only on a change.
// When the value already matches, the lambda that would set it never runs. The extended log fields
// are only displayed here and are never written back.
void TExecutionOptionsPage::RefreshFromProject() {
    FOverwriteExisting->setChecked(FProject.OverwriteExisting());
    FOverwritePrompt->setChecked(FProject.OverwritePrompt());
    FOverwritePrompt->setEnabled(FOverwriteExisting->isChecked());
    FBreakOnError->setChecked(FProject.BreakOnError());
    FNormalizeToNfc->setChecked(FProject.NormalizeToNfc());
    RefreshTargetDir();
    FLogFileEdit->setText(FProject.LogFile());
    FAppendLog->setChecked(FProject.AppendLog());
    RefreshLogType();
    FExtendedLogFileEdit->setText(FProject.ExtendedLogFile());
    FAppendExtendedLog->setChecked(FProject.AppendExtendedLog());
    FExtendedLogScriptEdit->setText(FProject.ExtendedLogScript());
}

// Names are compared ignoring letter case. A name that matches nothing changes nothing, and each
// known name refreshes only its own controls.
void TExecutionOptionsPage::RefreshProperty(const QString& propertyName) {
    using namespace ProjectStrings;
    const auto is = [&propertyName](const QString& name) {
        return propertyName.compare(name, Qt::CaseInsensitive) == 0;
    };
    if (is(PropOverwriteExisting)) {
        FOverwriteExisting->setChecked(FProject.OverwriteExisting());
        FOverwritePrompt->setEnabled(FOverwriteExisting->isChecked());
    } else if (is(PropOverwritePrompt)) {
        FOverwritePrompt->setChecked(FProject.OverwritePrompt());
    } else if (is(PropBreakOnError)) {
        FBreakOnError->setChecked(FProject.BreakOnError());
    } else if (is(PropNormalizeToNfc)) {
        FNormalizeToNfc->setChecked(FProject.NormalizeToNfc());
    } else if (is(PropAppendLog)) {
        FAppendLog->setChecked(FProject.AppendLog());
    } else if (is(PropAppendExtendedLog)) {
        FAppendExtendedLog->setChecked(FProject.AppendExtendedLog());
    } else if (is(PropLogType)) {
        RefreshLogType();
    } else if (is(PropTargetDir)) {
        RefreshTargetDir();
    } else if (is(PropLogFile)) {
        FLogFileEdit->setText(FProject.LogFile());
    } else if (is(PropExtendedLogFile)) {
        FExtendedLogFileEdit->setText(FProject.ExtendedLogFile());
    } else if (is(PropExtendedLogScript)) {
        FExtendedLogScriptEdit->setText(FProject.ExtendedLogScript());
    }
}

// Reads the radio button, not the project, so a chosen folder option with an empty edit still
// returns true.
bool TExecutionOptionsPage::UsesTargetFolder() const {
    return FTargetFolder->isChecked();
}
