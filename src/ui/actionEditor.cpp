// The action editor: one panel per kind, the input check, the forbidden characters and the preview window.
#include "ui/actionEditor.h"

#include "base/pathParts.h"
#include "base/regexReplace.h"
#include "engine/actionPreview.h"
#include "project/tobrixProject.h"
#include "ui/actionsUiStrings.h"
#include "ui/expressionBuilder.h"
#include "ui/previewWindow.h"
#include "ui/schemeColors.h"
#include "ui/uiStrings.h"
#include "ui/widgetHints.h"
#include "ui/windowQuestions.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ActionsUiStrings;

namespace {
// This limit applies only to ChangeExtension; Prepare lifts it when the same edit serves as a
// prefix or suffix.
constexpr int ExtensionMaxLength = 20;
// With digits only, five characters allow counts up to 99999.
constexpr int CutCharsMaxLength = 5;
constexpr int MinimumPanelWidth = 420;
constexpr int PreviewWidth = 400;
constexpr int PreviewClientHeight = 80;
// Below the names: room for the file's picture.
constexpr int PreviewPictureHeight = 240;
// A point in dialog coordinates. It is mapped to the screen and given to PreviewWindowPlace as the
// preferred corner of a new preview window.
const QPoint PreviewOffset(249, 64);

// A hint label whose text colour is derived from the palette's disabled text, adjusted against the
// window colour.
QLabel* GreyLabel(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QPalette palette = label->palette();
    // The scheme's grey of disabled text is often too faint for a hint that is meant to be read.
    palette.setColor(QPalette::WindowText,
                     SchemeColors::Readable(palette.color(QPalette::Disabled, QPalette::WindowText),
                                            palette.color(QPalette::Window)));
    label->setPalette(palette);
    return label;
}

// A line edit with a Latin-1 object name, so its objectName can be used to find it.
QLineEdit* Edit(const char* name, QWidget* parent) {
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

// A typed character the count field refuses: Latin-1 text that is not a digit.
bool RefusedInCount(const QString& typed) {
    // Only characters from 0x20 to 0xFF are judged. "a" is refused and "7" is let through. Control
    // characters such as backspace and any text beyond Latin-1 also pass.
    for (const QChar c : typed) {
        if (c.unicode() >= 0x20 && c.unicode() <= 0xFF && (c < u'0' || c > u'9'))
            return true;
    }
    return false;
}
} // namespace

// All six panels are built once and kept for the life of the editor. Prepare shows the one that
// suits the action kind, and the others stay hidden.
TActionEditor::TActionEditor(TActionEditorServices services, QWidget* owner)
    : QDialog(owner)
    , FServices(std::move(services)) {
    setObjectName(QStringLiteral("ActionEditor"));

    FPnlExt = CreateExtPanel();
    FPnlSchema = CreateSchemaPanel();
    FPnlReplace = CreateReplacePanel();
    FPnlCutChars = CreateCutPanel();
    FPnlExpr = CreateExprPanel();
    FPnlRegex = CreateRegexPanel();

    FChkPreview = new QCheckBox(CheckPreview, this);
    FChkPreview->setObjectName(QStringLiteral("ChkPreview"));
    connect(FChkPreview, &QCheckBox::toggled, this, [this](bool checked) { PreviewChanged(checked); });
    FOkBtn = new QPushButton(UiStrings::ButtonOk, this);
    FOkBtn->setObjectName(QStringLiteral("OKBtn"));
    FOkBtn->setDefault(true);
    // OK stays disabled until the first CheckInput. Prepare, DecodeAction and showEvent all run
    // CheckInput.
    FOkBtn->setEnabled(false);
    auto* cancel = new QPushButton(UiStrings::ButtonCancel, this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    auto* help = new QPushButton(UiStrings::ButtonHelp, this);
    help->setObjectName(QStringLiteral("HelpBtn"));
    connect(FOkBtn, &QPushButton::clicked, this, &TActionEditor::accept);
    connect(cancel, &QPushButton::clicked, this, &TActionEditor::reject);
    // The help service may be unset. The Help button and F1 share this guard, so either one does
    // nothing without it.
    const auto showHelp = [this] {
        if (FServices.ShowHelp)
            FServices.ShowHelp(TopicRenamingActions);
    };
    connect(help, &QPushButton::clicked, this, showHelp);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    connect(f1, &QShortcut::activated, this, showHelp);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FOkBtn);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    // Every panel starts hidden and sits in the same column, so the fixed-size layout takes its
    // height from whichever panel Prepare shows.
    for (QWidget* panel : {FPnlExt, FPnlSchema, FPnlReplace, FPnlCutChars, FPnlExpr, FPnlRegex}) {
        // The fixed-size layout follows the panel's hint: the panel itself keeps the dialog wide enough.
        panel->setMinimumWidth(MinimumPanelWidth);
        layout->addWidget(panel);
        panel->hide();
    }
    layout->addWidget(FChkPreview);
    layout->addLayout(buttons);
    // The dialog's height follows the one panel shown.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

// Deletes the preview window if one exists; when the pointer is null, the delete does nothing.
TActionEditor::~TActionEditor() {
    delete ActionPreviewWindow.data();
}

// One panel serves ChangeExtension, AddPrefix and AddSuffix. Prepare changes its caption and its
// maximum length to suit the kind.
QWidget* TActionEditor::CreateExtPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PnlExt"));
    FLblExt = new QLabel(LabelExtension, panel);
    FEdtExt = Edit("EdtExt", panel);
    FLblExt->setBuddy(FEdtExt);
    auto* layout = new QFormLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(FLblExt, FEdtExt);
    connect(FEdtExt, &QLineEdit::textChanged, this, [this] { CheckInput(); });
    return panel;
}

QWidget* TActionEditor::CreateSchemaPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PnlSchema"));
    auto* label = new QLabel(LabelSchema, panel);
    FEdtSchema = Edit("EdtSchema", panel);
    // The schema starts with a complete value, so a fresh numeric-schema action can be confirmed
    // without typing.
    FEdtSchema->setText(QStringLiteral("0001"));
    label->setBuddy(FEdtSchema);
    connect(FEdtSchema, &QLineEdit::textChanged, this, [this] { CheckInput(); });

    auto* applying = new QGroupBox(GroupSchemaApplying, panel);
    applying->setObjectName(QStringLiteral("GrpSchemaApplying"));
    FApplying = new QButtonGroup(this);
    auto* applyingLayout = new QGridLayout(applying);
    // The button ids 0 to 2 follow this array. Values and DecodeAction cast them to and from
    // TSchemaApplying, so the order must match that enum.
    const std::pair<const char*, std::pair<QString, QString>> modes[] = {
        {"RbReplace", {ApplyReplace, ExampleReplace}},
        {"RbPrefix", {ApplyPrefix, ExamplePrefix}},
        {"RbSuffix", {ApplySuffix, ExampleSuffix}},
    };
    int id = 0;
    for (const auto& [name, texts] : modes) {
        auto* choice = new QRadioButton(texts.first, applying);
        choice->setObjectName(QString::fromLatin1(name));
        FApplying->addButton(choice, id);
        applyingLayout->addWidget(choice, id, 0);
        applyingLayout->addWidget(GreyLabel(texts.second, applying), id, 1);
        ++id;
    }
    applyingLayout->setColumnStretch(1, 1);
    // Checking one button up front means checkedId is never -1 before DecodeAction runs. The
    // separator group gets the same treatment below.
    FApplying->button(0)->setChecked(true);

    FGrpSeparator = new QGroupBox(GroupSchemaSeparator, panel);
    FGrpSeparator->setObjectName(QStringLiteral("GrpSchemaSeparator"));
    FSeparator = new QButtonGroup(this);
    auto* separatorLayout = new QHBoxLayout(FGrpSeparator);
    // As with the applying modes, ids 0 to 4 are cast to TSeparatorChoice, so the order must match
    // that enum, Other included.
    const std::pair<const char*, QString> separators[] = {
        {"RbNone", SeparatorNone},     {"RbSpace", SeparatorSpace}, {"RbUnderscore", SeparatorUnderscore},
        {"RbPeriod", SeparatorPeriod}, {"RbOther", SeparatorOther},
    };
    id = 0;
    for (const auto& [name, text] : separators) {
        auto* choice = new QRadioButton(text, FGrpSeparator);
        choice->setObjectName(QString::fromLatin1(name));
        FSeparator->addButton(choice, id++);
        separatorLayout->addWidget(choice);
    }
    FEdtOther = Edit("EdtOther", panel);
    FEdtOther->setMaximumWidth(80);
    separatorLayout->addWidget(FEdtOther);
    separatorLayout->addStretch();
    FSeparator->button(0)->setChecked(true);
    connect(FEdtOther, &QLineEdit::textChanged, this, [this] { CheckInput(); });
    // idToggled fires both for the button turned off and for the one turned on. The guard reacts
    // only to the new choice, so each change is handled once.
    connect(FApplying, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (!checked)
            return;
        UpdateSeparatorControls();
        CheckInput();
    });
    connect(FSeparator, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (!checked)
            return;
        UpdateSeparatorControls();
        if (id == int(TSeparatorChoice::Other))
            FEdtOther->setFocus();
        CheckInput();
    });

    auto* schemaRow = new QHBoxLayout;
    schemaRow->addWidget(label);
    schemaRow->addWidget(FEdtSchema);
    schemaRow->addWidget(GreyLabel(SchemaExamples, panel), 1);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(schemaRow);
    layout->addWidget(applying);
    layout->addWidget(FGrpSeparator);
    // Runs after both groups exist. With Replace checked at the start, the separator choices begin
    // disabled.
    UpdateSeparatorControls();
    return panel;
}

QWidget* TActionEditor::CreateReplacePanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PnlReplace"));
    FEdtReplaceText = Edit("EdtReplaceText", panel);
    FEdtReplaceWith = Edit("EdtReplaceWith", panel);
    FChkCaseSensitive = new QCheckBox(CaseSensitive, panel);
    FChkCaseSensitive->setObjectName(QStringLiteral("ChkCaseSensitive"));
    auto* layout = new QFormLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(LabelReplaceText, FEdtReplaceText);
    layout->addRow(LabelReplaceWith, FEdtReplaceWith);
    layout->addRow(QString(), FChkCaseSensitive);
    for (QLineEdit* edit : {FEdtReplaceText, FEdtReplaceWith})
        connect(edit, &QLineEdit::textChanged, this, [this] { CheckInput(); });
    connect(FChkCaseSensitive, &QCheckBox::toggled, this, [this] { RefreshPreview(); });
    return panel;
}

QWidget* TActionEditor::CreateCutPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PnlCutChars"));
    FEdtCutChars = Edit("EdtCutChars", panel);
    FEdtCutChars->setMaxLength(CutCharsMaxLength);
    FEdtCutChars->setMaximumWidth(80);
    // Typed keys reach eventFilter first, which drops characters that are not digits.
    FEdtCutChars->installEventFilter(this);
    auto* layout = new QFormLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(LabelCutChars, FEdtCutChars);
    connect(FEdtCutChars, &QLineEdit::textChanged, this, [this] { CheckInput(); });
    return panel;
}

QWidget* TActionEditor::CreateExprPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PnlExpr"));
    auto* label = new QLabel(LabelExpression, panel);
    FEdtExpr = Edit("EdtExpr", panel);
    label->setBuddy(FEdtExpr);
    auto* builder = new QToolButton(panel);
    builder->setObjectName(QStringLiteral("BtnExpressionBuilder"));
    builder->setText(QStringLiteral("..."));
    SetHint(builder, UiStrings::HintExpressionBuilder);
    connect(builder, &QToolButton::clicked, this, [this] { OpenExpressionBuilder(); });
    connect(FEdtExpr, &QLineEdit::textChanged, this, [this] { CheckInput(); });
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);
    layout->addWidget(FEdtExpr, 1);
    layout->addWidget(builder);
    return panel;
}

QWidget* TActionEditor::CreateRegexPanel() {
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PnlRegex"));
    FEdtPattern = Edit("EdtPattern", panel);
    FLblPatternStatus = new QLabel(panel);
    FLblPatternStatus->setObjectName(QStringLiteral("LblPatternStatus"));
    // Plain text keeps a pattern containing < or & from being read as rich text in the status
    // line.
    FLblPatternStatus->setTextFormat(Qt::PlainText);
    FLblPatternStatus->setWordWrap(true);
    FEdtRegexWith = Edit("EdtRegexWith", panel);
    FChkRegexCaseSensitive = new QCheckBox(CaseSensitive, panel);
    FChkRegexCaseSensitive->setObjectName(QStringLiteral("ChkRegexCaseSensitive"));
    auto* layout = new QFormLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addRow(LabelPattern, FEdtPattern);
    layout->addRow(QString(), FLblPatternStatus);
    layout->addRow(LabelReplaceWith, FEdtRegexWith);
    layout->addRow(QString(), FChkRegexCaseSensitive);
    for (QLineEdit* edit : {FEdtPattern, FEdtRegexWith})
        connect(edit, &QLineEdit::textChanged, this, [this] { CheckInput(); });
    connect(FChkRegexCaseSensitive, &QCheckBox::toggled, this, [this] { CheckInput(); });
    return panel;
}

// Returns true at once for any kind other than ReplaceRegex. Otherwise it compiles the pattern and
// sets the status line, and validity depends only on whether compiling gave an error. The status
// is worked out for the file the preview window shows, when that index is in range, and else for
// the first project file.
bool TActionEditor::UpdatePatternStatus() {
    if (FAction != TActionKind::ReplaceRegex)
        return true;
    const bool caseSensitive = FChkRegexCaseSensitive->isChecked();
    const bool valid = Base::RegexError(Base::CompileRegex(FEdtPattern->text(), caseSensitive)).isEmpty();
    QString sourcePath;
    int index = 0;
    if (FServices.Project && !FServices.Project->FileList().IsEmpty()) {
        const QStringList& files = FServices.Project->FileList().Items();
        if (ActionPreviewWindow && ActionPreviewWindow->CurrentFileIndex >= 0 &&
            ActionPreviewWindow->CurrentFileIndex < files.size())
            index = ActionPreviewWindow->CurrentFileIndex;
        const QString resolved = FServices.Project->ResolvePath(files.at(index));
        // When ResolvePath gives nothing back, the file list's own entry is used as the path.
        sourcePath = resolved.isEmpty() ? files.at(index) : resolved;
    }
    QStringList actions;
    QString projectFolder;
    if (FServices.Project) {
        // ActionGridIsExtension chooses which action list the edited action belongs to, and
        // ActionIndex marks its place in that list.
        actions = ActionGridIsExtension ? FServices.Project->ExtensionActionList().Items()
                                        : FServices.Project->FilenameActionList().Items();
        projectFolder = Base::FolderOfPath(FServices.Project->FileName()).toString();
    }
    FLblPatternStatus->setText(RegexPatternStatus(FEdtPattern->text(), caseSensitive, sourcePath, index,
                                                  actions, ActionIndex, ActionGridIsExtension,
                                                  FServices.Locale, projectFolder));
    return valid;
}

// FAction, set here, steers Values, FieldEdit and UpdatePatternStatus, and the DecodeAction member
// reads it, so Prepare has to run before DecodeAction. The window title is the add or edit
// caption, a blank, then the kind's name.
void TActionEditor::Prepare(TActionKind kind, bool adding) {
    FAction = kind;
    setWindowTitle((adding ? CaptionAddAction.Text() : CaptionEditAction.Text()) + u' ' +
                   ActionKindName(kind));
    QWidget* shown = nullptr;
    switch (kind) {
    case TActionKind::ChangeExtension:
        FLblExt->setText(LabelExtension);
        FEdtExt->setMaxLength(ExtensionMaxLength);
        shown = FPnlExt;
        break;
    case TActionKind::AddPrefix:
    case TActionKind::AddSuffix:
        FLblExt->setText(kind == TActionKind::AddPrefix ? LabelPrefix.Text() : LabelSuffix.Text());
        // 32767 is QLineEdit's default maximum. It undoes the limit that ChangeExtension set on
        // the same edit.
        FEdtExt->setMaxLength(32767);
        shown = FPnlExt;
        break;
    case TActionKind::UseNumericSchema:
        shown = FPnlSchema;
        break;
    case TActionKind::ReplaceSubstring:
        shown = FPnlReplace;
        break;
    case TActionKind::CutPrefix:
    case TActionKind::CutSuffix:
        shown = FPnlCutChars;
        break;
    case TActionKind::Expression:
        shown = FPnlExpr;
        break;
    case TActionKind::ReplaceRegex:
        shown = FPnlRegex;
        break;
    // Any other kind shows no panel, since the loop below hides all six.
    default:
        break;
    }
    for (QWidget* panel : {FPnlExt, FPnlSchema, FPnlReplace, FPnlCutChars, FPnlExpr, FPnlRegex})
        panel->setVisible(panel == shown);
    CheckInput();
}

// The same ReplaceWhat, ReplaceWith and case flag fill both the substring panel and the regex
// panel, so whichever panel is shown holds them.
void TActionEditor::DecodeAction(const QString& actionText) {
    const TActionEditorValues values = ::DecodeAction(actionText, FAction);
    FEdtExt->setText(values.Ext);
    FEdtSchema->setText(values.Schema);
    FApplying->button(int(values.Applying))->setChecked(true);
    FSeparator->button(int(values.Separator))->setChecked(true);
    FEdtOther->setText(values.OtherSeparator);
    FEdtReplaceText->setText(values.ReplaceWhat);
    FEdtReplaceWith->setText(values.ReplaceWith);
    FChkCaseSensitive->setChecked(values.CaseSensitive);
    FEdtCutChars->setText(values.CutChars);
    FEdtExpr->setText(values.Expression);
    FEdtPattern->setText(values.ReplaceWhat);
    FEdtRegexWith->setText(values.ReplaceWith);
    FChkRegexCaseSensitive->setChecked(values.CaseSensitive);
    // setChecked emits no toggle when a button is already checked. In that case nothing else would
    // update the separator controls, so they are updated here.
    UpdateSeparatorControls();
    CheckInput();
}

// Every field is collected whatever the kind. Only for ReplaceRegex do the regex panel's fields
// replace the substring panel's three values.
TActionEditorValues TActionEditor::Values() const {
    TActionEditorValues values;
    values.Action = FAction;
    values.Ext = FEdtExt->text();
    values.Schema = FEdtSchema->text();
    values.Applying = TSchemaApplying(FApplying->checkedId());
    values.Separator = TSeparatorChoice(FSeparator->checkedId());
    values.OtherSeparator = FEdtOther->text();
    values.ReplaceWhat = FEdtReplaceText->text();
    values.ReplaceWith = FEdtReplaceWith->text();
    values.CaseSensitive = FChkCaseSensitive->isChecked();
    values.CutChars = FEdtCutChars->text();
    values.Expression = FEdtExpr->text();
    if (FAction == TActionKind::ReplaceRegex) {
        values.ReplaceWhat = FEdtPattern->text();
        values.ReplaceWith = FEdtRegexWith->text();
        values.CaseSensitive = FChkRegexCaseSensitive->isChecked();
    }
    return values;
}

QString TActionEditor::EncodeAction() const {
    return ::EncodeAction(Values());
}

void TActionEditor::UpdateSeparatorControls() {
    // The separator matters only when the schema is added as a prefix or suffix; with Replace all
    // its choices are disabled.
    const bool withSeparator = FApplying->checkedId() != int(TSchemaApplying::Replace);
    // The choices one by one, not the group: the "Other:" edit follows its own rule and stays enabled
    // whenever "Other:" is chosen, so a half-typed separator keeps holding OK back.
    for (QAbstractButton* choice : FSeparator->buttons())
        choice->setEnabled(withSeparator);
    FEdtOther->setEnabled(FSeparator->checkedId() == int(TSeparatorChoice::Other));
}

void TActionEditor::CheckInput() {
    // An invalid pattern holds OK back, as an incomplete value does.
    const bool patternValid = UpdatePatternStatus();
    // UpdatePatternStatus runs first, so the status line is current even when an incomplete value
    // keeps OK disabled.
    FOkBtn->setEnabled(patternValid && ActionEditorInputComplete(Values()));
    if (ActionPreviewWindow)
        RefreshPreview();
}

// Maps a field reported by the checks to the edit that shows it for the current kind. None gives
// nullptr, so the checks in accept find nothing to stop for.
QLineEdit* TActionEditor::FieldEdit(TEditorField field) const {
    switch (field) {
    case TEditorField::Ext:
        return FEdtExt;
    case TEditorField::ReplaceWith:
        return FAction == TActionKind::ReplaceRegex ? FEdtRegexWith : FEdtReplaceWith;
    case TEditorField::OtherSeparator:
        return FEdtOther;
    case TEditorField::ReplaceWhat:
        return FAction == TActionKind::ReplaceRegex ? FEdtPattern : FEdtReplaceText;
    case TEditorField::Schema:
        return FEdtSchema;
    case TEditorField::None:
        break;
    }
    return nullptr;
}

// Three checks run in order: the pattern must compile, no forbidden characters, no value that
// would be read back differently. The first failure focuses its field and keeps the dialog open.
void TActionEditor::accept() {
    if (!UpdatePatternStatus()) {
        FEdtPattern->setFocus();
        return;
    }
    if (QLineEdit* field = FieldEdit(FindForbiddenCharacters(Values()))) {
        FServices.Questions().ShowError(ForbiddenCharactersMessage());
        field->setFocus();
        return;
    }
    // The action is stored as one line without escapes: a value that would be read back as another is
    // refused here rather than changed in the run.
    const TMisreadValue misread = FindMisreadValue(Values());
    if (QLineEdit* field = FieldEdit(misread.Field)) {
        FServices.Questions().ShowError(misread.Message);
        field->setFocus();
        return;
    }
    QDialog::accept();
}

void TActionEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A preview left checked from an earlier showing is opened again, but only when the project
    // has files.
    if (FChkPreview->isChecked() && FServices.Project && !FServices.Project->FileList().IsEmpty())
        ShowPreview();
    CheckInput();
}

// Key presses with no text, such as arrows, and Ctrl combinations pass through. Returning true
// swallows a refused character before the edit sees it.
bool TActionEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == FEdtCutChars && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (!key->text().isEmpty() && !(key->modifiers() & Qt::ControlModifier) &&
            RefusedInCount(key->text()))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TActionEditor::PreviewChanged(bool checked) {
    if (!checked) {
        // Unchecking closes the window, and its destroyed handler then unchecks the box again
        // without emitting a signal.
        if (ActionPreviewWindow)
            ActionPreviewWindow->close();
        return;
    }
    ShowPreview();
}

void TActionEditor::ShowPreview() {
    if (!FServices.Project || FServices.Project->FileList().IsEmpty()) {
        FServices.Questions().ShowError(MsgPreviewWithoutFiles);
        // The blocker stops the uncheck from calling PreviewChanged again.
        const QSignalBlocker blocker(FChkPreview);
        FChkPreview->setChecked(false);
        return;
    }
    RefreshPreview();
}

// Creates the preview window on first use. Incomplete input is previewed with an empty action text
// rather than a half-encoded one.
void TActionEditor::RefreshPreview() {
    if (!FServices.Project)
        return;
    const QStringList& files = FServices.Project->FileList().Items();
    if (files.isEmpty())
        return;
    const QString actionText = ActionEditorInputComplete(Values()) ? EncodeAction() : QString();
    bool isNew = false;
    int index = -1;
    if (!ActionPreviewWindow) {
        ActionPreviewWindow = new TPreviewWindow(*FServices.Project, FServices.Locale, this);
        ActionPreviewWindow->SetToolPanelVisible(true);
        ActionPreviewWindow->PreviewType = 2;
        ActionPreviewWindow->ActionGridIsExtension = ActionGridIsExtension;
        ActionPreviewWindow->ActionIndex = ActionIndex;
        ActionPreviewWindow->resize(PreviewWidth, PreviewClientHeight + PreviewPictureHeight);
        const QScreen* screen = this->screen();
        ActionPreviewWindow->move(PreviewWindowPlace(frameGeometry(), ActionPreviewWindow->size(),
                                                     screen ? screen->availableGeometry() : QRect(),
                                                     mapToGlobal(PreviewOffset)));
        connect(ActionPreviewWindow, &TPreviewWindow::FileShown, this, [this] { UpdatePatternStatus(); });
        // When the window object goes away, the checkbox is cleared with its signals blocked, so
        // PreviewChanged does not run.
        connect(ActionPreviewWindow, &QObject::destroyed, this, [this] {
            const QSignalBlocker blocker(FChkPreview);
            FChkPreview->setChecked(false);
        });
        isNew = true;
    } else {
        // An existing window keeps showing its current file. If that name is no longer in the
        // list, indexOf gives -1 and the first file is used.
        index = int(files.indexOf(ActionPreviewWindow->CurrentFileName));
    }
    if (index < 0)
        index = 0;
    ActionPreviewWindow->ShowActionPreview(files.at(index), actionText, index, isNew);
    if (!ActionPreviewWindow->isVisible())
        ActionPreviewWindow->show();
}

// A caller-supplied EditExpression hook takes precedence. Otherwise the built-in builder runs with
// a trial context: the first project file, the project folder and the actions that come before
// this one.
void TActionEditor::OpenExpressionBuilder() {
    QString expression = FEdtExpr->text();
    bool confirmed = false;
    if (FServices.EditExpression) {
        confirmed = FServices.EditExpression(expression, this);
    } else {
        TExpressionBuilderContext context;
        context.Locale = FServices.Locale;
        context.Questions = FServices.Questions ? &FServices.Questions() : nullptr;
        context.ShowHelp = FServices.ShowHelp;
        if (FServices.Project) {
            const QStringList& files = FServices.Project->FileList().Items();
            const QStringList& actions = ActionGridIsExtension
                                             ? FServices.Project->ExtensionActionList().Items()
                                             : FServices.Project->FilenameActionList().Items();
            if (!files.isEmpty()) {
                const QString resolved = FServices.Project->ResolvePath(files.first());
                context.Trial.SourcePath = resolved.isEmpty() ? files.first() : resolved;
            }
            // Only the actions before ActionIndex are passed on, capped at the list's length, so
            // ActionIndex 3 with two actions passes both.
            context.Trial.PriorActions = actions.mid(0, qMin(qsizetype(ActionIndex), actions.size()));
            context.Trial.IsExtension = ActionGridIsExtension;
            context.Trial.Locale = FServices.Locale;
            context.Trial.ProjectFolder = Base::FolderOfPath(FServices.Project->FileName()).toString();
        }
        confirmed = EditExpression(expression, true, this, context);
    }
    if (!confirmed)
        return;
    // The action is one line of the project file: line breaks of the builder become blanks.
    expression.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // Lone line breaks are replaced only after the \r\n pairs. Doing it the other way round would
    // turn each pair into two blanks.
    expression.replace(u'\n', u' ');
    expression.replace(u'\r', u' ');
    FEdtExpr->setText(TrimExpressionResult(expression, true));
    RefreshPreview();
}
