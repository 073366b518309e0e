// The SYLK export of a table.
#include "export/sylkExport.h"

#include "export/exportSink.h"
#include "export/exportStrings.h"
#include "files/dateTimeText.h"

namespace {
void AppendCell(QByteArray& line, int column, qsizetype row, const QByteArray& value) {
    line += "C;X" + QByteArray::number(column) + ';';
    if (column == 1)
        line += 'Y' + QByteArray::number(row) + ';';
    line += 'K' + value + "\r\n";
}
} // namespace

namespace Export {
QByteArray SylkText(const QString& value) {
    QByteArray out;
    out.reserve(value.size() + 2);
    out += '"';
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value.at(i).unicode();
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < value.size() && value.at(i + 1) == u'\n')
                ++i;
            out += "\x1b :";
        } else if (c == u';') {
            out += ";;";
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
    return out;
}

bool WriteSylk(const TExportTable& table, QIODevice& device, const TExportOptions& options) {
    TExportSink sink(device);
    QByteArray lines = "ID;P" + ExportStrings::SylkProducer.toLatin1() + "\r\n";
    for (int f = 0; f < table.FieldCount(); ++f)
        AppendCell(lines, f + 1, 1, SylkText(table.Fields().at(f).Name));
    sink.Append(lines);
    const FilesDateText::TDateFormatter formatter(options.Locale);
    for (qsizetype r = 0; r < table.RowCount(); ++r) {
        lines.clear();
        for (int f = 0; f < table.FieldCount(); ++f) {
            const TGridCell& value = table.Value(r, f);
            if (TExportTable::IsNull(value)) {
                if (f == 0)
                    AppendCell(lines, 1, r + 2, "\"\"");
            } else if (value.Kind() == TGridCell::TKind::Integer) {
                AppendCell(lines, f + 1, r + 2, QByteArray::number(value.IntegerValue()));
            } else {
                AppendCell(lines, f + 1, r + 2, SylkText(value.ShownText(formatter)));
            }
        }
        sink.Append(lines);
    }
    sink.Append("E\r\n");
    return sink.Finish();
}
} // namespace Export
