// The command line's names of the sort keys of the project's file list.
#include "files/fileListSort.h"

#include <QStringList>

std::optional<TFileListSort> TFileListSort::FromText(const QString& text) {
    static const struct {
        const char* Name;
        TKey Key;
    } keys[] = {
        {"natural", TKey::Natural}, {"name", TKey::Name}, {"path", TKey::Path}, {"modified", TKey::Modified},
        {"created", TKey::Created}, {"size", TKey::Size}, {"type", TKey::Type},
    };
    const QStringList parts = text.trimmed().toLower().split(u':');
    if (parts.size() > 2)
        return std::nullopt;
    TFileListSort sort;
    if (parts.size() == 2) {
        const QString direction = parts.at(1).trimmed();
        if (direction != QLatin1String("desc") && direction != QLatin1String("asc"))
            return std::nullopt;
        sort.Descending = direction == QLatin1String("desc");
    }
    const QString name = parts.at(0).trimmed();
    for (const auto& key : keys) {
        if (name == QLatin1String(key.Name)) {
            sort.Key = key.Key;
            return sort;
        }
    }
    return std::nullopt;
}
