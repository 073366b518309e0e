// The XLSX export of a table, through libxlsxwriter.
#include "export/xlsxExport.h"

#include "base/tbxError.h"
#include "export/exportStrings.h"

#include <QFile>
#include <xlsxwriter.h>

namespace {
constexpr uint8_t PaperA4 = 9;
constexpr double MarginInches = 0.5;
constexpr uint32_t ColumnPixels = 88;

void Check(lxw_error error) {
    if (error != LXW_NO_ERROR)
        throw ETobrixError(ExportStrings::MsgXlsxFailed.arg(QString::fromUtf8(lxw_strerror(error))));
}

void SetFont(lxw_format* format, const TExportFont& font) {
    if (!font.Family.isEmpty())
        format_set_font_name(format, font.Family.toUtf8().constData());
    if (font.PointSize > 0)
        format_set_font_size(format, font.PointSize);
    // Black is the library's "no colour"; it has a value of its own.
    const lxw_color_t rgb = font.Rgb & 0xFFFFFF;
    format_set_font_color(format, rgb == 0 ? lxw_color_t(LXW_COLOR_BLACK) : rgb);
    if (font.Bold)
        format_set_bold(format);
    if (font.Italic)
        format_set_italic(format);
    if (font.Underline)
        format_set_underline(format, LXW_UNDERLINE_SINGLE);
    if (font.StrikeOut)
        format_set_font_strikeout(format);
}

// The workbook is freed whatever happens; closing it writes the file.
class TWorkbook {
public:
    explicit TWorkbook(const QString& path) {
        lxw_workbook_options options{};
        options.constant_memory = LXW_FALSE; // texts go to the shared strings
        FBook = workbook_new_opt(QFile::encodeName(path).constData(), &options);
        if (!FBook)
            Check(LXW_ERROR_MEMORY_MALLOC_FAILED);
    }
    ~TWorkbook() {
        if (FBook)
            lxw_workbook_free(FBook);
    }
    TWorkbook(const TWorkbook&) = delete;
    TWorkbook& operator=(const TWorkbook&) = delete;

    lxw_workbook* Book() const { return FBook; }
    void Close() {
        lxw_workbook* book = FBook;
        FBook = nullptr;
        Check(workbook_close(book));
    }

private:
    lxw_workbook* FBook = nullptr;
};

class TSheetWriter {
public:
    TSheetWriter(const TExportTable& table, lxw_workbook* book, const TExportOptions& options)
        : FTable(table)
        , FBook(book) {
        FCellFormat = workbook_add_format(book);
        SetFont(FCellFormat, options.Font);
        FDateFormat = workbook_add_format(book);
        SetFont(FDateFormat, options.Font);
        format_set_num_format(FDateFormat, Export::XlsxDateFormat);
    }

    void Write(qsizetype rowsPerSheet) {
        const qsizetype rows = FTable.RowCount();
        int number = 1;
        for (qsizetype first = 0; first == 0 || first < rows; first += rowsPerSheet)
            WriteSheet(number++, first, std::min(rows, first + rowsPerSheet));
    }

private:
    void WriteSheet(int number, qsizetype first, qsizetype end) {
        const QByteArray name = (ExportStrings::SheetName + QString::number(number)).toUtf8();
        lxw_worksheet* sheet = workbook_add_worksheet(FBook, name.constData());
        if (!sheet)
            Check(LXW_ERROR_MEMORY_MALLOC_FAILED);
        worksheet_set_paper(sheet, PaperA4);
        worksheet_set_margins(sheet, MarginInches, MarginInches, MarginInches, MarginInches);
        const int fields = FTable.FieldCount();
        if (fields > 0)
            Check(worksheet_set_column_pixels(sheet, 0, lxw_col_t(fields - 1), ColumnPixels, FCellFormat));
        for (int f = 0; f < fields; ++f)
            Check(worksheet_write_string(sheet, 0, lxw_col_t(f),
                                         FTable.Fields().at(f).Name.toUtf8().constData(), FCellFormat));
        for (qsizetype r = first; r < end; ++r) {
            const auto row = lxw_row_t(r - first + 1);
            for (int f = 0; f < fields; ++f)
                WriteCell(sheet, row, lxw_col_t(f), FTable.Value(r, f));
        }
    }

    void WriteCell(lxw_worksheet* sheet, lxw_row_t row, lxw_col_t col, const TGridCell& value) {
        switch (value.Kind()) {
        case TGridCell::TKind::Text:
            if (!TExportTable::IsNull(value))
                Check(
                    worksheet_write_string(sheet, row, col, value.Text().toUtf8().constData(), FCellFormat));
            break;
        case TGridCell::TKind::Integer:
            Check(worksheet_write_number(sheet, row, col, double(value.IntegerValue()), FCellFormat));
            break;
        case TGridCell::TKind::DateTime:
            Check(worksheet_write_number(sheet, row, col, value.DateTimeValue(), FDateFormat));
            break;
        }
    }

    const TExportTable& FTable;
    lxw_workbook* FBook;
    lxw_format* FCellFormat = nullptr;
    lxw_format* FDateFormat = nullptr;
};
} // namespace

namespace Export {
void WriteXlsx(const TExportTable& table, const QString& path, const TExportOptions& options,
               qsizetype rowsPerSheet) {
    TWorkbook book(path);
    TSheetWriter(table, book.Book(), options).Write(std::max<qsizetype>(rowsPerSheet, 1));
    book.Close();
}
} // namespace Export
