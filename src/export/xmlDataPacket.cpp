// The XML data packet export of a table.
#include "export/xmlDataPacket.h"

#include "calc/formatDateTime.h"

#include <QXmlStreamWriter>

namespace {
bool IsXmlChar(char32_t c) {
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// File names may hold control characters, and other texts broken surrogates, which no XML document can; each
// becomes U+FFFD (a broken surrogate would make the writer fail the whole export).
QString XmlSafe(const QString& text) {
    // A surrogate pair is copied whole; any other unit that is a surrogate or not an XML character
    // becomes U+FFFD, so tab, LF and CR pass through.
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += c;
            out += text.at(++i);
        } else {
            out += c.isSurrogate() || !IsXmlChar(c.unicode()) ? QChar(0xFFFD) : c;
        }
    }
    return out;
}

// A quick test that lets most values go out without a copy; it is stricter than XmlSafe (it
// refuses tab, LF and CR too), so a text it rejects may still come back unchanged.
bool IsPlain(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.isSurrogate() || c.unicode() >= 0xFFFE)
            return false;
    }
    return true;
}

// Field kinds map to the packet's type names: i8 for the 64-bit integers, dateTime, and string for
// text.
QString TypeName(TExportFieldKind kind) {
    switch (kind) {
    case TExportFieldKind::Integer:
        return QStringLiteral("i8");
    case TExportFieldKind::DateTime:
        return QStringLiteral("dateTime");
    case TExportFieldKind::Text:
        break;
    }
    return QStringLiteral("string");
}

// A text field declares the larger of its Width and its longest value in UTF-16 units: a Width of
// 20 with a 35-unit value gives 35.
int TextWidth(const TExportTable& table, int field) {
    qsizetype width = table.Fields().at(field).Width;
    for (qsizetype r = 0; r < table.RowCount(); ++r)
        width = std::max(width, table.Value(r, field).Text().size());
    return int(width);
}
} // namespace

namespace Export {
// Local parts with milliseconds and no offset: parts 2024, 5, 1, 9, 30, 12, 7 give
// 2024-05-01T09:30:12.007.
QString XmlDateTime(double value) {
    const Platform::TLocalTimeParts t = Calc::PartsOfValue(value);
    return QStringLiteral("%1-%2-%3T%4:%5:%6.%7")
        .arg(t.Year, 4, 10, QChar(u'0'))
        .arg(t.Month, 2, 10, QChar(u'0'))
        .arg(t.Day, 2, 10, QChar(u'0'))
        .arg(t.Hour, 2, 10, QChar(u'0'))
        .arg(t.Minute, 2, 10, QChar(u'0'))
        .arg(t.Second, 2, 10, QChar(u'0'))
        .arg(t.MSec, 3, 10, QChar(u'0'));
}

bool WriteXmlDataPacket(const TExportTable& table, QIODevice& device) {
    QXmlStreamWriter xml(&device);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("DATAPACKET"));
    xml.writeAttribute(QStringLiteral("Version"), QStringLiteral("2.0"));
    xml.writeStartElement(QStringLiteral("METADATA"));
    xml.writeStartElement(QStringLiteral("FIELDS"));
    // The cleaned names are kept so that every ROW attribute uses the same name its FIELD
    // declared.
    QStringList names;
    for (int f = 0; f < table.FieldCount(); ++f) {
        const TExportField& field = table.Fields().at(f);
        names.append(XmlSafe(field.Name));
        xml.writeEmptyElement(QStringLiteral("FIELD"));
        xml.writeAttribute(QStringLiteral("attrname"), names.last());
        xml.writeAttribute(QStringLiteral("fieldtype"), TypeName(field.Kind));
        if (field.Kind == TExportFieldKind::Text)
            xml.writeAttribute(QStringLiteral("WIDTH"), QString::number(TextWidth(table, f)));
    }
    xml.writeEndElement(); // FIELDS
    xml.writeEmptyElement(QStringLiteral("PARAMS"));
    xml.writeEndElement(); // METADATA
    xml.writeStartElement(QStringLiteral("ROWDATA"));
    for (qsizetype r = 0; r < table.RowCount(); ++r) {
        // writeEmptyElement leaves ROW open for the attributes written after it; a null text value
        // writes no attribute, while integer and date cells always write one.
        xml.writeEmptyElement(QStringLiteral("ROW"));
        for (int f = 0; f < table.FieldCount(); ++f) {
            const TGridCell& value = table.Value(r, f);
            switch (value.Kind()) {
            case TGridCell::TKind::Text:
                if (!TExportTable::IsNull(value))
                    xml.writeAttribute(names.at(f),
                                       IsPlain(value.Text()) ? value.Text() : XmlSafe(value.Text()));
                break;
            case TGridCell::TKind::Integer:
                xml.writeAttribute(names.at(f), QString::number(value.IntegerValue()));
                break;
            case TGridCell::TKind::DateTime:
                xml.writeAttribute(names.at(f), XmlDateTime(value.DateTimeValue()));
                break;
            }
        }
    }
    xml.writeEndElement(); // ROWDATA
    xml.writeEndElement(); // DATAPACKET
    xml.writeEndDocument();
    // hasError turns true when the writer could not write to the device, so false here means the
    // packet is incomplete.
    return !xml.hasError();
}
} // namespace Export
