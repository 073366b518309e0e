// The checks of names a project is to keep.
#include "files/nameWarnings.h"

#include "files/filesStrings.h"
#include "platform/pathNames.h"
#include "base/textCase.h"

namespace FileNames {
QString SkipWarning(const QString& path) {
    if (!Platform::IsFaithfulName(path))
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
