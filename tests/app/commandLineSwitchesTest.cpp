// The table of switches against what reads and shows it: the parser takes every spelling of a project switch
// and leaves the commands to the program's start, and --help names every "-" spelling.
#include "app/commandLineSwitches.h"
#include "app/commandLine.h"

#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
// Each spelling is parsed after "--save", and switches that take a value get "=v" added. Command
// rows must come back as an unknown option. Every other row must be recognised and must not be
// taken as the project file name.
TEST(SwitchTable, TheParserReadsEveryProjectSwitchAndNoCommand) {
    for (const TCommandLineSwitch& row : CommandLineSwitches()) {
        for (const char* const* spellings : {row.Posix, row.Slash}) {
            // Only the first two entries of each spelling array are tried; a null entry is
            // skipped.
            for (const char* spelling : {spellings[0], spellings[1]}) {
                if (!spelling)
                    continue;
                const QString argument =
                    QLatin1String(spelling) + (row.Value == TSwitchValue::None ? "" : "=v");
                const TCommandLineRequest request = ParseCommandLine({QStringLiteral("--save"), argument});
                if (row.Command) {
                    EXPECT_EQ(request.UnknownOptions, QStringList{argument});
                    continue;
                }
                EXPECT_TRUE(IsCommandLineSwitch(argument)) << argument.toStdString();
                EXPECT_TRUE(request.UnknownOptions.isEmpty()) << argument.toStdString();
                EXPECT_TRUE(request.ProjectFileName.isEmpty()) << argument.toStdString();
            }
        }
    }
}

// Runs the built program with --help and looks for each non-null "-" spelling in its output.
TEST(SwitchTable, HelpNamesEverySwitch) {
    QProcess process;
    process.start(QStringLiteral(TOBRIX_EXECUTABLE), {QStringLiteral("--help")});
    ASSERT_TRUE(process.waitForFinished(30000));
    const QString help = QString::fromUtf8(process.readAllStandardOutput());
    for (const TCommandLineSwitch& row : CommandLineSwitches()) {
        for (const char* spelling : row.Posix) {
            if (!spelling)
                continue;
            // The spelling must stand alone: before it comes the start of the output, a space,
            // ",", "[" or "|"; after it comes "=", ",", a space, "]", "|", a newline or the end.
            // For example, "-s" then matches in " -s, " but not inside "--save", where a "-"
            // precedes it.
            const QRegularExpression named(QStringLiteral("(^|[ ,\\[|])") +
                                           QRegularExpression::escape(QLatin1String(spelling)) +
                                           QStringLiteral("([=, \\]|\\n]|$)"));
            EXPECT_TRUE(help.contains(named)) << spelling;
        }
    }
}
} // namespace
