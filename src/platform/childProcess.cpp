// The helper's channel is one end of a socket pair rather than two pipes: send() with MSG_NOSIGNAL writes to
// a child that died without raising SIGPIPE here, which would end the whole program.
#include "platform/childProcess.h"

#include <QFile>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {
// The milliseconds poll() may wait until the deadline; -1 for none.
int PollTimeout(const QDeadlineTimer& deadline) {
    if (deadline.isForever())
        return -1;
    return int(std::min<qint64>(deadline.remainingTime(), 1 << 30));
}

// Waits until the socket is ready for `events`; false when the deadline passed first.
bool WaitFor(int socket, short events, const QDeadlineTimer& deadline) {
    pollfd entry{socket, events, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, PollTimeout(deadline));
        if (ready > 0)
            return true;
        if (ready == 0)
            return false;
        if (errno != EINTR)
            return true; // the read or write that follows reports the failure
    }
}

QString SystemReason(int code) {
    return QString::fromLocal8Bit(std::strerror(code));
}
} // namespace

namespace Platform {
TChildProcess::TChildProcess(int socket, int pid)
    : FSocket(socket)
    , FPid(pid) {}

std::unique_ptr<TChildProcess> TChildProcess::Start(const QString& program, const QStringList& arguments,
                                                    QString* problem) {
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
        if (problem)
            *problem = SystemReason(errno);
        return nullptr;
    }
    // The child's end must not be one of the standard numbers it is copied onto (when this process was
    // started without them): copying a descriptor onto itself would keep its close-on-exec flag.
    int failed = 0;
    if (ends[1] <= STDERR_FILENO) {
        const int moved = ::fcntl(ends[1], F_DUPFD_CLOEXEC, STDERR_FILENO + 1);
        failed = moved < 0 ? errno : 0;
        ::close(ends[1]);
        ends[1] = moved;
    }
    QList<QByteArray> texts{QFile::encodeName(program)};
    for (const QString& argument : arguments)
        texts.append(argument.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
    // The child starts with no signal blocked or ignored, whatever this process did with them.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    if (failed == 0)
        failed = ::posix_spawn(&pid, argv.front(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    if (ends[1] >= 0)
        ::close(ends[1]);
    if (failed != 0) {
        ::close(ends[0]);
        if (problem)
            *problem = SystemReason(failed);
        return nullptr;
    }
    return std::unique_ptr<TChildProcess>(new TChildProcess(ends[0], int(pid)));
}

TChildProcess::~TChildProcess() {
    Finish();
    ::close(FSocket);
}

TChildProcess::TWait TChildProcess::Send(QByteArrayView bytes, const QDeadlineTimer& deadline) {
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t sent = ::send(FSocket, next, size_t(left), MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) {
            next += sent;
            left -= sent;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitFor(FSocket, POLLOUT, deadline))
                return TWait::TimedOut;
        } else if (errno != EINTR) {
            return TWait::Closed;
        }
    }
    return TWait::Done;
}

TChildProcess::TWait TChildProcess::Receive(char* buffer, qsizetype size, const QDeadlineTimer& deadline) {
    while (size > 0) {
        const ssize_t got = ::recv(FSocket, buffer, size_t(size), MSG_DONTWAIT);
        if (got > 0) {
            buffer += got;
            size -= got;
        } else if (got == 0) {
            return TWait::Closed;
        } else if (errno == EAGAIN || errno == EWOULDBLOCK) {
            if (!WaitFor(FSocket, POLLIN, deadline))
                return TWait::TimedOut;
        } else if (errno != EINTR) {
            return TWait::Closed;
        }
    }
    return TWait::Done;
}

bool TChildProcess::Gone() const {
    pollfd entry{FSocket, POLLIN, 0};
    return ::poll(&entry, 1, 0) != 0;
}

TChildEnd TChildProcess::Finish() {
    if (FReaped)
        return FEnd;
    ::kill(pid_t(FPid), SIGKILL);
    int status = 0;
    while (::waitpid(pid_t(FPid), &status, 0) < 0 && errno == EINTR) {
    }
    FReaped = true;
    if (WIFSIGNALED(status))
        FEnd = {true, WTERMSIG(status)};
    else if (WIFEXITED(status))
        FEnd = {false, WEXITSTATUS(status)};
    return FEnd;
}
} // namespace Platform
