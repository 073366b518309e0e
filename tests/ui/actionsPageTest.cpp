// The action lists of the main window, the action editor, its preview window and the expression builder,
// driven through the real widgets with questions and file dialogs answered by the test.
#include "engine/actionStrings.h"
#include "platform/userSettings.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"
#include "ui/actionEditor.h"
#include "ui/actionListPanel.h"
#include "ui/expressionBuilder.h"
#include "ui/mainWindow.h"
#include "ui/previewWindow.h"
#include "ui/schemeColors.h"
#include "widgetTestApplication.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// Runs `check` on the modal dialog that the next call opens, once it is shown.
template <typename TDialog> void WhenModal(std::function<void(TDialog&)> check) {
    // The zero-delay timer fires only when the event loop runs again. For a modal dialog, that
    // happens inside the dialog's own loop, so the check sees the dialog once it is shown. It must
    // be armed before the call that opens the dialog, because that call does not return until the
    // dialog is closed.
    QTimer::singleShot(0, [check] {
        // activeModalWidget is the topmost modal window. If it is not a TDialog, the cast gives
        // null and the assertion fails; the failure stops only this lambda, not the test.
        auto* dialog = qobject_cast<TDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        // The check has to close the dialog itself, as the callers here do with OK, accept, reject
        // or Escape. While the modal dialog stays open, the call that opened it keeps waiting.
        check(*dialog);
    });
}

// findChild searches all descendants by object name. EXPECT rather than ASSERT lets this function
// still return a value: a missing child is reported with its name, and null is returned.
template <typename T> T* ChildOf(QObject* parent, const char* name) {
    T* child = parent->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Members are built in declaration order, so App is constructed before the project and the
// scripted questions and destroyed after them. TTempFolder supplies Write, Path and Read on a
// folder that belongs to the test.
class ActionsTest : public ::testing::Test, protected TTempFolder {
protected:
    // Real files, so that the preview finds them.
    QStringList Files(const QStringList& names) {
        // Each name is written through TTempFolder::Write, and the paths come back in the order of
        // the names, so the first name is the file a preview shows first.
        QStringList paths;
        for (const QString& name : names)
            paths.append(Write(name));
        return paths;
    }

    // The editor reaches the project, the questions and the help only through this struct.
    // Questions is handed over as a function returning the fixture's object, and every help
    // request is appended to HelpTopics for later checks.
    TActionEditorServices Services() {
        TActionEditorServices services;
        services.Project = &Project;
        services.Locale = TLocaleInfo::Fixed();
        services.Questions = [this]() -> IWindowQuestions& { return Questions; };
        services.ShowHelp = [this](const QString& topic) { HelpTopics.append(topic); };
        return services;
    }

    // Declared first so that it exists before any widget member and outlives them all.
    TWidgetTestApplication App;
    TTobrixProject Project;
    // Records every message the editor or window shows instead of opening a real message box;
    // tests read Asked and Texts() afterwards.
    TScriptedQuestions Questions;
    // Topics in the order they were requested; the same topic asked twice appears twice.
    QStringList HelpTopics;
};

class ActionEditor : public ActionsTest {
protected:
    // The editor has no parent, so the returned pointer alone owns it. show() is needed because Qt
    // reports isVisible as false for the children of a hidden window, which the panel checks rely
    // on.
    std::unique_ptr<TActionEditor> Editor(TActionKind kind, bool adding = true) {
        auto editor = std::make_unique<TActionEditor>(Services(), nullptr);
        editor->Prepare(kind, adding);
        editor->show();
        return editor;
    }
};

TEST_F(ActionEditor, OkFollowsTheInputOfTheSchema) {
    // A new enumeration action starts with the schema "0001", so OK is enabled before anything is
    // typed.
    auto editor = Editor(TActionKind::UseNumericSchema);
    EXPECT_EQ(editor->windowTitle(), "Add action: Use enumeration");
    auto* ok = ChildOf<QPushButton>(editor.get(), "OKBtn");
    auto* schema = ChildOf<QLineEdit>(editor.get(), "EdtSchema");
    auto* other = ChildOf<QLineEdit>(editor.get(), "EdtOther");
    EXPECT_TRUE(ChildOf<QWidget>(editor.get(), "PnlSchema")->isVisible());
    EXPECT_FALSE(ChildOf<QWidget>(editor.get(), "PnlExt")->isVisible());
    EXPECT_EQ(schema->text(), "0001");
    EXPECT_TRUE(ok->isEnabled());
    // The separator choices only for a prefix or a suffix.
    EXPECT_FALSE(ChildOf<QRadioButton>(editor.get(), "RbOther")->isEnabled());

    // An empty schema disables OK; a single typed digit is enough to enable it again.
    schema->clear();
    EXPECT_FALSE(ok->isEnabled());
    QTest::keyClicks(schema, "1");
    EXPECT_TRUE(ok->isEnabled());

    // Choosing Prefix enables the separator choices. Choosing Other then enables its field and
    // disables OK while that field is empty.
    ChildOf<QRadioButton>(editor.get(), "RbPrefix")->setChecked(true);
    ChildOf<QRadioButton>(editor.get(), "RbOther")->setChecked(true);
    EXPECT_TRUE(other->isEnabled());
    EXPECT_FALSE(ok->isEnabled());
    // Switching the applying mode to Replace keeps the Other field enabled, and OK stays off until
    // something is typed there.
    ChildOf<QRadioButton>(editor.get(), "RbReplace")->setChecked(true);
    EXPECT_FALSE(ok->isEnabled());
    EXPECT_TRUE(other->isEnabled());
    QTest::keyClicks(other, "-");
    EXPECT_TRUE(ok->isEnabled());
    // The schema, the applying mode and the separator each end with ';'. With Replace chosen, the
    // separator is expected empty even though '-' was typed into Other.
    EXPECT_EQ(editor->EncodeAction(), "USE_NUMERIC_SCHEMA:1;APPLYING:REPLACE;SEPARATOR:;");
}

TEST_F(ActionEditor, ForbiddenCharactersKeepTheDialogOpen) {
    auto editor = Editor(TActionKind::AddPrefix);
    auto* prefix = ChildOf<QLineEdit>(editor.get(), "EdtExt");
    // 32767 is QLineEdit's default maxLength, so the prefix field has no limit of its own.
    EXPECT_EQ(prefix->maxLength(), 32767);
    // Qt reports keyboard focus only for the active window, so the focus check at the end needs
    // the editor active first.
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
    QTest::keyClicks(prefix, "a:b");
    // Focus is moved away before OK, so the final check proves that the editor itself put the
    // cursor back into the prefix field.
    ChildOf<QCheckBox>(editor.get(), "ChkPreview")->setFocus();
    // The colon is refused: one critical message goes through the scripted questions, and the
    // dialog stays visible instead of closing.
    QTest::mouseClick(ChildOf<QPushButton>(editor.get(), "OKBtn"), Qt::LeftButton);
    EXPECT_TRUE(editor->isVisible());
    ASSERT_EQ(Questions.Asked.size(), 1u);
    EXPECT_EQ(Questions.Asked.at(0).Icon, QMessageBox::Critical);
    EXPECT_EQ(Questions.Asked.at(0).Text,
              "File names must not contain the following characters: \n/ | < > \" : * ?");
    EXPECT_EQ(QApplication::focusWidget(), prefix);

    // The text to replace may hold a colon; the replacement may not.
    auto replace = Editor(TActionKind::ReplaceSubstring);
    // Only the text to replace is typed. It keeps its colon unescaped, and the empty replacement
    // still writes its REPLACE_WITH key, as the expected string shows.
    QTest::keyClicks(ChildOf<QLineEdit>(replace.get(), "EdtReplaceText"), "a:b");
    QTest::mouseClick(ChildOf<QPushButton>(replace.get(), "OKBtn"), Qt::LeftButton);
    EXPECT_EQ(replace->result(), QDialog::Accepted);
    EXPECT_EQ(replace->EncodeAction(), "REPLACE_SUBSTRING:a:b;REPLACE_WITH:;");
}

// The regular expression panel says what is wrong with a pattern, and where, or how often it matches the
// previewed file's name; OK waits for a valid pattern, and only the replacement must suit a file name.
TEST_F(ActionEditor, RegexPanelChecksThePatternAsItIsTyped) {
    // The status line counts matches against the name without its extension, so IMG_1_22.jpg
    // appears as 'IMG_1_22'.
    Project.SetFiles(Files({"IMG_1_22.jpg"}));
    auto editor = Editor(TActionKind::ReplaceRegex);
    EXPECT_EQ(editor->windowTitle(), "Add action: Replace by regular expression");
    EXPECT_TRUE(ChildOf<QWidget>(editor.get(), "PnlRegex")->isVisible());
    EXPECT_FALSE(ChildOf<QWidget>(editor.get(), "PnlReplace")->isVisible());
    auto* ok = ChildOf<QPushButton>(editor.get(), "OKBtn");
    auto* pattern = ChildOf<QLineEdit>(editor.get(), "EdtPattern");
    auto* status = ChildOf<QLabel>(editor.get(), "LblPatternStatus");
    auto* with = ChildOf<QLineEdit>(editor.get(), "EdtRegexWith");
    // The pattern starts empty, and OK stays disabled until a valid pattern is typed.
    EXPECT_FALSE(ok->isEnabled());

    // The C++ literal is the seven characters img_(\d, so position 7 is just past its end, where
    // the closing parenthesis is missing.
    QTest::keyClicks(pattern, "img_(\\d");
    EXPECT_EQ(status->text(), "Missing closing parenthesis at position 7");
    EXPECT_FALSE(ok->isEnabled());
    // The pattern becomes img_(\d+)_?, which matches "IMG_1_" once when letter case is ignored.
    // With case sensitivity switched on, the lowercase img no longer matches anything.
    QTest::keyClicks(pattern, "+)_?");
    EXPECT_EQ(status->text(), "1 match in 'IMG_1_22'"); // letter case ignored unless asked
    EXPECT_TRUE(ok->isEnabled());
    ChildOf<QCheckBox>(editor.get(), "ChkRegexCaseSensitive")->setChecked(true);
    EXPECT_EQ(status->text(), "0 matches in 'IMG_1_22'");
    // setText refreshes the status just as typing does. \d+ finds "1" and "22" in IMG_1_22, which
    // makes two matches.
    pattern->setText("\\d+");
    EXPECT_EQ(status->text(), "2 matches in 'IMG_1_22'");

    // A pattern may hold what a file name may not; the replacement may not.
    QTest::keyClicks(with, "n:$1");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_TRUE(editor->isVisible());
    ASSERT_EQ(Questions.Asked.size(), 1u);
    EXPECT_TRUE(Questions.Asked.at(0).Text.startsWith("File names must not contain"));
    // A ';' is allowed in the regex replacement and is stored escaped as \; whereas the substring
    // fields refuse it outright, as the next test shows.
    with->setText("n;$1");
    QTest::mouseClick(ok, Qt::LeftButton);
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    // The keys appear in the order pattern, replacement, case flag. CASE_SENSITIVE is written as a
    // bare key with no value because the box is checked.
    EXPECT_EQ(editor->EncodeAction(), "REPLACE_REGEX:\\d+;REPLACE_WITH:n\\;$1;CASE_SENSITIVE;");

    // Opened again, the panel shows what was stored.
    auto again = Editor(TActionKind::ReplaceRegex, false);
    again->DecodeAction(editor->EncodeAction());
    EXPECT_EQ(ChildOf<QLineEdit>(again.get(), "EdtPattern")->text(), "\\d+");
    EXPECT_EQ(ChildOf<QLineEdit>(again.get(), "EdtRegexWith")->text(), "n;$1");
    EXPECT_TRUE(ChildOf<QCheckBox>(again.get(), "ChkRegexCaseSensitive")->isChecked());
}

// The stored action has no escapes: a value its reader would take for another is refused with the reason,
// the cursor in the field, and the dialog open.
TEST_F(ActionEditor, ValuesThatWouldBeReadBackOtherwiseKeepTheDialogOpen) {
    // Each row names the kind, the field to fill, the text put into it, and a fragment the
    // critical message must contain.
    const struct {
        TActionKind Kind;
        const char* Field;
        const char* Typed;
        const char* Reason;
    } cases[] = {
        {TActionKind::ReplaceSubstring, "EdtReplaceText", "REPLACE_WITHab", "holds 'REPLACE_WITH'"},
        {TActionKind::ReplaceSubstring, "EdtReplaceText", "a;b", "holds a ';'"},
        {TActionKind::ReplaceSubstring, "EdtReplaceWith", "x;y", "holds a ';'"},
        {TActionKind::ReplaceSubstring, "EdtReplaceWith", "not_case_sensitive", "holds 'CASE_SENSITIVE'"},
        {TActionKind::UseNumericSchema, "EdtSchema", "01APPLYING", "holds 'APPLYING'"},
        {TActionKind::UseNumericSchema, "EdtSchema", "01SEPARATOR", "holds 'SEPARATOR'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Typed);
        // Cleared on every pass so that the count of one refers only to this case's editor.
        Questions.Asked.clear();
        // Each case builds a fresh editor; the previous one is destroyed when its unique_ptr goes
        // out of scope at the end of the pass.
        auto editor = Editor(c.Kind);
        editor->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        auto* field = ChildOf<QLineEdit>(editor.get(), c.Field);
        // setText puts the whole value in at once, with no key events, so it is OK's check that
        // must refuse it and not the field's input handling.
        field->setText(QString::fromLatin1(c.Typed));
        // For a replacement case, the text to replace is filled with a harmless value, so only the
        // replacement carries the reserved word or ';'.
        if (c.Kind == TActionKind::ReplaceSubstring && QByteArray(c.Field) == "EdtReplaceWith")
            ChildOf<QLineEdit>(editor.get(), "EdtReplaceText")->setText(QStringLiteral("IMG"));
        // Focus leaves the field before OK, so the last check shows that the editor returns the
        // cursor to the refused field.
        ChildOf<QCheckBox>(editor.get(), "ChkPreview")->setFocus();
        QTest::mouseClick(ChildOf<QPushButton>(editor.get(), "OKBtn"), Qt::LeftButton);
        EXPECT_TRUE(editor->isVisible());
        // A refused value must leave the result anything other than Accepted, as well as keeping
        // the window visible.
        EXPECT_NE(editor->result(), QDialog::Accepted);
        ASSERT_EQ(Questions.Asked.size(), 1u);
        EXPECT_EQ(Questions.Asked.at(0).Icon, QMessageBox::Critical);
        EXPECT_TRUE(Questions.Asked.at(0).Text.contains(c.Reason))
            << Questions.Asked.at(0).Text.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), field);
    }

    // The same words where the reader does not look for them are kept as typed.
    auto editor = Editor(TActionKind::ReplaceSubstring);
    ChildOf<QLineEdit>(editor.get(), "EdtReplaceText")->setText(QStringLiteral("IMG"));
    // REPLACE_WITH inside the replacement value is accepted, while CASE_SENSITIVE there is refused
    // in the table above. ReadReplaceWith reads the value back unchanged.
    ChildOf<QLineEdit>(editor.get(), "EdtReplaceWith")->setText(QStringLiteral("REPLACE_WITH"));
    QTest::mouseClick(ChildOf<QPushButton>(editor.get(), "OKBtn"), Qt::LeftButton);
    EXPECT_EQ(editor->result(), QDialog::Accepted);
    EXPECT_EQ(ReadReplaceWith(editor->EncodeAction()), "REPLACE_WITH");
}

TEST_F(ActionEditor, FieldLimitsCountDigitsAndHelp) {
    // An extension is limited to 20 characters and the cut count to 5 digits.
    auto extension = Editor(TActionKind::ChangeExtension);
    EXPECT_EQ(ChildOf<QLineEdit>(extension.get(), "EdtExt")->maxLength(), 20);
    auto cut = Editor(TActionKind::CutSuffix);
    auto* count = ChildOf<QLineEdit>(cut.get(), "EdtCutChars");
    EXPECT_EQ(count->maxLength(), 5);
    // Of the typed characters "1a-2 ", only the digits are kept, giving "12".
    QTest::keyClicks(count, "1a-2 ");
    // A Latin-1 letter is refused too; a character beyond Latin-1 is let through.
    for (const QString& typed : {QStringLiteral("\u00E9"), QStringLiteral("3")}) {
        // A key press carrying only text and Qt::Key_unknown delivers the character as typed
        // input. The accented letter is dropped and "3" is kept, giving "123".
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, typed);
        QApplication::sendEvent(count, &press);
    }
    EXPECT_EQ(count->text(), "123");
    // Backspace still works in the filtered field, leaving "12".
    QTest::keyClick(count, Qt::Key_Backspace);
    EXPECT_EQ(count->text(), "12");
    // The window is activated before F1, as in the other tests that use key shortcuts.
    cut->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(cut.get()));
    // F1 and the Help button both reach ShowHelp with the same topic, so HelpTopics holds it
    // twice.
    QTest::keyClick(count, Qt::Key_F1);
    QTest::mouseClick(ChildOf<QPushButton>(cut.get(), "HelpBtn"), Qt::LeftButton);
    EXPECT_EQ(HelpTopics, (QStringList{"renaming-actions", "renaming-actions"}));
}

TEST_F(ActionEditor, PreviewNeedsFiles) {
    auto editor = Editor(TActionKind::AddSuffix);
    auto* preview = ChildOf<QCheckBox>(editor.get(), "ChkPreview");
    // The project has no files, so checking the box shows the message, unchecks the box again, and
    // creates no preview window.
    preview->setChecked(true);
    EXPECT_EQ(Questions.Texts(),
              QStringList{"Cannot generate the preview without files. Please add files to the project."});
    EXPECT_FALSE(preview->isChecked());
    EXPECT_EQ(editor->ActionPreviewWindow, nullptr);
}

TEST_F(ActionEditor, PreviewOfTheThirdActionOfFive) {
    Project.SetFiles(Files({"photo.jpg", "b.jpg"}));
    // Five actions are stored, and the editor stands for index 2, the third one.
    Project.SetActions({"ADD_PREFIX:a_;", "ADD_SUFFIX:_b;", "TO_UPPER", "CUT_PREFIX:1;", "ADD_SUFFIX:!;"});
    auto editor = Editor(TActionKind::AddSuffix, false);
    // Index 2 replaces TO_UPPER in the preview. photo.jpg becomes a_photo.jpg after the prefix,
    // then a_photo_b.jpg after the _b suffix, and the edited _x suffix gives a_photo_b_x.jpg. The
    // fourth and fifth actions are not applied.
    editor->ActionIndex = 2;
    editor->DecodeAction("ADD_SUFFIX:_x;");
    ChildOf<QCheckBox>(editor.get(), "ChkPreview")->setChecked(true);
    TPreviewWindow* window = editor->ActionPreviewWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->PreviewType, 2);
    EXPECT_EQ(window->width(), 400);
    EXPECT_EQ(window->SourceText(), Path("photo.jpg"));
    EXPECT_EQ(window->TargetText(), "a_photo_b_x.jpg");
    // Every change of the input shows at once; an incomplete input shows the actions before it.
    QTest::keyClicks(ChildOf<QLineEdit>(editor.get(), "EdtExt"), "y");
    EXPECT_EQ(window->TargetText(), "a_photo_b_xy.jpg");
    // An empty suffix is incomplete, so only the two actions before it count: a_photo_b.jpg.
    ChildOf<QLineEdit>(editor.get(), "EdtExt")->clear();
    EXPECT_EQ(window->TargetText(), "a_photo_b.jpg");

    // The next file stays shown while the input changes.
    QTest::mouseClick(ChildOf<QToolButton>(window, "NextBtn"), Qt::LeftButton);
    EXPECT_EQ(window->CurrentFileIndex, 1);
    // The preview stays on file index 1. b.jpg becomes a_b.jpg, then a_b_b.jpg, and with the
    // suffix "z" the result is a_b_bz.jpg.
    QTest::keyClicks(ChildOf<QLineEdit>(editor.get(), "EdtExt"), "z");
    EXPECT_EQ(window->TargetText(), "a_b_bz.jpg");

    // Unchecking closes it.
    ChildOf<QCheckBox>(editor.get(), "ChkPreview")->setChecked(false);
    // Flushing deferred deletions first means a window removed through deleteLater is gone before
    // the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor->ActionPreviewWindow, nullptr);
}

TEST_F(ActionEditor, PreviewOfAnExtensionActionAndItsNavigation) {
    const QStringList files = Files({"notes.txt", "b.txt", "c.txt"});
    Project.SetFiles(files);
    auto editor = Editor(TActionKind::ChangeExtension);
    // With this flag set, the action is previewed as an extension action, so notes.txt with the
    // extension md becomes notes.md.
    editor->ActionGridIsExtension = true;
    QTest::keyClicks(ChildOf<QLineEdit>(editor.get(), "EdtExt"), "md");
    ChildOf<QCheckBox>(editor.get(), "ChkPreview")->setChecked(true);
    TPreviewWindow* window = editor->ActionPreviewWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->TargetText(), "notes.md");

    // Returns one character for each of First, Previous, Next and Last: '1' when the button is
    // enabled.
    const auto enabled = [window] {
        QString states;
        for (const char* name : {"FirstBtn", "PrevBtn", "NextBtn", "LastBtn"})
            states += ChildOf<QToolButton>(window, name)->isEnabled() ? '1' : '0';
        return states;
    };
    // At the first of three files, only Next and Last can move.
    EXPECT_EQ(enabled(), "0011");
    QTest::mouseClick(ChildOf<QToolButton>(window, "LastBtn"), Qt::LeftButton);
    EXPECT_EQ(window->TargetText(), "c.md");
    // At the last file, only First and Previous can move; one step back lands in the middle, where
    // all four are enabled.
    EXPECT_EQ(enabled(), "1100");
    QTest::mouseClick(ChildOf<QToolButton>(window, "PrevBtn"), Qt::LeftButton);
    EXPECT_EQ(enabled(), "1111");

    // A file that has gone: the caption says so and the names stay.
    QFile::remove(files.at(0));
    window->ShowActionPreview(QString(), "CHANGE_EXTENSION:md;", 0, false);
    EXPECT_EQ(window->windowTitle(), "Preview");
    EXPECT_EQ(window->TargetText(), "b.md");

    // One file: nothing to step through.
    Project.SetFiles({files.at(1)});
    window->ShowActionPreview(QString(), "CHANGE_EXTENSION:md;", 0, false);
    EXPECT_EQ(enabled(), "0000");
}

// TScriptedWindow supplies CreateWindow, Window and the scripted Questions, which this fixture
// reaches through ->.
class ActionLists : public ::testing::Test, protected TTempFolder, protected TScriptedWindow {
protected:
    void SetUp() override {
        // The window's settings file lives in the test's temporary folder.
        CreateWindow(Path("settings.ini"));
        Window->ShowPage(TPage::Actions);
        // Shown and active: the count panel follows the list that has the focus.
        Window->show();
        Window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(Window.get()));
    }

    template <typename T> T* Child(const char* name) { return ChildOf<T>(Window.get(), name); }

    // Column 1 and 2 of a grid, joined as the action strings they show.
    static QStringList Rows(QTableView* grid) {
        QStringList rows;
        for (int row = 0; row < grid->model()->rowCount(); ++row) {
            const QString type = grid->model()->index(row, 0).data().toString();
            const QString parameters = grid->model()->index(row, 1).data().toString();
            rows.append(parameters.isEmpty() ? type : type + ':' + parameters);
        }
        return rows;
    }
    // Column 2 holds the name the first file would get after the actions up to and including this
    // row.
    static QString Preview(QTableView* grid, int row) {
        return grid->model()->index(row, 2).data().toString();
    }

    // The current index is set first, then the selection is replaced by whole rows first to last
    // across all three columns, as a user's drag would leave it.
    void SelectRows(QTableView* grid, int first, int last) {
        grid->setCurrentIndex(grid->model()->index(first, 0));
        grid->selectionModel()->select(
            QItemSelection(grid->model()->index(first, 0), grid->model()->index(last, 2)),
            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Items carry their kind as an int in their data, so findData finds the item. Return on the
    // focused combo adds that kind to the list.
    void AddByChoice(const char* combo, TActionKind kind) {
        auto* choices = Child<QComboBox>(combo);
        choices->setCurrentIndex(choices->findData(int(kind)));
        choices->setFocus();
        QTest::keyClick(choices, Qt::Key_Return);
    }
};

TEST_F(ActionLists, ChoiceListsAndAddingWithoutParameters) {
    auto* names = Child<QComboBox>("CmbAction");
    auto* extensions = Child<QComboBox>("CmbExtAction");
    // The name list has 12 kinds; the extension list has 13, the extra one being "Set constant
    // extension" at the top, which is also its initial choice.
    EXPECT_EQ(names->count(), 12);
    EXPECT_EQ(names->itemText(0), "Use enumeration");
    EXPECT_EQ(names->itemText(11), "Replace by regular expression");
    EXPECT_EQ(extensions->count(), 13);
    EXPECT_EQ(extensions->itemText(12), "Replace by regular expression");
    EXPECT_EQ(extensions->itemText(0), "Set constant extension");
    EXPECT_EQ(extensions->currentIndex(), 0);

    Window->Project().SetFiles({Write("ab.txt")});
    // ab.txt becomes AB.txt under TO_UPPER, with the extension untouched. The transliteration
    // leaves Latin letters as they are, so row 1 also shows AB.txt.
    AddByChoice("CmbAction", TActionKind::ToUpper);
    AddByChoice("CmbAction", TActionKind::CyrillicToTranslit);
    auto* grid = Child<QTableView>("LstAction");
    EXPECT_EQ(Rows(grid), (QStringList{"TO_UPPER", "CYRILLIC_TO_TRANSLIT"}));
    EXPECT_EQ(Preview(grid, 0), "AB.txt");
    EXPECT_EQ(Preview(grid, 1), "AB.txt");
    // The grid and the project's filename action list must hold the same strings in the same
    // order.
    EXPECT_EQ(Window->Project().FilenameActionList().Items(), Rows(grid));
    EXPECT_EQ(Child<QAction>("ActUndo")->text(), "Undo (Specify Actions)");
    // The count panel shows " current/total" with a 1-based current row; after two additions, the
    // current row is the last one.
    EXPECT_EQ(Child<QLabel>("PnlCount")->text(), " 2/2");

    // Undo and redo refresh the grid.
    Window->Undo();
    EXPECT_EQ(Rows(grid), QStringList{"TO_UPPER"});
    Window->Undo();
    EXPECT_TRUE(Rows(grid).isEmpty());
    Window->Redo();
    Window->Redo();
    EXPECT_EQ(Rows(grid).size(), 2);
    EXPECT_EQ(Preview(grid, 1), "AB.txt");

    // Editing a kind without parameters opens nothing and changes nothing.
    grid->setFocus();
    // F2 on a kind with no parameters leaves the undo caption unchanged, so no replace step was
    // pushed.
    QTest::keyClick(grid, Qt::Key_F2);
    EXPECT_EQ(Child<QAction>("ActUndo")->text(), "Undo (Specify Actions)");
    EXPECT_EQ(Child<QToolButton>("BtnEditAction")->toolTip(), "Edit selected action  (F2)");
    EXPECT_EQ(Child<QToolButton>("BtnRemoveAction")->accessibleName(), "Remove selected action");
}

TEST_F(ActionLists, EditingCutPrefixThroughTheEditorAndUndo) {
    Window->Project().SetFiles({Write("abcdef.txt")});
    Window->Project().SetActions({"CUT_PREFIX:3;"});
    Window->FilenameActions().ReloadActionGrid();
    auto* grid = Child<QTableView>("LstAction");
    EXPECT_EQ(Preview(grid, 0), "def.txt");

    // Armed before Return, so the check runs inside the editor that Return opens on the grid's
    // current row.
    WhenModal<TActionEditor>([](TActionEditor& editor) {
        EXPECT_EQ(editor.windowTitle(), "Edit action: Cut prefix");
        EXPECT_TRUE(ChildOf<QWidget>(&editor, "PnlCutChars")->isVisible());
        auto* count = ChildOf<QLineEdit>(&editor, "EdtCutChars");
        EXPECT_EQ(count->text(), "3");
        count->setText("4");
        QTest::mouseClick(ChildOf<QPushButton>(&editor, "OKBtn"), Qt::LeftButton);
    });
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    // CUT_PREFIX:4 on abcdef.txt removes "abcd", giving ef.txt.
    EXPECT_EQ(Rows(grid), QStringList{"CUT_PREFIX:4;"});
    EXPECT_EQ(Preview(grid, 0), "ef.txt");
    EXPECT_EQ(Child<QAction>("ActUndo")->text(), "Undo (Replace Action)");
    Window->Undo();
    EXPECT_EQ(Rows(grid), QStringList{"CUT_PREFIX:3;"});
    EXPECT_EQ(Preview(grid, 0), "def.txt");

    // Cancel changes nothing.
    WhenModal<TActionEditor>([](TActionEditor& editor) { editor.reject(); });
    QTest::mouseClick(Child<QToolButton>("BtnEditAction"), Qt::LeftButton);
    EXPECT_EQ(Rows(grid), QStringList{"CUT_PREFIX:3;"});
    EXPECT_EQ(Child<QAction>("ActRedo")->text(), "Redo (Replace Action)");
}

TEST_F(ActionLists, MovingUpAndUndo) {
    Window->Project().SetFiles({Write("f.txt")});
    Window->Project().SetActions({"ADD_PREFIX:a;", "ADD_PREFIX:b;", "ADD_PREFIX:c;"});
    Window->FilenameActions().ReloadActionGrid();
    auto* grid = Child<QTableView>("LstAction");
    auto* up = Child<QToolButton>("BtnMoveUpAction");
    auto* down = Child<QToolButton>("BtnMoveDownAction");
    // Row 0 is current at the start, so Up is disabled and Down is enabled.
    EXPECT_FALSE(up->isEnabled());
    EXPECT_TRUE(down->isEnabled());
    SelectRows(grid, 1, 1);
    EXPECT_TRUE(up->isEnabled());
    // Moving row 1 up swaps a and b. The preview in row 1 applies b and then a to f.txt, giving
    // abf.txt; after undo, the order a then b gives baf.txt.
    QTest::mouseClick(up, Qt::LeftButton);
    EXPECT_EQ(Rows(grid), (QStringList{"ADD_PREFIX:b;", "ADD_PREFIX:a;", "ADD_PREFIX:c;"}));
    EXPECT_EQ(Preview(grid, 1), "abf.txt");
    EXPECT_EQ(grid->currentIndex().row(), 0);
    EXPECT_FALSE(up->isEnabled());
    EXPECT_EQ(Child<QAction>("ActUndo")->text(), "Undo (Specify Actions)");
    Window->Undo();
    EXPECT_EQ(Rows(grid), (QStringList{"ADD_PREFIX:a;", "ADD_PREFIX:b;", "ADD_PREFIX:c;"}));
    EXPECT_EQ(Preview(grid, 1), "baf.txt");
}

TEST_F(ActionLists, RemovingTwoToFourAndUndo) {
    const QStringList five{"ADD_PREFIX:1;", "ADD_PREFIX:2;", "ADD_PREFIX:3;", "ADD_PREFIX:4;",
                           "ADD_PREFIX:5;"};
    Window->Project().SetExtActions(five);
    Window->ExtensionActions().ReloadActionGrid();
    auto* grid = Child<QTableView>("LstExtAction");
    // Three rows are selected with row 1 current, so the count shows " 2/5": the second of five.
    SelectRows(grid, 1, 3);
    grid->setFocus();
    EXPECT_EQ(Child<QLabel>("PnlCount")->text(), " 2/5");
    // Delete removes rows 1 to 3, leaving 1 and 5. The current row stays at index 1, which now
    // holds the former fifth action.
    QTest::keyClick(grid, Qt::Key_Delete);
    EXPECT_EQ(Rows(grid), (QStringList{"ADD_PREFIX:1;", "ADD_PREFIX:5;"}));
    EXPECT_EQ(grid->currentIndex().row(), 1);
    EXPECT_EQ(Child<QAction>("ActUndo")->text(), "Undo (Remove Extension Actions)");
    Window->Undo();
    EXPECT_EQ(Rows(grid), five);

    // Remove all asks first; No keeps them.
    // Ctrl+A takes every row: nothing left to move.
    QTest::keyClick(grid, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(grid->selectionModel()->selectedRows().size(), 5);
    EXPECT_FALSE(Child<QToolButton>("BtnMoveUpExtAction")->isEnabled());
    EXPECT_FALSE(Child<QToolButton>("BtnMoveDownExtAction")->isEnabled());

    // The queued answer is used for the next question, so No keeps all five actions; the next
    // click is answered Yes and empties the list.
    Questions->Answers = {QMessageBox::No};
    QTest::mouseClick(Child<QToolButton>("BtnRemoveAllExtActions"), Qt::LeftButton);
    EXPECT_EQ(Questions->Texts().last(), "Remove all actions from the list?");
    EXPECT_EQ(Rows(grid), five);
    Questions->Answers = {QMessageBox::Yes};
    QTest::mouseClick(Child<QToolButton>("BtnRemoveAllExtActions"), Qt::LeftButton);
    EXPECT_TRUE(Rows(grid).isEmpty());
    EXPECT_FALSE(Child<QToolButton>("BtnRemoveExtAction")->isEnabled());
    // An empty list shows only " 0", without a slash.
    EXPECT_EQ(Child<QLabel>("PnlCount")->text(), " 0");
}

TEST_F(ActionLists, PreviewColumnFollowsTheFirstFileAndStopsAtAnError) {
    Window->Project().SetActions({"ADD_PREFIX:x_;", "CUT_SUFFIX:oops;", "TO_UPPER"});
    Window->Project().SetExtActions({"CHANGE_EXTENSION:md;"});
    Window->FilenameActions().ReloadActionGrid();
    Window->ExtensionActions().ReloadActionGrid();
    auto* grid = Child<QTableView>("LstAction");
    // Without files, the preview column stays empty.
    EXPECT_EQ(Preview(grid, 0), "");
    // A change of the files refills both columns.
    Window->Project().SetFiles({Write("a.txt")});
    EXPECT_EQ(Preview(grid, 0), "x_a.txt");
    // CUT_SUFFIX with "oops" gives an error row in red, adjusted by SchemeColors::Readable for the
    // column's background. The row after an error stays empty.
    EXPECT_TRUE(Preview(grid, 1).startsWith("ERROR: "));
    EXPECT_EQ(grid->model()->index(1, 2).data(Qt::ForegroundRole).value<QColor>(),
              SchemeColors::Readable(QColor(255, 0, 0), QColor(255, 255, 221)));
    EXPECT_EQ(grid->model()->index(0, 2).data(Qt::ForegroundRole).value<QColor>(), QColor(0, 0, 128));
    EXPECT_EQ(grid->model()->index(0, 2).data(Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 221));
    EXPECT_EQ(Preview(grid, 2), "");
    EXPECT_EQ(Preview(Child<QTableView>("LstExtAction"), 0), "a.md");
    // The preview follows the first file, now b.txt. Undoing the file change brings back a.txt, so
    // the file list is part of the undo history.
    Window->Project().SetFiles({Write("b.txt"), Write("a.txt")});
    EXPECT_EQ(Preview(grid, 0), "x_b.txt");
    Window->Undo();
    EXPECT_EQ(Preview(grid, 0), "x_a.txt");
}

// Load and Save answered with names set by the test.
class TScriptedExpressionFiles : public IExpressionFiles {
public:
    QString OpenName() override { return Open; }
    QString SaveName() override { return Save; }
    QString Open;
    QString Save;
};

class ExpressionBuilder : public ActionsTest {
protected:
    void SetUp() override { ResetExpressionDatePattern(); }

    // The builder gets pointers to the fixture's Questions and Files, so setting Files.Open or
    // Files.Save later changes what the next Open or Save click uses.
    std::unique_ptr<TExpressionBuilder> Builder(const QString& text, const TExpressionTrial& trial = {}) {
        TExpressionBuilderContext context;
        context.Locale = TLocaleInfo::Fixed();
        context.Questions = &Questions;
        context.Trial = trial;
        context.ShowHelp = [this](const QString& topic) { HelpTopics.append(topic); };
        context.Files = &Files;
        auto builder = std::make_unique<TExpressionBuilder>(context, nullptr);
        builder->SetExpression(text);
        builder->show();
        return builder;
    }

    TScriptedExpressionFiles Files;

    // The page index picks both the tab and the list, in the order of the array: 0 functions, 1
    // operators, 2 predefined. The item is clicked so that Add becomes enabled, then Add inserts
    // it.
    static void Pick(TExpressionBuilder& builder, int page, const QString& item) {
        ChildOf<QTabWidget>(&builder, "PagesExpr")->setCurrentIndex(page);
        const char* lists[] = {"LstFunction", "LstOperator", "LstPredefined"};
        auto* list = ChildOf<QListWidget>(&builder, lists[page]);
        const QList<QListWidgetItem*> found = list->findItems(item, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << item.toStdString();
        list->setCurrentItem(found.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        QTest::mouseClick(ChildOf<QPushButton>(&builder, "BtnAddFunction"), Qt::LeftButton);
    }
};

TEST_F(ExpressionBuilder, InsertingAtTheCaret) {
    auto builder = Builder("abc");
    auto* edit = ChildOf<QPlainTextEdit>(builder.get(), "ExpressionEdit");
    // Add stays disabled until a list item is chosen.
    EXPECT_FALSE(ChildOf<QPushButton>(builder.get(), "BtnAddFunction")->isEnabled());
    edit->moveCursor(QTextCursor::End);
    // Inserted after existing text with one space. The caret lands at 8, just after "abc abs(", so
    // the parameter's name comes next.
    Pick(*builder, 0, "abs(x)");
    EXPECT_EQ(edit->toPlainText(), "abc abs(x)");
    EXPECT_EQ(edit->textCursor().position(), 8);
    // Typing goes over the parameter's name.
    QTextCursor cursor = edit->textCursor();
    cursor.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
    QTest::keyClicks(edit, "-2");
    EXPECT_EQ(edit->toPlainText(), "abc abs(-2)");

    edit->clear();
    // In an empty edit, nothing is put in front of the text. The caret again lands after the first
    // '(', here at 6, after "round(".
    Pick(*builder, 2, "File size in Kb");
    EXPECT_EQ(edit->toPlainText(), "round(file_size(<FILE_PATH>) / 1024)");
    EXPECT_EQ(edit->textCursor().position(), 6);
    // The strip of operator buttons inserts its captions by the same rules.
    edit->moveCursor(QTextCursor::End);
    // The Mod button's caption is appended after a space, like a listed item.
    QTest::mouseClick(ChildOf<QToolButton>(builder.get(), "BtnMod"), Qt::LeftButton);
    EXPECT_TRUE(edit->toPlainText().endsWith(") / 1024) mod"));
}

TEST_F(ExpressionBuilder, DateExpressionsUseTheShortDatePatternThenItsSeparator) {
    TExpressionBuilderContext context;
    context.Locale = TLocaleInfo::Fixed();
    // The first date item keeps the pattern with its '/'. The second expects the same pattern with
    // '/' replaced by the separator '.'.
    context.Locale.ShortDateFormat = "dd/mm/yyyy";
    context.Locale.DateSeparator = u'.';
    TExpressionBuilder builder(context, nullptr);
    builder.show();
    auto* edit = ChildOf<QPlainTextEdit>(&builder, "ExpressionEdit");
    Pick(builder, 2, "File last modified date");
    EXPECT_EQ(edit->toPlainText(), "format_date_time(file_last_modified(<FILE_PATH>), 'dd/mm/yyyy')");
    edit->clear();
    Pick(builder, 2, "File created date");
    EXPECT_EQ(edit->toPlainText(), "format_date_time(file_created(<FILE_PATH>), 'dd.mm.yyyy')");
}

TEST_F(ExpressionBuilder, UndoRedoClearAndSave) {
    // Text holding only spaces and a line break counts as empty, so Save starts disabled.
    auto builder = Builder("   \n ");
    auto* edit = ChildOf<QPlainTextEdit>(builder.get(), "ExpressionEdit");
    auto* save = ChildOf<QToolButton>(builder.get(), "SaveBtn");
    auto* undo = ChildOf<QToolButton>(builder.get(), "UndoBtn");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(ChildOf<QToolButton>(builder.get(), "RedoBtn")->isEnabled());
    edit->setPlainText("upper('a')");
    EXPECT_TRUE(save->isEnabled());
    // Clear is an undoable edit: Undo brings back "upper('a')" and enables Redo.
    QTest::mouseClick(ChildOf<QToolButton>(builder.get(), "ClearBtn"), Qt::LeftButton);
    EXPECT_EQ(edit->toPlainText(), "");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(undo->isEnabled());
    QTest::mouseClick(undo, Qt::LeftButton);
    EXPECT_EQ(edit->toPlainText(), "upper('a')");
    EXPECT_TRUE(ChildOf<QToolButton>(builder.get(), "RedoBtn")->isEnabled());
    builder->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(builder.get()));
    QTest::keyClick(edit, Qt::Key_F1);
    EXPECT_EQ(HelpTopics, QStringList{"expression-functions"});
}

TEST_F(ExpressionBuilder, LoadAndSave) {
    auto builder = Builder("old");
    auto* edit = ChildOf<QPlainTextEdit>(builder.get(), "ExpressionEdit");
    // The scripted dialog names a file that does not exist. The error is shown, and the old text
    // stays.
    Files.Open = Path("missing.txt");
    QTest::mouseClick(ChildOf<QToolButton>(builder.get(), "OpenBtn"), Qt::LeftButton);
    EXPECT_EQ(Questions.Texts(), QStringList{"Unable to load file\n'" + Path("missing.txt") + "'."});
    EXPECT_EQ(edit->toPlainText(), "old");
    // A file without a byte-order mark that is no UTF-8 is read in the legacy code page.
    Files.Open = Write("legacy.txt", "upper('caf\xE9')\r\n+ 'x'");
    QTest::mouseClick(ChildOf<QToolButton>(builder.get(), "OpenBtn"), Qt::LeftButton);
    EXPECT_EQ(edit->toPlainText(), "upper('caf\u00E9')\n+ 'x'");
    Files.Save = Path("saved.txt");
    QTest::mouseClick(ChildOf<QToolButton>(builder.get(), "SaveBtn"), Qt::LeftButton);
    EXPECT_EQ(Read(Path("saved.txt")), QByteArray("\xEF\xBB\xBFupper('caf\xC3\xA9')\n+ 'x'\n"));
}

TEST_F(ExpressionBuilder, ColoursKeywordsNumbersStringsAndComments) {
    auto builder = Builder("Upper('a') mod 12 {c} // d");
    const QList<QTextLayout::FormatRange> formats = ChildOf<QPlainTextEdit>(builder.get(), "ExpressionEdit")
                                                        ->document()
                                                        ->firstBlock()
                                                        .layout()
                                                        ->formats();
    // Returns the format of the first range covering the position, or a default format when no
    // range covers it.
    const auto formatAt = [&formats](int position) {
        for (const QTextLayout::FormatRange& range : formats) {
            if (position >= range.start && position < range.start + range.length)
                return range.format;
        }
        return QTextCharFormat();
    };
    // The checked positions are 0 for "U", 6 for the opening quote, 11 for "m" of mod, 15 for "1",
    // 18 for "{" and 23 for the second '/'.
    EXPECT_EQ(formatAt(0).fontWeight(), QFont::Bold);                       // Upper, any case
    EXPECT_EQ(formatAt(6).foreground().color(), QColor(0x80, 0x00, 0x00));  // 'a'
    EXPECT_EQ(formatAt(11).fontWeight(), QFont::Bold);                      // mod
    EXPECT_EQ(formatAt(15).foreground().color(), QColor(0x00, 0x80, 0x00)); // 12
    EXPECT_EQ(formatAt(18).foreground().color(), QColor(0x00, 0x00, 0xFF)); // {c}
    EXPECT_EQ(formatAt(23).foreground().color(), QColor(0x00, 0x00, 0xFF)); // // d
}

TEST_F(ExpressionBuilder, TheTrialLineShowsWhatTheRuleGivesForTheFirstFile) {
    TExpressionTrial trial;
    trial.SourcePath = Write("song.mp3", "1234");
    trial.Locale = TLocaleInfo::Fixed();
    auto builder = Builder("upper(<CURRENT_NAME>)", trial);
    // The trial is computed asynchronously; QTRY_VERIFY keeps running the event loop until it is
    // no longer pending or its timeout passes.
    QTRY_VERIFY(!builder->TrialPending());
    // <CURRENT_NAME> is the name without its extension, so song.mp3 gives SONG.
    EXPECT_EQ(builder->TrialText(), "Result for song.mp3: SONG");
    auto* edit = ChildOf<QPlainTextEdit>(builder.get(), "ExpressionEdit");
    edit->moveCursor(QTextCursor::End);
    // The appended text leaves upper( unclosed, so the trial reports an error for the same file.
    QTest::keyClicks(edit, " + upper(");
    QTRY_VERIFY(!builder->TrialPending());
    EXPECT_TRUE(builder->TrialText().startsWith("Error for song.mp3: "))
        << builder->TrialText().toStdString();

    // This builder has no source path, so the trial line asks for files instead.
    auto without = Builder("1");
    QTRY_VERIFY(!without->TrialPending());
    EXPECT_EQ(without->TrialText(), "Add files to the project to see what the rule gives.");
}

TEST_F(ExpressionBuilder, EditExpressionTrimsOnOkAndKeepsTheTextOnCancel) {
    QString expression = "old";
    WhenModal<TExpressionBuilder>([](TExpressionBuilder& builder) {
        // The whole text is selected: typing replaces it.
        auto* edit = ChildOf<QPlainTextEdit>(&builder, "ExpressionEdit");
        // The opening selection is replaced by the typed text. A line break and a trailing space
        // follow, and OK trims all of it away to lower('A').
        QTest::keyClicks(edit, "  lower('A') ");
        QTest::keyClick(edit, Qt::Key_Return);
        QTest::keyClicks(edit, " ");
        builder.accept();
    });
    EXPECT_TRUE(EditExpression(expression, true, nullptr, {}));
    EXPECT_EQ(expression, "lower('A')");
    WhenModal<TExpressionBuilder>([](TExpressionBuilder& builder) {
        QTest::keyClick(ChildOf<QPlainTextEdit>(&builder, "ExpressionEdit"), Qt::Key_X);
        // Escape cancels, so EditExpression returns false and the string keeps its previous value
        // despite the typed X.
        QTest::keyClick(&builder, Qt::Key_Escape);
    });
    EXPECT_FALSE(EditExpression(expression, true, nullptr, {}));
    EXPECT_EQ(expression, "lower('A')");
}
} // namespace
