// The "Select files" page through the real main window: the folder panel's scans, adds with and without
// duplicates, drops, removes, moves, sorting by the header, find and F3, each with its undo step.
#include "ui/selectFilesPage.h"
#include "files/fileGridRow.h"
#include "platform/settingsKeys.h"
#include "platform/userSettings.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"
#include "ui/fileGridView.h"
#include "ui/folderPanelView.h"
#include "ui/mainWindow.h"
#include "ui/optionsDialog.h"
#include "ui/projectFilesView.h"
#include "ui/scanRunner.h"
#include "ui/uiStrings.h"
#include "widgetTestApplication.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <deque>
#include <gtest/gtest.h>

namespace {
// Fixture that drives a real main window over a temporary folder. Each test starts with src
// holding a.txt (2 bytes), b.txt (3000 bytes), c.doc (1 byte), sub/d.txt and .hidden/e.txt, and
// with the folder panel already scanned.
class SelectFilesPage : public ::testing::Test, protected TTempFolder {
protected:
    // The files are written before Create, so the window's start scan of src already sees them.
    // The hidden folder is there to show that subfolder scans skip it.
    void SetUp() override {
        Write("src/a.txt", "aa");
        Write("src/b.txt", QByteArray(3000, 'b'));
        Write("src/c.doc", "c");
        Write("src/sub/d.txt", "dddd");
        Write("src/.hidden/e.txt", "e");
        Create();
    }

    // Builds a fresh window on the fixture's settings store and waits for its start scan. Store is
    // made, and LastFolder seeded, only when none exists, so after Restart the window reads back
    // whatever the previous one saved.
    void Create() {
        // The old window is destroyed before the new one reads the store, so its settings are
        // written first.
        Window.reset();
        if (!Store) {
            Store = std::make_unique<Platform::TUserSettings>(Path("settings.ini"));
            Store->SetValue(SettingsKeys::KeySettings, "LastFolder", Path("src"));
        }
        Window = std::make_unique<TMainWindow>(*Store);
        // The scripted questions answer message boxes without showing them; the fixture keeps a
        // raw pointer to script answers and read what was asked.
        auto questions = std::make_unique<TScriptedQuestions>();
        Questions = questions.get();
        Window->SetQuestions(std::move(questions));
        // Paths the page would open are recorded in Opened, so tests can check Enter and double
        // clicks.
        Page().SetOpenPath([this](const QString& path) { Opened.append(path); });
        Window->resize(1000, 800);
        Window->show();
        Window->activateWindow();
        // Key clicks sent by QTest reach the focus widget only in an active window.
        EXPECT_TRUE(QTest::qWaitForWindowActive(Window.get()));
        Wait();
    }

    // The order matters: the window must be destroyed first to write its settings, and only then
    // is the store reopened from settings.ini, so the new window sees exactly what was saved.
    void Restart() {
        Window.reset(); // writes its settings as it ends
        Store.reset();
        Store = std::make_unique<Platform::TUserSettings>(Path("settings.ini"));
        Create();
    }

    // Called after any step that starts a scan, before the folder grid or the project list is
    // read.
    void Wait() { Page().Scans().WaitForIdle(); }

    TSelectFilesPage& Page() { return Window->SelectFiles(); }
    // The folder panel's grid, which lists the scanned files.
    TFileGridView& Box() { return Page().FolderPanel().Grid(); }
    // The project's file list grid.
    TFileGridView& Lst() { return Page().ProjectFiles().Grid(); }

    // Finds a widget anywhere under the window by object name; a failed lookup is reported with
    // that name.
    template <typename T> T* Child(const char* name) {
        T* child = Window->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QToolButton* Button(const char* name) { return Child<QToolButton>(name); }
    void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }

    // The column 0 texts of a grid, in its order ("" for a blank row).
    static QStringList Column0(TFileGridView& view) {
        // An empty project list shows one blank row, so tests compare it with QStringList{""}.
        QStringList texts;
        for (int row = 0; row < view.model()->rowCount(); ++row)
            texts.append(view.model()->index(row, 0).data().toString());
        return texts;
    }
    // The project's files as names relative to the temporary folder.
    QStringList Files() const {
        // Cuts the temporary folder and its separator, so "<temp>/src/a.txt" becomes "src/a.txt".
        QStringList names;
        for (const QString& file : Window->Project().FileList().Items())
            names.append(file.mid(Dir.path().size() + 1));
        return names;
    }
    // The count label, such as " 3  (2.93 Kb)" for 2 + 3000 + 1 = 3003 bytes, which is 2.93 Kb.
    QString Count() const { return Window->findChild<QLabel*>("PnlCount")->text(); }

    // Clicks 5 pixels into the column's header section at mid-height; with Shift the click adds a
    // further sort key, giving sort texts such as "2;3".
    void ClickHeader(TFileGridView& view, int column, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QHeaderView* header = view.horizontalHeader();
        QTest::mouseClick(header->viewport(), Qt::LeftButton, modifiers,
                          QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    }

    // Local paths become file URLs, as a file manager's drag carries them.
    void Drop(const QStringList& paths) {
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls.append(QUrl::fromLocalFile(path));
        QMimeData mime;
        mime.setUrls(urls);
        // As a file manager's drag arrives: it enters the list, then drops.
        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Lst().viewport(), &enter);
        EXPECT_TRUE(enter.isAccepted());
        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(Lst().viewport(), &drop);
        EXPECT_TRUE(drop.isAccepted());
        // The drop's files are added once the drop has ended.
        QApplication::processEvents();
        // Dropped folders are scanned before their files are added, so the scan must finish before
        // the list is read.
        Wait();
    }

    // Declared first so the application exists before Store and Window are built and outlives
    // their destruction.
    TWidgetTestApplication App;
    // Outlives each window made by Create; only Restart replaces it.
    std::unique_ptr<Platform::TUserSettings> Store;
    std::unique_ptr<TMainWindow> Window;
    // Not owned; it points into the questions object handed to the current window and is replaced
    // on each Create.
    TScriptedQuestions* Questions = nullptr;
    // Paths passed to the page's open callback, in call order.
    QStringList Opened;
};

TEST_F(SelectFilesPage, FolderPanelScansAndAddsWithAndWithoutDuplicates) {
    // The folder field starts at the LastFolder seeded in Create.
    EXPECT_EQ(Child<QLineEdit>("EdtFolder")->text(), Path("src"));
    // Only top-level files are listed, since subfolders are off by default.
    EXPECT_EQ(Column0(Box()), (QStringList{"a.txt", "b.txt", "c.doc"}));
    // b.txt's 3000 bytes are shown as 3000 / 1024 = 2.93.
    EXPECT_EQ(Box().model()->index(1, FileColumn::Size).data().toString(), "2.93");
    EXPECT_EQ(Column0(Lst()), QStringList{""});
    EXPECT_EQ(Count(), " 0  (0 b)");
    EXPECT_TRUE(Button("BtnAddSelected")->isEnabled());
    EXPECT_FALSE(Button("BtnRemove")->isEnabled());

    // Two rows selected, then all: the listed ones are not added again.
    Box().SelectBlock({.Current = 0, .Top = 0, .Bottom = 1});
    Click("BtnAddSelected");
    EXPECT_EQ(Files(), (QStringList{"src/a.txt", "src/b.txt"}));
    // a.txt and b.txt are already listed, so only c.doc is added, as one step.
    Click("BtnAddAll");
    EXPECT_EQ(Files(), (QStringList{"src/a.txt", "src/b.txt", "src/c.doc"}));
    EXPECT_EQ(Column0(Lst()), Window->Project().FileList().Items());
    EXPECT_EQ(Count(), " 3  (2.93 Kb)");
    EXPECT_TRUE(Button("BtnRemove")->isEnabled());

    // Each add is one step; the grid follows undo and redo.
    Window->Undo();
    EXPECT_EQ(Files(), (QStringList{"src/a.txt", "src/b.txt"}));
    EXPECT_EQ(Column0(Lst()), Window->Project().FileList().Items());
    Window->Redo();
    EXPECT_EQ(Column0(Lst()).size(), 3);

    // Rows dragged from the folder grid are added as the add button adds the selected ones.
    Window->Undo();
    // With only row 2 (c.doc) selected, the emitted drop appends it at the end like the add
    // button, though the drop row is 0.
    Box().SelectBlock(TGridSelection::Single(2));
    Q_EMIT Lst().RowsDropped(FolderRowsMimeType, 0);
    EXPECT_EQ(Files(), (QStringList{"src/a.txt", "src/b.txt", "src/c.doc"}));

    // With duplicates allowed, all three folder files are added again: 3 + 3 = 6.
    Window->FileList().AllowAddDuplicates = true;
    Click("BtnAddAll");
    EXPECT_EQ(Files().size(), 6);

    // Enter and a double click open the file of the row, in either grid.
    Box().MakeCurrent(2);
    // Row 2 of the folder grid is c.doc and row 1 of the list is b.txt; Opened keeps both in that
    // order.
    QTest::keyClick(&Box(), Qt::Key_Return);
    Lst().MakeCurrent(1);
    QTest::keyClick(&Lst(), Qt::Key_Return);
    EXPECT_EQ(Opened, (QStringList{Path("src/c.doc"), Path("src/b.txt")}));
}

TEST_F(SelectFilesPage, MaskCheckBoxesAndNavigationRescan) {
    auto* mask = Child<QComboBox>("MaskEdit");
    mask->setFocus();
    mask->lineEdit()->setText("*.txt");
    // Return applies the mask and starts a rescan.
    QTest::keyClick(mask->lineEdit(), Qt::Key_Return);
    Wait();
    EXPECT_EQ(Column0(Box()), (QStringList{"a.txt", "b.txt"}));
    // An applied mask goes to the top of the combo's history.
    EXPECT_EQ(mask->itemText(0), "*.txt");

    // Subfolders, but never hidden ones.
    QTest::mouseClick(Child<QCheckBox>("ChkSubDirs"), Qt::LeftButton);
    Wait();
    // The file in a subfolder shows its path relative to the scanned folder.
    EXPECT_EQ(Column0(Box()), (QStringList{"a.txt", "b.txt", "sub/d.txt"}));

    // A folder typed and applied; Back returns; a folder that does not exist is put back.
    auto* folder = Child<QLineEdit>("EdtFolder");
    folder->setText(Path("src/sub"));
    QTest::keyClick(folder, Qt::Key_Return);
    Wait();
    EXPECT_EQ(Column0(Box()), QStringList{"d.txt"});
    // After moving to src/sub, both Back and Up are enabled.
    EXPECT_TRUE(Button("BackBtn")->isEnabled());
    EXPECT_TRUE(Button("UpBtn")->isEnabled());
    Click("BackBtn");
    Wait();
    EXPECT_EQ(folder->text(), Path("src"));
    // A missing folder is refused without a scan, so no Wait is needed before the check.
    folder->setText(Path("nowhere"));
    QTest::keyClick(folder, Qt::Key_Return);
    EXPECT_EQ(folder->text(), Path("src"));
    // Up from src goes to the temporary folder itself.
    Click("UpBtn");
    Wait();
    EXPECT_EQ(folder->text(), Dir.path());

    // An empty mask scans everything and leaves the list alone.
    Child<QCheckBox>("ChkSubDirs")->setChecked(false);
    Page().FolderPanel().SetFolder(Path("src"));
    // An empty mask is applied, but it is not added to the history, which keeps its one entry.
    mask->lineEdit()->setText("");
    QTest::keyClick(mask->lineEdit(), Qt::Key_Return);
    Wait();
    EXPECT_EQ(Column0(Box()), (QStringList{"a.txt", "b.txt", "c.doc"}));
    EXPECT_EQ(mask->count(), 1);
}

TEST_F(SelectFilesPage, SettingsOfThePanelSurviveARestart) {
    auto* mask = Child<QComboBox>("MaskEdit");
    // The later mask becomes current and the earlier one moves to history item 1.
    for (const char* text : {"*.doc", "*.txt"}) {
        mask->lineEdit()->setText(text);
        QTest::keyClick(mask->lineEdit(), Qt::Key_Return);
    }
    QTest::mouseClick(Child<QCheckBox>("ChkReadOnly"), Qt::LeftButton);
    Page().FolderPanel().SetFolder(Path("src/sub"));
    Wait();
    // Two clicks on Size sort ascending, then descending, which the store records as "3 desc".
    ClickHeader(Box(), FileColumn::Size);
    ClickHeader(Box(), FileColumn::Size);
    // The panel's folder, masks, check box and grid sort are all stored by the window as it ends.
    Restart();
    EXPECT_EQ(Child<QLineEdit>("EdtFolder")->text(), Path("src/sub"));
    mask = Child<QComboBox>("MaskEdit");
    EXPECT_EQ(mask->currentText(), "*.txt");
    EXPECT_EQ(mask->itemText(1), "*.doc");
    EXPECT_TRUE(Child<QCheckBox>("ChkReadOnly")->isChecked());
    EXPECT_EQ(Store->Value("SelFolderFilesGrid", "SortOrder"), "3 desc");
    // src/sub holds only d.txt.
    EXPECT_EQ(Page().FolderPanel().Grid().model()->index(0, 0).data().toString(), "d.txt");
}

TEST_F(SelectFilesPage, DroppedFoldersAreScannedAndTheirFilesAddedOnce) {
    Write("drop/x.txt");
    Write("drop/y/z.txt");
    // The folder is scanned with its subfolder, and drop/x.txt, named both directly and through
    // its folder, is added only once.
    Drop({Path("drop"), Path("drop/x.txt"), Path("src/a.txt")});
    EXPECT_EQ(Files(), (QStringList{"drop/x.txt", "drop/y/z.txt", "src/a.txt"}));
    EXPECT_EQ(Column0(Lst()), Window->Project().FileList().Items());
    // Only the file count is checked, not the size part of the label.
    EXPECT_EQ(Count().left(3), " 3 ");
    // Dropped again: nothing new, no step.
    Drop({Path("drop/x.txt")});
    EXPECT_EQ(Files().size(), 3);
    // One undo empties the list, so the first drop was a single step and the second added none.
    Window->Undo();
    EXPECT_EQ(Files(), QStringList{});
    EXPECT_EQ(Column0(Lst()), QStringList{""});
}

TEST_F(SelectFilesPage, RemovesAskWhereTheyMustAndUndoRestores) {
    Click("BtnAddAll");
    Lst().SelectBlock({.Current = 0, .Top = 0, .Bottom = 1});
    // Delete removes the selected rows a.txt and b.txt, and the current row moves to the remaining
    // c.doc.
    QTest::keyClick(&Lst(), Qt::Key_Delete);
    EXPECT_EQ(Files(), QStringList{"src/c.doc"});
    EXPECT_EQ(Lst().currentIndex().row(), 0);
    Window->Undo();
    EXPECT_EQ(Files().size(), 3);

    // A file gone from the disk.
    QFile::remove(Path("src/b.txt"));
    // Only the file missing on the disk is removed.
    Click("BtnRemoveNotExisting");
    EXPECT_EQ(Files(), (QStringList{"src/a.txt", "src/c.doc"}));

    // Ctrl+A takes every row; Delete then removes the block.
    Lst().setFocus();
    QTest::keyClick(&Lst(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&Lst(), Qt::Key_Delete);
    EXPECT_EQ(Files(), QStringList{});
    EXPECT_EQ(Column0(Lst()), QStringList{""});
    // Back to a.txt and c.doc, for the Remove all checks.
    Window->Undo();

    // The answers are used in order: No keeps the files on the first click, and Yes removes them
    // on the second; both asks are recorded.
    Questions->Answers = {QMessageBox::No, QMessageBox::Yes};
    Click("BtnRemoveAll");
    EXPECT_EQ(Files().size(), 2);
    Click("BtnRemoveAll");
    EXPECT_EQ(Questions->Texts(),
              (QStringList{"Remove all files from the list?", "Remove all files from the list?"}));
    EXPECT_EQ(Questions->Asked.at(0).Icon, QMessageBox::Question);
    EXPECT_EQ(Files(), QStringList{});
    EXPECT_EQ(Count(), " 0  (0 b)");
    // With an empty list there is nothing to remove, so the button is disabled.
    EXPECT_FALSE(Button("BtnRemoveAll")->isEnabled());
    Window->Undo();
    EXPECT_EQ(Files(), (QStringList{"src/a.txt", "src/c.doc"}));
}

TEST_F(SelectFilesPage, MovesFollowTheButtonsAndTheirStates) {
    Write("src/d.txt");
    // The new file appears in the folder grid only after a refresh and its scan.
    Page().FolderPanel().RefreshFolderFiles();
    Wait();
    Click("BtnAddAll");
    EXPECT_EQ(Files(), (QStringList{"src/a.txt", "src/b.txt", "src/c.doc", "src/d.txt"}));

    Lst().MakeCurrent(0);
    EXPECT_FALSE(Button("BtnMoveUp")->isEnabled());
    EXPECT_TRUE(Button("BtnMoveDown")->isEnabled());
    // Moving rows 1-2 (b, c) up gives b, c, a, d, and the selection follows the block to rows 0-1.
    Lst().SelectBlock({.Current = 1, .Top = 1, .Bottom = 2});
    Click("BtnMoveUp");
    EXPECT_EQ(Files(), (QStringList{"src/b.txt", "src/c.doc", "src/a.txt", "src/d.txt"}));
    EXPECT_EQ(Lst().Selection(), (TGridSelection{.Current = 0, .Top = 0, .Bottom = 1}));
    EXPECT_FALSE(Button("BtnMoveUp")->isEnabled());
    // From b, c, a, d with block 0-1: one move down gives a, b, c, d; the next gives a, d, b, c
    // with the block at rows 2-3, the bottom.
    Click("BtnMoveDown");
    Click("BtnMoveDown");
    EXPECT_EQ(Files(), (QStringList{"src/a.txt", "src/d.txt", "src/b.txt", "src/c.doc"}));
    EXPECT_FALSE(Button("BtnMoveDown")->isEnabled());

    // Move to position: the dialog's number; cancelled, nothing.
    std::deque<std::optional<int>> positions{std::nullopt, 1};
    Page().ProjectFiles().AskPosition = [&positions](int maximum) {
        EXPECT_EQ(maximum, 4);
        const std::optional<int> answer = positions.front();
        positions.pop_front();
        return answer;
    };
    // Row 3 is c.doc; the cancel leaves it there, and the next click moves it to row 0 and makes
    // that row current.
    Lst().MakeCurrent(3);
    Click("BtnMoveToPos");
    EXPECT_EQ(Files().at(3), "src/c.doc");
    Click("BtnMoveToPos");
    EXPECT_EQ(Files(), (QStringList{"src/c.doc", "src/a.txt", "src/d.txt", "src/b.txt"}));
    EXPECT_EQ(Lst().currentIndex().row(), 0);

    // Randomize keeps the files and the current one.
    Lst().MakeCurrent(2);
    // Row 2 is d.txt; after shuffling, the current row must still be d.txt.
    const QString current = Files().at(2);
    Click("BtnRandomize");
    EXPECT_EQ(Files().at(Lst().currentIndex().row()), current);
    QStringList shuffled = Files();
    shuffled.sort();
    EXPECT_EQ(shuffled, (QStringList{"src/a.txt", "src/b.txt", "src/c.doc", "src/d.txt"}));
    // Undo returns to c, a, d, b.
    Window->Undo();

    // A block dragged within the list goes where it is dropped, as one step.
    Lst().SelectBlock({.Current = 0, .Top = 0, .Bottom = 1});
    // The block c, a dropped at row 4, past the last row, gives d, b, c, a.
    Q_EMIT Lst().RowsDropped(RowsMimeType, 4);
    EXPECT_EQ(Files(), (QStringList{"src/d.txt", "src/b.txt", "src/c.doc", "src/a.txt"}));
    Window->Undo();
    EXPECT_EQ(Files(), (QStringList{"src/c.doc", "src/a.txt", "src/d.txt", "src/b.txt"}));
    EXPECT_EQ(Column0(Lst()), Window->Project().FileList().Items());
}

TEST_F(SelectFilesPage, HeaderClicksSortTheListAndItsOrderIsTheProjects) {
    Click("BtnAddAll");
    // Sorting the grid reorders the project itself: ascending sizes c.doc (1), a.txt (2), b.txt
    // (3000).
    ClickHeader(Lst(), FileColumn::Size);
    EXPECT_EQ(Files(), (QStringList{"src/c.doc", "src/a.txt", "src/b.txt"}));
    ClickHeader(Lst(), FileColumn::Size);
    EXPECT_EQ(Files(), (QStringList{"src/b.txt", "src/a.txt", "src/c.doc"}));
    EXPECT_EQ(Page().ProjectFiles().List().Grid().SortText(), "3 desc");

    // Type first, then size within a type.
    ClickHeader(Lst(), FileColumn::Type);
    ClickHeader(Lst(), FileColumn::Size, Qt::ShiftModifier);
    EXPECT_EQ(Page().ProjectFiles().List().Grid().SortText(), "2;3");
    EXPECT_EQ(Files(), (QStringList{"src/c.doc", "src/a.txt", "src/b.txt"}));

    // An add to a sorted list keeps it sorted.
    Write("src/big.txt", QByteArray(9000, 'x'));
    Page().FolderPanel().RefreshFolderFiles();
    Wait();
    Click("BtnAddAll");
    EXPECT_EQ(Files(), (QStringList{"src/c.doc", "src/a.txt", "src/b.txt", "src/big.txt"}));
    EXPECT_EQ(Column0(Lst()), Window->Project().FileList().Items());

    // The add was one step; the grid is rebuilt unsorted by its undo.
    Window->Undo();
    EXPECT_EQ(Files(), (QStringList{"src/c.doc", "src/a.txt", "src/b.txt"}));
    EXPECT_FALSE(Page().ProjectFiles().List().Grid().IsSorted());
}

TEST_F(SelectFilesPage, NaturalOrderIsAChoiceOfTheOptionsAndOutlivesARestart) {
    // The names differ in letter case and digit count, which the two orders treat differently.
    for (const char* name : {"src/a.txt", "src/b.txt", "src/c.doc"})
        QFile::remove(Path(name));
    for (const char* name : {"src/IMG_10.jpg", "src/IMG_2.jpg", "src/img_1.jpg"})
        Write(name);
    Page().FolderPanel().RefreshFolderFiles();
    Wait();
    Click("BtnAddAll");
    // Plain order compares character by character, so "10" precedes "2"; natural order reads 1, 2,
    // 10.
    const QStringList plain{"img_1.jpg", "IMG_10.jpg", "IMG_2.jpg"};
    const QStringList natural{"img_1.jpg", "IMG_2.jpg", "IMG_10.jpg"};
    // Either way up: a click turns the order of a column already sorted.
    const auto sortedAs = [](QStringList shown, const QStringList& expected) {
        // Files carries the "src/" prefix and the folder grid does not, so it is stripped before
        // comparing.
        shown.replaceInStrings("src/", "");
        QStringList reversed = expected;
        std::reverse(reversed.begin(), reversed.end());
        return shown == expected || shown == reversed;
    };
    // The plain order by default, as before: '1' sorts before '2' whatever follows.
    ClickHeader(Lst(), FileColumn::Path);
    EXPECT_TRUE(sortedAs(Files(), plain)) << Files().join(' ').toStdString();

    // The timer is queued before ShowOptions and runs once the modal options dialog is up; it sets
    // the check box only if it differs from the choice, then accepts.
    const auto chooseNatural = [this](bool choice) {
        QTimer::singleShot(0, [choice] {
            auto* dialog = qobject_cast<TOptionsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            QCheckBox* check = dialog->findChild<QCheckBox*>("ChkNaturalOrder");
            ASSERT_NE(check, nullptr);
            if (check->isChecked() != choice)
                QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(5, check->height() / 2));
            dialog->accept();
        });
        Window->ShowOptions();
    };
    chooseNatural(true);
    ClickHeader(Lst(), FileColumn::Path);
    EXPECT_TRUE(sortedAs(Files(), natural)) << Files().join(' ').toStdString();
    // The folder panel sorts the same way.
    ClickHeader(Box(), FileColumn::Path);
    EXPECT_TRUE(sortedAs(Column0(Box()), natural)) << Column0(Box()).join(' ').toStdString();

    // The choice is a setting: a new window sorts naturally until it is taken back.
    Restart();
    ClickHeader(Box(), FileColumn::Path);
    EXPECT_TRUE(sortedAs(Column0(Box()), natural)) << Column0(Box()).join(' ').toStdString();
    chooseNatural(false);
    // After the choice is taken back, the folder grid returns to the plain order.
    ClickHeader(Box(), FileColumn::Path);
    EXPECT_TRUE(sortedAs(Column0(Box()), plain)) << Column0(Box()).join(' ').toStdString();
}

TEST_F(SelectFilesPage, FindSearchesOnAndF3Repeats) {
    Write("src/report.txt");
    Write("src/reports.txt");
    Page().FolderPanel().RefreshFolderFiles();
    Wait();
    Click("BtnAddAll");
    EXPECT_EQ(Files().size(), 5);
    // The files are a, b, c, report, reports, and the search starts below row 0.
    Lst().MakeCurrent(0);

    Click("BtnFind");
    TFindDialog* find = Page().ProjectFiles().FindDialog();
    ASSERT_NE(find, nullptr);
    EXPECT_TRUE(find->isVisible());
    // Matching ignores case: "REPORT" finds report.txt.
    find->SetText("REPORT");
    QTest::mouseClick(find->findChild<QPushButton*>("BtnFindNext"), Qt::LeftButton);
    EXPECT_EQ(Files().at(Lst().currentIndex().row()), "src/report.txt");
    QTest::keyClick(Window.get(), Qt::Key_F3);
    EXPECT_EQ(Files().at(Lst().currentIndex().row()), "src/reports.txt");
    // No wrap-around: the message, and the row stays.
    QTest::keyClick(Window.get(), Qt::Key_F3);
    EXPECT_EQ(Questions->Texts(), QStringList{"Text 'REPORT' not found."});
    EXPECT_EQ(Questions->Asked.at(0).Icon, QMessageBox::Critical);
    EXPECT_EQ(Files().at(Lst().currentIndex().row()), "src/reports.txt");

    // Whole word, upwards.
    find->findChild<QCheckBox*>("ChkWholeWord")->setChecked(true);
    find->findChild<QRadioButton*>("RbUp")->setChecked(true);
    // Searching upwards from reports.txt, only report.txt holds "REPORT" as a whole word.
    QTest::keyClick(Window.get(), Qt::Key_F3);
    EXPECT_EQ(Files().at(Lst().currentIndex().row()), "src/report.txt");

    // Opened again, the dialog starts empty.
    Click("BtnFind");
    EXPECT_EQ(find->Text(), "");
}

TEST_F(SelectFilesPage, TheCommandLineWaitsForTheStartScan) {
    // Starting a scan makes the page report that it is scanning.
    Page().FolderPanel().RefreshFolderFiles();
    ASSERT_TRUE(Page().IsScanning());
    bool ran = false;
    // The callback is held back while the scan runs and runs once Wait lets it finish.
    Window->ProcessWhenScansDone([&ran] { ran = true; });
    EXPECT_FALSE(ran);
    Wait();
    EXPECT_TRUE(ran);
    // Without a scan it runs at once.
    ran = false;
    Window->ProcessWhenScansDone([&ran] { ran = true; });
    EXPECT_TRUE(ran);
}
} // namespace
