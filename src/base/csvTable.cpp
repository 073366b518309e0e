// CSV tables: the separator found from the first line, quoted fields, rows by their first field.
#include "base/csvTable.h"

namespace {
// Only the first line is counted, and characters inside quotes are skipped: `a;"b,c";d` counts two
// ';' and no ','. A candidate replaces the best only with a strictly larger count, so on a tie the
// earlier of ',', ';' and tab wins, and a line with none gives ','.
QChar GuessSeparator(QStringView text) {
    int counts[3] = {0, 0, 0};
    const QChar candidates[3] = {u',', u';', u'\t'};
    bool quoted = false;
    for (const QChar c : text) {
        if (c == u'"')
            quoted = !quoted;
        else if (!quoted && (c == u'\n' || c == u'\r'))
            break;
        else if (!quoted) {
            for (int k = 0; k < 3; ++k)
                counts[k] += c == candidates[k];
        }
    }
    int best = 0;
    for (int k = 1; k < 3; ++k) {
        if (counts[k] > counts[best])
            best = k;
    }
    return candidates[best];
}
} // namespace

namespace Base {
TCsvTable TCsvTable::Parse(const QByteArray& bytes) {
    QByteArray body = bytes;
    // The byte-order mark is removed before decoding, so it cannot become part of the first field
    // and with it the first row's key.
    if (body.startsWith("\xEF\xBB\xBF"))
        body.remove(0, 3);
    const QString text = QString::fromUtf8(body);
    TCsvTable table;
    table.FSeparator = GuessSeparator(text);
    QStringList row;
    QString field;
    bool quoted = false;
    // rowStarted records that the line has given a quote or a separator. Because of it, a blank
    // line gives no row, while a line holding only `,` or `""` gives one.
    bool rowStarted = false;
    const auto endField = [&] {
        row.append(field);
        field.clear();
    };
    const auto endRow = [&] {
        endField();
        table.FRows.append(row);
        row.clear();
        rowStarted = false;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c != u'"')
                field += c;
            else if (i + 1 < text.size() && text.at(i + 1) == u'"')
                field += text.at(++i);
            else
                quoted = false;
            continue;
        }
        if (c == u'"') {
            quoted = true;
            rowStarted = true;
        } else if (c == table.FSeparator) {
            endField();
            rowStarted = true;
        } else if (c == u'\r' || c == u'\n') {
            // CR LF is taken as one line break; a lone CR or a lone LF also ends the line.
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            if (rowStarted || !field.isEmpty())
                endRow();
        } else {
            field += c;
            rowStarted = true;
        }
    }
    // The last line needs no line break at its end; its row is still kept.
    if (rowStarted || !field.isEmpty())
        endRow();
    // From the last row up, so that the first row of a key is the one kept.
    for (qsizetype r = table.FRows.size() - 1; r >= 0; --r)
        table.FFirstRowOfKey.insert(table.FRows.at(r).first(), r);
    return table;
}

const QStringList* TCsvTable::Find(const QString& key) const {
    const auto found = FFirstRowOfKey.constFind(key);
    // The pointer refers to a row held inside this table.
    return found == FFirstRowOfKey.constEnd() ? nullptr : &FRows.at(*found);
}
} // namespace Base
