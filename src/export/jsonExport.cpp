// The JSON export of a table.
#include "export/jsonExport.h"

#include "calc/formatDateTime.h"
#include "export/exportSink.h"

#include <QHash>

namespace {
QString OffsetText(int offsetSeconds) {
    const int minutes = std::abs(offsetSeconds) / 60;
    return (offsetSeconds < 0 ? u'-' : u'+') + QStringLiteral("%1:%2")
                                                   .arg(minutes / 60, 2, 10, QChar(u'0'))
                                                   .arg(minutes % 60, 2, 10, QChar(u'0'));
}

// Finding a local time's offset asks the time-zone rules each time, which makes it the bulk of the export's
// work; offsets change only at whole hours (bar a few zones' half hours), so each local hour asks once.
class TIsoDates {
public:
    void Append(QString& out, Platform::TDateTimeValue value) {
        const Platform::TLocalTimeParts t = Calc::PartsOfValue(value);
        const qint64 hour = ((qint64(t.Year) * 13 + t.Month) * 32 + t.Day) * 24 + t.Hour;
        auto offset = FOffsets.constFind(hour);
        if (offset == FOffsets.cend()) {
            const QDateTime local(QDate(t.Year, t.Month, t.Day), QTime(t.Hour, t.Minute, t.Second));
            offset = FOffsets.insert(hour, OffsetText(local.offsetFromUtc()));
        }
        Append(out, t.Year, 4);
        out += u'-';
        Append(out, t.Month, 2);
        out += u'-';
        Append(out, t.Day, 2);
        out += u'T';
        Append(out, t.Hour, 2);
        out += u':';
        Append(out, t.Minute, 2);
        out += u':';
        Append(out, t.Second, 2);
        out += *offset;
    }

private:
    static void Append(QString& out, int number, int digits) {
        char text[8];
        for (int i = digits - 1; i >= 0; --i, number /= 10)
            text[i] = char('0' + number % 10);
        out += QLatin1StringView(text, digits);
    }

    QHash<qint64, QString> FOffsets;
};

void AppendValue(QString& out, const TGridCell& value, TExportFieldKind kind, TIsoDates& dates) {
    switch (value.Kind()) {
    case TGridCell::TKind::Integer:
        out += QString::number(value.IntegerValue());
        return;
    case TGridCell::TKind::DateTime:
        out += u'"';
        dates.Append(out, value.DateTimeValue());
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
    return local.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + OffsetText(local.offsetFromUtc());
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
    TIsoDates dates;
    QString line; // its storage serves every record
    for (qsizetype r = 0; r < table.RowCount(); ++r) {
        line.resize(0);
        line += QLatin1String(r == 0 ? "\n{" : ",\n{");
        for (int f = 0; f < table.FieldCount(); ++f) {
            if (f > 0)
                line += u',';
            line += keys.at(f);
            AppendValue(line, table.Value(r, f), table.Fields().at(f).Kind, dates);
        }
        line += u'}';
        sink.Append(line);
    }
    sink.Append(table.RowCount() == 0 ? "]\n" : "\n]\n");
    return sink.Finish();
}
} // namespace Export
