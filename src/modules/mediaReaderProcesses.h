// The media readers of outside files served by reader processes (tobrix-reader, readerProtocol.h): a
// library that crashes or hangs on a hostile file takes down only its reader, that file fails alone with a
// message saying so, and the next question starts a new reader.
#pragma once

#include "modules/mediaReaders.h"
#include "modules/readerProtocol.h"

#include <QByteArray>
#include <QDataStream>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace Platform {
class TChildProcess;
}

// How long one question may take before its reader is taken for hung and killed: far more than the
// metadata read limit lets any file take.
inline constexpr std::chrono::milliseconds ReaderTimeLimit = std::chrono::seconds(10);

class TMediaReaderProcesses : public IMediaReaders {
public:
    // program: the reader's file. inProcess: the media module loaded in this process, for what reads no
    // outside file (writing XLSX), asked for only when first needed.
    TMediaReaderProcesses(QString program, std::chrono::milliseconds timeLimit,
                          std::function<const IMediaReaders&()> inProcess);
    ~TMediaReaderProcesses() override;

    Platform::TDateTimeValue ReadDateTaken(const QString& fileName) const override;
    QString ReadImageValue(const QString& fileName, const QString& key) const override;
    std::optional<Platform::TDateTimeValue> FindDateTaken(const QString& fileName) const override;
    Meta::TDocumentValue ReadDocumentValue(const QString& fileName, const QString& key) const override;
    // The reader opens the file again by its name (the open file stays here) under its own read limit.
    bool ReadTagLibValues(const QString& fileName, TTagValues& values, QString& source,
                          Platform::TReadOnlyFile* open) const override;
    void WriteXlsx(const TExportTable& table, const QString& path, const TExportOptions& options,
                   qsizetype rowsPerSheet) const override;

private:
    // Asks `method` of a reader with the file's name and the arguments after it; its result, or its error
    // thrown as ETobrixError.
    template <typename TResult, typename... TArgs>
    TResult Call(TReaderMethod method, const QString& fileName, const TArgs&... args) const;
    // Sends the question to an idle reader, or a new one, and returns the answer's payload. A reader that
    // ends, hangs or garbles its answer is killed, and the file fails with what happened.
    QByteArray Exchange(const QByteArray& question, const QString& fileName) const;
    std::unique_ptr<Platform::TChildProcess> TakeReader(const QString& fileName) const;

    QString FProgram;
    std::chrono::milliseconds FTimeLimit;
    std::function<const IMediaReaders&()> FInProcess;
    // One reader per thread asking at the same time; each goes back here between questions.
    mutable std::mutex FLock;
    mutable std::vector<std::unique_ptr<Platform::TChildProcess>> FIdle;
};
