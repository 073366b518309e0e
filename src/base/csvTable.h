// Tables in CSV files (RFC 4180) as people save them from a spreadsheet: rows looked up by their first
// column.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

namespace Base {
class TCsvTable {
public:
    // UTF-8 text with or without a byte-order mark. The separator is the one of ',', ';' and tab that the
    // first line holds most often outside quotes (',' when it holds none). Quoted fields may hold separators,
    // line breaks and doubled quotes; lines end in CR LF or LF.
    static TCsvTable Parse(const QByteArray& bytes);

    QChar Separator() const { return FSeparator; }
    qsizetype RowCount() const { return FRows.size(); }
    const QStringList& Row(qsizetype index) const { return FRows.at(index); }
    // The first row whose first field is exactly `key`, or null.
    const QStringList* Find(const QString& key) const;

private:
    QChar FSeparator = u',';
    QList<QStringList> FRows;
    QHash<QString, qsizetype> FFirstRowOfKey;
};
} // namespace Base
