// Filling export tables from grid cells and texts, the clipboard text, and the formats file names choose.
#include "base/tobrixError.h"
#include "export/clipboardText.h"
#include "export/exportFormat.h"
#include "exportFixtures.h"

#include <gtest/gtest.h>

namespace {
// Each text is read by its field's kind in the fixed locale, and the integer cell shows that
// blanks around a number are allowed.
TEST(ExportTable, ReadsTextsAsTheirFieldsKinds) {
    const TExportTable table =
        Export::TableOfTexts(Export::FileListFields(),
                             {{"/d/a.txt", "3/5/2024 2:07:09 PM", "txt", " 1234 ", "1/1/2024"},
                              {"/d/b", "", "", "", ""},
                              {"/d/short row"}},
                             TLocaleInfo::Fixed());
    // The third row gives only one cell, yet it still counts as a row, so a short row is kept
    // rather than dropped.
    ASSERT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.Value(0, 1), At(2024, 3, 5, 14, 7, 9));
    EXPECT_EQ(table.Value(0, 3), TGridCell::Integer(1234));
    EXPECT_EQ(table.Value(0, 4), At(2024, 1, 1));
    // Empty cells and cells a row lacks are null in every kind of field.
    for (int f = 1; f < 5; ++f) {
        EXPECT_TRUE(TExportTable::IsNull(table.Value(1, f))) << f;
        EXPECT_TRUE(TExportTable::IsNull(table.Value(2, f))) << f;
    }
}

// Value cells are copied as they come, without turning them into text and reading them back.
TEST(ExportTable, TakesGridValuesAsTheyAre) {
    const TExportTable table =
        Export::TableOfCells(Export::FileListFields(),
                             {{QStringLiteral("/d/a.txt"), At(2024, 3, 5, 14, 7, 9), QStringLiteral("txt"),
                               TGridCell::Integer(5000000000), At(1899, 12, 30)}},
                             TLocaleInfo::Fixed());
    // 5000000000 needs more than 32 bits and stays whole.
    EXPECT_EQ(table.Value(0, 3), TGridCell::Integer(5000000000));
    // The date-time value counts days from 30 December 1899, so that day at midnight equals
    // DateTime(0).
    EXPECT_EQ(table.Value(0, 4), TGridCell::DateTime(0));
    // A text field takes a value cell as the grid shows it.
    const TExportTable texts = Export::TableOfCells({{"Name", TExportFieldKind::Text, 10}},
                                                    {{At(2024, 3, 5, 14, 7, 9)}}, TLocaleInfo::Fixed());
    // The grid shows a date with a time of day as date and time in the fixed locale, and a text
    // field keeps that text.
    EXPECT_EQ(texts.Value(0, 0), TGridCell(QStringLiteral("3/5/2024 2:07:09 PM")));
}

// A cell that cannot be read throws ETobrixError naming the text, the row and the field. Rows
// count from 1, so the bad second row is row 2 even though the first row is fine.
TEST(ExportTable, CellsThatCannotBeReadStopTheExport) {
    const struct {
        QStringList Row;
        const char* Message;
    } cases[] = {
        {{"/d/a", "31/31/2024", "txt", "1", ""},
         "'31/31/2024' is not a valid date and time (row 2, field LastModifiedDate)."},
        {{"/d/a", "", "txt", "12 KB", ""}, "'12 KB' is not a valid integer value (row 2, field FileSize)."},
        {{"/d/a", "", "txt", "", "yesterday"},
         "'yesterday' is not a valid date and time (row 2, field CreatedDate)."},
    };
    for (const auto& c : cases) {
        try {
            Export::TableOfTexts(Export::FileListFields(), {{"/d/ok", "", "", "1", ""}, c.Row},
                                 TLocaleInfo::Fixed());
            // Reached only when nothing was thrown, so the expected message becomes the failure
            // note.
            ADD_FAILURE() << c.Message;
        } catch (const ETobrixError& error) {
            EXPECT_EQ(error.Message(), c.Message);
        }
    }
}

// Cells are joined by tabs, so empty cells still leave their tabs. With more than one row, every
// row ends in CR LF, the last one too, while a single row gets no line end.
TEST(ClipboardText, RowsTabsAndLineEnds) {
    const struct {
        TStringMatrix Rows;
        const char* Text;
    } cases[] = {
        {{{"1", "/d/a.txt", "", "", ""}}, "1\t/d/a.txt\t\t\t"}, // one row: no line end
        {{{"a", "5000000000"}, {"b", ""}, {"c", "x"}}, "a\t5000000000\r\nb\t\r\nc\tx\r\n"},
        {{{"only"}}, "only"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Export::ClipboardText(c.Rows), c.Text);
    // Unlike cell rows, every line ends in CR LF, a lone line included, and empty lines are kept.
    EXPECT_EQ(Export::ClipboardLines({"one", "", "three"}), "one\r\n\r\nthree\r\n");
}

// The rectangle's bounds are inclusive. Rows 1 to 2 and columns 1 to 3 give three cells for each
// of two rows.
TEST(ClipboardText, CopiesARectangleOfAGridInItsRawTexts) {
    TSortableGrid grid(5, TLocaleInfo::Fixed());
    grid.SetRows(TGridRows{{QStringLiteral("/d/a"), At(2024, 1, 1), QStringLiteral("txt"),
                            TGridCell::Integer(2048), At(2024, 1, 1)},
                           {QStringLiteral("/d/b"), At(2024, 1, 2, 3, 4, 5), QStringLiteral("mp3"),
                            TGridCell::Integer(5000000000), At(2024, 1, 1)},
                           {QStringLiteral("/d/c"), At(2024, 1, 1), QStringLiteral("ogg"),
                            TGridCell::Integer(1), At(2024, 1, 1)}});
    // A date at midnight shows without its time, and the 5000000000 integer shows in full.
    EXPECT_EQ(Export::ClipboardText(grid, {.Top = 1, .Bottom = 2, .Left = 1, .Right = 3}),
              "1/2/2024 3:04:05 AM\tmp3\t5000000000\r\n1/1/2024\togg\t1\r\n");
    // A single cell is one row, so it has no line end.
    EXPECT_EQ(Export::ClipboardText(grid, {.Top = 0, .Bottom = 0, .Left = 3, .Right = 3}), "2048");
}

// Only the last extension counts, and case is ignored. A dot in a folder name and unknown
// extensions such as xls give no format.
TEST(ExportFormat, TheExtensionChoosesTheFormat) {
    const struct {
        const char* Name;
        std::optional<TExportFormat> Format;
    } cases[] = {
        {"list.txt", TExportFormat::Text},
        {"LIST.TXT", TExportFormat::Text},
        {"a.csv", TExportFormat::Csv},
        {"a.htm", TExportFormat::Html},
        {"a.Html", TExportFormat::Html},
        {"a.xml", TExportFormat::Xml},
        {"a.SLK", TExportFormat::Sylk},
        {"/x/a.b.xlsx", TExportFormat::Xlsx},
        {"a.JSON", TExportFormat::Json},
        {"a.xls", std::nullopt},
        {"a", std::nullopt},
        {"/x/y.csv/a", std::nullopt},
        {"a.txt.gz", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Export::FormatOfFileName(c.Name), c.Format) << c.Name;
    // Both html and htm are accepted, while the default extension for Html is html.
    EXPECT_EQ(Export::AcceptedExtensions(), "txt, csv, html, htm, xml, slk, xlsx or json");
    EXPECT_EQ(Export::DefaultExtension(TExportFormat::Html), "html");
    EXPECT_EQ(Export::DialogFilter(TExportFormat::Sylk), "SYLK files (*.slk)|*.slk");
}
} // namespace
