// The JSON export of a table.
#include "export/jsonExport.h"

#include "export/exportSink.h"

namespace {
void AppendValue(QString& out, const TGridCell& value, TExportFieldKind kind) {
    switch (value.Kind()) {
    case TGridCell::TKind::Integer:
        out += QString::number(value.IntegerValue());
        return;
    case TGridCell::TKind::DateTime:
        out += u'"';
        out += Export::JsonDateTime(Platform::FromDateTimeValue(value.DateTimeValue()));
        out += u'"';
        return;
    case TGridCell::TKind::Text:
        break;
    }
    if (TExportTable::IsNull(value) && kind != TExportFieldKind::Text)
        out += QLatin1String("null");
    else
        Export::AppendJsonString(out, value.Text());
}
} // namespace

namespace Export {
// Qt's ISO text of a local time leaves the offset out; without it a reader cannot tell the instant.
QString JsonDateTime(const QDateTime& local) {
    const int offset = local.offsetFromUtc() / 60;
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + (offset < 0 ? u'-' : u'+') +
           QStringLiteral("%1:%2")
               .arg(std::abs(offset) / 60, 2, 10, QChar(u'0'))
               .arg(std::abs(offset) % 60, 2, 10, QChar(u'0'));
}

void AppendJsonString(QString& out, QStringView text) {
    static constexpr char Hex[] = "0123456789abcdef";
    out += u'"';
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case u'"':
            out += QLatin1String("\\\"");
            continue;
        case u'\\':
            out += QLatin1String("\\\\");
            continue;
        case u'\n':
            out += QLatin1String("\\n");
            continue;
        case u'\r':
            out += QLatin1String("\\r");
            continue;
        case u'\t':
            out += QLatin1String("\\t");
            continue;
        default:
            break;
        }
        if (c.unicode() < 0x20) {
            out += QLatin1String("\\u00");
            out += QLatin1Char(Hex[c.unicode() >> 4]);
            out += QLatin1Char(Hex[c.unicode() & 0xF]);
        } else if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            out += c;
            out += text[++i];
        } else {
            // A lone surrogate has no UTF-8 form; the encoder would put a replacement there all the same.
            out += c.isSurrogate() ? QChar(0xFFFD) : c;
        }
    }
    out += u'"';
}

bool WriteJson(const TExportTable& table, QIODevice& device) {
    TExportSink sink(device);
    QList<QString> keys;
    for (const TExportField& field : table.Fields()) {
        QString key;
        AppendJsonString(key, field.Name);
        keys.append(key + u':');
    }
    sink.Append("[");
    QString line; // its storage serves every record
    for (qsizetype r = 0; r < table.RowCount(); ++r) {
        line.resize(0);
        line += QLatin1String(r == 0 ? "\n{" : ",\n{");
        for (int f = 0; f < table.FieldCount(); ++f) {
            if (f > 0)
                line += u',';
            line += keys.at(f);
            AppendValue(line, table.Value(r, f), table.Fields().at(f).Kind);
        }
        line += u'}';
        sink.Append(line);
    }
    sink.Append(table.RowCount() == 0 ? "]\n" : "\n]\n");
    return sink.Finish();
}
} // namespace Export
