// The folder and the name of a path.
#include "base/pathParts.h"

namespace Base {
// A name is short next to its folder: a plain loop from the end beats QString::lastIndexOf, which showed up
// in runs of 100,000 files.
qsizetype LastSlashOf(QStringView path) {
    const QChar* const data = path.data();
    for (qsizetype i = path.size() - 1; i >= 0; --i) {
        if (data[i] == u'/')
            return i;
    }
    return -1;
}

QStringView FolderOfPath(QStringView path) {
    qsizetype end = LastSlashOf(path);
    if (end < 0)
        return {};
    while (end > 0 && path[end - 1] == u'/')
        --end;
    return end == 0 ? path.left(1) : path.left(end);
}

QStringView NameOfPath(QStringView path) {
    return path.sliced(LastSlashOf(path) + 1);
}
} // namespace Base
