// The text, CSV, HTML, XML data packet and SYLK writers, byte for byte where their layouts are fixed.
#include "export/delimitedExport.h"
#include "export/htmlExport.h"
#include "export/sylkExport.h"
#include "export/xmlDataPacket.h"
#include "exportFixtures.h"

#include <QBuffer>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace {
// The expected dates below, such as "3/5/2024 2:07:09 PM", assume this fixed locale.
TExportOptions Fixed() {
    TExportOptions options;
    options.Locale = TLocaleInfo::Fixed();
    return options;
}

// Runs one writer into an in-memory buffer, expects it to succeed, and returns the bytes written.
template <typename TWrite> QByteArray Written(TWrite write) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(write(buffer));
    return buffer.data();
}

// The byte order mark and header come first, with CR LF after each record. A value is quoted only
// for what would split it under that separator: "/d/a,b.txt" is bare in the tab file but quoted in
// CSV. The quote and line-break values are quoted in both. A semicolon alone never is. Null cells
// give empty fields.
TEST(DelimitedExport, TextAndCsvQuoteWhatWouldSplitAValue) {
    const TExportTable table = FileListFixture();
    const QByteArray text =
        Written([&](QIODevice& d) { return Export::WriteDelimited(table, d, u'\t', Fixed()); });
    EXPECT_EQ(text, "\xEF\xBB\xBF"
                    "FileName\tLastModifiedDate\tFileType\tFileSize\tCreatedDate\r\n"
                    "/d/a,b.txt\t3/5/2024 2:07:09 PM\ttxt\t1234\t1/1/2024\r\n"
                    "\"/d/say \"\"hi\"\"\tnow.mp3\"\t12/31/2023 11:59:59 PM\tmp3\t5000000000\t\r\n"
                    "\"/d/line\nbreak;ж😀.ogg\"\t\t\t0\t2/29/2024 6:00:00 AM\r\n");
    const QByteArray csv =
        Written([&](QIODevice& d) { return Export::WriteDelimited(table, d, u',', Fixed()); });
    EXPECT_EQ(csv, "\xEF\xBB\xBF"
                   "FileName,LastModifiedDate,FileType,FileSize,CreatedDate\r\n"
                   "\"/d/a,b.txt\",3/5/2024 2:07:09 PM,txt,1234,1/1/2024\r\n"
                   "\"/d/say \"\"hi\"\"\tnow.mp3\",12/31/2023 11:59:59 PM,mp3,5000000000,\r\n"
                   "\"/d/line\nbreak;ж😀.ogg\",,,0,2/29/2024 6:00:00 AM\r\n");
}

// With a comma separator, trailing blanks and a tab stay bare. Quotes are doubled and the value
// wrapped, so "quoted" in quotes gains three quotes on each side. A lone CR forces quotes. An
// empty value stays empty rather than "".
TEST(DelimitedExport, ValuesKeepEveryCharacter) {
    const struct {
        const char16_t* Value;
        const char16_t* Csv;
    } cases[] = {
        {u"plain", u"plain"},
        {u"trailing blanks  ", u"trailing blanks  "},
        {u"\"quoted\"", u"\"\"\"quoted\"\"\""},
        {u"cr\ronly", u"\"cr\ronly\""},
        {u"tab\there", u"tab\there"},
        {u"", u""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Export::DelimitedValue(QString::fromUtf16(c.Value), u','), QString::fromUtf16(c.Csv));
    // A text field is not cut to its declared length.
    TExportTable table({{"Name", TExportFieldKind::Text, 5}});
    table.AppendRow({QString(300, u'x')});
    const QByteArray text =
        Written([&](QIODevice& d) { return Export::WriteDelimited(table, d, u'\t', Fixed()); });
    EXPECT_EQ(text, "\xEF\xBB\xBFName\r\n" + QByteArray(300, 'x') + "\r\n");
}

// Header cells are indented two spaces and data cells one. Integers align right and texts left. <,
// & and " become entities. CR LF and LF each become one <br>. An empty cell holds &nbsp;.
TEST(HtmlExport, Layout) {
    TExportTable table({{"FileNo", TExportFieldKind::Integer, 0}, {"Name", TExportFieldKind::Text, 10}});
    table.AppendRow({TGridCell::Integer(1), QStringLiteral("a<b & \"c\"\r\nd\ne")});
    table.AppendRow({QString(), QString()});
    const QByteArray html = Written([&](QIODevice& d) { return Export::WriteHtml(table, d, Fixed()); });
    // The span for the default font: with no family given, sans-serif, in black.
    const QByteArray span = "<span style=\"color: #000000; font-family: sans-serif;\">";
    EXPECT_EQ(html, "\xEF\xBB\xBF"
                    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">\r\n"
                    "<html>\r\n"
                    "<head>\r\n"
                    "<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\">\r\n"
                    "<title>Files</title>\r\n"
                    "<style>\r\n"
                    "table, th, td {border: 1px solid silver;}\r\n"
                    "th, td {padding: 2px;}\r\n"
                    "</style>\r\n"
                    "</head>\r\n"
                    "<body style=\"background-color:#FFFFFF;\">\r\n"
                    "<table>\r\n"
                    "<tr style=\"background-color:#D6D6D6;\">\r\n"
                    "  <td width=88 align=\"left\">" +
                        span +
                        "FileNo</span>\r\n</td>\r\n"
                        "  <td width=88 align=\"left\">" +
                        span +
                        "Name</span>\r\n</td>\r\n"
                        "</tr>\r\n"
                        "<tr>\r\n"
                        " <td width=88 align=\"right\">" +
                        span +
                        "1</span>\r\n</td>\r\n"
                        " <td width=88 align=\"left\">" +
                        span +
                        "a&lt;b &amp; &quot;c&quot;<br>d<br>e</span>\r\n</td>\r\n"
                        "</tr>\r\n"
                        "<tr>\r\n"
                        " <td width=88 align=\"right\">" +
                        span +
                        "&nbsp;</span>\r\n</td>\r\n"
                        " <td width=88 align=\"left\">" +
                        span +
                        "&nbsp;</span>\r\n</td>\r\n"
                        "</tr>\r\n"
                        "</table>\r\n"
                        "</body>\r\n"
                        "</html>\r\n");
}

// By the cases, a font is given as family, size, colour, bold, italic, underline and strike. Sizes
// 10, 13 and 0 write no font-size, while 14 writes 14pt. A family with a space is put in single
// quotes, and an empty one becomes sans-serif. The colour integer shows as #RRGGBB. <b> wraps <i>,
// and <u> wraps <strike>.
TEST(HtmlExport, CellsInTheGivenFont) {
    const struct {
        TExportFont Font;
        const char* Cell;
    } cases[] = {
        {{"Noto Sans", 10, 0x000000}, "<span style=\"color: #000000; font-family: 'Noto Sans';\">x</span>"},
        {{"Cantarell", 14, 0x800000},
         "<span style=\"color: #800000; font-size: 14pt; font-family: Cantarell;\">x</span>"},
        {{"Cantarell", 13, 0x0000FF, true, true, false, false},
         "<b><i><span style=\"color: #0000FF; font-family: Cantarell;\">x</span></i></b>"},
        {{"", 0, 0x00FF00, false, false, true, true},
         "<u><strike><span style=\"color: #00FF00; font-family: sans-serif;\">x</span></strike></u>"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Export::HtmlCellText("x", c.Font), c.Cell);
}

TEST(XmlDataPacket, Layout) {
    TExportTable table({{"FileNo", TExportFieldKind::Integer, 0},
                        {"Name", TExportFieldKind::Text, 5},
                        {"When", TExportFieldKind::DateTime, 0}});
    // 5000000000 needs 64 bits, hence the field type i8 below.
    table.AppendRow({TGridCell::Integer(5000000000), QStringLiteral("a\"<&>ж"), At(2024, 3, 5, 14, 7, 9)});
    table.AppendRow({QString(), QString(), QString()});
    const QByteArray xml = Written([&](QIODevice& d) { return Export::WriteXmlDataPacket(table, d); });
    // WIDTH 6 comes from the value: a, ", <, &, > and ж are six characters, although the declared
    // length is 5. The date is ISO with milliseconds and no offset. An all-null row is a bare
    // <ROW/>.
    EXPECT_EQ(xml,
              "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>"
              "<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>"
              "<FIELD attrname=\"FileNo\" fieldtype=\"i8\"/>"
              "<FIELD attrname=\"Name\" fieldtype=\"string\" WIDTH=\"6\"/>" // longer than declared
              "<FIELD attrname=\"When\" fieldtype=\"dateTime\"/>"
              "</FIELDS><PARAMS/></METADATA><ROWDATA>"
              "<ROW FileNo=\"5000000000\" Name=\"a&quot;&lt;&amp;&gt;ж\" When=\"2024-03-05T14:07:09.000\"/>"
              "<ROW/>"
              "</ROWDATA></DATAPACKET>\n");
}

TEST(XmlDataPacket, EveryNameReadsBack) {
    TExportTable table = FileListFixture();
    // This name is "/d/ctl" (6), two controls, CR LF (2), ".txt" (4) and 300 y's, so 314
    // characters.
    table.AppendRow({QString(QStringLiteral("/d/ctl\x01\x1f\r\n.txt") + QString(300, u'y')), QString(),
                     QString(), TGridCell::Integer(1), QString()});
    const QByteArray xml = Written([&](QIODevice& d) { return Export::WriteXmlDataPacket(table, d); });
    QXmlStreamReader reader(xml);
    QStringList names;
    QString width;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        if (reader.name() == QLatin1String("FIELD") &&
            attributes.value("attrname") == QLatin1String("FileName"))
            width = attributes.value("WIDTH").toString();
        if (reader.name() == QLatin1String("ROW"))
            names.append(attributes.value("FileName").toString());
    }
    EXPECT_FALSE(reader.hasError()) << reader.errorString().toStdString();
    // Characters XML cannot carry at all are replaced; line breaks and everything else come back.
    EXPECT_EQ(names, (QStringList{"/d/a,b.txt", "/d/say \"hi\"\tnow.mp3", "/d/line\nbreak;ж😀.ogg",
                                  "/d/ctl\uFFFD\uFFFD\r\n.txt" + QString(300, u'y')}));
    // The width must equal the read-back length of the longest name, 314 for the row added above.
    EXPECT_EQ(width, QString::number(names.last().size()));
}

TEST(SylkExport, Layout) {
    const QByteArray files =
        Written([&](QIODevice& d) { return Export::WriteSylk(FileListFixture(), d, Fixed()); });
    // A row's first cell carries X1 and its Y, and later cells only their X. Texts are quoted
    // after K, and numbers are bare. Null cells write no record, as row 3 has no X5 and row 4 no
    // X2 or X3. Inside a text a quote is not doubled, a semicolon is, a line break becomes ESC "
    // :", and ж and the emoji each become one "?". The file ends with "E".
    EXPECT_EQ(files, "ID;PTOBRIX\r\n"
                     "C;X1;Y1;K\"FileName\"\r\n"
                     "C;X2;K\"LastModifiedDate\"\r\n"
                     "C;X3;K\"FileType\"\r\n"
                     "C;X4;K\"FileSize\"\r\n"
                     "C;X5;K\"CreatedDate\"\r\n"
                     "C;X1;Y2;K\"/d/a,b.txt\"\r\n"
                     "C;X2;K\"3/5/2024 2:07:09 PM\"\r\n"
                     "C;X3;K\"txt\"\r\n"
                     "C;X4;K1234\r\n"
                     "C;X5;K\"1/1/2024\"\r\n"
                     "C;X1;Y3;K\"/d/say \"hi\"\tnow.mp3\"\r\n"
                     "C;X2;K\"12/31/2023 11:59:59 PM\"\r\n"
                     "C;X3;K\"mp3\"\r\n"
                     "C;X4;K5000000000\r\n"
                     "C;X1;Y4;K\"/d/line\x1b :break;;??.ogg\"\r\n"
                     "C;X4;K0\r\n"
                     "C;X5;K\"2/29/2024 6:00:00 AM\"\r\n"
                     "E\r\n");
    // An action row of the preview has no file number: an empty text keeps its row.
    const QByteArray preview =
        Written([&](QIODevice& d) { return Export::WriteSylk(PreviewFixture(), d, Fixed()); });
    EXPECT_TRUE(
        preview.contains("C;X1;Y2;K1\r\nC;X2;K\"/d/a.txt\"\r\nC;X1;Y3;K\"\"\r\nC;X3;K\"ADD_PREFIX:x;;\"\r\n"))
        << preview.toStdString();
}

// Each of CR LF, LF and lone CR becomes one escape sequence. Everything outside printable ASCII
// and tab becomes "?", so the input's own ESC does not start a sequence. An empty text is two
// quotes.
TEST(SylkExport, TextsBecomeAscii) {
    const struct {
        const char16_t* Value;
        const char* Sylk;
    } cases[] = {
        {u"a;b", "\"a;;b\""},
        {u"cr\r\nlf\ncr\r", "\"cr\x1b :lf\x1b :cr\x1b :\""},
        {u"Ünï 😀", "\"?n? ?\""},
        // A name's own escape character must not start one of the format's sequences.
        {u"esc\x1b :\x01\ttab", "\"esc? :?\ttab\""},
        {u"", "\"\""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Export::SylkText(QString::fromUtf16(c.Value)), c.Sylk);
}
} // namespace
