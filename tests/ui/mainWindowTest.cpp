// The main window's project commands, its option controls as recorded steps, the recent projects, the title
// and the settings it keeps, with questions and file dialogs answered by the test.
#include "ui/mainWindow.h"
#include "platform/settingsKeys.h"
#include "platform/userSettings.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"
#include "ui/optionsDialog.h"
#include "ui/runController.h"
#include "ui/uiStrings.h"
#include "widgetTestApplication.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {
// Fixture for the main-window tests: each test gets a temporary folder and a window whose
// questions and file dialogs are answered from the test's own Questions and Dialogs lists, so no
// real message box or file dialog blocks the run.
class MainWindow : public ::testing::Test, protected TTempFolder, protected TScriptedWindow {
protected:
    // A window exists before every test body, so a test only calls Create again when it needs a
    // fresh window over the same settings.
    void SetUp() override { Create(); }

    // The settings file lives in the temporary folder, so a second Create reads what the first
    // window wrote; the restart tests rely on this to check what survives.
    void Create() { CreateWindow(Path("settings.ini")); }

    // A project file with a target folder, saved by another project object.
    QString SavedProject(const QString& name, const QString& targetDir = "/out") {
        // A separate project object writes the file, so the window's own project stays untouched
        // until the test opens the file.
        TTobrixProject project;
        project.SetTargetDir(targetDir);
        project.SaveToFile(Path(name));
        return Path(name);
    }

    template <typename T> T* Child(const char* name) {
        // Children are found by object name; a missing one is reported with its name.
        T* child = Window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    QAction* Action(const char* name) { return Child<QAction>(name); }

    // Enabled entries give the path kept in the action's data. A disabled entry gives its caption
    // in parentheses, so an empty menu reads as {"(Empty)"}.
    QStringList ReopenItems() {
        QStringList items;
        for (QAction* action : Child<QMenu>("MnuReopen")->actions())
            items.append(action->isEnabled() ? action->data().toString() : "(" + action->text() + ")");
        return items;
    }

    // The question asked about an unsaved, unnamed project; a project with a file uses its file
    // name instead, as in the open test.
    const QString Changed = "Project 'New project' was changed. Do you want to save it?";
};

// A fresh window holds an unchanged project, so Save and Undo start disabled and the recent list
// is empty.
TEST_F(MainWindow, StartsWithANewUnmodifiedProject) {
    EXPECT_FALSE(Window->Project().Modified());
    EXPECT_EQ(Window->windowTitle(), "New project - Tobrix");
    EXPECT_FALSE(Action("ActSave")->isEnabled());
    EXPECT_FALSE(Action("ActUndo")->isEnabled());
    EXPECT_EQ(Action("ActUndo")->text(), "Undo");
    EXPECT_EQ(ReopenItems(), QStringList{"(Empty)"});
    EXPECT_GE(Window->minimumWidth(), 535);
    EXPECT_GE(Window->minimumHeight(), 558);
    // Tooltips carry the shortcut after two spaces.
    EXPECT_EQ(Action("ActNew")->toolTip(), "New project  (Ctrl+N)");
    EXPECT_EQ(Action("ActRedo")->toolTip(), "Redo  (Shift+Ctrl+Z)");
}

// A target or log path stays one line: a pasted line break would split the project's line and the log's.
TEST_F(MainWindow, OptionPathsRefuseControlCharacters) {
    // The target edit only feeds TargetDir while the target-folder button is checked; with the
    // source location chosen TargetDir stays empty.
    Child<QRadioButton>("RbTargetFolder")->setChecked(true);
    for (const char* name : {"EdtTargetFolder", "EdtLogFile"}) {
        auto* edit = Child<QLineEdit>(name);
        edit->setText("/out/run.log");
        // Each insert holds a control character, so the whole insert is refused and the text stays
        // as it was; a partial insert would fail the check below.
        edit->insert("\nrm -rf ~");
        edit->insert("\x1b[2J");
        EXPECT_EQ(edit->text(), "/out/run.log") << name;
    }
    // Both edits wrote the same accepted text into their project properties.
    EXPECT_EQ(Window->Project().TargetDir(), "/out/run.log");
    EXPECT_EQ(Window->Project().LogFile(), "/out/run.log");
}

TEST_F(MainWindow, NewAsksAboutAChangedProject) {
    auto* target = Child<QLineEdit>("EdtTargetFolder");
    Child<QRadioButton>("RbTargetFolder")->setChecked(true);

    // Cancel: everything stays as it was.
    target->setText("/out");
    // Each question takes the next answer from this list.
    Questions->Answers = {QMessageBox::Cancel};
    Window->NewProject();
    EXPECT_EQ(Questions->Texts(), QStringList{Changed});
    EXPECT_EQ(Questions->Asked.at(0).Icon, QMessageBox::Question);
    EXPECT_EQ(Questions->Asked.at(0).Buttons, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(Window->Project().TargetDir(), "/out");
    EXPECT_TRUE(Window->Project().Modified());

    // Yes with a cancelled save dialog: the new project comes anyway.
    Questions->Answers = {QMessageBox::Yes};
    Window->NewProject();
    // Saved counts the save dialogs shown; with no name given the dialog counts as cancelled, and
    // the window still resets the project.
    EXPECT_EQ(Dialogs->Saved, 1);
    EXPECT_EQ(Dialogs->Proposed, "New project");
    EXPECT_EQ(Window->Project().TargetDir(), "");
    EXPECT_EQ(target->text(), "");
    EXPECT_FALSE(Window->Project().Modified());
    EXPECT_FALSE(Action("ActSave")->isEnabled());
    EXPECT_FALSE(Action("ActUndo")->isEnabled());

    // No: reset without saving; an unchanged project is not asked about.
    Child<QCheckBox>("ChkBreakOnError")->setChecked(false);
    Questions->Answers = {QMessageBox::No};
    Window->NewProject();
    EXPECT_TRUE(Window->Project().BreakOnError());
    EXPECT_TRUE(Child<QCheckBox>("ChkBreakOnError")->isChecked());
    EXPECT_FALSE(Action("ActSave")->isEnabled());
    // The project is unchanged now, so no question is asked: the count stays at three (Cancel,
    // Yes, No) and no further save dialog is shown.
    Window->NewProject();
    EXPECT_EQ(Questions->Asked.size(), 3u);
    EXPECT_EQ(Dialogs->Saved, 1);
}

// Opening replaces the project without an undo step and puts the file at the top of the recent
// list.
TEST_F(MainWindow, OpenLoadsWithoutAStepAndSkipsTheCurrentFile) {
    const QString file = SavedProject("trip.tbx");
    Window->OpenProject(file);
    EXPECT_EQ(Window->Project().FileName(), file);
    EXPECT_EQ(Child<QLineEdit>("EdtTargetFolder")->text(), "/out");
    EXPECT_TRUE(Child<QRadioButton>("RbTargetFolder")->isChecked());
    EXPECT_FALSE(Action("ActUndo")->isEnabled());
    EXPECT_FALSE(Window->Project().Modified());
    EXPECT_EQ(Window->windowTitle(), "trip.tbx - Tobrix");
    EXPECT_EQ(ReopenItems(), QStringList{file});

    // The same file again: nothing, not even the question about the change.
    Child<QCheckBox>("ChkAppendLog")->setChecked(true);
    // Opening the file that is already current is skipped, so the unsaved AppendLog change
    // survives.
    Window->OpenProject(file);
    EXPECT_TRUE(Questions->Asked.empty());
    EXPECT_TRUE(Window->Project().AppendLog());

    // Another one while changed: asked with the file's name; Cancel keeps the project.
    const QString other = SavedProject("other.tbx", "/elsewhere");
    Questions->Answers = {QMessageBox::Cancel};
    Window->OpenProject(other);
    EXPECT_EQ(Questions->Texts(), QStringList{"Project 'trip.tbx' was changed. Do you want to save it?"});
    EXPECT_EQ(Window->Project().FileName(), file);
    // Yes saves it under its own name without a dialog, then opens the other one.
    Questions->Answers = {QMessageBox::Yes};
    // With a file name the save needs no dialog, so Saved stays 0 while the file on disk gets the
    // change.
    Window->OpenProject(other);
    EXPECT_EQ(Dialogs->Saved, 0);
    EXPECT_EQ(Window->Project().FileName(), other);
    EXPECT_EQ(Child<QLineEdit>("EdtTargetFolder")->text(), "/elsewhere");
    TTobrixProject saved;
    saved.LoadFromFile(file);
    EXPECT_TRUE(saved.AppendLog());
    // The newest file is first in the recent list: other, then trip.
    EXPECT_EQ(ReopenItems(), (QStringList{other, file}));
}

TEST_F(MainWindow, LoadErrorIsShownAndTheControlsFollowTheProject) {
    Window->OpenProject(SavedProject("good.tbx"));
    // The file has an unknown property, Bogus, so loading it fails with a critical message.
    const QString bad =
        Write("bad.tbx", "\xEF\xBB\xBFobject TTobrixProject\r\n  TargetDir = 'x'\r\n  Bogus = 1\r\nend\r\n");
    Window->OpenProject(bad);
    ASSERT_EQ(Questions->Asked.size(), 1u);
    EXPECT_EQ(Questions->Asked.at(0).Icon, QMessageBox::Critical);
    // Whatever the failed load left in the project, the controls show the same values.
    EXPECT_EQ(Child<QLineEdit>("EdtTargetFolder")->text(), Window->Project().TargetDir());
    // The file that failed to load is not added to the recent list.
    EXPECT_EQ(ReopenItems(), QStringList{Path("good.tbx")});

    // A file that cannot be read leaves a changed project changed.
    Child<QCheckBox>("ChkAppendLog")->setChecked(true);
    // Answers the question about the changed project; three messages follow in all: the earlier
    // load error, this question, then the missing-file error.
    Questions->Answers = {QMessageBox::No};
    Window->OpenProject(Path("missing.tbx"));
    EXPECT_EQ(Questions->Asked.size(), 3u);
    EXPECT_EQ(Questions->Asked.at(2).Icon, QMessageBox::Critical);
    EXPECT_TRUE(Window->Project().Modified());
    EXPECT_TRUE(Child<QCheckBox>("ChkAppendLog")->isChecked());
}

// A project without a file name goes through the save dialog, which answers with SaveName.
TEST_F(MainWindow, SaveAsPutsTheNameOnTopAndReopenDoesNothingForIt) {
    Child<QCheckBox>("ChkAppendLog")->setChecked(true);
    Dialogs->SaveName = Path("saved.tbx");
    EXPECT_EQ(Window->Save(), TSaveResult::Saved);
    EXPECT_EQ(Window->Project().FileName(), Path("saved.tbx"));
    EXPECT_FALSE(Window->Project().Modified());
    EXPECT_EQ(Window->windowTitle(), "saved.tbx - Tobrix");
    EXPECT_EQ(ReopenItems(), QStringList{Path("saved.tbx")});
    // Choosing it from "Reopen" is opening the current project: nothing happens.
    Child<QCheckBox>("ChkAppendLog")->setChecked(false);
    // The first recent entry is the current file, so triggering it neither asks nor loads, and the
    // change stays.
    Child<QMenu>("MnuReopen")->actions().first()->trigger();
    EXPECT_TRUE(Questions->Asked.empty());
    EXPECT_TRUE(Window->Project().Modified());
    // A folder cannot be written as a project: the error is shown and the name stays.
    Dialogs->SaveName = Dir.path();
    EXPECT_EQ(Window->SaveAs(), TSaveResult::Failed);
    EXPECT_EQ(Questions->Asked.size(), 1u);
    EXPECT_EQ(Window->Project().FileName(), Path("saved.tbx"));
}

// Cancel keeps the window open, so close returns false; Yes saves through the dialog and lets it
// close.
TEST_F(MainWindow, ClosingAsksAboutAChangedProject) {
    Child<QCheckBox>("ChkBreakOnError")->setChecked(false);
    Questions->Answers = {QMessageBox::Cancel};
    EXPECT_FALSE(Window->close());
    Questions->Answers = {QMessageBox::Yes};
    Dialogs->SaveName = Path("closing.tbx");
    EXPECT_TRUE(Window->close());
    EXPECT_TRUE(QFileInfo::exists(Path("closing.tbx")));
}

// Each key press is its own change, so "D:/Out" (six characters) leaves six undo steps.
TEST_F(MainWindow, TypingATargetFolderRecordsAStepPerCharacter) {
    Window->ShowPage(TPage::Parameters);
    Child<QRadioButton>("RbTargetFolder")->setChecked(true);
    auto* edit = Child<QLineEdit>("EdtTargetFolder");
    EXPECT_TRUE(edit->isEnabled());
    EXPECT_FALSE(Window->Project().CanUndo()); // choosing the folder button changes nothing yet
    QTest::keyClicks(edit, "D:/Out");
    EXPECT_EQ(Window->Project().TargetDir(), "D:/Out");
    EXPECT_EQ(Window->Project().UndoRedoManager().UndoList().size(), 6u);
    EXPECT_EQ(Action("ActUndo")->text(), "Undo (Change TargetDir)");
    EXPECT_TRUE(Action("ActSave")->isEnabled());

    // Undo puts the text back in the edit without recording a new step: six minus one leaves five.
    Window->Undo();
    EXPECT_EQ(edit->text(), "D:/Ou");
    EXPECT_EQ(Window->Project().UndoRedoManager().UndoList().size(), 5u); // the refresh recorded nothing
    EXPECT_EQ(Action("ActRedo")->text(), "Redo (Change TargetDir)");

    // The source location empties TargetDir in one step; the edit keeps the folder, greyed.
    Child<QRadioButton>("RbSourceLocation")->setChecked(true);
    EXPECT_EQ(Window->Project().TargetDir(), "");
    EXPECT_EQ(edit->text(), "D:/Ou");
    EXPECT_FALSE(edit->isEnabled());
    EXPECT_EQ(Window->Project().UndoRedoManager().UndoList().size(), 6u);
    // Undoing that step checks the target-folder button again and restores TargetDir from the kept
    // text.
    Window->Undo();
    EXPECT_TRUE(Child<QRadioButton>("RbTargetFolder")->isChecked());
    EXPECT_EQ(Window->Project().TargetDir(), "D:/Ou");

    // Blanks around the text are not part of the folder.
    edit->setText("  /x  ");
    EXPECT_EQ(Window->Project().TargetDir(), "/x");
}

// For each check box or radio button: one click changes exactly its property, the undo caption
// names that property, and Undo brings back both the value and the check mark.
TEST_F(MainWindow, EachOptionControlRecordsItsPropertyAndUndoRestoresIt) {
    struct TCase {
        const char* Control;
        const char* Caption;
        std::function<bool(const TTobrixProject&)> Value;
    };
    // The XML log button is checked by LogType 1.
    const TCase cases[] = {
        {"ChkOverwriteExisting", "Undo (Change OverwriteExisting)",
         [](auto& p) { return p.OverwriteExisting(); }},
        {"ChkBreakOnError", "Undo (Change BreakOnError)", [](auto& p) { return p.BreakOnError(); }},
        {"ChkNormalizeToNfc", "Undo (Change NormalizeToNfc)", [](auto& p) { return p.NormalizeToNfc(); }},
        {"ChkAppendLog", "Undo (Change AppendLog)", [](auto& p) { return p.AppendLog(); }},
        {"RbLogXml", "Undo (Change LogType)", [](auto& p) { return p.LogType() == 1; }},
    };
    for (const TCase& c : cases) {
        auto* button = Child<QAbstractButton>(c.Control);
        const bool before = c.Value(Window->Project());
        // A click toggles the control, so the value must differ from the one read before it.
        button->click();
        EXPECT_NE(c.Value(Window->Project()), before) << c.Control;
        EXPECT_EQ(Action("ActUndo")->text(), c.Caption);
        Window->Undo();
        EXPECT_EQ(c.Value(Window->Project()), before) << c.Control;
        EXPECT_EQ(button->isChecked(), before) << c.Control;
    }
    auto* mainAction = Child<QComboBox>("CmbMainAction");
    EXPECT_EQ(mainAction->currentText(), "Copy");
    // Index 1 of the main action list sets Renaming; index 0 is Copy.
    mainAction->setCurrentIndex(1);
    EXPECT_TRUE(Window->Project().Renaming());
    EXPECT_EQ(Action("ActUndo")->text(), "Undo (Change Renaming)");
    Window->Undo();
    EXPECT_EQ(mainAction->currentText(), "Copy");

    // The log file name is trimmed like the target folder: " run.log " is stored as "run.log".
    Child<QLineEdit>("EdtLogFile")->setText(" run.log ");
    EXPECT_EQ(Window->Project().LogFile(), "run.log");
    EXPECT_EQ(Action("ActUndo")->text(), "Undo (Change LogFile)");
}

// The prompt is only enabled while OverwriteExisting is checked; it is unchecked here first so
// that its value is known when it turns grey.
TEST_F(MainWindow, OverwritePromptFollowsOverwriteExisting) {
    auto* existing = Child<QCheckBox>("ChkOverwriteExisting");
    auto* prompt = Child<QCheckBox>("ChkOverwritePrompt");
    EXPECT_FALSE(prompt->isEnabled());
    existing->setChecked(true);
    EXPECT_TRUE(prompt->isEnabled());
    prompt->setChecked(false);
    existing->setChecked(false);
    EXPECT_FALSE(prompt->isEnabled());
    EXPECT_FALSE(Window->Project().OverwritePrompt()); // disabling changes nothing
    // The extended log is shown, never changed.
    EXPECT_FALSE(Child<QLineEdit>("EdtExtendedLogFile")->isEnabled());
    EXPECT_FALSE(Child<QCheckBox>("ChkAppendExtendedLog")->isEnabled());
}

// Each browse control writes the chosen path into its edit, and from there into the project.
TEST_F(MainWindow, BrowseButtonsFillTheirEdits) {
    Child<QRadioButton>("RbTargetFolder")->setChecked(true);
    Dialogs->Folder = "/chosen";
    Child<QAbstractButton>("BtnBrowseTargetFolder")->click();
    EXPECT_EQ(Window->Project().TargetDir(), "/chosen");
    Dialogs->LogFile = "/logs/run.txt";
    auto* logEdit = Child<QLineEdit>("EdtLogFile");
    // Ctrl+Down in the log edit does the same as the log browse button, as its tooltip says.
    QTest::keyClick(logEdit, Qt::Key_Down, Qt::ControlModifier);
    EXPECT_EQ(Window->Project().LogFile(), "/logs/run.txt");
    EXPECT_EQ(Child<QAbstractButton>("BtnBrowseLogFile")->toolTip(), "Browse  (Ctrl+Down)");
}

TEST_F(MainWindow, TitleShowsTheFullPathWhenSet) {
    const QString file = SavedProject("trip.tbx");
    Window->OpenProject(file);
    EXPECT_EQ(Window->GetProjectName(false), "trip.tbx");
    EXPECT_EQ(Window->GetProjectName(true), file);
    // The old window is destroyed before the flag is stored, and the new window reads the flag
    // when it is created.
    Window.reset();
    Store->SetFlag(SettingsKeys::KeySettings, SettingsKeys::ValueFullPathInTitleBar, true);
    Create();
    Window->OpenProject(file);
    EXPECT_EQ(Window->windowTitle(), file + " - Tobrix");
    // Editing does not change the title.
    Child<QCheckBox>("ChkAppendLog")->setChecked(true);
    EXPECT_EQ(Window->windowTitle(), file + " - Tobrix");
}

// The language is read when the program starts: the dialog stores the choice and says when it applies.
TEST_F(MainWindow, TheLanguageChosenInTheOptionsIsKeptForTheNextStart) {
    // ShowOptions shows a modal dialog and does not return until it closes, so a zero timer runs
    // the checks inside the dialog's event loop. It reads the language shown, chooses a new one by
    // its code and accepts. The ASSERTs only leave the timer's lambda.
    const auto choose = [this](const QString& language) {
        QString shown;
        QTimer::singleShot(0, [&shown, language] {
            auto* dialog = qobject_cast<TOptionsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            auto* languages = dialog->findChild<QComboBox*>("CmbLanguage");
            ASSERT_NE(languages, nullptr);
            EXPECT_EQ(dialog->findChild<QLabel*>("LblLanguageNote")->text(),
                      "A new language applies at the next start.");
            shown = languages->currentText();
            languages->setCurrentIndex(languages->findData(language));
            dialog->accept();
        });
        Window->ShowOptions();
        return shown;
    };
    // Nothing is stored at first, so the dialog shows System; after the restart it shows the
    // stored language by its own name.
    EXPECT_EQ(choose("uk"), "System");
    // The new window reads the stored choice; choosing "" then clears it again.
    Create();
    EXPECT_EQ(Store->Value(SettingsKeys::KeySettings, SettingsKeys::ValueLanguage), "uk");
    EXPECT_EQ(choose(""), QString::fromUtf8("Українська"));
    Create();
    EXPECT_EQ(Store->Value(SettingsKeys::KeySettings, SettingsKeys::ValueLanguage), "");
}

// Thirteen projects are opened, but the list keeps twelve, newest first: p12 down to p1, with p0
// dropped.
TEST_F(MainWindow, RecentProjectsAndPreviewWidthsSurviveARestart) {
    QStringList files;
    for (int i = 0; i < 13; ++i) {
        files.append(SavedProject(QString("p%1.tbx").arg(i)));
        Window->OpenProject(files.last());
    }
    QStringList expected;
    for (int i = 12; i >= 1; --i)
        expected.append(files.at(i));
    EXPECT_EQ(ReopenItems(), expected);
    // The recent list comes back unchanged from the settings file.
    Create();
    EXPECT_EQ(ReopenItems(), expected);
    // The default widths, widened where a caption needs more, are written back as the grid shows them.
    const QStringList widths =
        Store->Value(SettingsKeys::KeyPreviewGrid, SettingsKeys::ValueColumnWidths).split(';');
    ASSERT_EQ(widths.size(), 5);
    const QList<int> defaults{43, 122, 126, 160, 115};
    for (int column = 0; column < 5; ++column) {
        EXPECT_GE(widths.at(column).toInt(), defaults.at(column));
        // The stored width must equal what the header shows, and may be wider than the default
        // when a caption needs the room.
        EXPECT_EQ(widths.at(column).toInt(), Window->PreviewGrid()->horizontalHeader()->sectionSize(column));
    }
}

// The run panel is moved onto whichever page is shown: the preview page shows only the test-run
// button, the execute page shows only the execute button.
TEST_F(MainWindow, RunPanelMovesWithThePage) {
    Window->ShowPage(TPage::Preview);
    EXPECT_FALSE(Window->TestRunButton()->isHidden());
    EXPECT_TRUE(Window->ExecuteButton()->isHidden());
    EXPECT_EQ(Window->TestRunButton()->toolTip(), "Execute project in preview mode");
    const QWidget* previewPage = Window->PreviewGrid()->parentWidget();
    // The button's parent is the panel, and the panel's parent is the page.
    EXPECT_EQ(Window->TestRunButton()->parentWidget()->parentWidget(), previewPage);
    Window->ShowPage(TPage::Execute);
    EXPECT_TRUE(Window->TestRunButton()->isHidden());
    EXPECT_FALSE(Window->ExecuteButton()->isHidden());
    // There is nothing to undo before a run.
    EXPECT_FALSE(Window->UndoExecutionButton()->isEnabled());
    EXPECT_EQ(Window->ExecuteButton()->parentWidget()->parentWidget(), Window->LogList()->parentWidget());
    // The settings list shows the project's summary.
    EXPECT_GT(Window->SettingList()->model()->rowCount(), 5);
}

// The error message names the expected help file: the topic plus ".html".
TEST_F(MainWindow, MissingHelpPageIsNamedInTheError) {
    Window->show();
    Window->ShowHelpTopic("no-such-topic");
    ASSERT_EQ(Questions->Asked.size(), 1u);
    EXPECT_TRUE(Questions->Texts().first().startsWith("File '"));
    EXPECT_TRUE(Questions->Texts().first().endsWith("/no-such-topic.html' does not exist."));
}
TEST_F(MainWindow, ButtonsRunTheProjectAndUndoTheRun) {
    QStringList files;
    for (const char* name : {"a.txt", "b.txt"})
        files.append(Write(QStringLiteral("d/") + name, name));
    {
        // The project is saved and destroyed inside this block, before the window opens the file.
        TTobrixProject project;
        project.SetFiles(files);
        // Each file gets a prefix, so a.txt becomes n_a.txt.
        project.SetActions({"ADD_PREFIX:n_;"});
        project.SetRenaming(true);
        project.SaveToFile(Path("p.tbx"));
    }
    Window->OpenProject(Path("p.tbx"));
    Window->show();
    // The spy is made before the click, so a run that ends quickly is not missed.
    QSignalSpy finished(&Window->Runs(), &TRunController::RunFinished);

    // The test run fills the preview grid and touches nothing.
    QTest::mouseClick(Window->TestRunButton(), Qt::LeftButton);
    ASSERT_TRUE(finished.wait(20000));
    EXPECT_EQ(Window->CurrentPage(), TPage::Preview);
    // Two files with one action each give four rows: a file row and an action row per file.
    EXPECT_EQ(Window->PreviewGrid()->model()->rowCount(), 4);
    EXPECT_TRUE(QFileInfo::exists(files[0]));

    // The real run: confirmation, the log, the undo button; commands come back when it ends.
    Window->ShowPage(TPage::Execute);
    QTest::mouseClick(Window->ExecuteButton(), Qt::LeftButton);
    // Right after the click the run is still going, and the project commands and the execute
    // button stay disabled until it ends.
    ASSERT_TRUE(Window->Runs().IsRunning());
    EXPECT_FALSE(Action("ActNew")->isEnabled());
    EXPECT_FALSE(Window->ExecuteButton()->isEnabled());
    ASSERT_TRUE(finished.wait(20000));
    // The confirmation names the number of files being run, two here.
    EXPECT_TRUE(Questions->Texts().contains("Execute specified actions for selected files (2)?"));
    EXPECT_TRUE(QFileInfo::exists(Path("d/n_a.txt")));
    EXPECT_GT(Window->LogList()->model()->rowCount(), 0);
    EXPECT_TRUE(Action("ActNew")->isEnabled());
    ASSERT_TRUE(Window->UndoExecutionButton()->isEnabled());
    // The undo tooltip starts with the project's file name.
    EXPECT_TRUE(Window->UndoExecutionButton()->toolTip().startsWith("Undo (p.tbx - "));

    // A separate spy waits for the undo, which finishes with its own signal.
    QSignalSpy undone(&Window->Runs(), &TRunController::UndoFinished);
    QTest::mouseClick(Window->UndoExecutionButton(), Qt::LeftButton);
    ASSERT_TRUE(undone.wait(20000));
    EXPECT_TRUE(QFileInfo::exists(files[0]));
    EXPECT_TRUE(QFileInfo::exists(files[1]));
    EXPECT_FALSE(Window->UndoExecutionButton()->isEnabled());
    // Undoing the run puts both files back under their old names, disables the undo button and
    // empties the log.
    EXPECT_EQ(Window->LogList()->model()->rowCount(), 0);
}
} // namespace
