// Loads a module of the program (a Qt plugin it opens only when it needs it) and hands over the interface
// its plugin object implements.
#pragma once

#include <QObject>
#include <QString>

// The plugin object of the module `fileName`, looked for beside the program (a build) and then in the
// program's library folder (an install); none when no such file loads, with why in `problem` (and `missing`
// set when there is no such file at all). The module stays loaded until the program ends.
QObject* LoadModule(const QString& fileName, QString* problem, bool* missing = nullptr);

// The module's plugin object as `TInterface` (declared with Q_DECLARE_INTERFACE); none when the module does
// not load or implements another interface (another version of it), with why in `problem`.
template <typename TInterface>
TInterface* LoadModuleInterface(const QString& fileName, QString* problem, bool* missing = nullptr) {
    QObject* plugin = LoadModule(fileName, problem, missing);
    auto* found = qobject_cast<TInterface*>(plugin);
    if (plugin && !found && problem)
        *problem = QStringLiteral("%1 does not offer %2")
                       .arg(fileName, QLatin1String(qobject_interface_iid<TInterface*>()));
    return found;
}
