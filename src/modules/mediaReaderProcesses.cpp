// One question at a time per reader, answered before the next: the readers are kept, not started per file,
// since starting one (its libraries loaded) costs far more than a file's metadata.
#include "modules/mediaReaderProcesses.h"

#include "base/tobrixError.h"
#include "modules/modulesStrings.h"
#include "platform/childProcess.h"

using namespace ModulesStrings;

// Only stores its arguments: no reader starts until the first question, and `inProcess` is called
// only by WriteXlsx.
TMediaReaderProcesses::TMediaReaderProcesses(QString program, std::chrono::milliseconds timeLimit,
                                             std::function<const IMediaReaders&()> inProcess)
    : FProgram(std::move(program))
    , FTimeLimit(timeLimit)
    , FInProcess(std::move(inProcess)) {}

TMediaReaderProcesses::~TMediaReaderProcesses() = default;

// The answer's first byte picks the branch. An Error answer rethrows the reader's own message and
// kind. A Value answer is read as TResult. A short answer, or a kind that is neither of the two,
// ends in the garbled message.
template <typename TResult, typename... TArgs>
TResult TMediaReaderProcesses::Call(TReaderMethod method, const QString& fileName,
                                    const TArgs&... args) const {
    const QByteArray answer = Exchange(ReaderFrame(quint8(method), fileName, args...), fileName);
    QDataStream in(answer);
    in.setVersion(ReaderStreamVersion);
    quint8 kind = 0;
    in >> kind;
    if (kind == quint8(TReaderAnswer::Error)) {
        qint32 errorKind = 0;
        QString message;
        in >> errorKind >> message;
        // A truncated error answer is not thrown with an empty message but falls through to the
        // garbled one.
        if (in.status() == QDataStream::Ok)
            throw ETobrixError(message, TErrorKind(errorKind));
    } else if (kind == quint8(TReaderAnswer::Value)) {
        TResult result;
        in >> result;
        if (in.status() == QDataStream::Ok)
            return result;
    }
    throw ETobrixError(MsgReaderGarbled.arg(fileName));
}

// Readers are taken from the back, so the one most recently returned is used first. The lock is
// released before a new process starts, so other threads are not held up by the start.
std::unique_ptr<Platform::TChildProcess> TMediaReaderProcesses::TakeReader(const QString& fileName) const {
    {
        const std::lock_guard lock(FLock);
        // A reader that ended while idle (killed from outside) is dropped, not blamed on this file.
        while (!FIdle.empty()) {
            std::unique_ptr<Platform::TChildProcess> reader = std::move(FIdle.back());
            FIdle.pop_back();
            // An idle reader has nothing to say, so any readiness on its socket means it ended.
            // Dropping it destroys it, which kills and reaps it.
            if (!reader->Gone())
                return reader;
        }
    }
    QString problem;
    std::unique_ptr<Platform::TChildProcess> reader = Platform::TChildProcess::Start(FProgram, {}, &problem);
    if (!reader)
        throw ETobrixError(MsgReaderNotStarted.arg(fileName, FProgram, problem));
    return reader;
}

QByteArray TMediaReaderProcesses::Exchange(const QByteArray& question, const QString& fileName) const {
    using TWait = Platform::TChildProcess::TWait;
    // One deadline covers the send, both receives and the retry, so a retried question gets only
    // the time left over.
    const QDeadlineTimer deadline(FTimeLimit.count());
    // At most two tries. The second happens only after the first reader exited cleanly with status
    // 0.
    for (bool retried = false;; retried = true) {
        std::unique_ptr<Platform::TChildProcess> reader = TakeReader(fileName);
        QByteArray answer;
        TWait wait = reader->Send(question, deadline);
        if (wait == TWait::Done) {
            char head[ReaderFrameHead];
            wait = reader->Receive(head, ReaderFrameHead, deadline);
            // When the head did not arrive, a length of 0 keeps the resize harmless, and the
            // failed `wait` skips the second receive.
            const quint32 length = wait == TWait::Done ? ReaderFrameLength(head) : 0;
            if (length > MaxReaderFrame)
                throw ETobrixError(MsgReaderGarbled.arg(fileName)); // the reader is killed with its object
            answer.resize(qsizetype(length));
            if (wait == TWait::Done)
                wait = reader->Receive(answer.data(), answer.size(), deadline);
        }
        // Only a reader that gave a whole answer goes back to idle; every other one is finished
        // and destroyed at the end of this pass.
        if (wait == TWait::Done) {
            const std::lock_guard lock(FLock);
            FIdle.push_back(std::move(reader));
            return answer;
        }
        // Finish sends SIGKILL and reaps the process. A reader that had already exited reports its
        // own status; a hung one reports the signal.
        const Platform::TChildEnd end = reader->Finish();
        // The limit is shown in seconds: 10000 ms gives "10", 1500 ms gives "1.5".
        if (wait == TWait::TimedOut)
            throw ETobrixError(
                MsgReaderTimedOut.arg(fileName, QString::number(double(FTimeLimit.count()) / 1000)));
        // A reader ends on its own with status 0 only between questions: this one was on its way out when
        // the question came, which a new reader answers.
        if (!retried && !end.Signalled && end.Code == 0)
            continue;
        throw ETobrixError(
            (end.Signalled ? MsgReaderSignalled : MsgReaderExited).arg(fileName).arg(end.Code));
    }
}

Platform::TDateTimeValue TMediaReaderProcesses::ReadDateTaken(const QString& fileName) const {
    return Call<Platform::TDateTimeValue>(TReaderMethod::ReadDateTaken, fileName);
}

QString TMediaReaderProcesses::ReadImageValue(const QString& fileName, const QString& key) const {
    return Call<QString>(TReaderMethod::ReadImageValue, fileName, key);
}

std::optional<Platform::TDateTimeValue> TMediaReaderProcesses::FindDateTaken(const QString& fileName) const {
    const TDateTakenAnswer answer = Call<TDateTakenAnswer>(TReaderMethod::FindDateTaken, fileName);
    // A false Found gives nothing, whatever Value holds; the reader sends 0 there.
    return answer.Found ? std::optional<Platform::TDateTimeValue>(answer.Value) : std::nullopt;
}

Meta::TDocumentValue TMediaReaderProcesses::ReadDocumentValue(const QString& fileName,
                                                              const QString& key) const {
    return Call<Meta::TDocumentValue>(TReaderMethod::ReadDocumentValue, fileName, key);
}

bool TMediaReaderProcesses::ReadTagLibValues(const QString& fileName, TTagValues& values, QString& source,
                                             Platform::TReadOnlyFile*) const {
    // The open file is not used: the reader opens the file by name. `values` and `source` stay
    // untouched when nothing is found.
    const TTagLibAnswer answer = Call<TTagLibAnswer>(TReaderMethod::ReadTagLibValues, fileName);
    if (answer.Found) {
        values = answer.Values;
        source = answer.Source;
    }
    return answer.Found;
}

void TMediaReaderProcesses::WriteXlsx(const TExportTable& table, const QString& path,
                                      const TExportOptions& options, qsizetype rowsPerSheet) const {
    // Writing XLSX reads no outside file, so it runs in this process, calling `FInProcess` on each
    // use.
    FInProcess().WriteXlsx(table, path, options, rowsPerSheet);
}
