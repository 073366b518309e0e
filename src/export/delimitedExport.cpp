// Delimited lines after a byte-order mark, each ending in CR LF; a field holding the separator, a quote or a
// line break goes in quotes.
#include "export/delimitedExport.h"

#include "export/exportSink.h"
#include "files/dateTimeText.h"

namespace {
// `line` is the caller's, so that its storage serves every line.
void AppendLine(TExportSink& sink, const QStringList& values, QChar separator, QString& line) {
    line.resize(0);
    for (qsizetype i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += separator;
        line += Export::DelimitedValue(values.at(i), separator);
    }
    line += QLatin1String("\r\n");
    sink.Append(line);
}
} // namespace

namespace Export {
QString DelimitedValue(const QString& value, QChar separator) {
    bool quote = false;
    for (const QChar c : value) {
        if (c == separator || c == u'"' || c == u'\r' || c == u'\n') {
            quote = true;
            break;
        }
    }
    if (!quote)
        return value;
    return u'"' + QString(value).replace(u'"', QLatin1String("\"\"")) + u'"';
}

bool WriteDelimited(const TExportTable& table, QIODevice& device, QChar separator,
                    const TExportOptions& options) {
    TExportSink sink(device);
    sink.Append("\xEF\xBB\xBF");
    QStringList values;
    for (const TExportField& field : table.Fields())
        values.append(field.Name);
    QString line;
    AppendLine(sink, values, separator, line);
    const FilesDateText::TDateFormatter formatter(options.Locale);
    for (qsizetype r = 0; r < table.RowCount(); ++r) {
        for (int f = 0; f < table.FieldCount(); ++f)
            values[f] = table.Value(r, f).ShownText(formatter);
        AppendLine(sink, values, separator, line);
    }
    return sink.Finish();
}
} // namespace Export
