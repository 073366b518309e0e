// TActionEditor, the action editor: the parameters of one action of a kind that has them, checked before OK,
// with a live preview window and the expression builder for custom rules.
#pragma once

#include "engine/actionStrings.h"
#include "platform/localeInfo.h"

#include <QDialog>
#include <QPointer>
#include <functional>

class IWindowQuestions;
class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TPreviewWindow;
class TTobrixProject;

// What the editor reaches outside itself; the window fills it, tests too.
struct TActionEditorServices {
    const TTobrixProject* Project = nullptr;
    TLocaleInfo Locale;
    std::function<IWindowQuestions&()> Questions;
    std::function<void(const QString& topic)> ShowHelp;
    // Opens the expression builder on `expression`; true (with the new text) when it was confirmed. Unset:
    // the real builder.
    std::function<bool(QString& expression, QWidget* owner)> EditExpression;
};

class TActionEditor : public QDialog {
    Q_OBJECT

public:
    TActionEditor(TActionEditorServices services, QWidget* owner);
    ~TActionEditor() override;

    // The list the action belongs to and its place there (the list's length for a new one).
    bool ActionGridIsExtension = false;
    int ActionIndex = 0;
    QPointer<TPreviewWindow> ActionPreviewWindow;

    TActionKind Action() const { return FAction; }
    // Caption and panel for adding or editing an action of `kind`.
    void Prepare(TActionKind kind, bool adding);
    void DecodeAction(const QString& actionText);
    QString EncodeAction() const;
    TActionEditorValues Values() const;

    // OK keeps the dialog open while a field holds a character a file name cannot hold, or a value that the
    // stored action would read back as another.
    void accept() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* CreateExtPanel();
    QWidget* CreateSchemaPanel();
    QWidget* CreateReplacePanel();
    QWidget* CreateCutPanel();
    QWidget* CreateExprPanel();
    QWidget* CreateRegexPanel();
    // The pattern's error, or its matches in the previewed file's name; whether the pattern is valid.
    bool UpdatePatternStatus();
    void CheckInput();
    void UpdateSeparatorControls();
    void PreviewChanged(bool checked);
    void ShowPreview();
    void RefreshPreview();
    void OpenExpressionBuilder();
    QLineEdit* FieldEdit(TEditorField field) const;

    TActionEditorServices FServices;
    TActionKind FAction = TActionKind::ChangeExtension;

    QWidget* FPnlExt = nullptr;
    QLabel* FLblExt = nullptr;
    QLineEdit* FEdtExt = nullptr;
    QWidget* FPnlSchema = nullptr;
    QLineEdit* FEdtSchema = nullptr;
    QButtonGroup* FApplying = nullptr;
    QGroupBox* FGrpSeparator = nullptr;
    QButtonGroup* FSeparator = nullptr;
    QLineEdit* FEdtOther = nullptr;
    QWidget* FPnlReplace = nullptr;
    QLineEdit* FEdtReplaceText = nullptr;
    QLineEdit* FEdtReplaceWith = nullptr;
    QCheckBox* FChkCaseSensitive = nullptr;
    QWidget* FPnlCutChars = nullptr;
    QLineEdit* FEdtCutChars = nullptr;
    QWidget* FPnlRegex = nullptr;
    QLineEdit* FEdtPattern = nullptr;
    QLabel* FLblPatternStatus = nullptr;
    QLineEdit* FEdtRegexWith = nullptr;
    QCheckBox* FChkRegexCaseSensitive = nullptr;
    QWidget* FPnlExpr = nullptr;
    QLineEdit* FEdtExpr = nullptr;
    QCheckBox* FChkPreview = nullptr;
    QPushButton* FOkBtn = nullptr;
};
