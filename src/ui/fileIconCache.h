// File-type icons of the two file grids: asked of the desktop's icon theme once per extension and selection
// state, then drawn from memory for the life of the list.
#pragma once

#include "files/fileExtBitmaps.h"

#include <QList>
#include <QMimeDatabase>
#include <QPixmap>

class TFileIconCache {
public:
    static constexpr int IconSize = 16;

    // The icon of the file's type; all files with one extension share the icon of the first one seen. A
    // name without an extension, or of a type the desktop does not know, gets the generic file icon.
    const QPixmap& Icon(const QString& fileName, bool selected);
    // Drawn instead of the type's icon for a file that no longer exists.
    const QPixmap& MissingFile();
    void Clear();
    int Count() const { return FSlots.Count(); }

private:
    QPixmap Fetch(const QString& fileName, bool selected);

    TFileExtBitmaps FSlots;
    QList<QPixmap> FIcons;
    QPixmap FMissing;
    QMimeDatabase FMimeTypes;
};
