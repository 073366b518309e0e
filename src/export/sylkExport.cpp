// The SYLK export of a table.
#include "export/sylkExport.h"

#include "export/exportSink.h"
#include "export/exportStrings.h"
#include "files/dateTimeText.h"

#include <charconv>

namespace {
void AppendNumber(QByteArray& out, qint64 value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, end - digits);
}

void AppendText(QByteArray& out, QStringView value) {
    out += '"';
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value.at(i).unicode();
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < value.size() && value.at(i + 1) == u'\n')
                ++i;
            out += "\x1b :";
        } else if (c == u';') {
            out += ";;";
        } else if (c < 0x20 || c == 0x7F) {
            // An escape would start one of the format's own sequences; other controls have no place in it.
            out += c == u'\t' ? '\t' : '?';
        } else if (c < 0x80) {
            out += char(c);
        } else {
            // One question mark for each character, not for each half of a surrogate pair.
            if (QChar::isHighSurrogate(c) && i + 1 < value.size() && value.at(i + 1).isLowSurrogate())
                ++i;
            out += '?';
        }
    }
    out += '"';
}

// The start of a cell record, up to its value.
void AppendCell(QByteArray& line, int column, qsizetype row) {
    line += "C;X";
    AppendNumber(line, column);
    line += ';';
    if (column == 1) {
        line += 'Y';
        AppendNumber(line, row);
        line += ';';
    }
    line += 'K';
}
} // namespace

namespace Export {
QByteArray SylkText(const QString& value) {
    QByteArray out;
    AppendText(out, value);
    return out;
}

bool WriteSylk(const TExportTable& table, QIODevice& device, const TExportOptions& options) {
    TExportSink sink(device);
    QByteArray& bytes = sink.Bytes();
    bytes += "ID;P" + ExportStrings::SylkProducer.toLatin1() + "\r\n";
    for (int f = 0; f < table.FieldCount(); ++f) {
        AppendCell(bytes, f + 1, 1);
        AppendText(bytes, table.Fields().at(f).Name);
        bytes += "\r\n";
    }
    sink.Written();
    const FilesDateText::TDateFormatter formatter(options.Locale);
    for (qsizetype r = 0; r < table.RowCount(); ++r) {
        for (int f = 0; f < table.FieldCount(); ++f) {
            const TGridCell& value = table.Value(r, f);
            if (TExportTable::IsNull(value) && f > 0)
                continue;
            AppendCell(bytes, f + 1, r + 2);
            if (value.Kind() == TGridCell::TKind::Integer)
                AppendNumber(bytes, value.IntegerValue());
            else if (value.Kind() == TGridCell::TKind::Text)
                AppendText(bytes, value.Text()); // null in the first column: an empty text
            else
                AppendText(bytes, value.ShownText(formatter));
            bytes += "\r\n";
        }
        sink.Written();
    }
    sink.Append("E\r\n");
    return sink.Finish();
}
} // namespace Export
