// Finding the help page of a topic.
#include "ui/helpTopics.h"

#include "platform/fileInfo.h"

#include <QCoreApplication>
#include <QDir>

QStringList HelpFolders() {
    const QString programFolder = QCoreApplication::applicationDirPath();
    QStringList folders{QDir::cleanPath(programFolder + QStringLiteral("/" TOBRIX_HELP_FROM_BINDIR))};
    // Only a program inside its own build folder looks into the source tree; an installed one never does.
    if (programFolder.startsWith(QStringLiteral(TOBRIX_BINARY_DIR "/")))
        folders.append(QStringLiteral(TOBRIX_SOURCE_DIR "/docs/help"));
    return folders;
}

THelpPage FindHelpPage(const QString& topic, const QStringList& folders) {
    THelpPage page;
    const qsizetype bar = topic.indexOf(u'|');
    const QString name = bar < 0 ? topic : topic.left(bar);
    if (bar >= 0)
        page.Anchor = topic.mid(bar + 1);
    for (const QString& folder : folders) {
        const QString path = folder + u'/' + name + QStringLiteral(".html");
        if (page.Path.isEmpty())
            page.Path = path;
        if (Platform::FileExists(path)) {
            page.Path = path;
            page.Exists = true;
            break;
        }
    }
    return page;
}
