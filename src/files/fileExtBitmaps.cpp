// Slots of the file-type icon cache.
#include "files/fileExtBitmaps.h"

#include "base/textCase.h"

namespace {
// The key pairs the lower-cased extension with "|1" or "|0", so "A.TXT" and "b.txt" share one slot
// per selection state.
QString KeyOf(const QString& fileName, bool selected) {
    return TFileExtBitmaps::ExtOf(fileName) + (selected ? QStringLiteral("|1") : QStringLiteral("|0"));
}
} // namespace

QString TFileExtBitmaps::ExtOf(const QString& fileName) {
    // Scans back from the end, and a path separator met before any dot means no extension, so
    // "dir.d/file" gives "".
    for (qsizetype i = fileName.size() - 1; i >= 0; --i) {
        const QChar c = fileName.at(i);
        if (c == u'.')
            return Base::LowerCase(fileName.mid(i));
        if (c == u'/' || c == u'\\')
            break;
    }
    return {};
}

int TFileExtBitmaps::IndexOf(const QString& fileName, bool selected) const {
    return FSlots.value(KeyOf(fileName, selected), -1);
}

// Slots are numbered 0, 1, 2 and so on, in the order keys are first added; adding a known key
// returns its existing slot.
int TFileExtBitmaps::Add(const QString& fileName, bool selected) {
    const QString key = KeyOf(fileName, selected);
    const auto found = FSlots.constFind(key);
    if (found != FSlots.constEnd())
        return found.value();
    FSlots.insert(key, FCount);
    return FCount++;
}

void TFileExtBitmaps::Clear() {
    FSlots.clear();
    FCount = 0;
}
