// Where the help page of a topic is: HTML pages named after their topics, installed with the program.
#pragma once

#include <QString>
#include <QStringList>

struct THelpPage {
    QString Path;   // the page found, or where it was looked for first when it exists nowhere
    QString Anchor; // the part after "|" of a topic such as "renaming-actions|add"
    bool Exists = false;
};

// The folders searched, in order: the installed one, share/tobrix/help beside the program's bin folder, then
// the source tree's docs/help for a program run from its build folder.
QStringList HelpFolders();
THelpPage FindHelpPage(const QString& topic, const QStringList& folders);
