// A helper program this process starts and talks to over one two-way channel, its standard input and output,
// with every wait bounded by a deadline: a helper that hangs or dies must never hang or end its caller.
#pragma once

#include <QByteArrayView>
#include <QDeadlineTimer>
#include <QString>
#include <QStringList>
#include <memory>

namespace Platform {
// How a child process ended: killed by signal Code, or exited with status Code.
struct TChildEnd {
    bool Signalled = false;
    int Code = 0;
};

class TChildProcess {
public:
    // Starts `program`; its standard input and output are both the channel, its standard error is this
    // process's own, and it inherits no other file of this process. Nothing, with the system's reason in
    // `problem`, when it cannot be started.
    static std::unique_ptr<TChildProcess> Start(const QString& program, const QStringList& arguments,
                                                QString* problem);
    // Kills the child when it still runs, and reaps it.
    ~TChildProcess();
    TChildProcess(const TChildProcess&) = delete;
    TChildProcess& operator=(const TChildProcess&) = delete;

    enum class TWait { Done, Closed, TimedOut };
    // Writes all of `bytes`; Closed when the child no longer reads. The caller never gets SIGPIPE.
    TWait Send(QByteArrayView bytes, const QDeadlineTimer& deadline);
    // Reads exactly `size` bytes into `buffer`; Closed when the child closed its end first.
    TWait Receive(char* buffer, qsizetype size, const QDeadlineTimer& deadline);
    // Whether the child has closed its end (it ended) or says something unasked, seen without waiting.
    bool Gone() const;
    // Kills the child and reaps it; how it ended. A child that had already ended keeps its own end.
    TChildEnd Finish();

private:
    TChildProcess(int socket, int pid);

    int FSocket;
    int FPid;
    bool FReaped = false;
    TChildEnd FEnd;
};
} // namespace Platform
