// The expression builder (TExpressionBuilder) and EditExpression, which opens it on the custom rule of an
// action: an editor with colouring, undo and redo, files, lists of items to insert, and a line that tries the
// rule on the project's first file while the user types.
#pragma once

#include "engine/actionPreview.h"
#include "engine/expressionItems.h"

#include <QDialog>
#include <QFutureWatcher>
#include <functional>
#include <memory>

class IWindowQuestions;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTabWidget;
class QTimer;
class QToolButton;
class TExpressionHighlighter;

// The file dialogs of Load and Save, which tests replace.
class IExpressionFiles {
public:
    virtual ~IExpressionFiles() = default;
    // The chosen path, or an empty text when the dialog was cancelled.
    virtual QString OpenName() = 0;
    virtual QString SaveName() = 0;
};

struct TExpressionBuilderContext {
    // The file the rule is tried on (none: the line asks for files) and the actions before it.
    TExpressionTrial Trial;
    TLocaleInfo Locale;
    IWindowQuestions* Questions = nullptr;
    std::function<void(const QString& topic)> ShowHelp;
    IExpressionFiles* Files = nullptr; // null: the platform's dialogs
};

// Shows the builder on `expression`; on OK stores the text with trailing blanks and line breaks removed
// (leading ones too when trimStart) and answers true; otherwise leaves `expression` alone.
bool EditExpression(QString& expression, bool trimStart, QWidget* owner,
                    const TExpressionBuilderContext& context);

// Restores the short date pattern that the predefined date expressions start from (tests).
void ResetExpressionDatePattern();

class TExpressionBuilder : public QDialog {
    Q_OBJECT

public:
    TExpressionBuilder(TExpressionBuilderContext context, QWidget* owner);
    ~TExpressionBuilder() override;

    void SetExpression(const QString& text);
    QString Text() const;
    // Inserts the selected item of the active page's list at the caret (BtnAddFunction).
    void InsertSelectedItem();
    // Inserts one text by the builder's rules for the blank and the caret.
    void InsertText(const QString& text);
    // What the line under the editor shows now.
    QString TrialText() const;
    // Whether the trial of the current text is still to come or running.
    bool TrialPending() const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateEditorPane();
    QWidget* CreateItemPane();
    QListWidget* ActiveList() const;
    void TextChanged();
    void StartTrial();
    void ShowTrialResult(const TExpressionTrialResult& result);
    void LoadFile();
    void SaveFile();

    TExpressionBuilderContext FContext;
    std::unique_ptr<IExpressionFiles> FOwnFiles;
    QPlainTextEdit* FEdit = nullptr;
    TExpressionHighlighter* FHighlighter = nullptr;
    QToolButton* FOpenBtn = nullptr;
    QToolButton* FSaveBtn = nullptr;
    QToolButton* FUndoBtn = nullptr;
    QToolButton* FRedoBtn = nullptr;
    QToolButton* FClearBtn = nullptr;
    QLabel* FTrialLine = nullptr;
    QSplitter* FSplitter = nullptr;
    QTabWidget* FPages = nullptr;
    QListWidget* FLstFunction = nullptr;
    QListWidget* FLstOperator = nullptr;
    QListWidget* FLstPredefined = nullptr;
    QPushButton* FBtnAddFunction = nullptr;
    QTimer* FTrialTimer = nullptr;
    QFutureWatcher<TExpressionTrialResult> FTrialWatcher;
    bool FTrialRunning = false;
    bool FTrialAgain = false;
};
