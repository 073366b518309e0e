// The export formats and the file names that choose them.
#include "export/exportFormat.h"

#include "export/exportStrings.h"

namespace {
// Extension is without its dot. A null filter text marks a row that only adds an extension.
struct TFormatEntry {
    TExportFormat Format;
    const char* Extension;
    TTranslatable Filter;
};

// The first entry of a format gives its default extension and its filter; later ones only more extensions.
constexpr TFormatEntry Formats[] = {
    {TExportFormat::Text, "txt", {"Export", QT_TRANSLATE_NOOP("Export", "Text files (*.txt)|*.txt")}},
    {TExportFormat::Csv, "csv", {"Export", QT_TRANSLATE_NOOP("Export", "CSV files (*.csv)|*.csv")}},
    {TExportFormat::Html,
     "html",
     {"Export", QT_TRANSLATE_NOOP("Export", "HTML documents (*.htm, *.html)|*.htm;*.html")}},
    {TExportFormat::Html, "htm", {"Export", nullptr}},
    {TExportFormat::Xml, "xml", {"Export", QT_TRANSLATE_NOOP("Export", "XML documents (*.xml)|*.xml")}},
    {TExportFormat::Sylk, "slk", {"Export", QT_TRANSLATE_NOOP("Export", "SYLK files (*.slk)|*.slk")}},
    {TExportFormat::Xlsx, "xlsx", {"Export", QT_TRANSLATE_NOOP("Export", "XLSX files (*.xlsx)|*.xlsx")}},
    {TExportFormat::Json, "json", {"Export", QT_TRANSLATE_NOOP("Export", "JSON files (*.json)|*.json")}},
};
} // namespace

namespace Export {
// Only the last dot counts. If a "/" follows it, the dot belongs to a folder: "a.b/report" has no
// format. The comparison ignores case: "Report.CSV" gives Csv, and "name." matches nothing.
std::optional<TExportFormat> FormatOfFileName(const QString& fileName) {
    const qsizetype dot = fileName.lastIndexOf(u'.');
    if (dot < 0 || fileName.indexOf(u'/', dot) >= 0)
        return std::nullopt;
    const QString extension = fileName.mid(dot + 1).toLower();
    for (const TFormatEntry& entry : Formats) {
        if (extension == QLatin1String(entry.Extension))
            return entry.Format;
    }
    return std::nullopt;
}

// Follows the table order: txt, csv, html, htm, xml, slk and xlsx, then the translated " or " and
// json. takeLast needs a non-empty list, which the eight rows give.
QString AcceptedExtensions() {
    QStringList names;
    for (const TFormatEntry& entry : Formats)
        names.append(QLatin1String(entry.Extension));
    const QString last = names.takeLast();
    return names.join(QStringLiteral(", ")) + ExportStrings::ListOr.Text() + last;
}

// The first matching row wins, so Html gives "html", not "htm". A format with no row gives an
// empty string.
QString DefaultExtension(TExportFormat format) {
    for (const TFormatEntry& entry : Formats) {
        if (entry.Format == format)
            return QLatin1String(entry.Extension);
    }
    return {};
}

// As with DefaultExtension, the first row holds the filter, so the "htm" row's null filter is
// never read.
QString DialogFilter(TExportFormat format) {
    for (const TFormatEntry& entry : Formats) {
        if (entry.Format == format)
            return entry.Filter.Text();
    }
    return {};
}
} // namespace Export
