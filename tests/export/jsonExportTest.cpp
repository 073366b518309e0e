// The JSON writer, read back by Qt's own parser: every value of its kind, every text whole.
#include "export/jsonExport.h"
#include "exportFixtures.h"

#include <QBuffer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Writes the table into an in-memory buffer and parses the result with Qt's JSON parser. Failures
// are non-fatal expectations, so a test keeps running and then sees an empty array. When `bytes`
// is given, it receives the exact written text for byte-for-byte checks.
QJsonArray Parsed(const TExportTable& table, QByteArray* bytes = nullptr) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(Export::WriteJson(table, buffer));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(buffer.data(), &error);
    // On a parse error, the message also prints the whole written buffer, so the broken spot can
    // be seen.
    EXPECT_EQ(error.error, QJsonParseError::NoError)
        << error.errorString().toStdString() << buffer.data().constData();
    EXPECT_TRUE(document.isArray());
    if (bytes)
        *bytes = buffer.data();
    return document.array();
}

// JSON has one number kind, so Qt reports every number as Double, including FileSize. Its value is
// compared through toInteger, so 5000000000, which is past 32 bits, must come back exact.
TEST(JsonExport, EachValueKeepsItsKind) {
    const QJsonArray rows = Parsed(FileListFixture());
    ASSERT_EQ(rows.size(), 3);
    const struct {
        int Row;
        const char* Field;
        QJsonValue::Type Type;
        QVariant Value;
    } cases[] = {
        {0, "FileName", QJsonValue::String, QStringLiteral("/d/a,b.txt")},
        {1, "FileName", QJsonValue::String, QStringLiteral("/d/say \"hi\"\tnow.mp3")},
        {2, "FileName", QJsonValue::String, QStringLiteral("/d/line\nbreak;ж😀.ogg")},
        {1, "FileSize", QJsonValue::Double, qint64(5000000000)},
        {2, "FileSize", QJsonValue::Double, qint64(0)},
        {2, "FileType", QJsonValue::String, QString()}, // an empty text stays a text
        {1, "CreatedDate", QJsonValue::Null, QVariant()},
        {2, "LastModifiedDate", QJsonValue::Null, QVariant()},
    };
    for (const auto& c : cases) {
        // A field that is missing gives an Undefined value, so the type check below catches a
        // dropped key.
        const QJsonValue value = rows.at(c.Row).toObject().value(QLatin1String(c.Field));
        EXPECT_EQ(value.type(), c.Type) << c.Row << c.Field;
        // Null cases check only the type, since their Value is empty.
        if (c.Type == QJsonValue::Double) {
            EXPECT_EQ(value.toInteger(), c.Value.toLongLong()) << c.Row << c.Field;
        } else if (c.Type == QJsonValue::String) {
            EXPECT_EQ(value.toString(), c.Value.toString()) << c.Row << c.Field;
        }
    }
    // Five keys in every row mean null fields are written as JSON null, not left out.
    for (const QJsonValue row : rows)
        EXPECT_EQ(row.toObject().size(), 5);
}

// Winter and summer times of one hour, in one export: each with its own offset.
TEST(JsonExport, DatesAreIsoWithTheLocalOffset) {
    // The same clock times in January and July fall in different offsets wherever daylight saving
    // applies, and 1980 reaches far back.
    const QDateTime times[] = {
        {QDate(2024, 1, 5), QTime(14, 7, 9)},  {QDate(2024, 7, 5), QTime(14, 7, 9)},
        {QDate(2024, 1, 5), QTime(14, 59, 0)}, {QDate(2024, 7, 5), QTime(14, 0, 0)},
        {QDate(1980, 1, 1), QTime(0, 0, 0)},
    };
    // One DateTime column, filled from the same components as the QDateTime values above, so each
    // row matches its entry in `times`.
    TExportTable table({{QStringLiteral("D"), TExportFieldKind::DateTime, 0}});
    for (const QDateTime& time : times)
        table.AppendRow({At(time.date().year(), time.date().month(), time.date().day(), time.time().hour(),
                            time.time().minute(), time.time().second())});
    const QJsonArray rows = Parsed(table);
    ASSERT_EQ(rows.size(), std::size(times));
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QString text = rows.at(i).toObject().value(QLatin1String("D")).toString();
        // The written text must begin with exactly this local time and end in a ±HH:MM offset,
        // e.g. "2024-01-05T14:07:09+01:00" in a zone one hour ahead.
        const QString local = times[i].toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        EXPECT_TRUE(
            QRegularExpression(u'^' + local + QStringLiteral("[+-]\\d\\d:\\d\\d$")).match(text).hasMatch())
            << text.toStdString();
        // The offset makes it the same instant wherever the file is read.
        EXPECT_EQ(QDateTime::fromString(text, Qt::ISODate), times[i]) << text.toStdString();
    }
}

TEST(JsonExport, TextsNoParserWouldTakeRaw) {
    // The field name holds a quote and a backslash, so key escaping is checked as well as value
    // escaping.
    TExportTable table({{QStringLiteral("Odd \"name\"\\"), TExportFieldKind::Text, 0}});
    // The value holds control characters, a backslash, DEL, and two unpaired surrogates. The
    // string is split so the hex escape does not run into the next letter.
    const QString text = QStringLiteral("a\x01"
                                        "b\x1f\\c\x7f") +
                         QChar(0xD800) + u'z' + QChar(0xDC00);
    table.AppendRow({text});
    const QJsonArray rows = Parsed(table);
    ASSERT_EQ(rows.size(), 1);
    // Control characters and the backslash come back intact. Each unpaired surrogate comes back as
    // U+FFFD.
    EXPECT_EQ(rows.at(0).toObject().value(QStringLiteral("Odd \"name\"\\")).toString(),
              QStringLiteral("a\x01"
                             "b\x1f\\c\x7f") +
                  QChar(0xFFFD) + u'z' + QChar(0xFFFD));
}

TEST(JsonExport, AnEmptyListIsAnEmptyArrayAndBigNumbersStayExact) {
    QByteArray bytes;
    // A table with the file-list fields and no rows gives an empty array.
    EXPECT_TRUE(Parsed(TExportTable(Export::FileListFields())).isEmpty());
    TExportTable table({{QStringLiteral("N"), TExportFieldKind::Integer, 0}});
    table.AppendRow({TGridCell::Integer(9007199254740993)}); // 2^53 + 1: no double holds it
    Parsed(table, &bytes);
    // This is the whole layout: "[" on its own line, one object per line, then "]" and a final
    // newline. The number is written as its integer digits.
    EXPECT_EQ(bytes, "[\n{\"N\":9007199254740993}\n]\n");
}
} // namespace
