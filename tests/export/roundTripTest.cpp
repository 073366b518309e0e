// Every export format read back: names holding every odd character come out as they went in, or as the
// format's own rule for what it cannot hold says.
#include "base/textCase.h"
#include "export/exportFile.h"
#include "tempFolder.h"

#include <QProcess>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <functional>
#include <gtest/gtest.h>

namespace {
// Builds a string unit by unit, so unpaired surrogates and non-characters go in exactly as given.
QString Units(std::initializer_list<char16_t> units) {
    QString text;
    for (const char16_t u : units)
        text += QChar(u);
    return text;
}

// The high surrogate is followed by 'b' and the low one ends the string, so neither is part of a
// pair.
const QString LoneSurrogate = Units({u'a', 0xD800, u'b', 0xDC00});
// Each name targets an escaping rule of some format: tabs, mixed line breaks, controls (ESC
// followed by " :", as in SYLK line breaks), quotes and separators, markup, XLSX-style "_xHHHH_"
// runs, non-characters, an astral pair, unpaired surrogates, and blanks at both ends.
const QStringList OddNames = {
    QStringLiteral("tab\there"),
    QStringLiteral("line\nbreak, cr\rand crlf\r\n."),
    QStringLiteral("controls \x01\x1b :\x7f end"),
    QStringLiteral("quote\" semi; comma, <b>&amp;</b>"),
    QStringLiteral("_x0041_ _x005F_ _x00e9_ _xZZ__x41_"),
    QStringLiteral("non-characters ") + Units({0xFFFE, 0xFFFF, 0xFDD0}),
    QStringLiteral("astral \U0001F600 \u0436"),
    LoneSurrogate,
    QStringLiteral(" blanks around "),
};

// The first column of the rows of an export, as a reader of the format sees it.
using TReader = std::function<QStringList(const QString& path)>;

// Reads the whole file and drops a leading UTF-8 byte order mark, so the readers see only the
// text. If the file fails to open, the expectation fails and the result is empty.
QByteArray Bytes(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    return bytes;
}

// Quoted values with doubled quotes may hold the separator and line breaks; records end with CR LF.
QStringList ReadDelimited(const QString& path, QChar separator) {
    const QString text = QString::fromUtf8(Bytes(path));
    QStringList firsts;
    QString value;
    int column = 0;
    bool quoted = false;
    // A quote outside a value starts quoted mode, where separators and line breaks are text. A
    // separator, or CR LF, outside quotes ends a value. A lone CR or LF outside quotes stays in
    // the value.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // A doubled quote inside quotes adds one quote, and ++i skips its twin. A single quote
            // ends quoted mode.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"')
                value += text.at(++i);
            else if (c == u'"')
                quoted = false;
            else
                value += c;
        } else if (c == u'"') {
            quoted = true;
        } else if (c == separator || (c == u'\r' && text.mid(i, 2) == QLatin1String("\r\n"))) {
            // Only the first column of each record is kept.
            if (column == 0)
                firsts.append(value);
            value.clear();
            ++column;
            // At CR LF, the LF is skipped and the next record starts at column 0. A last record
            // without CR LF would be lost.
            if (c == u'\r') {
                ++i;
                column = 0;
            }
        } else {
            value += c;
        }
    }
    // Drops the header's first value.
    return firsts.mid(1);
}

QStringList ReadHtml(const QString& path) {
    const QString text = QString::fromUtf8(Bytes(path));
    // The lazy match ends at the writer's "\r\n</td>" layout, so each match is one cell even when
    // its text holds markup.
    static const QRegularExpression cell(QStringLiteral("<td[^>]*>(.*?)\\r\\n</td>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
    static const QRegularExpression reference(QStringLiteral("&#(x?)([0-9A-Fa-f]+);"));
    QStringList firsts;
    int column = 0;
    for (const QRegularExpressionMatch& m : cell.globalMatch(text)) {
        // Cells are counted across the whole page, so every ActionListFields().size()-th cell,
        // starting at zero, is the first column of a row.
        if (column++ % Export::ActionListFields().size() != 0)
            continue;
        // A <br> becomes LF before the tags are stripped, since stripping would remove it.
        QString value = m.captured(1).replace(QStringLiteral("<br>"), QStringLiteral("\n")).remove(tag);
        QString plain;
        qsizetype done = 0;
        for (const QRegularExpressionMatch& r : reference.globalMatch(value)) {
            plain += value.mid(done, r.capturedStart() - done);
            // The x picks the radix: "&#x41;" is read in base 16 and "&#65;" in base 10.
            plain += QChar(r.captured(2).toUShort(nullptr, r.captured(1).isEmpty() ? 10 : 16));
            done = r.capturedEnd();
        }
        plain += value.mid(done);
        // &amp; is decoded last, so a written "&amp;lt;" reads back as "&lt;" and not "<".
        plain.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        firsts.append(plain);
    }
    return firsts.mid(1);
}

// The XML parser decodes entities and character references itself. A ROW without the attribute
// gives an empty string.
QStringList ReadXml(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&file);
    QStringList firsts;
    const QString name = Export::ActionListFields().first().Name;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("ROW"))
            firsts.append(xml.attributes().value(name).toString());
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return firsts;
}

QStringList ReadSylk(const QString& path) {
    QStringList firsts;
    for (const QByteArray& line : Bytes(path).split('\n')) {
        // Keeps cells in column 1 that start a row ("C;X1;Y…") and skips row 1, the header.
        if (!line.startsWith("C;X1;Y") || line.startsWith("C;X1;Y1;"))
            continue;
        // The text starts after the three characters ;K" of the cell's value record.
        QByteArray value = line.mid(line.indexOf(";K\"") + 3);
        value.chop(2); // the closing quote and the CR
        // Undoes the format's rules: a doubled semicolon becomes one, and the escape sequence
        // becomes LF. SYLK text is ASCII, so Latin-1 reads it unchanged.
        firsts.append(QString::fromLatin1(value.replace(";;", ";").replace("\x1b :", "\n")));
    }
    return firsts;
}

// Runs the external unzip with -p, which prints the named member to standard output. The test
// needs unzip on the PATH and waits up to 60 seconds.
QByteArray ZipPart(const QString& path, const QString& name) {
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, name});
    EXPECT_TRUE(unzip.waitForFinished(60000));
    return unzip.readAllStandardOutput();
}

// A spreadsheet program's reading: shared strings, each "_xHHHH_" the character it stands for.
QStringList ReadXlsx(const QString& path) {
    QStringList strings;
    // Shared strings are collected in order, so a string's position is the index a cell refers to.
    QXmlStreamReader shared(ZipPart(path, QStringLiteral("xl/sharedStrings.xml")));
    while (!shared.atEnd()) {
        if (shared.readNext() == QXmlStreamReader::StartElement && shared.name() == QLatin1String("si"))
            strings.append(shared.readElementText(QXmlStreamReader::IncludeChildElements));
    }
    EXPECT_FALSE(shared.hasError()) << shared.errorString().toStdString();
    static const QRegularExpression escape(QStringLiteral("_x([0-9A-Fa-f]{4})_"));
    QStringList firsts;
    QXmlStreamReader sheet(ZipPart(path, QStringLiteral("xl/worksheets/sheet1.xml")));
    while (!sheet.atEnd()) {
        if (sheet.readNext() != QXmlStreamReader::StartElement || sheet.name() != QLatin1String("c"))
            continue;
        const QString reference = sheet.attributes().value(QLatin1String("r")).toString();
        // The element text is read before the reference check, so the reader also moves past every
        // skipped cell.
        const QString value =
            strings.value(sheet.readElementText(QXmlStreamReader::IncludeChildElements).toInt());
        // Keeps column A and skips A1, the header.
        if (!reference.startsWith(u'A') || reference == QLatin1String("A1"))
            continue;
        QString plain;
        qsizetype done = 0;
        // A single left-to-right pass: "_x005F_x0041_" gives "_" followed by plain "x0041_". So a
        // name holding "_x0041_" reads back unchanged only when the writer escaped its underscore.
        for (const QRegularExpressionMatch& m : escape.globalMatch(value)) {
            plain += value.mid(done, m.capturedStart() - done) + QChar(m.captured(1).toUShort(nullptr, 16));
            done = m.capturedEnd();
        }
        firsts.append(plain + value.mid(done));
    }
    EXPECT_FALSE(sheet.hasError()) << sheet.errorString().toStdString();
    return firsts;
}

// Each unit through `keep`, which gives what the format makes of it (a pair of surrogates as one).
QString Mapped(const QString& text, const std::function<QString(char32_t)>& keep) {
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += keep(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else {
            out += keep(c.isSurrogate() ? 0xFFFD : c.unicode());
        }
    }
    return out;
}

QString Unchanged(char32_t c) {
    // Turns a code point back into text, two units for one past 0xFFFF.
    return QString::fromUcs4(&c, 1);
}

QString LineBreaksAsLf(const QString& text) {
    // CR LF is replaced first, so it becomes one LF and not two. Then each lone CR becomes LF:
    // "cr\rand crlf\r\n." becomes "cr\nand crlf\n.".
    return QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
}

class ExportRoundTrip : public ::testing::Test, protected TTempFolder {};

TEST_F(ExportRoundTrip, OddNamesReadBackInEveryFormat) {
    TExportTable table(Export::ActionListFields());
    for (const QString& name : OddNames)
        table.AppendRow({name, QStringLiteral("x")});
    const auto utf8 = [](const QString& text) { return Mapped(text, Unchanged); };
    const struct {
        const char* File;
        TExportFormat Format;
        TReader Read;
        std::function<QString(const QString&)> Expected;
    } formats[] = {
        {"list.txt", TExportFormat::Text, [](const QString& p) { return ReadDelimited(p, u'\t'); }, utf8},
        {"list.csv", TExportFormat::Csv, [](const QString& p) { return ReadDelimited(p, u','); }, utf8},
        // A line break shows as one in a browser, whichever it was.
        {"list.html", TExportFormat::Html, ReadHtml,
         [&](const QString& text) { return LineBreaksAsLf(utf8(text)); }},
        // XML cannot hold some characters at all: the data packet has no escape for them.
        {"list.xml", TExportFormat::Xml, ReadXml,
         [](const QString& text) {
             return Mapped(text, [](char32_t c) {
                 // These are XML 1.0's allowed characters. U+FFFE, U+FFFF and the controls other
                 // than tab, LF and CR become U+FFFD. DEL and U+FDD0 are kept. Unpaired surrogates
                 // arrive here already as U+FFFD.
                 const bool xmlChar = c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) ||
                                      (c >= 0xE000 && c <= 0xFFFD) || c >= 0x10000;
                 return xmlChar ? Unchanged(c) : QString(QChar(0xFFFD));
             });
         }},
        {"list.slk", TExportFormat::Sylk, ReadSylk,
         [](const QString& text) {
             // Line breaks are made LF first, then anything outside tab, LF and printable ASCII
             // becomes "?". An astral pair gives a single "?", because Mapped passes it as one
             // code point. ESC becomes "?", so a name's "\x1b :" does not read back as a line
             // break.
             return Mapped(LineBreaksAsLf(text), [](char32_t c) {
                 const bool ascii = c == u'\t' || c == u'\n' || (c >= 0x20 && c < 0x7F);
                 return ascii ? Unchanged(c) : QStringLiteral("?");
             });
         }},
        // A workbook holds every unit, lone surrogates too.
        {"list.xlsx", TExportFormat::Xlsx, ReadXlsx, [](const QString& text) { return text; }},
    };
    for (const auto& f : formats) {
        SCOPED_TRACE(f.File);
        TExportOptions options;
        options.Locale = TLocaleInfo::Fixed();
        Export::ExportToFile(table, Path(f.File), f.Format, options);
        const QStringList read = f.Read(Path(f.File));
        // Shows everything read, joined by '|', when the count is off.
        ASSERT_EQ(read.size(), OddNames.size()) << Base::PrintableName(read.join(u'|')).toStdString();
        for (qsizetype i = 0; i < OddNames.size(); ++i)
            EXPECT_EQ(read.at(i), f.Expected(OddNames.at(i)))
                << Base::PrintableName(OddNames.at(i)).toStdString();
    }
}
} // namespace
