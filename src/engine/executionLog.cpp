// Execution log records and log files.
#include "engine/executionLog.h"

#include "engine/engineStrings.h"
#include "platform/fileOpen.h"
#include "platform/tbxError.h"
#include "platform/textCase.h"

using namespace EngineStrings;

namespace {
const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QByteArray LineEnd("\r\n");
} // namespace

QString FormatLogRecord(const QString& Tag, const QString& Value, bool IsXml) {
    if (!IsXml)
        return Tag.isEmpty() ? Value : Tag + QStringLiteral(": ") + Value;
    QString value = Value;
    value.replace(u'&', QStringLiteral("&amp;"));
    const QString tag = Platform::TrimControl(Tag);
    if (!tag.isEmpty()) {
        if (value.isEmpty())
            return u'<' + tag + QStringLiteral(" />");
        return u'<' + tag + u'>' + value + QStringLiteral("</") + tag + u'>';
    }
    return QStringLiteral("<!-- ") + (value.startsWith(u'-') ? QString() : value) + QStringLiteral("-->");
}

TLogFile::~TLogFile() {
    try {
        Close();
    } catch (const ETobrixError&) {
        // A destructor cannot report; callers that care close explicitly.
    }
}

bool TLogFile::OpenFile(const QString& FileName, bool Append, qint64& SizeBefore) {
    FName = FileName;
    Platform::TFileError error;
    bool appending = false;
    if (Append) {
        FFile = Platform::OpenFile(FileName, Platform::TOpenMode::ReadWrite, &error);
        appending = FFile != nullptr;
    }
    if (!FFile && (!Append || error.Kind == Platform::TFileErrorKind::NotFound))
        FFile = Platform::OpenFile(FileName, Platform::TOpenMode::CreateOrEmpty, &error);
    if (!FFile)
        throw ETobrixError(MsgCannotOpenLog.arg(FileName, error.Reason));
    FDevice = FFile.get();
    SizeBefore = appending ? FFile->size() : 0;
    if (appending)
        FFile->seek(SizeBefore);
    return appending;
}

void TLogFile::OpenLogFile(const QString& FileName, bool Append, bool IsXml) {
    qint64 size = 0;
    OpenFile(FileName, Append, size);
    bool continuesDocument = false;
    if (Append && size > 0) {
        if (IsXml) {
            const qint64 tail = qMin<qint64>(size - 5, 32);
            qsizetype found = -1;
            if (tail > 0) {
                FFile->seek(size - tail);
                found = FFile->read(tail).indexOf(XmlLogClose.toUtf8());
            }
            if (found >= 0) {
                // The run's records replace the old closing tag and the run closes the document again.
                const qint64 position = size - tail + found;
                FFile->resize(position);
                FFile->seek(position);
                continuesDocument = true;
                Raw(FormatLogRecord(QString(), LogSeparator, true).toUtf8() + LineEnd);
                Raw(FormatLogRecord(QString(), LogSeparator, true).toUtf8() + LineEnd);
            } else {
                FFile->seek(size);
                Raw(LineEnd);
            }
        } else {
            Raw(LineEnd);
        }
    }
    if (!Append)
        Raw(Utf8Bom);
    if (IsXml) {
        if (size == 0)
            WriteLogLine(XmlDeclaration);
        if (!continuesDocument)
            WriteLogLine(XmlLogOpen);
    }
}

void TLogFile::OpenExtendedLogFile(const QString& FileName, bool Append) {
    qint64 size = 0;
    if (OpenFile(FileName, Append, size)) {
        if (size > 0)
            Raw(LineEnd);
    } else {
        Raw(Utf8Bom);
    }
}

void TLogFile::AttachStream(QIODevice* Stream) {
    FFile.reset();
    FDevice = Stream;
    FName = Stream ? QStringLiteral("log stream") : QString();
}

void TLogFile::Raw(const QByteArray& bytes) {
    if (!FDevice)
        return;
    if (FDevice->write(bytes) != bytes.size())
        throw ETobrixError(MsgCannotWriteLog.arg(FName, FDevice->errorString()));
}

void TLogFile::WriteLogLine(const QString& Line) {
    Raw(Line.toUtf8() + LineEnd);
}

void TLogFile::Flush() {
    if (FFile && !FFile->flush())
        throw ETobrixError(MsgCannotWriteLog.arg(FName, FFile->errorString()));
}

void TLogFile::Close() {
    if (!FFile) {
        FDevice = nullptr;
        return;
    }
    const bool flushed = FFile->flush();
    const QString reason = FFile->errorString();
    FFile->close();
    FFile.reset();
    FDevice = nullptr;
    if (!flushed)
        throw ETobrixError(MsgCannotWriteLog.arg(FName, reason));
}

void TLogWriter::WriteLogRecord(const QString& Tag, const QString& Value) {
    if (ScreenLog)
        ScreenLog->append(FormatLogRecord(Tag, Value, ScreenXml));
    if (LogFile && LogFile->IsOpen())
        LogFile->WriteLogLine(FormatLogRecord(Tag, Value, FileXml));
}

void TLogWriter::WriteError(const QString& Text) {
    WriteLogRecord(TagError, QString(Text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
}

void TLogWriter::WriteSeparator() {
    WriteLogRecord(QString(), LogSeparator);
}
