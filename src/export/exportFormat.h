// The export formats, the file names that choose them, and the options every writer takes.
#pragma once

#include "platform/localeInfo.h"

#include <QString>
#include <optional>

// In the order of the tags of the window's export menu items.
enum class TExportFormat {
    Text,
    Html,
    Xml,
    Sylk,
    Csv,
    Xlsx,
    Json,
};

// The font of HTML and XLSX cells; the window passes the system's general font. An empty family leaves the
// choice to the reader of the file.
struct TExportFont {
    QString Family;
    int PointSize = 0;
    quint32 Rgb = 0x000000;
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    bool StrikeOut = false;
};

struct TExportOptions {
    // Dates of the text, CSV, HTML and SYLK files are written in the locale's date-time format.
    TLocaleInfo Locale = TLocaleInfo::FromSystem();
    TExportFont Font;
};

namespace Export {
// The format a file name's extension names (case-insensitive): txt, csv, htm or html, xml, slk, xlsx, json.
std::optional<TExportFormat> FormatOfFileName(const QString& fileName);
// The extensions above as a list for a message: "txt, csv, html, htm, xml, slk, xlsx or json".
QString AcceptedExtensions();
// The default extension (without its dot) and the save dialog's filter ("Text files (*.txt)|*.txt").
QString DefaultExtension(TExportFormat format);
QString DialogFilter(TExportFormat format);
} // namespace Export
