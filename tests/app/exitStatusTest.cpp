// The exit statuses as --help and the manual page list them: exactly the program's table, in its order.
#include "app/exitStatus.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
using TListed = QList<std::pair<int, QString>>;

TListed Table() {
    TListed table;
    for (const TExitStatus& status : ExitStatuses)
        table.append({status.Value, status.Meaning.Text()});
    return table;
}

// The lines after "Exit status:" up to the first line that is not indented; a status starts each entry and
// indented lines carry on its meaning.
TListed FromHelp(const QString& help) {
    TListed listed;
    const QStringList lines = help.split(u'\n');
    qsizetype i = lines.indexOf(QStringLiteral("Exit status:"));
    if (i < 0)
        return listed;
    static const QRegularExpression entry(QStringLiteral("^  (\\d+)  (.*)$"));
    for (++i; i < lines.size() && lines.at(i).startsWith(u' '); ++i) {
        const QRegularExpressionMatch match = entry.match(lines.at(i));
        if (match.hasMatch())
            listed.append({match.captured(1).toInt(), match.captured(2)});
        else if (!listed.isEmpty())
            listed.last().second += u' ' + lines.at(i).trimmed();
    }
    return listed;
}

// The entries of the section EXIT STATUS: ".TP", ".B <status>", then the meaning's lines.
TListed FromManPage(const QString& page) {
    TListed listed;
    bool inSection = false;
    for (QString line : page.split(u'\n')) {
        line.replace(QStringLiteral("\\-"), QStringLiteral("-"));
        if (line.startsWith(QStringLiteral(".SH")))
            inSection = line == QStringLiteral(".SH \"EXIT STATUS\"");
        else if (!inSection || line == QStringLiteral(".TP"))
            continue;
        else if (line.startsWith(QStringLiteral(".B ")))
            listed.append({line.mid(3).toInt(), QString()});
        else if (line.startsWith(u'.'))
            inSection = false; // what follows the table is prose
        else if (!listed.isEmpty())
            listed.last().second += (listed.last().second.isEmpty() ? "" : " ") + line;
    }
    return listed;
}

TEST(ExitStatuses, HelpAndManualPageListTheProgramsTable) {
    QProcess process;
    process.start(QStringLiteral(TOBRIX_EXECUTABLE), {QStringLiteral("--help")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(FromHelp(QString::fromUtf8(process.readAllStandardOutput())), Table());

    QFile page(QStringLiteral(TOBRIX_MAN_PAGE));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_EQ(FromManPage(QString::fromUtf8(page.readAll())), Table());
}
} // namespace
