// A sort of the project's file list by one key, as the command line names it ("natural", "size:desc").
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

struct TFileListSort {
    enum class TKey {
        Natural,  // the file name in natural order ("IMG_2" before "IMG_10")
        Name,     // the file name, letter case ignored
        Path,     // the whole path, as the grid's path column sorts
        Modified, // the grid's columns
        Created,
        Size,
        Type,
    };
    TKey Key = TKey::Natural;
    bool Descending = false;

    // "natural", "name", "path", "modified", "created", "size" or "type", each optionally followed by ":desc"
    // (or ":asc"); letter case and blanks around the parts do not count. Nothing for any other text.
    static std::optional<TFileListSort> FromText(const QString& text);
    // The key names FromText reads, in the order above.
    static QStringList KeyNames();
};
