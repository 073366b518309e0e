// Reading and writing the window's user settings.
#include "ui/windowSettings.h"

#include "platform/fileInfo.h"
#include "platform/pathCompare.h"
#include "platform/settingsKeys.h"
#include "platform/userSettings.h"
#include "ui/uiStrings.h"

#include <algorithm>

namespace {
using namespace SettingsKeys;
using namespace UiStrings;

// Gives no value when the text is not a whole int: empty, not a number, or beyond the int range.
// Callers can then tell a missing or garbled setting from a stored 0.
std::optional<int> Integer(const QString& text) {
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

// The values of a list subkey ordered by the number their names hold; names that are no number go last.
QStringList NumberedValues(const Platform::TUserSettings& store, const QString& subkey) {
    // Names that are no number get the largest qint64 as their key, so they sort after every
    // numbered name. Example: names "10", "2", "x" get keys 10, 2 and max, which gives the order
    // "2", "10", "x", not the text order.
    QList<std::pair<qint64, QString>> named;
    for (const QString& name : store.Names(subkey)) {
        bool ok = false;
        const qint64 number = name.toLongLong(&ok);
        named.append({ok ? number : std::numeric_limits<qint64>::max(), name});
    }
    // The sort is stable, so names with equal keys keep the order the store gave them. This covers
    // every name that is no number, and "1" beside "01".
    std::stable_sort(named.begin(), named.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList values;
    for (const auto& [number, name] : named)
        values.append(store.Value(subkey, name));
    return values;
}

// Removing the subkey first drops the entries beyond the new list's end. Without it, a list that
// shrank from 5 items to 3 would leave "3" and "4" to be read back next time. Items are written as
// "0", "1", … which NumberedValues reads back in the same order.
void WriteList(Platform::TUserSettings& store, const QString& subkey, const QStringList& items) {
    store.RemoveSubkey(subkey);
    for (int i = 0; i < items.size(); ++i)
        store.SetValue(subkey, QString::number(i), items.at(i));
}

std::optional<QRect> ReadPlacement(const Platform::TUserSettings& store) {
    const auto left = Integer(store.Value(KeyPlacement, ValueLeft));
    const auto top = Integer(store.Value(KeyPlacement, ValueTop));
    const auto right = Integer(store.Value(KeyPlacement, ValueRight));
    const auto bottom = Integer(store.Value(KeyPlacement, ValueBottom));
    // A missing or non-number edge gives no placement, and so does an empty or inverted rectangle.
    if (!left || !top || !right || !bottom || *right <= *left || *bottom <= *top)
        return std::nullopt;
    // Right and Bottom lie just outside the rectangle.
    return QRect(*left, *top, *right - *left, *bottom - *top);
}
} // namespace

// Only as many columns as both lists have are looked at; extra parts are ignored and a negative
// width is not taken. Example: widths {180,110,42,72,110} with text "200;;abc;-5" change only
// column 0 to 200. Empty text splits into one empty part, so every width keeps its default.
QList<int> ParseColumnWidths(const QList<int>& widths, const QString& text) {
    QList<int> result = widths;
    const QStringList parts = text.split(u';');
    for (int column = 0; column < result.size() && column < parts.size(); ++column) {
        if (const auto width = Integer(parts.at(column)); width && *width >= 0)
            result[column] = *width;
    }
    return result;
}

// Joins the widths in the form ParseColumnWidths reads, e.g. {180,110} gives "180;110".
QString ColumnWidthsText(const QList<int>& widths) {
    QStringList parts;
    for (const int width : widths)
        parts.append(QString::number(width));
    return parts.join(u';');
}

// Only entries equal to `path` are taken out. Example: 12 other paths plus the new one make 13,
// and the oldest is cut off.
QStringList AddRecentProject(const QStringList& recent, const QString& path) {
    QStringList result{path};
    for (const QString& item : recent) {
        if (!Platform::SamePath(item, path))
            result.append(item);
    }
    while (result.size() > WindowSettings::MaxRecentProjects)
        result.removeLast();
    return result;
}

TWindowSettings LoadWindowSettings(const Platform::TUserSettings& store, const QString& currentFolder) {
    TWindowSettings s;
    s.LastFolder = store.Value(KeySettings, ValueLastFolder, currentFolder);
    // A lone "\n" default marks "nothing stored". A stored empty mask is then still kept, as an
    // empty string, and not read as absent.
    if (const QString mask = store.Value(KeySettings, ValueMask, QStringLiteral("\n")); mask != u"\n")
        s.Mask = mask;
    s.IncludeReadOnly = store.Flag(KeySettings, ValueIncludeReadOnly, s.IncludeReadOnly);
    s.IncludeSubDirs = store.Flag(KeySettings, ValueIncludeSubDirs, s.IncludeSubDirs);
    s.XmlLog = store.Flag(KeySettings, ValueXmlLog, s.XmlLog);
    s.ShowHints = store.Flag(KeySettings, ValueShowHints, s.ShowHints);
    s.FullPathInTitleBar = store.Flag(KeySettings, ValueFullPathInTitleBar, s.FullPathInTitleBar);
    s.NaturalOrder = store.Flag(KeySettings, ValueNaturalOrder, s.NaturalOrder);
    s.Language = store.Value(KeySettings, ValueLanguage);
    s.PrintOptShowFileNumbers =
        store.Flag(KeySettings, ValuePrintOptShowFileNumbers, s.PrintOptShowFileNumbers);
    s.PrintOptShowFullPaths = store.Flag(KeySettings, ValuePrintOptShowFullPaths, s.PrintOptShowFullPaths);
    s.PrintOptOmitExt = store.Flag(KeySettings, ValuePrintOptOmitExt, s.PrintOptOmitExt);
    s.AllowAddDuplicates = store.Flag(KeySettings, ValueAllowAddDuplicates, s.AllowAddDuplicates);

    // Only the first MaxMasks in numbered order are kept; any further stored masks are dropped.
    s.Masks = NumberedValues(store, KeyMasks).mid(0, WindowSettings::MaxMasks);
    // "0" is the newest; a file that is gone is left out, and no path comes twice.
    QStringList recent;
    for (const QString& path : NumberedValues(store, KeyRecentProjects)) {
        // Once 12 are kept the loop stops, so later entries are never checked on disk.
        if (recent.size() == WindowSettings::MaxRecentProjects)
            break;
        const bool listed = std::any_of(recent.cbegin(), recent.cend(), [&path](const QString& item) {
            return Platform::SamePath(item, path);
        });
        // An entry is skipped when it is empty, equals a path already kept by SamePath, or is no
        // longer an existing file.
        if (!path.isEmpty() && !listed && Platform::FileExists(path))
            recent.append(path);
    }
    s.RecentProjects = recent;

    // The struct's defaults go in, so a missing value (empty text) leaves the default widths.
    s.SelFolderColumnWidths =
        ParseColumnWidths(s.SelFolderColumnWidths, store.Value(KeySelFolderFilesGrid, ValueColumnWidths));
    s.SelFolderSortOrder = store.Value(KeySelFolderFilesGrid, ValueSortOrder, s.SelFolderSortOrder);
    s.ProjectColumnWidths =
        ParseColumnWidths(s.ProjectColumnWidths, store.Value(KeyProjectFilesGrid, ValueColumnWidths));
    s.PreviewColumnWidths =
        ParseColumnWidths(s.PreviewColumnWidths, store.Value(KeyPreviewGrid, ValueColumnWidths));
    s.Placement = ReadPlacement(store);
    // Maximized is read on its own, so it can be true while Placement is none.
    s.Maximized = store.Flag(KeyPlacement, ValueMaximized, false);
    return s;
}

void SaveWindowSettings(const TWindowSettings& s, Platform::TUserSettings& store) {
    store.SetValue(KeySettings, ValueLastFolder, s.LastFolder);
    // Mask is written only when it was read; otherwise the stored value is left as it is.
    if (s.Mask)
        store.SetValue(KeySettings, ValueMask, *s.Mask);
    store.SetFlag(KeySettings, ValueIncludeReadOnly, s.IncludeReadOnly);
    store.SetFlag(KeySettings, ValueIncludeSubDirs, s.IncludeSubDirs);
    store.SetFlag(KeySettings, ValueXmlLog, s.XmlLog);
    store.SetFlag(KeySettings, ValueShowHints, s.ShowHints);
    store.SetFlag(KeySettings, ValueFullPathInTitleBar, s.FullPathInTitleBar);
    store.SetFlag(KeySettings, ValueNaturalOrder, s.NaturalOrder);
    store.SetValue(KeySettings, ValueLanguage, s.Language);
    store.SetFlag(KeySettings, ValuePrintOptShowFileNumbers, s.PrintOptShowFileNumbers);
    store.SetFlag(KeySettings, ValuePrintOptShowFullPaths, s.PrintOptShowFullPaths);
    store.SetFlag(KeySettings, ValuePrintOptOmitExt, s.PrintOptOmitExt);
    store.SetFlag(KeySettings, ValueAllowAddDuplicates, s.AllowAddDuplicates);
    // Without a placement, the stored edges are left untouched.
    if (s.Placement) {
        const QRect& r = *s.Placement;
        store.SetValue(KeyPlacement, ValueLeft, QString::number(r.left()));
        store.SetValue(KeyPlacement, ValueTop, QString::number(r.top()));
        // Right and bottom are one past the rectangle, as ReadPlacement expects. Example:
        // QRect(100,50,800,600) is stored as right 900 and bottom 650, and reads back as width 800
        // and height 600.
        store.SetValue(KeyPlacement, ValueRight, QString::number(r.left() + r.width()));
        store.SetValue(KeyPlacement, ValueBottom, QString::number(r.top() + r.height()));
    }
    store.SetFlag(KeyPlacement, ValueMaximized, s.Maximized);
    WriteList(store, KeyMasks, s.Masks);
    WriteList(store, KeyRecentProjects, s.RecentProjects);
    store.SetValue(KeySelFolderFilesGrid, ValueColumns, FileGridColumns);
    store.SetValue(KeySelFolderFilesGrid, ValueColumnWidths, ColumnWidthsText(s.SelFolderColumnWidths));
    store.SetValue(KeySelFolderFilesGrid, ValueSortOrder, s.SelFolderSortOrder);
    store.SetValue(KeyProjectFilesGrid, ValueColumns, FileGridColumns);
    store.SetValue(KeyProjectFilesGrid, ValueColumnWidths, ColumnWidthsText(s.ProjectColumnWidths));
    store.SetValue(KeyPreviewGrid, ValueColumns, PreviewGridColumns);
    store.SetValue(KeyPreviewGrid, ValueColumnWidths, ColumnWidthsText(s.PreviewColumnWidths));
    store.Sync();
}

QRect FirstStartGeometry(const QRect& available, const QSize& minimum) {
    // The window's minimum size is too small to work in; a useful size is most of the screen, while a
    // large screen still leaves room beside it.
    const QSize useful(960, 700);
    // Integer division truncates, e.g. a width of 1366 gives 956.
    QSize size(available.width() * 7 / 10, available.height() * 7 / 10);
    // Example: a 1920x1080 area gives 1344x756, already above 960x700. On 1024x600, 70% is
    // 716x420; the useful size bounded to the screen is 960x600, and that is taken.
    size = size.expandedTo(useful.boundedTo(available.size())).expandedTo(minimum);
    QRect placed(QPoint(0, 0), size);
    // For 1344x756 on a 1920x1080 area at (0,0), the centred left is 288 and the top is 162.
    placed.moveCenter(available.center());
    // A window larger than the screen keeps its title bar on it.
    placed.moveTopLeft(
        QPoint(std::max(placed.left(), available.left()), std::max(placed.top(), available.top())));
    return placed;
}
