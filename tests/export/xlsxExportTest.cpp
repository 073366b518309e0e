// The XLSX writer, read back through the parts of its zip package.
#include "export/xlsxExport.h"
#include "exportFixtures.h"
#include "tempFolder.h"

#include <QMap>
#include <QProcess>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {
// Prints one member of the package with unzip -p and expects exit code 0, so a missing part fails
// the test. The result is standard output, which is empty on failure.
QByteArray Part(const QString& xlsx, const QString& name) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), xlsx, name});
    EXPECT_TRUE(unzip.waitForFinished(60000)) << name.toStdString();
    EXPECT_EQ(unzip.exitCode(), 0) << name.toStdString();
    return unzip.readAllStandardOutput();
}

// The elements of one kind in a part, each as its attributes and its text.
struct TElement {
    QMap<QString, QString> Attributes;
    QString Text;
};

// Returns every element of one local name, in document order. Its text joins all nested text, so
// <c><v>3</v></c> gives "3".
QList<TElement> Elements(const QByteArray& xml, const QString& name) {
    QList<TElement> found;
    QXmlStreamReader reader(xml);
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement || reader.name() != name)
            continue;
        TElement element;
        for (const QXmlStreamAttribute& a : reader.attributes())
            element.Attributes.insert(a.name().toString(), a.value().toString());
        element.Text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        found.append(element);
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    return found;
}

// A sheet's cells by reference ("B2"): the text of a shared string, or the number as written, and its style.
struct TCell {
    // The shared string's text for a string cell, the raw element text otherwise.
    QString Value;
    // The s attribute, an index into the cell style xfs.
    QString Style;
    bool IsString = false;
};

class XlsxExport : public ::testing::Test, protected TTempFolder {
protected:
    // Writes with a fixed locale and Noto Sans 10 in black. Each call writes the same out.xlsx, so
    // a later call replaces the earlier one.
    QString Write(const TExportTable& table, qsizetype rowsPerSheet = Export::XlsxRowsPerSheet) {
        TExportOptions options;
        options.Locale = TLocaleInfo::Fixed();
        options.Font = {"Noto Sans", 10, 0x000000};
        const QString path = Path("out.xlsx");
        Export::WriteXlsx(table, path, options, rowsPerSheet);
        return path;
    }

    static QStringList SheetNames(const QString& xlsx) {
        QStringList names;
        for (const TElement& sheet : Elements(Part(xlsx, "xl/workbook.xml"), "sheet"))
            names.append(sheet.Attributes.value("name"));
        return names;
    }

    static QMap<QString, TCell> Cells(const QString& xlsx, int sheet) {
        QStringList strings;
        // A cell with t="s" holds a position in this list.
        for (const TElement& si : Elements(Part(xlsx, "xl/sharedStrings.xml"), "si"))
            strings.append(si.Text);
        QMap<QString, TCell> cells;
        for (const TElement& c :
             Elements(Part(xlsx, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sheet)), "c")) {
            TCell cell;
            cell.Style = c.Attributes.value("s");
            cell.IsString = c.Attributes.value("t") == QLatin1String("s");
            cell.Value = cell.IsString ? strings.value(c.Text.toInt()) : c.Text;
            // Keyed by reference. QMap orders keys as strings, so "A10" would come before "A2",
            // which the sheets checked here are too small to reach.
            cells.insert(c.Attributes.value("r"), cell);
        }
        return cells;
    }
};

TEST_F(XlsxExport, TextsNumbersAndDates) {
    const QString xlsx = Write(FileListFixture());
    EXPECT_EQ(SheetNames(xlsx), QStringList{"Sheet1"});
    const QMap<QString, TCell> cells = Cells(xlsx, 1);
    const struct {
        const char* Ref;
        QString Value;
        bool IsString;
    } cases[] = {
        {"A1", "FileName", true},    {"E1", "CreatedDate", true},
        {"A2", "/d/a,b.txt", true},  {"C2", "txt", true},
        {"D2", "1234", false},       {"A3", "/d/say \"hi\"\tnow.mp3", true},
        {"D3", "5000000000", false}, {"A4", "/d/line\nbreak;ж😀.ogg", true},
        {"D4", "0", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(cells.contains(c.Ref)) << c.Ref;
        EXPECT_EQ(cells[c.Ref].Value, c.Value) << c.Ref;
        EXPECT_EQ(cells[c.Ref].IsString, c.IsString) << c.Ref;
    }
    // Null values leave their cells out.
    for (const char* empty : {"E3", "B4", "C4"})
        EXPECT_FALSE(cells.contains(empty)) << empty;

    // Dates are serial numbers (days since 1899-12-30) in a style whose number format shows date and time.
    ASSERT_TRUE(cells.contains("B2"));
    EXPECT_FALSE(cells["B2"].IsString);
    // B2 is 5 March 2024 14:07:09, the first row's LastModifiedDate. The time part is 50829
    // seconds over 86400.
    EXPECT_NEAR(cells["B2"].Value.toDouble(), 45356 + (14 * 3600 + 7 * 60 + 9) / 86400.0, 1e-9);
    // E2 is 1 January 2024, the first row's CreatedDate. 45356 − 45292 = 64 = 31 + 29 + 4 days,
    // with 2024 a leap year.
    EXPECT_EQ(cells["E2"].Value, "45292");
    const QByteArray styles = Part(xlsx, "xl/styles.xml");
    const QList<TElement> formats = Elements(styles, "numFmt");
    ASSERT_EQ(formats.size(), 1);
    EXPECT_EQ(formats[0].Attributes.value("formatCode"), Export::XlsxDateFormat);
    QList<TElement> xfs = Elements(styles, "xf"); // the cell style xfs follow the one of cellStyleXfs
    ASSERT_GT(xfs.size(), cells["B2"].Style.toInt() + 1);
    EXPECT_EQ(xfs[cells["B2"].Style.toInt() + 1].Attributes.value("numFmtId"),
              formats[0].Attributes.value("numFmtId"));
    // Numbers and dates must use different styles.
    EXPECT_NE(cells["D2"].Style, cells["B2"].Style);
    EXPECT_TRUE(styles.contains("<name val=\"Noto Sans\"/>")) << styles.toStdString();

    // A4 pages, margins of half an inch, columns of one width.
    const QByteArray sheet = Part(xlsx, "xl/worksheets/sheet1.xml");
    const QList<TElement> setup = Elements(sheet, "pageSetup");
    ASSERT_EQ(setup.size(), 1);
    EXPECT_EQ(setup[0].Attributes.value("paperSize"), "9");
    const QList<TElement> margins = Elements(sheet, "pageMargins");
    ASSERT_EQ(margins.size(), 1);
    for (const char* side : {"left", "right", "top", "bottom"})
        EXPECT_EQ(margins[0].Attributes.value(side), "0.5") << side;
    const QList<TElement> cols = Elements(sheet, "col");
    ASSERT_EQ(cols.size(), 1);
    EXPECT_EQ(cols[0].Attributes.value("min"), "1");
    // One col element spans columns 1 to 5, the fixture's five fields.
    EXPECT_EQ(cols[0].Attributes.value("max"), "5");
}

TEST_F(XlsxExport, EachSheetTakesItsShareOfRowsAfterItsOwnHeader) {
    TExportTable table({{"FileNo", TExportFieldKind::Integer, 0}});
    for (int i = 1; i <= 7; ++i)
        table.AppendRow({TGridCell::Integer(i)});
    // Seven rows at three a sheet give 3 + 3 + 1. Each sheet starts with its own header in A1.
    const QString xlsx = Write(table, 3);
    EXPECT_EQ(SheetNames(xlsx), (QStringList{"Sheet1", "Sheet2", "Sheet3"}));
    const QStringList expected[] = {{"FileNo", "1", "2", "3"}, {"FileNo", "4", "5", "6"}, {"FileNo", "7"}};
    for (int s = 0; s < 3; ++s) {
        QStringList values;
        // Values come in QMap key order, A1 to A4 here.
        for (const TCell& cell : Cells(xlsx, s + 1))
            values.append(cell.Value);
        EXPECT_EQ(values, expected[s]) << s;
    }
    // An empty table still has its sheet with the field names.
    const QString empty = Write(TExportTable({{"FileNo", TExportFieldKind::Integer, 0}}), 3);
    EXPECT_EQ(SheetNames(empty), QStringList{"Sheet1"});
    // Only the header cell A1 is written.
    EXPECT_EQ(Cells(empty, 1).keys(), QStringList{"A1"});
}

TEST_F(XlsxExport, EightyThousandRowsASheet) {
    TExportTable table({{"FileNo", TExportFieldKind::Integer, 0}});
    for (int i = 1; i <= 80001; ++i)
        table.AppendRow({TGridCell::Integer(i)});
    // With the default rows per sheet, 80001 rows need two sheets.
    const QString xlsx = Write(table);
    EXPECT_EQ(SheetNames(xlsx), (QStringList{"Sheet1", "Sheet2"}));
    const QList<TElement> rows = Elements(Part(xlsx, "xl/worksheets/sheet1.xml"), "row");
    // The header plus 80000 data rows. A row's text is its one number cell, so the last reads
    // "80000".
    ASSERT_EQ(rows.size(), 80001);
    EXPECT_EQ(rows.last().Text, "80000");
    const QMap<QString, TCell> second = Cells(xlsx, 2);
    // The second sheet repeats the header and holds the one remaining row.
    EXPECT_EQ(second.keys(), (QStringList{"A1", "A2"}));
    EXPECT_EQ(second["A2"].Value, "80001");
}
} // namespace
