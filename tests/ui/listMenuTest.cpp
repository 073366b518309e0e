// The lists' context menu on the real window: which items each target shows, copy to the clipboard, save
// and export through dialogs answered by the test, and print to a PDF file whose text is read back.
#include "ui/listMenu.h"
#include "export/exportTable.h"
#include "platform/userSettings.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"
#include "ui/fileGridView.h"
#include "ui/listModels.h"
#include "ui/mainWindow.h"
#include "ui/printOptionsDialog.h"
#include "ui/projectFilesView.h"
#include "ui/runController.h"
#include "ui/selectFilesPage.h"
#include "widgetTestApplication.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListView>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {
// TScriptedWindow provides Window together with Dialogs and Questions, whose scripted answers
// stand in for the file dialogs and message boxes the menu raises.
class ListMenu : public ::testing::Test, protected TTempFolder, protected TScriptedWindow {
protected:
    void SetUp() override {
        CreateWindow(Path("settings.ini"));
        // Files the menu would open are recorded in Opened instead, so each test can check what
        // would have been opened.
        Menu().OpenDocument = [this](const QString& path) { Opened.append(path); };
    }

    TListMenu& Menu() { return Window->ListMenu(); }
    TPreviewTableModel& Preview() { return Window->Runs().PreviewModel(); }

    // Four rows: two file rows, each followed by its action row. The first name holds a comma,
    // which the CSV export must quote, and the last row carries an error text.
    void FillPreview() {
        Preview().Append({{"1", "/d/a,1.txt", "", "", ""},
                          {"", "", "ADD_PREFIX:n_;", "n_a,1.txt", ""},
                          {"2", "/d/b.txt", "", "", ""},
                          {"", "", "ADD_PREFIX:n_;", "n_b.txt", "File already exists."}});
    }

    // The items of PopList that are shown, "(name)" when shown but disabled.
    QStringList Shown() {
        QStringList names;
        // Items are checked in this fixed order. An item that cannot be found is listed as
        // "missing …" so the comparison fails visibly, and hidden items are left out.
        for (const char* name :
             {"NOpenFile", "NCopyGrid", "NCopyList", "NSaveList", "NExportGrid", "NPrintGrid"}) {
            const QAction* item = Menu().Menu()->findChild<QAction*>(name);
            if (!item) {
                names.append(QStringLiteral("missing ") + name);
                continue;
            }
            if (item->isVisible())
                names.append(item->isEnabled() ? QString(name) : "(" + QString(name) + ")");
        }
        return names;
    }

    // An ASSERT inside a void helper only returns from the helper; the calling test goes on.
    void Trigger(const char* name) {
        QAction* item = Menu().Menu()->findChild<QAction*>(name);
        ASSERT_NE(item, nullptr) << name;
        item->trigger();
    }

    QStringList Opened;
};

TEST_F(ListMenu, ItemsFollowTheTargetAndWhetherItHoldsAnything) {
    QTableView* grid = Window->PreviewGrid();
    QAbstractItemView* log = Window->LogList();
    // PrepareFor returns the widget it set the menu up for. With the grid still empty, its four
    // items are shown but disabled.
    EXPECT_EQ(Menu().PrepareFor(grid), grid);
    EXPECT_EQ(Shown(), (QStringList{"(NOpenFile)", "(NCopyGrid)", "(NExportGrid)", "(NPrintGrid)"}));
    EXPECT_EQ(Menu().PrepareFor(log), log);
    EXPECT_EQ(Shown(), (QStringList{"(NCopyList)", "(NSaveList)"}));

    FillPreview();
    Window->Runs().LogModel().SetLines({"StartTime: now"});
    Menu().PrepareFor(grid);
    // With rows but no current row, Open stays disabled while copy, export and print are on.
    EXPECT_EQ(Shown(), (QStringList{"(NOpenFile)", "NCopyGrid", "NExportGrid", "NPrintGrid"}));
    // Open opens the file the current row belongs to.
    grid->setCurrentIndex(Preview().index(3, 2));
    Menu().PrepareFor(grid);
    EXPECT_EQ(Shown(), (QStringList{"NOpenFile", "NCopyGrid", "NExportGrid", "NPrintGrid"}));
    // The SYLK item carries 3, the same number as the current row set just above.
    EXPECT_EQ(Menu().Menu()->findChild<QAction*>("NExportSYLK")->data().toInt(), 3);
    Trigger("NOpenFile");
    // Row 3 is an action row, and Open resolves it to the file row above it, /d/b.txt.
    EXPECT_EQ(Opened, QStringList{"/d/b.txt"});
    Menu().PrepareFor(log);
    EXPECT_EQ(Shown(), (QStringList{"NCopyList", "NSaveList"}));

    // Opened on nothing: the focused list box, else the default target, the project's file list.
    Window->show();
    // The window is shown and made active so the widget focused below is the one the application
    // reports.
    QApplication::setActiveWindow(Window.get());
    Window->ShowPage(TPage::Preview);
    Window->SettingList()->setFocus();
    EXPECT_EQ(Menu().PrepareFor(nullptr), Window->SettingList());
    grid->setFocus();
    // The grid is focused but is not taken, so the default target is used: the project's file
    // list.
    EXPECT_EQ(Menu().PrepareFor(nullptr), &Window->SelectFiles().ProjectFiles().Grid());
    // After SetDefaultTarget, a call with no target falls back to the grid instead.
    Menu().SetDefaultTarget(grid);
    EXPECT_EQ(Menu().PrepareFor(nullptr), grid);
}

TEST_F(ListMenu, CopyPutsTheRawCellsOnTheClipboard) {
    FillPreview();
    QTableView* grid = Window->PreviewGrid();
    Menu().PrepareFor(grid);
    Trigger("NCopyGridAll");
    // Raw cells are joined by tabs with CRLF after each row. Empty cells are kept, so every row
    // has five fields, and the comma in "a,1.txt" stays unquoted.
    EXPECT_EQ(QApplication::clipboard()->text(),
              "1\t/d/a,1.txt\t\t\t\r\n\t\tADD_PREFIX:n_;\tn_a,1.txt\t\r\n2\t/d/b.txt\t\t\t\r\n"
              "\t\tADD_PREFIX:n_;\tn_b.txt\tFile already exists.\r\n");
    // A selected row goes without a line end; three rows each with one.
    grid->selectRow(1);
    Trigger("NCopyGridSelected");
    // One selected row is copied without a trailing line end.
    EXPECT_EQ(QApplication::clipboard()->text(), "\t\tADD_PREFIX:n_;\tn_a,1.txt\t");
    // Selects rows 1 to 3 across all five columns, replacing the earlier selection.
    grid->selectionModel()->select(QItemSelection(Preview().index(1, 0), Preview().index(3, 4)),
                                   QItemSelectionModel::ClearAndSelect);
    Trigger("NCopyGridSelected");
    EXPECT_EQ(QApplication::clipboard()->text().count("\r\n"), 3);
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("\t\tADD_PREFIX:n_;"));

    Window->Runs().LogModel().SetLines({"a", "b"});
    Menu().PrepareFor(Window->LogList());
    Trigger("NCopyList");
    // Each log line gets its own CRLF, the last one included.
    EXPECT_EQ(QApplication::clipboard()->text(), "a\r\nb\r\n");
}

// The project list's own buttons: off while it is empty; Copy takes every row, Export drops down the six
// formats and writes the list's five fields.
TEST_F(ListMenu, TheProjectListButtonsCopyAndExportTheList) {
    // With no files in the project, Copy and Export start disabled.
    TProjectFilesView& list = Window->SelectFiles().ProjectFiles();
    EXPECT_FALSE(list.CopyButton()->isEnabled());
    EXPECT_FALSE(list.ExportButton()->isEnabled());
    const QString file = Path("a.txt");
    // Creates an empty real file for the project to list; the temporary QFile closes it when
    // destroyed.
    QFile(file).open(QIODevice::WriteOnly);
    Window->Project().SetFiles({file});
    // The view only picks up the project's new file list after RefreshFromProject.
    Window->RefreshFromProject();
    ASSERT_TRUE(list.CopyButton()->isEnabled());
    EXPECT_TRUE(list.PrintButton()->isEnabled());
    list.CopyButton()->click();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith(file + "\t"))
        << QApplication::clipboard()->text().toStdString();

    ASSERT_NE(list.ExportButton()->menu(), nullptr);
    EXPECT_EQ(list.ExportButton()->menu()->actions().size(), 7);
    // The scripted save dialog answers with this name. The first action of the drop-down writes
    // the text format.
    Dialogs->ListName = Path("files.txt");
    list.ExportButton()->menu()->actions().first()->trigger();
    QFile written(Path("files.txt"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(text.contains("FileName")) << text.toStdString();
    EXPECT_TRUE(text.contains(file));
    // After exporting, the written file is handed to OpenDocument.
    EXPECT_EQ(Opened, QStringList{Path("files.txt")});
}

TEST_F(ListMenu, ExportWritesTheFormatAsksBeforeReplacingAndOpensTheFile) {
    FillPreview();
    Menu().PrepareFor(Window->PreviewGrid());
    Dialogs->ListName = Path("preview.csv");
    Trigger("NExportCSV");
    EXPECT_EQ(Dialogs->ListFilters, "CSV files (*.csv)");
    EXPECT_EQ(Dialogs->ListSuffix, "csv");
    // The CSV starts with a UTF-8 byte order mark and a header of field names. The fields holding
    // a comma are quoted, and rows end in CRLF.
    EXPECT_EQ(Read(Path("preview.csv")),
              "\xEF\xBB\xBF"
              "FileNo,SourceFileName,Action,TargetFileName,ErrorOrWarning\r\n"
              "1,\"/d/a,1.txt\",,,\r\n,,ADD_PREFIX:n_;,\"n_a,1.txt\",\r\n2,/d/b.txt,,,\r\n"
              ",,ADD_PREFIX:n_;,n_b.txt,File already exists.\r\n");
    EXPECT_EQ(Opened, QStringList{Path("preview.csv")});
    // The target did not exist yet, so no overwrite question was asked.
    EXPECT_TRUE(Questions->Asked.empty());

    // An existing file: No keeps it and opens nothing; a cancelled dialog does nothing at all.
    Questions->Answers = {QMessageBox::No};
    // ListName still names preview.csv, so the HTML export meets an existing file and asks. The
    // scripted answer is No.
    Trigger("NExportHTML");
    EXPECT_EQ(Dialogs->ListFilters, "HTML documents (*.htm *.html)");
    ASSERT_EQ(Questions->Asked.size(), 1u);
    EXPECT_EQ(Questions->Asked.at(0).Text,
              "File '" + Path("preview.csv") + "' already exists. Overwrite it?");
    // Answering No leaves the CSV content as it was.
    EXPECT_TRUE(Read(Path("preview.csv")).contains("FileNo,"));
    // An empty name is how the scripted dialog reports a cancel, so the XML export writes and
    // opens nothing.
    Dialogs->ListName.clear();
    Trigger("NExportXML");
    EXPECT_EQ(Opened.size(), 1);

    // The tool bar's drop-down exports the view it was made for.
    QMenu* drop = Menu().ExportMenu(Window->PreviewGrid(), Window.get());
    // The drop-down for the preview grid holds seven actions. Index 2 is XLSX, index 5 writes SYLK
    // and index 6 writes JSON.
    ASSERT_EQ(drop->actions().size(), 7);
    EXPECT_EQ(drop->actions().at(2)->text(), "XLSX");
    Dialogs->ListName = Path("preview.slk");
    drop->actions().at(5)->trigger();
    EXPECT_TRUE(Read(Path("preview.slk")).startsWith("ID;PTOBRIX\r\n"));
    // Every action row's first cell is written empty so that the row exists.
    EXPECT_TRUE(Read(Path("preview.slk")).contains("C;X1;Y3;K\"\""));
    EXPECT_EQ(Opened.last(), Path("preview.slk"));
    // JSON: one object per row, keyed by the field names.
    Dialogs->ListName = Path("preview.json");
    drop->actions().at(6)->trigger();
    EXPECT_EQ(Dialogs->ListFilters, "JSON files (*.json)");
    const QJsonDocument json = QJsonDocument::fromJson(Read(Path("preview.json")));
    ASSERT_TRUE(json.isArray());
    // Action rows become objects too, so four rows give four objects.
    ASSERT_EQ(json.array().size(), 4);
    EXPECT_EQ(json.array().at(3).toObject().value("TargetFileName").toString(), "n_b.txt");
    EXPECT_EQ(json.array().at(3).toObject().value("ErrorOrWarning").toString(), "File already exists.");
}

TEST_F(ListMenu, AnUnreadableCellStopsTheExportWithItsMessage) {
    // A file grid attached by a view of its own: the size column holds no number.
    QStandardItemModel model(1, 5);
    // The fourth column is the size, and "12 kB" cannot be read as a number.
    const QStringList cells{"/d/a.txt", "", "TXT", "12 kB", ""};
    for (int column = 0; column < 5; ++column)
        model.setItem(0, column, new QStandardItem(cells[column]));
    QTableView files;
    files.setModel(&model);
    // The view is attached with the file list's fields, so the export reads its cells as file-list
    // columns.
    Menu().Attach(&files, {.Fields = Export::FileListFields()});
    Dialogs->ListName = Path("files.txt");
    Menu().Export(&files, TExportFormat::Text);
    ASSERT_EQ(Questions->Asked.size(), 1u);
    // The failure is reported as a critical message naming the cell. No file is written and
    // nothing is opened.
    EXPECT_EQ(Questions->Asked.at(0).Icon, QMessageBox::Critical);
    EXPECT_TRUE(Questions->Asked.at(0).Text.contains("12 kB")) << Questions->Asked.at(0).Text.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Path("files.txt")));
    EXPECT_TRUE(Opened.isEmpty());
}

TEST_F(ListMenu, SaveProposesTheProjectsNameWithTheListsSuffix) {
    Window->Runs().LogModel().SetLines({"Source1: /d/ä.txt", "Target1: /d/n.txt"});
    Menu().PrepareFor(Window->LogList());
    Dialogs->ListName = Path("log.txt");
    Trigger("NSaveList");
    // The proposal joins the unsaved project's name and the list's name. After saving as a.tbx
    // below, it becomes "a_Settings".
    EXPECT_EQ(Dialogs->ListProposed, "New project_Log");
    EXPECT_EQ(Dialogs->ListSuffix, "txt");
    // The ä is written as its two UTF-8 bytes after the byte order mark, with CRLF after each
    // line.
    EXPECT_EQ(Read(Path("log.txt")), "\xEF\xBB\xBF"
                                     "Source1: /d/\xC3\xA4.txt\r\nTarget1: /d/n.txt\r\n");

    ASSERT_TRUE(Window->SaveProject(Path("a.tbx")));
    Window->ShowPage(TPage::Preview); // fills the settings list
    Menu().PrepareFor(Window->SettingList());
    Dialogs->ListName.clear();
    Trigger("NSaveList");
    EXPECT_EQ(Dialogs->ListProposed, "a_Settings");
    // Saving a list never hands a file to OpenDocument; the second save was cancelled by the empty
    // name.
    EXPECT_TRUE(Opened.isEmpty());
}

// Runs pdftotext in layout mode with output to stdout, waits up to 20 seconds, and returns an
// empty string if the tool produced nothing.
QString PdfText(const QString& path) {
    QProcess process;
    process.start("pdftotext", {"-layout", path, "-"});
    process.waitForFinished(20000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

TEST_F(ListMenu, PrintAsksForTheOptionsKeepsThemAndPrintsTheFirstColumn) {
    // The test needs pdftotext on the PATH to read the PDF back.
    if (QStandardPaths::findExecutable("pdftotext").isEmpty())
        GTEST_SKIP() << "pdftotext (poppler-utils) is not installed";
    // 120 rows with only the first column filled are enough to run past one page.
    QStandardItemModel model(120, 5);
    for (int row = 0; row < 120; ++row)
        model.setItem(row, 0, new QStandardItem(QStringLiteral("/music/album/track%1.mp3").arg(row + 1)));
    QTableView files;
    files.setModel(&model);
    Menu().Attach(&files, {.Fields = Export::FileListFields()});

    Export::TPrintOptions asked;
    // Records the options the menu passes in, which are the settings' defaults. It then answers
    // numbers on, full paths off and extensions omitted.
    Menu().AskPrintOptions = [&asked](Export::TPrintOptions& options) {
        asked = options;
        options = {true, false, true};
        return true;
    };
    // Sends the printout to a PDF file instead of a printer device.
    Menu().ChoosePrinter = [this](QPrinter& printer) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(Path("list.pdf"));
        return true;
    };
    Menu().Print(&files);
    // The settings' defaults went in; what the dialog gave is kept.
    EXPECT_TRUE(asked.ShowFileNumbers);
    EXPECT_FALSE(asked.ShowFullPaths);
    EXPECT_TRUE(asked.OmitExt);
    const QString text = PdfText(Path("list.pdf"));
    // Numbered, folder-less and extension-less names show that the dialog's answer was applied.
    EXPECT_TRUE(text.contains("1. track1\n")) << text.left(200).toStdString();
    EXPECT_TRUE(text.contains("120. track120"));
    EXPECT_FALSE(text.contains("/music"));
    EXPECT_FALSE(text.contains(".mp3"));
    // pdftotext ends each page with a form feed.
    EXPECT_GE(text.count(u'\f'), 2); // more than one page

    // Cancelled options print nothing; the options are stored as the dialog left them.
    QFile::remove(Path("list.pdf"));
    // Now no numbers, full paths and extensions kept. The stored settings must follow this answer.
    Menu().AskPrintOptions = [](Export::TPrintOptions& options) {
        options = {false, true, false};
        return true;
    };
    Menu().Print(&files);
    EXPECT_TRUE(PdfText(Path("list.pdf")).contains("/music/album/track7.mp3"));
    EXPECT_FALSE(Window->Settings().PrintOptShowFileNumbers);
    EXPECT_TRUE(Window->Settings().PrintOptShowFullPaths);
    QFile::remove(Path("list.pdf"));
    // Returning false cancels the options dialog, so no PDF is written.
    Menu().AskPrintOptions = [](Export::TPrintOptions&) { return false; };
    Menu().Print(&files);
    EXPECT_FALSE(QFileInfo::exists(Path("list.pdf")));
}

TEST(PrintOptionsDialog, ShowsItsOptionsAndHelp) {
    TWidgetTestApplication app;
    TPrintOptionsDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), "Print options");
    // The options run in the order numbers, full paths, omit extensions, matching the three check
    // boxes.
    dialog.SetOptions({true, false, true});
    EXPECT_TRUE(dialog.findChild<QCheckBox*>("ChkEnumerate")->isChecked());
    EXPECT_FALSE(dialog.findChild<QCheckBox*>("ChkFullPath")->isChecked());
    EXPECT_EQ(dialog.findChild<QCheckBox*>("ChkOmitExt")->text(), "Omit file extensions");
    dialog.findChild<QCheckBox*>("ChkFullPath")->setChecked(true);
    EXPECT_TRUE(dialog.Options().ShowFullPaths);
    int help = 0;
    dialog.OnHelp = [&help] { ++help; };
    dialog.findChild<QPushButton*>("BtnHelp")->click();
    // F1 reaches OnHelp as the Help button does, so the count is two.
    QTest::keyClick(&dialog, Qt::Key_F1);
    EXPECT_EQ(help, 2);
    EXPECT_EQ(dialog.findChild<QPushButton*>("BtnHelp")->text(), "&Help");
}
} // namespace
