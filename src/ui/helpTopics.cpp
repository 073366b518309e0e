// Finding the help page of a topic.
#include "ui/helpTopics.h"

#include "platform/fileInfo.h"

#include <QCoreApplication>
#include <QDir>

QStringList HelpFolders() {
    const QString installed =
        QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/tobrix/help"));
    return {installed, QStringLiteral(TOBRIX_SOURCE_DIR "/docs/help")};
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
