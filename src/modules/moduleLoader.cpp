// Loading the program's modules through Qt's plugin loader, which checks that a module was built for this
// Qt before it runs any of its code.
#include "modules/moduleLoader.h"

#include "platform/pathNames.h"

#include <QFileInfo>
#include <QPluginLoader>

QObject* LoadModule(const QString& fileName, QString* problem, bool* missing) {
    QString reason;
    for (const QString& path : Platform::ModulePaths(fileName)) {
        if (!QFileInfo::exists(path))
            continue;
        QPluginLoader loader(path);
        if (QObject* plugin = loader.instance())
            return plugin;
        reason = loader.errorString();
    }
    if (missing)
        *missing = reason.isEmpty();
    if (problem)
        *problem =
            reason.isEmpty() ? QStringLiteral("not found in %1").arg(Platform::ExecutableFolder()) : reason;
    return nullptr;
}
