// The command line's names of the sort keys of the project's file list.
#include "files/fileListSort.h"

#include <QStringList>

namespace {
// KeyNames lists the names in this order.
const struct {
    const char* Name;
    TFileListSort::TKey Key;
} Keys[] = {
    {"natural", TFileListSort::TKey::Natural}, {"name", TFileListSort::TKey::Name},
    {"path", TFileListSort::TKey::Path},       {"modified", TFileListSort::TKey::Modified},
    {"created", TFileListSort::TKey::Created}, {"size", TFileListSort::TKey::Size},
    {"type", TFileListSort::TKey::Type},
};
} // namespace

QStringList TFileListSort::KeyNames() {
    QStringList names;
    for (const auto& key : Keys)
        names.append(QLatin1String(key.Name));
    return names;
}

std::optional<TFileListSort> TFileListSort::FromText(const QString& text) {
    // Accepts "key", "key:asc" or "key:desc", ignoring case and blanks around each part; more than
    // one colon fails. Example: " Size : DESC " gives Size, descending.
    const QStringList parts = text.trimmed().toLower().split(u':');
    if (parts.size() > 2)
        return std::nullopt;
    // Without a direction, the defaults of TFileListSort stand.
    TFileListSort sort;
    if (parts.size() == 2) {
        const QString direction = parts.at(1).trimmed();
        if (direction != QLatin1String("desc") && direction != QLatin1String("asc"))
            return std::nullopt;
        sort.Descending = direction == QLatin1String("desc");
    }
    const QString name = parts.at(0).trimmed();
    for (const auto& key : Keys) {
        if (name == QLatin1String(key.Name)) {
            sort.Key = key.Key;
            return sort;
        }
    }
    // An unknown key name gives no sort, even when the direction was valid.
    return std::nullopt;
}
