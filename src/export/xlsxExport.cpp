// One worksheet written cell by cell through libxlsxwriter, each text escaped so that it reads back as is.
#include "export/xlsxExport.h"

#include "base/tobrixError.h"
#include "export/exportStrings.h"

#include <QFile>
#include <xlsxwriter.h>

namespace {
constexpr uint8_t PaperA4 = 9;
constexpr double MarginInches = 0.5;
constexpr uint32_t ColumnPixels = 88;

bool IsHexDigit(QChar c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// Whether text holds "_xHHHH_" at `at`: how a workbook writes a character, so a literal one must be escaped.
bool IsEscapeAt(const QString& text, qsizetype at) {
    if (at + 7 > text.size() || text.at(at) != u'_' || text.at(at + 1) != u'x' || text.at(at + 6) != u'_')
        return false;
    for (qsizetype i = at + 2; i < at + 6; ++i) {
        if (!IsHexDigit(text.at(i)))
            return false;
    }
    return true;
}

// A unit that XML text cannot hold as it is: a control character but tab and line feed (a carriage
// return would be read back as a line feed), U+FFFE, U+FFFF, and half a surrogate pair.
bool NeedsEscape(const QString& text, qsizetype at) {
    const char16_t c = text.at(at).unicode();
    if (c < 0x20)
        return c != u'\t' && c != u'\n';
    if (c == 0xFFFE || c == 0xFFFF)
        return true;
    if (QChar::isHighSurrogate(c))
        return at + 1 >= text.size() || !text.at(at + 1).isLowSurrogate();
    if (QChar::isLowSurrogate(c))
        return at == 0 || !text.at(at - 1).isHighSurrogate();
    return false;
}

// A cell's text as the workbook holds it: what XML cannot hold, and an underscore that starts what reads as
// an escape, written as "_xHHHH_" the way spreadsheet programs read them, so every name reads back as it is.
QByteArray WorkbookText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (NeedsEscape(text, i) || IsEscapeAt(text, i)) {
            const QString code = QString::number(text.at(i).unicode(), 16).toUpper();
            out += QStringLiteral("_x") + QString(4 - code.size(), u'0') + code + u'_';
        } else {
            out += text.at(i);
        }
    }
    return out.toUtf8();
}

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
                                         WorkbookText(FTable.Fields().at(f).Name).constData(), FCellFormat));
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
                Check(worksheet_write_string(sheet, row, col, WorkbookText(value.Text()).constData(),
                                             FCellFormat));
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
