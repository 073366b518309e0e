// Starting with a window: the choice, and the window's part of the program loaded where it lies.
#include "app/windowStart.h"

#include "app/commandLine.h"
#include "app/commandLineSwitches.h"
#include "modules/moduleLoader.h"

bool DisplayNamed() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

TStartMode ChooseStartMode(const QStringList& arguments, bool displayNamed) {
    if (!displayNamed)
        return TStartMode::Headless;
    if (!arguments.isEmpty()) {
        const QString& first = arguments.first();
        if (first == QLatin1String("--eval") || first == QLatin1String("--tags"))
            return TStartMode::Headless;
        if (arguments.size() == 1 &&
            (first == QLatin1String("--help") || first == QLatin1String("-h") ||
             first == QLatin1String("--version") || first.startsWith(SwitchSpelling(TSwitchId::Completions))))
            return TStartMode::Headless;
    }
    const TCommandLineRequest request = ParseCommandLine(arguments);
    // An export is a job for scripts: it writes its file and ends, as a test run does.
    if (request.SilentRequested || request.TestRequested || request.ExportFileName ||
        request.IsJournalCommand() || !request.UnknownOptions.isEmpty())
        return TStartMode::Headless;
    return TStartMode::Window;
}

const IWindowModule* LoadWindowModule(QString* problem) {
    const QString fileName = QStringLiteral("tobrix-window.so");
    QString reason;
    bool missing = false;
    const IWindowModule* window = LoadModuleInterface<IWindowModule>(fileName, &reason, &missing);
    if (!window && problem)
        *problem = missing ? fileName + u' ' + reason : reason;
    return window;
}
