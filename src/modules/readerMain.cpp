// tobrix-reader: the program's reader of outside files' metadata, in a process of its own. It loads the
// media module and answers the program's questions on its standard input and output (readerProtocol.h),
// one after the other, until the program closes them. A library that crashes or hangs on a hostile file
// takes this process down, never the program.
#include "base/tobrixError.h"
#include "modules/mediaReaders.h"
#include "modules/moduleLoader.h"
#include "modules/modulesStrings.h"
#include "modules/readerProtocol.h"
#include "platform/parentChannel.h"

#include <cstdlib>
#include <tuple>
#include <type_traits>

#ifdef TOBRIX_READER_FAULTS
#include <chrono>
#include <csignal>
#include <thread>
#endif

using namespace ModulesStrings;

namespace {
// Exit statuses of a reader that stops on its own.
constexpr int ExitGarbledQuestion = 3;

// Answers a method whose first argument is the file's name: the other arguments read from the question,
// the result written in the answer.
template <typename TResult, typename... TArgs>
QByteArray Serve(const IMediaReaders& readers,
                 TResult (IMediaReaders::*method)(const QString&, TArgs...) const, const QString& fileName,
                 QDataStream& in) {
    std::tuple<std::decay_t<TArgs>...> args;
    std::apply([&in](auto&... arg) { ((in >> arg), ...); }, args);
    if (in.status() != QDataStream::Ok)
        std::exit(ExitGarbledQuestion);
    const TResult result =
        std::apply([&](const auto&... arg) { return (readers.*method)(fileName, arg...); }, args);
    return ReaderFrame(quint8(TReaderAnswer::Value), result);
}

QByteArray ServeTagLib(const IMediaReaders& readers, const QString& fileName) {
    TTagLibAnswer answer;
    answer.Found = readers.ReadTagLibValues(fileName, answer.Values, answer.Source, nullptr);
    return ReaderFrame(quint8(TReaderAnswer::Value), answer);
}

QByteArray Dispatch(const IMediaReaders& readers, TReaderMethod method, const QString& fileName,
                    QDataStream& in) {
    switch (method) {
    case TReaderMethod::ReadDateTaken:
        return Serve(readers, &IMediaReaders::ReadDateTaken, fileName, in);
    case TReaderMethod::ReadImageValue:
        return Serve(readers, &IMediaReaders::ReadImageValue, fileName, in);
    case TReaderMethod::ReadTagLibValues:
        return ServeTagLib(readers, fileName);
    case TReaderMethod::FindDateTaken: {
        const auto taken = readers.FindDateTaken(fileName);
        return ReaderFrame(quint8(TReaderAnswer::Value),
                           TDateTakenAnswer{taken.has_value(), taken.value_or(0)});
    }
    case TReaderMethod::ReadDocumentValue:
        return Serve(readers, &IMediaReaders::ReadDocumentValue, fileName, in);
    }
    std::exit(ExitGarbledQuestion);
}

#ifdef TOBRIX_READER_FAULTS
// Test builds only: files named so make this reader crash or hang, as a hostile file makes a library do, or
// end after its answer, as a reader killed between questions does.
bool QuitAfterAnswer = false;

void PlantedFault(const QString& fileName) {
    if (fileName.contains(u"reader-crash"))
        std::raise(SIGSEGV);
    while (fileName.contains(u"reader-hang"))
        std::this_thread::sleep_for(std::chrono::hours(1));
    QuitAfterAnswer = fileName.contains(u"reader-quit");
}
#endif

QByteArray Answer(const IMediaReaders* readers, const QString& problem, const QByteArray& question) {
    QDataStream in(question);
    in.setVersion(ReaderStreamVersion);
    quint8 method = 0;
    QString fileName;
    in >> method >> fileName;
    if (in.status() != QDataStream::Ok)
        std::exit(ExitGarbledQuestion);
#ifdef TOBRIX_READER_FAULTS
    PlantedFault(fileName);
#endif
    try {
        if (!readers)
            throw ETobrixError(MsgNoMediaModule.arg(QString::fromLatin1(MediaModuleName), problem));
        return Dispatch(*readers, TReaderMethod(method), fileName, in);
    } catch (const ETobrixError& error) {
        return ReaderFrame(quint8(TReaderAnswer::Error), qint32(error.Kind()), error.Message());
    } catch (const std::exception& error) {
        return ReaderFrame(quint8(TReaderAnswer::Error), qint32(TErrorKind::Failure),
                           MsgReaderFailed.arg(fileName, QString::fromLocal8Bit(error.what())));
    }
}
} // namespace

int main() {
    Platform::TParentChannel channel;
    QString problem;
    const IMediaReaders* readers =
        LoadModuleInterface<IMediaReaders>(QString::fromLatin1(MediaModuleName), &problem);
    QByteArray question;
    for (;;) {
        char head[ReaderFrameHead];
        if (!channel.Receive(head, ReaderFrameHead))
            return 0;
        const quint32 length = ReaderFrameLength(head);
        if (length > MaxReaderFrame)
            return ExitGarbledQuestion;
        question.resize(qsizetype(length));
        if (!channel.Receive(question.data(), question.size()))
            return 0;
        if (!channel.Send(Answer(readers, problem, question)))
            return 0;
#ifdef TOBRIX_READER_FAULTS
        if (QuitAfterAnswer)
            return 0;
#endif
    }
}
