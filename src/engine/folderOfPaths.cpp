// Folders of consecutive paths, each opened once.
#include "engine/folderOfPaths.h"

#include "base/pathParts.h"

// Keeps one folder open and reopens it only when the path's folder differs from the last one, with
// a null FPath marking the first call. A failed open is remembered too, so later paths in that
// folder get null without a retry. A path without a slash returns null and leaves `name`
// untouched.
const Platform::TFolder* TFolderOfPaths::Open(const QString& path, QString& name) {
    const qsizetype slash = Base::LastSlashOf(path);
    if (slash < 0)
        return nullptr;
    const QStringView folder = Base::FolderOfPath(path);
    if (FPath.isNull() || folder != FPath) {
        FPath = folder.toString();
        FFolder.Close();
        Platform::OpenFolder(FPath, FFolder);
    }
    name = path.mid(slash + 1);
    return FFolder.IsOpen() ? &FFolder : nullptr;
}
