// Icons from the desktop's theme through the MIME database, the style's generic file icon as the fallback.
#include "ui/fileIconCache.h"

#include <QApplication>
#include <QFileIconProvider>
#include <QIcon>
#include <QPainter>
#include <QStyle>

namespace {
QIcon GenericFileIcon() {
    static const QIcon icon = QFileIconProvider().icon(QAbstractFileIconProvider::File);
    return icon;
}
} // namespace

const QPixmap& TFileIconCache::Icon(const QString& fileName, bool selected) {
    const int slot = FSlots.IndexOf(fileName, selected);
    if (slot >= 0)
        return FIcons.at(slot);
    FSlots.Add(fileName, selected);
    FIcons.append(Fetch(fileName, selected));
    return FIcons.constLast();
}

QPixmap TFileIconCache::Fetch(const QString& fileName, bool selected) {
    QIcon icon;
    // The extension decides, never the file's content: the cache keys by extension, and reading 100,000
    // files to tell their types is what the cache is there to avoid.
    if (!TFileExtBitmaps::ExtOf(fileName).isEmpty()) {
        const QMimeType type = FMimeTypes.mimeTypeForFile(fileName, QMimeDatabase::MatchExtension);
        if (type.isValid() && !type.isDefault()) {
            icon = QIcon::fromTheme(type.iconName());
            if (icon.isNull())
                icon = QIcon::fromTheme(type.genericIconName());
        }
    }
    if (icon.isNull())
        icon = GenericFileIcon();
    return icon.pixmap(QSize(IconSize, IconSize), selected ? QIcon::Selected : QIcon::Normal);
}

const QPixmap& TFileIconCache::MissingFile() {
    if (FMissing.isNull()) {
        // The generic file with a red cross: the file's type no longer matters, its absence does.
        FMissing = GenericFileIcon().pixmap(QSize(IconSize, IconSize), QIcon::Disabled);
        if (FMissing.isNull()) {
            FMissing = QPixmap(IconSize, IconSize);
            FMissing.fill(Qt::transparent);
        }
        QPainter painter(&FMissing);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xFF, 0, 0), 2));
        painter.drawLine(4, 4, IconSize - 4, IconSize - 4);
        painter.drawLine(IconSize - 4, 4, 4, IconSize - 4);
    }
    return FMissing;
}

void TFileIconCache::Clear() {
    FSlots.Clear();
    FIcons.clear();
}
