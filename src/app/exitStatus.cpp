// The exit status table in the form --help prints it.
#include "app/exitStatus.h"

#include "app/headlessCommand.h"

#include <QStringList>

// The rows for 0, 1 and 2 must sit at those indexes, so reordering the table or inserting a row
// before them fails the build here.
static_assert(ExitStatuses[int(THeadlessStatus::Success)].Value == int(THeadlessStatus::Success) &&
                  ExitStatuses[int(THeadlessStatus::RunFailed)].Value == int(THeadlessStatus::RunFailed) &&
                  ExitStatuses[int(THeadlessStatus::Usage)].Value == int(THeadlessStatus::Usage),
              "the table lists the statuses of the headless commands at their own values");

QString ExitStatusText(int width) {
    const QString indent(5, u' ');
    QString text = QCoreApplication::translate("App", "Exit status:") + u'\n';
    for (const TExitStatus& status : ExitStatuses) {
        QString line = QStringLiteral("  %1  ").arg(status.Value);
        qsizetype lineStart = 0;
        for (const QString& word : status.Meaning.Text().split(u' ', Qt::SkipEmptyParts)) {
            // A word wraps only when the line already holds more than the indent. So the first
            // word of each status, and the first word after a wrap, are always placed, even when
            // longer than `width`. "  N  " is five characters, as long as the indent, so wrapped
            // lines align with the first.
            if (line.size() - lineStart > indent.size() &&
                line.size() - lineStart + 1 + word.size() > width) {
                line += u'\n';
                lineStart = line.size();
                line += indent;
            } else if (!line.endsWith(u' ')) {
                line += u' ';
            }
            line += word;
        }
        text += line + u'\n';
    }
    return text;
}
