// The HTML export of a table.
#include "export/htmlExport.h"

#include "export/exportSink.h"
#include "export/exportStrings.h"
#include "files/dateTimeText.h"

namespace {
// Browsers know this family on every system; the window passes the real font.
const QString FallbackFamily = QStringLiteral("sans-serif");

// An empty value becomes a non-breaking space so the cell still has content; otherwise the markup
// characters and the double quote become entities, and each line break becomes <br>.
QString Escaped(const QString& value) {
    if (value.isEmpty())
        return QStringLiteral("&nbsp;");
    QString out;
    out.reserve(value.size() + 16);
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        switch (c.unicode()) {
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        // A CR LF pair is skipped over as one unit and gives a single <br>, as a lone CR does; a
        // lone LF is handled by the next case.
        case '\r':
            if (i + 1 < value.size() && value.at(i + 1) == u'\n')
                ++i;
            out += QLatin1String("<br>");
            break;
        case '\n':
            out += QLatin1String("<br>");
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The opening tags before a cell's text and the closing ones after it, the same for every cell.
struct TCellWrap {
    QString Open;
    QString Close;
};

// The style holds the low 24 bits of Rgb as six upper-case hex digits (0x1a2b3c gives #1A2B3C), a
// size only above 13 points, and the family, put in single quotes when it holds a space.
TCellWrap CellWrap(const TExportFont& font) {
    QString style = QStringLiteral("color: #") +
                    QStringLiteral("%1").arg(font.Rgb & 0xFFFFFF, 6, 16, QChar(u'0')).toUpper();
    if (font.PointSize > 13)
        style += QStringLiteral("; font-size: ") + QString::number(font.PointSize) + QStringLiteral("pt");
    const QString family = font.Family.isEmpty() ? FallbackFamily : font.Family;
    style +=
        QStringLiteral("; font-family: ") + (family.contains(u' ') ? u'\'' + family + u'\'' : family) + u';';
    TCellWrap wrap;
    const struct {
        bool On;
        const char* Tag;
    } styles[] = {{font.Bold, "b"}, {font.Italic, "i"}, {font.Underline, "u"}, {font.StrikeOut, "strike"}};
    // Each open tag is appended and its close prepended, so the closes nest in reverse: Bold and
    // Italic give <b><i><span …> before the text and </span></i></b> after it.
    for (const auto& s : styles) {
        if (s.On) {
            wrap.Open += u'<' + QLatin1String(s.Tag) + u'>';
            wrap.Close.prepend(QStringLiteral("</") + QLatin1String(s.Tag) + u'>');
        }
    }
    wrap.Open += QStringLiteral("<span style=\"") + style + QStringLiteral("\">");
    wrap.Close.prepend(QStringLiteral("</span>"));
    return wrap;
}

// Written line by line before the table; the null entry marks where the title line goes.
const char* const Head[] = {
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">",
    "<html>",
    "<head>",
    "<meta http-equiv=\"content-type\" content=\"text/html; charset=UTF-8\">",
    nullptr, // the title
    "<style>",
    "table, th, td {border: 1px solid silver;}",
    "th, td {padding: 2px;}",
    "</style>",
    "</head>",
    "<body style=\"background-color:#FFFFFF;\">",
    "<table>",
};
} // namespace

namespace Export {
QString HtmlCellText(const QString& value, const TExportFont& font) {
    const TCellWrap wrap = CellWrap(font);
    return wrap.Open + Escaped(value) + wrap.Close;
}

bool WriteHtml(const TExportTable& table, QIODevice& device, const TExportOptions& options) {
    TExportSink sink(device);
    // The UTF-8 byte-order mark comes before every other byte.
    sink.Append("\xEF\xBB\xBF");
    for (const char* line : Head) {
        if (line)
            sink.Append(line);
        else
            sink.Append(
                QString(QStringLiteral("<title>") + ExportStrings::HtmlTitle + QStringLiteral("</title>")));
        sink.Append("\r\n");
    }
    // The wrap is built once from the options' font and reused for the header and every value.
    const TCellWrap wrap = CellWrap(options.Font);
    QString text;
    // The header row is grey, with every name left-aligned.
    text += QLatin1String("<tr style=\"background-color:#D6D6D6;\">\r\n");
    for (const TExportField& field : table.Fields()) {
        text += QLatin1String("  <td width=88 align=\"left\">") + wrap.Open + Escaped(field.Name) +
                wrap.Close + QLatin1String("\r\n</td>\r\n");
    }
    text += QLatin1String("</tr>\r\n");
    sink.Append(text);

    const FilesDateText::TDateFormatter formatter(options.Locale);
    for (qsizetype r = 0; r < table.RowCount(); ++r) {
        // Each row is built in `text` and handed to the sink as soon as it is complete, so one row
        // is held at a time.
        text = QLatin1String("<tr>\r\n");
        for (int f = 0; f < table.FieldCount(); ++f) {
            // Integer fields are right-aligned; values of every kind are written as the grid would
            // show them, dates through the locale's formatter.
            const bool number = table.Fields().at(f).Kind == TExportFieldKind::Integer;
            text += number ? QLatin1String(" <td width=88 align=\"right\">")
                           : QLatin1String(" <td width=88 align=\"left\">");
            text += wrap.Open + Escaped(table.Value(r, f).ShownText(formatter)) + wrap.Close +
                    QLatin1String("\r\n</td>\r\n");
        }
        text += QLatin1String("</tr>\r\n");
        sink.Append(text);
    }
    sink.Append("</table>\r\n</body>\r\n</html>\r\n");
    return sink.Finish();
}
} // namespace Export
