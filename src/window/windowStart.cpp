// The window's part of the program, a module of its own: the probe of the window platform, the start
// sequence, and the entries the program's start finds them by.
#include "app/windowStart.h"
#include "app/appStrings.h"
#include "app/commandLine.h"
#include "app/uiTranslation.h"
#include "platform/platformStrings.h"
#include "platform/userSettings.h"
#include "platform/version.h"
#include "ui/mainWindow.h"
#include "ui/runController.h"
#include "window/windowCommandLine.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLockFile>
#include <QStandardPaths>
#include <QTimer>

#include <csignal>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {
// The end of the pipe to the parent in the probing child.
int ProbeOutput = -1;

// In the probing child: every message goes to the parent, and the fatal one ends the child quietly (no
// core dump, no message on the terminal).
void ProbeMessageHandler(QtMsgType type, const QMessageLogContext&, const QString& message) {
    const QByteArray line = message.toLocal8Bit() + '\n';
    [[maybe_unused]] const ssize_t written = ::write(ProbeOutput, line.constData(), size_t(line.size()));
    if (type == QtFatalMsg)
        ::_exit(1);
}

constexpr int ProbeTimeoutMs = 20000;
} // namespace

std::optional<QString> WindowPlatformProblem(int argc, char* argv[]) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0)
        return QString::fromLocal8Bit(strerror(errno));
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipeEnds[0]);
        ::close(pipeEnds[1]);
        return QString::fromLocal8Bit(strerror(errno));
    }
    if (child == 0) {
        ::close(pipeEnds[0]);
        ProbeOutput = pipeEnds[1];
        qInstallMessageHandler(ProbeMessageHandler);
        // Qt takes its own options (-platform, -display) out of the arguments; the parent keeps its copy.
        std::vector<char*> arguments(argv, argv + argc);
        arguments.push_back(nullptr);
        int count = argc;
        const QGuiApplication probe(count, arguments.data());
        ::_exit(0);
    }
    ::close(pipeEnds[1]);
    ::fcntl(pipeEnds[0], F_SETFL, O_NONBLOCK);
    QByteArray messages;
    const auto readMessages = [&] {
        char buffer[512];
        for (ssize_t got; (got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            messages.append(buffer, got);
    };
    QElapsedTimer timer;
    timer.start();
    int status = 0;
    pid_t ended = 0;
    while ((ended = ::waitpid(child, &status, WNOHANG)) == 0 && timer.elapsed() < ProbeTimeoutMs) {
        readMessages();
        ::usleep(5000);
    }
    readMessages();
    ::close(pipeEnds[0]);
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
        return AppStrings::MsgWindowSystemSilent.Text();
    }
    if (ended == child && WIFEXITED(status) && WEXITSTATUS(status) == 0)
        return std::nullopt;
    // The first line that Qt wrote names the cause (no such plugin, no connection to the display).
    const QString reason = QString::fromLocal8Bit(messages).trimmed().section(u'\n', 0, 0).trimmed();
    return reason.isEmpty() ? AppStrings::MsgWindowSystemFailed.Text() : reason;
}

int RunWindow(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QCoreApplication::setApplicationName(PlatformStrings::ProgramName);
    QCoreApplication::setOrganizationName(PlatformStrings::ProgramName);
    QCoreApplication::setApplicationVersion(QStringLiteral(TOBRIX_VERSION));
    // Ties the window to its desktop entry: icon and name in docks and task switchers (Wayland's app id).
    QGuiApplication::setDesktopFileName(AppStrings::DesktopFileName);
    Platform::TUserSettings settings;
    InstallUiTranslation(settings);
    // Marks a running program for others; whether it could be taken changes nothing.
    QLockFile lock(QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + u'/' +
                   AppStrings::MutexName + QStringLiteral(".lock"));
    lock.tryLock(0);

    // QApplication has taken its own options out of argv.
    QStringList arguments;
    QList<QByteArray> nativeArguments;
    for (int i = 1; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
        nativeArguments.append(QByteArray(argv[i]));
    }
    const TCommandLineRequest request = ParseCommandLine(arguments, nativeArguments);

    TMainWindow window(settings);
    window.ShowAtSavedPlacement();
    // Queued, so that the command line is carried out once the window is on screen.
    QTimer::singleShot(0, &window, [&window, request, hasArguments = !arguments.isEmpty()] {
        // A run that a crash or a kill interrupted: the window offers to put its files back.
        window.Runs().AskAboutInterruptedRun();
        // While the start folder is still being scanned, the command line waits for the scan to end.
        if (hasArguments)
            window.ProcessWhenScansDone([&window, request] { ProcessCommandLine(window, request); });
    });
    return app.exec();
}
