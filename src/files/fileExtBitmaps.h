// Which cached file-type icon a grid row uses: one per lower-case extension and selection state.
#pragma once

#include <QHash>
#include <QString>

// The window keeps the icons themselves in a list; this decides which slot a file's icon occupies, so the
// shell is asked once per extension and selection state for the life of the list.
class TFileExtBitmaps {
public:
    // The slot of the file's icon, or -1 when the window has to fetch one and call Add.
    int IndexOf(const QString& fileName, bool selected) const;
    int Add(const QString& fileName, bool selected);
    void Clear();
    int Count() const { return FCount; }

    // The extension in lower case with its dot, "" for none: the cache key.
    static QString ExtOf(const QString& fileName);

private:
    QHash<QString, int> FSlots; // ext + '|' + selection state
    int FCount = 0;
};
