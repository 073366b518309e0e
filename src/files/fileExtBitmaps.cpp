// Slots of the file-type icon cache.
#include "files/fileExtBitmaps.h"

#include "platform/textCase.h"

namespace {
QString KeyOf(const QString& FileName, bool Selected) {
    return TFileExtBitmaps::ExtOf(FileName) + (Selected ? QStringLiteral("|1") : QStringLiteral("|0"));
}
} // namespace

QString TFileExtBitmaps::ExtOf(const QString& FileName) {
    for (qsizetype i = FileName.size() - 1; i >= 0; --i) {
        const QChar c = FileName.at(i);
        if (c == u'.')
            return Platform::LowerCase(FileName.mid(i));
        if (c == u'/' || c == u'\\')
            break;
    }
    return {};
}

int TFileExtBitmaps::IndexOf(const QString& FileName, bool Selected) const {
    return FSlots.value(KeyOf(FileName, Selected), -1);
}

int TFileExtBitmaps::Add(const QString& FileName, bool Selected) {
    const QString key = KeyOf(FileName, Selected);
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
