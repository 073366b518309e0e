// The user's window settings between runs: what is read at start, the rules for masks, recent projects,
// column widths and placement, and what is written back at exit.
#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <optional>

namespace Platform {
class TUserSettings;
}

namespace WindowSettings {
constexpr int MaxMasks = 16;
constexpr int MaxRecentProjects = 12;
const QList<int> SelFolderColumnWidths{180, 110, 42, 72, 110};
const QList<int> ProjectColumnWidths{280, 110, 42, 72, 110};
const QList<int> PreviewColumnWidths{43, 122, 126, 160, 115};
} // namespace WindowSettings

struct TWindowSettings {
    QString LastFolder;
    // Kept as read and written back unchanged until the folder panel owns it.
    std::optional<QString> Mask;
    bool IncludeReadOnly = false;
    bool IncludeSubDirs = false;
    bool XmlLog = false;
    bool ShowHints = true;
    bool FullPathInTitleBar = false;
    // Header clicks sort names in natural order ("IMG_2" before "IMG_10"); off keeps the plain order.
    bool NaturalOrder = false;
    // "" follows the system's language, else "en" or "uk"; the program reads it when it starts.
    QString Language;
    bool PrintOptShowFileNumbers = true;
    bool PrintOptShowFullPaths = false;
    bool PrintOptOmitExt = true;
    bool AllowAddDuplicates = false;
    QStringList Masks;          // item 0 first, at most MaxMasks
    QStringList RecentProjects; // newest first, at most MaxRecentProjects
    QList<int> SelFolderColumnWidths = WindowSettings::SelFolderColumnWidths;
    QString SelFolderSortOrder = QStringLiteral("0");
    QList<int> ProjectColumnWidths = WindowSettings::ProjectColumnWidths;
    QList<int> PreviewColumnWidths = WindowSettings::PreviewColumnWidths;
    // The normal (not maximized) rectangle; none when it was never saved or cannot be read.
    std::optional<QRect> Placement;
    bool Maximized = false;
};

// Reads every value with its default; `currentFolder` is the default of LastFolder. Recent projects whose
// file no longer exists are left out.
TWindowSettings LoadWindowSettings(const Platform::TUserSettings& store, const QString& currentFolder);
void SaveWindowSettings(const TWindowSettings& settings, Platform::TUserSettings& store);

// Column widths from their text: split at every ";" (empty parts count); each column whose part is a
// width takes it, the others keep theirs.
QList<int> ParseColumnWidths(const QList<int>& widths, const QString& text);
QString ColumnWidthsText(const QList<int>& widths);

// Where a first start puts the window on a screen with `available` room: 70% of it, at least 960 x 700 where
// that fits and never below `minimum`, centred.
QRect FirstStartGeometry(const QRect& available, const QSize& minimum);

// `path` put at the top of the recent projects, an equal path (by the file system's rule) taken out, at
// most MaxRecentProjects kept.
QStringList AddRecentProject(const QStringList& recent, const QString& path);
