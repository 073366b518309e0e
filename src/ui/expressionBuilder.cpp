// The expression builder dialog: editor, item lists, files and the trial line.
#include "ui/expressionBuilder.h"

#include "base/tobrixError.h"
#include "ui/actionsUiStrings.h"
#include "ui/expressionHighlighter.h"
#include "ui/schemeColors.h"
#include "ui/uiStrings.h"
#include "ui/widgetHints.h"
#include "ui/windowQuestions.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPromise>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStyle>
#include <QTabWidget>
#include <QThreadPool>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <optional>

using namespace ActionsUiStrings;

namespace {
// The dialog never shrinks below 600 by 460 pixels and opens at that height, 5 pixels wider than
// the minimum width.
constexpr int MinimumWidth = 600;
constexpr int MinimumHeight = 460;
constexpr int InitialWidth = 605;
// Each splitter pane sets this as its minimum height, and because collapsing is turned off,
// neither pane can be dragged shut.
constexpr int SplitterMinimum = 120;
// Typing pauses this long before the rule is tried.
constexpr int TrialDelayMs = 200;
// Each item of the predefined list keeps its TPredefinedExpression as an int under this role, one
// above Qt::UserRole, so sorting the list by caption does not lose an item's kind.
constexpr int PredefinedRole = Qt::UserRole + 1;

// The program's short date pattern as the date expressions use it: after the first insertion its '/' have
// become the separator itself, for the rest of the program's run.
std::optional<QString>& DatePattern() {
    // This stays empty until the first predefined item is inserted. ResetExpressionDatePattern
    // empties it again, so the next insertion starts over from the locale's short date format.
    static std::optional<QString> pattern;
    return pattern;
}

// These are the object name and caption of each button in the operator strip. The caption is also
// the button's accessible name and the text it inserts.
const std::pair<const char*, const char*> OperatorButtons[] = {
    {"BtnPlus", "+"},   {"BtnMinus", "-"},  {"BtnMultiply", "*"}, {"BtnDivide", "/"}, {"BtnPower", "^"},
    {"BtnLBrace", "("}, {"BtnRBrace", ")"}, {"BtnGT", ">"},       {"BtnLT", "<"},     {"BtnGE", ">="},
    {"BtnLE", "<="},    {"BtnE", "="},      {"BtnNE", "<>"},      {"BtnAnd", "and"},  {"BtnOr", "or"},
    {"BtnXor", "xor"},  {"BtnNot", "not"},  {"BtnDiv", "div"},    {"BtnMod", "mod"},
};

// The builder uses this when the context brings no IExpressionFiles. Both methods show the
// platform's file dialogs over the builder, filtered to text files or all files.
class TExpressionFileDialogs : public IExpressionFiles {
public:
    explicit TExpressionFileDialogs(QWidget* parent)
        : FParent(parent) {}
    QString OpenName() override {
        return QFileDialog::getOpenFileName(FParent, QString(), QString(), Filter());
    }
    QString SaveName() override {
        // A dialog object is used here instead of getSaveFileName so that the text suffix is added
        // when the user types a name without one.
        QFileDialog dialog(FParent);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(Filter());
        dialog.setDefaultSuffix(UiStrings::TextSuffix);
        // A cancelled dialog, or one with no selection, yields an empty text, which SaveFile takes
        // as nothing to do.
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty()
                   ? dialog.selectedFiles().first()
                   : QString();
    }

private:
    static QString Filter() {
        // Qt file dialogs expect ";;" between filters, so this gives two choices: text files
        // first, then all files.
        return UiStrings::FilterTextFiles.Text() + QStringLiteral(";;") + UiStrings::FilterAllFiles.Text();
    }
    QWidget* FParent;
};

// Builds one flat tool button for the editor's tool row, with its object name, a style icon and a
// hint; the caller places it in a layout.
QToolButton* EditorButton(const char* name, const QString& hint, QStyle::StandardPixmap icon,
                          QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setIcon(QApplication::style()->standardIcon(icon));
    button->setAutoRaise(true);
    SetHint(button, hint);
    return button;
}
} // namespace

void ResetExpressionDatePattern() {
    DatePattern().reset();
}

// The constructor takes the context by value, so the dialog works on a copy. Plugging in its own
// file dialogs therefore never changes the caller's context.
bool EditExpression(QString& expression, bool trimStart, QWidget* owner,
                    const TExpressionBuilderContext& context) {
    TExpressionBuilder dialog(context, owner);
    // The text is set before exec, so the select-all in showEvent covers the whole rule.
    dialog.SetExpression(expression);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The text is read after exec returns, while the dialog object still exists on the stack.
    expression = TrimExpressionResult(dialog.Text(), trimStart);
    return true;
}

TExpressionBuilder::TExpressionBuilder(TExpressionBuilderContext context, QWidget* owner)
    : QDialog(owner)
    , FContext(std::move(context)) {
    setObjectName(QStringLiteral("ExpressionBuilder"));
    setWindowTitle(BuilderCaption);
    setSizeGripEnabled(true);
    setMinimumSize(MinimumWidth, MinimumHeight);
    resize(InitialWidth, MinimumHeight);
    // Without injected dialogs, the builder owns its own and FContext.Files points into FOwnFiles.
    // That object lives as long as the dialog, so LoadFile and SaveFile can always call through
    // Files.
    if (!FContext.Files) {
        FOwnFiles = std::make_unique<TExpressionFileDialogs>(this);
        FContext.Files = FOwnFiles.get();
    }

    FSplitter = new QSplitter(Qt::Vertical, this);
    FSplitter->setObjectName(QStringLiteral("BuilderSplitter"));
    FSplitter->setChildrenCollapsible(false);
    FSplitter->addWidget(CreateEditorPane());
    FSplitter->addWidget(CreateItemPane());
    // The editor pane, at index 0, takes any extra height when the dialog grows; the first split
    // gives it 220 pixels over 200.
    FSplitter->setStretchFactor(0, 1);
    FSplitter->setSizes({220, 200});

    auto* ok = new QPushButton(UiStrings::ButtonOk, this);
    ok->setObjectName(QStringLiteral("OKBtn"));
    // No button is default or auto-default, so Return in the editor or a list is not turned into
    // OK or Cancel by the dialog's default-button handling.
    ok->setDefault(false);
    ok->setAutoDefault(false);
    auto* cancel = new QPushButton(UiStrings::ButtonCancel, this);
    cancel->setObjectName(QStringLiteral("CancelBtn"));
    cancel->setAutoDefault(false);
    auto* help = new QPushButton(UiStrings::ButtonHelp, this);
    help->setObjectName(QStringLiteral("HelpBtn"));
    help->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The Help button and F1 share this handler; it does nothing when the context has no help
    // callback.
    const auto showHelp = [this] {
        if (FContext.ShowHelp)
            FContext.ShowHelp(TopicExpressionFunctions);
    };
    connect(help, &QPushButton::clicked, this, showHelp);
    auto* f1 = new QShortcut(QKeySequence(Qt::Key_F1), this);
    // A window shortcut, so F1 works wherever focus is inside the dialog.
    f1->setContext(Qt::WindowShortcut);
    connect(f1, &QShortcut::activated, this, showHelp);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(help);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(FSplitter, 1);
    layout->addLayout(buttons);

    // Single-shot and restarted by every TextChanged, so a trial starts only after 200 ms without
    // edits. For example, typing three characters quickly starts one trial, not three.
    FTrialTimer = new QTimer(this);
    FTrialTimer->setSingleShot(true);
    FTrialTimer->setInterval(TrialDelayMs);
    connect(FTrialTimer, &QTimer::timeout, this, [this] { StartTrial(); });
    connect(&FTrialWatcher, &QFutureWatcher<TExpressionTrialResult>::finished, this, [this] {
        // Cleared here, on the window's thread, once the result is shown: the future itself is done earlier.
        FTrialRunning = false;
        // A future that ended without a result leaves the line as it was.
        if (FTrialWatcher.future().resultCount() > 0)
            ShowTrialResult(FTrialWatcher.result());
        // The text changed while the last trial ran, and StartTrial only set FTrialAgain then. The
        // newest text is tried now, so at most one trial runs at a time.
        if (FTrialAgain) {
            FTrialAgain = false;
            StartTrial();
        }
    });
    // Called once by hand so that the Save button's state and the first trial match the empty
    // starting text; SetExpression later fires textChanged again.
    TextChanged();
}

TExpressionBuilder::~TExpressionBuilder() {
    // A trial still running finishes on its own copies; nothing of the dialog is touched.
    FTrialWatcher.disconnect();
}

QWidget* TExpressionBuilder::CreateEditorPane() {
    auto* pane = new QWidget;
    FOpenBtn = EditorButton("OpenBtn", HintLoad, QStyle::SP_DialogOpenButton, pane);
    FSaveBtn = EditorButton("SaveBtn", HintSave, QStyle::SP_DialogSaveButton, pane);
    FUndoBtn = EditorButton("UndoBtn", HintUndo, QStyle::SP_ArrowBack, pane);
    FRedoBtn = EditorButton("RedoBtn", HintRedo, QStyle::SP_ArrowForward, pane);
    FClearBtn = EditorButton("ClearBtn", HintClear, QStyle::SP_DialogResetButton, pane);
    // Save, Undo and Redo start disabled. TextChanged enables Save for non-blank text, and the
    // editor's undoAvailable and redoAvailable signals drive the other two.
    FSaveBtn->setEnabled(false);
    FUndoBtn->setEnabled(false);
    FRedoBtn->setEnabled(false);

    FEdit = new QPlainTextEdit(pane);
    FEdit->setObjectName(QStringLiteral("ExpressionEdit"));
    FEdit->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // The tab stop is two space widths of the fixed font. With tabChangesFocus off, Tab inserts a
    // tab into the rule instead of moving focus.
    FEdit->setTabStopDistance(2 * FEdit->fontMetrics().horizontalAdvance(u' '));
    FEdit->setTabChangesFocus(false);
    FHighlighter = new TExpressionHighlighter(FEdit->document());
    FHighlighter->setObjectName(QStringLiteral("ExpressionHighlighter"));
    // The highlighter splits these keywords into words and symbols and recolours the document at
    // once.
    FHighlighter->SetKeywords(ExpressionKeywords());
    connect(FEdit, &QPlainTextEdit::textChanged, this, [this] { TextChanged(); });
    connect(FEdit, &QPlainTextEdit::undoAvailable, FUndoBtn, &QToolButton::setEnabled);
    connect(FEdit, &QPlainTextEdit::redoAvailable, FRedoBtn, &QToolButton::setEnabled);
    connect(FUndoBtn, &QToolButton::clicked, FEdit, &QPlainTextEdit::undo);
    connect(FRedoBtn, &QToolButton::clicked, FEdit, &QPlainTextEdit::redo);
    connect(FClearBtn, &QToolButton::clicked, this, [this] {
        // Through the cursor, so that Undo brings the text back.
        QTextCursor cursor = FEdit->textCursor();
        cursor.select(QTextCursor::Document);
        cursor.removeSelectedText();
        FEdit->setTextCursor(cursor);
    });
    connect(FOpenBtn, &QToolButton::clicked, this, [this] { LoadFile(); });
    connect(FSaveBtn, &QToolButton::clicked, this, [this] { SaveFile(); });

    FTrialLine = new QLabel(pane);
    FTrialLine->setObjectName(QStringLiteral("LblTrial"));
    // Plain text makes a value or message containing markup show literally. The Ignored width
    // policy keeps a long result from widening the dialog.
    FTrialLine->setTextFormat(Qt::PlainText);
    FTrialLine->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FTrialLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    auto* tools = new QHBoxLayout;
    tools->setSpacing(2);
    for (QToolButton* button : {FOpenBtn, FSaveBtn, FUndoBtn, FRedoBtn, FClearBtn})
        tools->addWidget(button);
    tools->addStretch();
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(tools);
    layout->addWidget(FEdit, 1);
    layout->addWidget(FTrialLine);
    pane->setMinimumHeight(SplitterMinimum);
    return pane;
}

QWidget* TExpressionBuilder::CreateItemPane() {
    auto* pane = new QWidget;
    auto* strip = new QHBoxLayout;
    strip->setSpacing(1);
    // The caption is captured by value, so each operator button inserts its own caption through
    // InsertText, like the list items do.
    for (const auto& [name, caption] : OperatorButtons) {
        auto* button = new QToolButton(pane);
        button->setObjectName(QString::fromLatin1(name));
        button->setText(QString::fromLatin1(caption));
        button->setAutoRaise(true);
        button->setAccessibleName(button->text());
        const QString text = button->text();
        connect(button, &QToolButton::clicked, this, [this, text] { InsertText(text); });
        strip->addWidget(button);
    }
    strip->addStretch();

    // Builds each of the three lists: a click enables Add (it stays enabled afterwards), a double
    // click inserts, and the dialog filters keys so Return or Enter inserts too.
    const auto list = [this](const char* name) {
        auto* created = new QListWidget;
        created->setObjectName(QString::fromLatin1(name));
        connect(created, &QListWidget::itemClicked, this, [this] { FBtnAddFunction->setEnabled(true); });
        connect(created, &QListWidget::itemDoubleClicked, this, [this] { InsertSelectedItem(); });
        created->installEventFilter(this);
        return created;
    };
    FLstFunction = list("LstFunction");
    FLstFunction->addItems(ExpressionFunctionItems());
    FLstOperator = list("LstOperator");
    FLstOperator->addItems(ExpressionOperatorItems());
    FLstPredefined = list("LstPredefined");
    const std::pair<TPredefinedExpression, QString> predefined[] = {
        {TPredefinedExpression::FileCreatedDate, PredefinedCreated},
        {TPredefinedExpression::FileFolder, PredefinedFolder},
        {TPredefinedExpression::FileLastModifiedDate, PredefinedModified},
        {TPredefinedExpression::FileNumber, PredefinedNumber},
        {TPredefinedExpression::FileSizeKb, PredefinedSize},
        {TPredefinedExpression::PhotoDateTaken, PredefinedPhotoDate},
        {TPredefinedExpression::PhotoCameraModel, PredefinedCameraModel},
        {TPredefinedExpression::MediaDateTaken, PredefinedMediaDate},
        {TPredefinedExpression::PdfTitle, PredefinedPdfTitle},
    };
    for (const auto& [kind, caption] : predefined) {
        auto* item = new QListWidgetItem(caption, FLstPredefined);
        item->setData(PredefinedRole, int(kind));
    }
    // The list is sorted by caption text; the kind stored under PredefinedRole keeps each item's
    // meaning.
    FLstPredefined->sortItems();

    FPages = new QTabWidget;
    FPages->setObjectName(QStringLiteral("PagesExpr"));
    // Tabs are added in this order: functions at 0, operators at 1, predefined at 2. ActiveList
    // relies on those indexes.
    const std::pair<QListWidget*, std::pair<const char*, QString>> pages[] = {
        {FLstFunction, {"PageFunctions", PageFunctions}},
        {FLstOperator, {"PageOperators", PageOperators}},
        {FLstPredefined, {"PagePredefined", PagePredefined}},
    };
    for (const auto& [pageList, names] : pages) {
        auto* page = new QWidget;
        page->setObjectName(QString::fromLatin1(names.first));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(2, 2, 2, 2);
        pageLayout->addWidget(pageList);
        FPages->addTab(page, names.second);
    }

    FBtnAddFunction = new QPushButton(ButtonAdd, pane);
    FBtnAddFunction->setObjectName(QStringLiteral("BtnAddFunction"));
    FBtnAddFunction->setEnabled(false);
    FBtnAddFunction->setAutoDefault(false);
    connect(FBtnAddFunction, &QPushButton::clicked, this, [this] { InsertSelectedItem(); });
    auto* addColumn = new QVBoxLayout;
    addColumn->addWidget(FBtnAddFunction);
    addColumn->addStretch();

    auto* lower = new QHBoxLayout;
    lower->addWidget(FPages, 1);
    lower->addLayout(addColumn);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(strip);
    layout->addLayout(lower, 1);
    pane->setMinimumHeight(SplitterMinimum);
    return pane;
}

bool TExpressionBuilder::eventFilter(QObject* watched, QEvent* event) {
    // The filter is installed only on the three lists. Return or Enter there inserts the active
    // page's selected item and is consumed, so it never reaches the dialog; every other event
    // passes on unchanged.
    if (event->type() == QEvent::KeyPress && qobject_cast<QListWidget*>(watched)) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            InsertSelectedItem();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TExpressionBuilder::SetExpression(const QString& text) {
    FEdit->setPlainText(text);
}

QString TExpressionBuilder::Text() const {
    return FEdit->toPlainText();
}

void TExpressionBuilder::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Typing replaces the whole rule.
    FEdit->selectAll();
    FEdit->setFocus();
}

// Maps the tab index to its list by the order CreateItemPane added the pages. Any other index,
// including -1 for no page, gives the function list.
QListWidget* TExpressionBuilder::ActiveList() const {
    switch (FPages->currentIndex()) {
    case 1:
        return FLstOperator;
    case 2:
        return FLstPredefined;
    default:
        return FLstFunction;
    }
}

void TExpressionBuilder::InsertSelectedItem() {
    QListWidget* list = ActiveList();
    QListWidgetItem* item = list->currentItem();
    // Nothing is inserted unless there is a current item that is also selected, for example not
    // after the selection was cleared.
    if (!item || !item->isSelected())
        return;
    QString text = item->text();
    // A predefined item's text comes from PredefinedExpressionText with the shared date pattern.
    // The first insertion starts from the locale's short date format; after each insertion the
    // pattern becomes DatePatternWithSeparator's result, which every later insertion uses, in this
    // builder or another.
    if (list == FLstPredefined) {
        std::optional<QString>& pattern = DatePattern();
        if (!pattern)
            pattern = FContext.Locale.ShortDateFormat;
        text = PredefinedExpressionText(TPredefinedExpression(item->data(PredefinedRole).toInt()), *pattern);
        pattern = DatePatternWithSeparator(*pattern, FContext.Locale.DateSeparator);
    }
    InsertText(text);
}

void TExpressionBuilder::InsertText(const QString& text) {
    QTextCursor cursor = FEdit->textCursor();
    const int at = cursor.selectionStart();
    // PrepareExpressionInsertion sees the whole text and the start of the selection. It returns
    // the text to insert and where the caret goes inside it, and insertText replaces any
    // selection.
    const TExpressionInsertion insertion = PrepareExpressionInsertion(FEdit->toPlainText(), at, text);
    cursor.insertText(insertion.Text);
    // A negative CaretInText leaves the caret after the inserted text. Otherwise the caret is
    // placed relative to the insertion point: with at = 5 and CaretInText = 3, it lands at 8.
    if (insertion.CaretInText >= 0)
        cursor.setPosition(at + insertion.CaretInText);
    FEdit->setTextCursor(cursor);
    // Focus returns to the editor after a click on an operator button, a list or Add.
    FEdit->setFocus();
}

void TExpressionBuilder::TextChanged() {
    // Save is enabled only when the rule is non-blank after trimming both ends, and every change
    // restarts the trial delay.
    FSaveBtn->setEnabled(!TrimExpressionResult(FEdit->toPlainText(), true).isEmpty());
    FTrialTimer->start();
}

bool TExpressionBuilder::TrialPending() const {
    // This is true from an edit until the last trial's result is handled. When a follow-up trial
    // is started from the finished handler, FTrialRunning is set again before this can see it
    // false.
    return FTrialTimer->isActive() || FTrialRunning;
}

QString TExpressionBuilder::TrialText() const {
    return FTrialLine->text();
}

void TExpressionBuilder::StartTrial() {
    // While a trial runs, only a flag is set; the finished handler then starts again with the text
    // as it is at that moment.
    if (FTrialRunning) {
        FTrialAgain = true;
        return;
    }
    const QString expression = TrimExpressionResult(FEdit->toPlainText(), true);
    // With no trial file the line asks for files, and with a blank rule it is cleared. In both
    // cases nothing runs and FTrialRunning stays false.
    if (!FContext.Trial.HasFile()) {
        FTrialLine->setText(TrialNoFiles);
        return;
    }
    if (expression.isEmpty()) {
        FTrialLine->clear();
        return;
    }
    FTrialRunning = true;
    // The promise is shared with the pool task, so it lives until the task finishes it, and the
    // watcher follows its future. The task captures copies of the trial and the text, so it reads
    // nothing of the dialog.
    auto promise = std::make_shared<QPromise<TExpressionTrialResult>>();
    FTrialWatcher.setFuture(promise->future());
    promise->start();
    // Off the window's thread: a rule may read a large file or many tags, and typing must not wait.
    QThreadPool::globalInstance()->start([promise, trial = FContext.Trial, expression] {
        // finish makes the watcher emit finished, which the constructor's handler receives on the
        // window's thread.
        promise->addResult(trial.Evaluate(expression));
        promise->finish();
    });
}

void TExpressionBuilder::ShowTrialResult(const TExpressionTrialResult& result) {
    const QString file = QFileInfo(FContext.Trial.SourcePath).fileName();
    QPalette palette = FTrialLine->palette();
    // Failures are shown red, adjusted by SchemeColors::Readable against the line's window colour.
    // Otherwise the default text colour is restored, so red from an earlier failure does not
    // linger.
    palette.setColor(QPalette::WindowText,
                     result.Failed()
                         ? SchemeColors::Readable(QColor(0xFF, 0, 0), palette.color(QPalette::Window))
                         : QPalette().color(QPalette::WindowText));
    FTrialLine->setPalette(palette);
    // Line breaks of a message stay on the one line.
    const QString text =
        result.Failed() ? TrialError.arg(file, result.ErrorText) : TrialResult.arg(file, result.Value);
    // "\r\n" is replaced first so that such a line break becomes one space, not two.
    FTrialLine->setText(
        QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' '));
    // The tooltip keeps the full text with its original line breaks.
    FTrialLine->setToolTip(text);
}

void TExpressionBuilder::LoadFile() {
    // An empty path means the dialog was cancelled. setPlainText replaces the text and clears the
    // undo history, and its textChanged updates Save and schedules a trial.
    const QString path = FContext.Files->OpenName();
    if (path.isEmpty())
        return;
    try {
        FEdit->setPlainText(LoadExpressionFile(path, FContext.Locale.LegacyCodePage));
    } catch (const ETobrixError&) {
        if (FContext.Questions)
            FContext.Questions->ShowError(MsgUnableToLoad.arg(path));
    }
}

void TExpressionBuilder::SaveFile() {
    const QString path = FContext.Files->SaveName();
    if (path.isEmpty())
        return;
    try {
        // The editor text is saved untrimmed. The message shown on failure comes from the
        // exception itself.
        SaveExpressionFile(path, FEdit->toPlainText());
    } catch (const ETobrixError& error) {
        if (FContext.Questions)
            FContext.Questions->ShowError(error.Message());
    }
}
