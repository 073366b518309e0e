// The checks of names a project is to keep.
#include "files/nameWarnings.h"

#include "base/textCase.h"
#include "files/filesStrings.h"
#include "platform/pathNames.h"

#include <algorithm>

namespace FileNames {
QString SkipWarning(const QString& path) {
    // Plain ASCII survives the round trip through bytes whatever the system's encoding, so the costly check
    // is left to the other names; folder adds ask this for every row.
    const bool ascii = std::all_of(path.cbegin(), path.cend(), [](QChar c) { return c.unicode() < 0x80; });
    if (!ascii && !Platform::IsFaithfulName(path))
        return FilesStrings::MsgNameNotText.arg(Base::PrintableName(path));
    if (Base::HasLineBreak(path))
        return FilesStrings::MsgNameLineBreak.arg(Base::PrintableName(path));
    return {};
}

QString SkipWarning(const QByteArray& nativePath) {
    if (!Platform::IsFaithfulName(nativePath))
        return FilesStrings::MsgNameNotText.arg(Base::PrintableName(nativePath));
    if (nativePath.contains('\r') || nativePath.contains('\n'))
        return FilesStrings::MsgNameLineBreak.arg(Base::PrintableName(nativePath));
    return {};
}
} // namespace FileNames
