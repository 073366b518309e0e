// Entry of the tobrix executable.
#include "app/evalCommand.h"
#include "platform/version.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>

namespace
{
const char* const UsageText = "Usage: tobrix [OPTION]...\n"
                              "Batch file renamer.\n"
                              "\n"
                              "  --help      show this text and exit\n"
                              "  --version   show the program's version and exit\n"
                              "  --eval [--kind] EXPRESSION\n"
                              "              evaluate EXPRESSION as a custom rule does and print the result\n"
                              "              (with --kind, its kind code and a tab first)\n";
}

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Tobrix"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tobrix"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TOBRIX_VERSION));

    const QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (!args.isEmpty() && args.first() == QLatin1String("--eval"))
        return RunEvalCommand(args.mid(1), out, err);
    if (args.size() == 1 && args.first() == QLatin1String("--version")) {
        out << "Tobrix " << TOBRIX_VERSION << Qt::endl;
        return 0;
    }
    if (args.size() == 1 && (args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h"))) {
        out << UsageText;
        return 0;
    }
    err << UsageText;
    return 2;
}
