// The Preview page's grid: how file and action rows are drawn, tooltips only where a text does not fit,
// column widths across a restart, and the warnings of a test run with their count in the status bar.
#include "platform/userSettings.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"
#include "ui/listModels.h"
#include "ui/mainWindow.h"
#include "ui/previewGrid.h"
#include "ui/runController.h"
#include "ui/schemeColors.h"
#include "widgetTestApplication.h"

#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

namespace {
const QString LongPath = "/home/user/pictures/holidays/2024/a rather long folder name/IMG_0001.jpg";

class PreviewGrid : public ::testing::Test {
protected:
    void SetUp() override {
        Model.Append({{"1", LongPath, "", "", ""},
                      {"", "", "ADD_PREFIX:n_;", "new.jpg", ""},
                      {"", "", "CUT_SUFFIX:x;", "???", "'x' is not a valid integer value"}});
        Grid.setModel(&Model);
        SetUpPreviewGrid(&Grid);
        Grid.resize(700, 200);
        for (int column = 0; column < 5; ++column)
            Grid.setColumnWidth(column, 100);
    }

    QStyleOptionViewItem OptionFor(const QModelIndex& index) {
        QStyleOptionViewItem option;
        option.initFrom(Grid.viewport());
        option.widget = &Grid;
        option.rect = Grid.visualRect(index);
        option.font = Grid.font();
        return option;
    }

    QString ToolTip(int row, int column) {
        const QModelIndex index = Model.index(row, column);
        auto* delegate = static_cast<TPreviewGridDelegate*>(Grid.itemDelegate());
        return delegate->ToolTipText(OptionFor(index), index);
    }

    TWidgetTestApplication App;
    TPreviewTableModel Model;
    QTableView Grid;
};

TEST_F(PreviewGrid, RowsCarryTheirColoursAndTheHeaderIsNavyBold) {
    const auto colour = [this](int row, int column, int role) {
        return Model.index(row, column).data(role).value<QBrush>().color();
    };
    EXPECT_EQ(colour(0, 1, Qt::BackgroundRole), QColor(196, 232, 255));
    EXPECT_TRUE(Model.index(0, 3).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(Model.index(1, 3).data(Qt::BackgroundRole).isValid());
    EXPECT_FALSE(Model.index(1, 3).data(Qt::FontRole).isValid());
    EXPECT_EQ(colour(1, 2, Qt::ForegroundRole), QColor(0, 128, 0));
    // Red, as dark as white needs to read it.
    EXPECT_EQ(colour(2, 4, Qt::ForegroundRole), SchemeColors::Readable(QColor(255, 0, 0), Qt::white));
    EXPECT_FALSE(Model.index(2, 3).data(Qt::ForegroundRole).isValid());
    EXPECT_EQ(Model.headerData(0, Qt::Horizontal, Qt::ForegroundRole).value<QBrush>().color(),
              QColor(0, 0, 128));
    EXPECT_TRUE(Grid.horizontalHeader()->font().bold());
    EXPECT_EQ(Model.SourceOfRow(2), LongPath);
    EXPECT_EQ(Grid.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(Grid.selectionMode(), QAbstractItemView::ContiguousSelection);
}

TEST_F(PreviewGrid, AFileRowIsOneCellAcrossColumnsOneToThree) {
    Grid.show();
    const QImage image = Grid.viewport()->grab().toImage();
    const QRect file = Grid.visualRect(Model.index(0, 2));
    const QRect action = Grid.visualRect(Model.index(1, 2));
    // The path runs on into columns 2 and 3 on the light blue, with no grid line between them.
    int dark = 0;
    for (int x = file.left(); x <= file.right(); ++x) {
        for (int y = file.top(); y < file.bottom(); ++y)
            dark += qGray(image.pixel(x, y)) < 128;
    }
    EXPECT_GT(dark, 20);
    EXPECT_EQ(QColor(image.pixel(file.left(), file.top() + 2)), QColor(196, 232, 255));
    EXPECT_EQ(QColor(image.pixel(file.left() - 1, file.top() + 2)), QColor(196, 232, 255));
    // An action row keeps its lines between the columns.
    EXPECT_NE(QColor(image.pixel(action.left() - 1, action.top() + 2)), QColor(Qt::white));
    EXPECT_NE(QColor(image.pixel(action.left() - 1, action.top() + 2)),
              QColor(image.pixel(action.left() + 3, action.top() + 2)));
}

TEST_F(PreviewGrid, TooltipsOnlyForTextsThatDoNotFit) {
    // The path does not fit three columns of 100; each of them offers it.
    for (int column = 1; column <= 3; ++column)
        EXPECT_EQ(ToolTip(0, column), LongPath) << column;
    EXPECT_EQ(ToolTip(0, 0), "");
    EXPECT_EQ(ToolTip(1, 3), "");
    EXPECT_EQ(ToolTip(2, 4), "'x' is not a valid integer value");
    // Wide enough across the three, though not in one of them.
    Grid.setColumnWidth(2, 300);
    Grid.setColumnWidth(3, 300);
    EXPECT_EQ(ToolTip(0, 1), "");
    EXPECT_EQ(ToolTip(1, 0), "");
}

class PreviewPage : public ::testing::Test, protected TTempFolder, protected TScriptedWindow {
protected:
    void Create() { CreateWindow(Path("settings.ini")); }

    // The preview grid's model after a test run started from the window of a project with these files and
    // actions.
    QAbstractItemModel* TestRun(const QStringList& files, const QStringList& actions) {
        {
            TTobrixProject project;
            project.SetFiles(files);
            project.SetActions(actions);
            project.SetBreakOnError(false);
            project.SaveToFile(Path("p.tbx"));
        }
        Create();
        Window->OpenProject(Path("p.tbx"));
        Window->show();
        QSignalSpy finished(&Window->Runs(), &TRunController::RunFinished);
        QTest::mouseClick(Window->TestRunButton(), Qt::LeftButton);
        EXPECT_TRUE(finished.wait(20000));
        return Window->PreviewGrid()->model();
    }
};

TEST_F(PreviewPage, ColumnWidthsSurviveARestartAndFitTheirCaptions) {
    Create();
    Window->PreviewGrid()->horizontalHeader()->resizeSection(3, 222);
    Window->PreviewGrid()->horizontalHeader()->resizeSection(4, 10);
    Create();
    const QHeaderView* header = Window->PreviewGrid()->horizontalHeader();
    EXPECT_EQ(header->sectionSize(3), 222);
    EXPECT_EQ(header->sectionSize(2), 126);
    // No caption is cut: "File no" needs more than its default 43 pixels in the bold font, and the column
    // narrowed by hand comes back wide enough.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int column = 0; column < header->count(); ++column) {
        const QString caption = header->model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_LE(header->fontMetrics().horizontalAdvance(caption) + margins, header->sectionSize(column))
            << caption.toStdString();
    }
}

TEST_F(PreviewPage, ATestRunMarksCollisionsAndCountsThemInTheStatusBar) {
    // a and b get one name, c a name that a file outside the run holds.
    QStringList files;
    for (const char* name : {"a", "b", "c"})
        files.append(Write(QStringLiteral("d/%1.txt").arg(name), name));
    Write("d/taken.txt");
    QAbstractItemModel* model = TestRun(files, {"EXPRESSION:iif(<CURRENT_NAME> = 'c', 'taken', 'same');"});
    ASSERT_EQ(model->rowCount(), 6);
    EXPECT_EQ(model->index(1, 4).data().toString(), "Another file of this run gets the same name (file 2).");
    EXPECT_EQ(model->index(3, 4).data().toString(), "Another file of this run gets the same name (file 1).");
    EXPECT_EQ(model->index(5, 4).data().toString(), "File already exists.");
    EXPECT_EQ(Window->findChild<QLabel*>("PnlCount")->text(), "Would fail: 0, would be skipped: 2");
    EXPECT_EQ(Window->PreviewGrid()->currentIndex().row(), 0);
    // Other pages have their own counts; the outcome comes back with the page.
    Window->ShowPage(TPage::Execute);
    EXPECT_EQ(Window->findChild<QLabel*>("PnlCount")->text(), "");
    Window->ShowPage(TPage::Preview);
    EXPECT_EQ(Window->findChild<QLabel*>("PnlCount")->text(), "Would fail: 0, would be skipped: 2");
}

// Two files and three actions: a row for each file and one for each of its actions.
TEST_F(PreviewPage, TwoFilesWithThreeActionsMakeEightRows) {
    const QStringList files{Write("d/a.txt"), Write("d/b.txt")};
    QAbstractItemModel* model = TestRun(files, {"ADD_PREFIX:x_;", "TO_UPPER", "ADD_SUFFIX:_y;"});
    ASSERT_EQ(model->rowCount(), 8);
    EXPECT_EQ(model->index(0, 1).data().toString(), files.at(0));
    EXPECT_EQ(model->index(1, 3).data().toString(), "x_a.txt");
    EXPECT_EQ(model->index(3, 3).data().toString(), "X_A_y.txt");
    EXPECT_EQ(model->index(4, 1).data().toString(), files.at(1));
    EXPECT_EQ(model->index(7, 3).data().toString(), "X_B_y.txt");
    EXPECT_EQ(Window->findChild<QLabel*>("PnlCount")->text(), "Would fail: 0, would be skipped: 0");
}
} // namespace
