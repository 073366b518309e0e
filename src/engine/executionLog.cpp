// Execution log records and log files.
#include "engine/executionLog.h"

#include "base/textCase.h"
#include "base/tobrixError.h"
#include "engine/engineStrings.h"
#include "platform/fileOpen.h"
#include "platform/platformStrings.h"

using namespace EngineStrings;

namespace {
const QByteArray Utf8Bom("\xEF\xBB\xBF");
const QByteArray LineEnd("\r\n");

// An extended log of ours holds a byte order mark and line ends; it is checked whole up to this size.
constexpr qint64 ExtendedLogCheckBytes = 1 << 20;
// Enough of a log's start to see its first record.
constexpr qint64 LogHeadBytes = 512;

bool IsBlank(char c) {
    return c == '\r' || c == '\n' || c == ' ' || c == '\t';
}

// `bytes` without a leading byte order mark and the line ends before the first record.
QByteArrayView FirstRecord(QByteArrayView bytes) {
    if (bytes.startsWith(Utf8Bom))
        bytes = bytes.sliced(Utf8Bom.size());
    while (!bytes.isEmpty() && IsBlank(bytes.front()))
        bytes = bytes.sliced(1);
    return bytes;
}

// Whether an existing file of `size` bytes is a log this program wrote, and may be emptied or continued: it
// starts (after a byte order mark and empty lines) with a text log's StartTime record or an XML log's root
// element, or holds nothing but those. An extended log holds only a byte order mark and line ends.
bool IsOwnLog(QIODevice& file, qint64 size, bool extended) {
    const qint64 wanted = extended ? std::min(size, ExtendedLogCheckBytes) : std::min(size, LogHeadBytes);
    if (!file.seek(0))
        return false;
    const QByteArray head = file.read(wanted);
    const QByteArrayView rest = FirstRecord(head);
    // Nothing but a byte order mark and empty lines: what a run that was stopped early, or an extended log,
    // leaves.
    if (rest.isEmpty())
        return head.size() == size;
    // Either form, since a project may switch forms and append.
    const QByteArray textStart = (TagStartTime + QStringLiteral(": ")).toUtf8();
    if (rest.startsWith(textStart) || rest.startsWith(XmlLogOpen.toUtf8()))
        return true;
    if (!rest.startsWith(XmlDeclaration.toUtf8()))
        return false;
    return FirstRecord(rest.sliced(XmlDeclaration.toUtf8().size())).startsWith(XmlLogOpen.toUtf8());
}
} // namespace

QString FormatLogRecord(const QString& tag, const QString& value, bool isXml) {
    if (!isXml)
        return tag.isEmpty() ? value : tag + QStringLiteral(": ") + value;
    QString escaped = value;
    escaped.replace(u'&', QStringLiteral("&amp;"));
    const QString element = Base::TrimControl(tag);
    if (!element.isEmpty()) {
        if (escaped.isEmpty())
            return u'<' + element + QStringLiteral(" />");
        return u'<' + element + u'>' + escaped + QStringLiteral("</") + element + u'>';
    }
    return QStringLiteral("<!-- ") + (escaped.startsWith(u'-') ? QString() : escaped) + QStringLiteral("-->");
}

TLogFile::~TLogFile() {
    try {
        Close();
    } catch (const ETobrixError&) {
        // A destructor cannot report; callers that care close explicitly.
    }
}

bool TLogFile::OpenFile(const QString& fileName, bool append, bool extended, qint64& sizeBefore) {
    FName = fileName;
    Platform::TFileError error;
    bool created = false;
    FFile = Platform::OpenRegularForWriting(fileName, created, &error);
    if (!FFile)
        throw ETobrixError(PlatformStrings::MsgCannotOpenFile.arg(fileName, error.Reason));
    const qint64 size = created ? 0 : FFile->size();
    // A project names its log file, and a project may come from anyone: a file that is no log of ours (a
    // user's .bashrc, say) is neither emptied nor added to.
    if (size > 0 && !IsOwnLog(*FFile, size, extended)) {
        FFile.reset();
        throw ETobrixError(PlatformStrings::MsgCannotOpenFile.arg(fileName, MsgNotOwnLog.Text()));
    }
    FDevice = FFile.get();
    const bool appending = append && !created;
    if (!appending && size > 0 && !FFile->resize(0))
        throw ETobrixError(MsgCannotWriteLog.arg(fileName, FFile->errorString()));
    sizeBefore = appending ? size : 0;
    FFile->seek(sizeBefore);
    return appending;
}

void TLogFile::OpenLogFile(const QString& fileName, TLogOpening opening, bool isXml) {
    const bool append = opening == TLogOpening::Append;
    qint64 size = 0;
    OpenFile(fileName, append, false, size);
    bool continuesDocument = false;
    if (append && size > 0) {
        if (isXml) {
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
    if (!append)
        Raw(Utf8Bom);
    if (isXml) {
        if (size == 0)
            WriteLogLine(XmlDeclaration);
        if (!continuesDocument)
            WriteLogLine(XmlLogOpen);
    }
}

void TLogFile::OpenExtendedLogFile(const QString& fileName, bool append) {
    qint64 size = 0;
    if (OpenFile(fileName, append, true, size)) {
        if (size > 0)
            Raw(LineEnd);
    } else {
        Raw(Utf8Bom);
    }
}

void TLogFile::AttachStream(QIODevice* stream) {
    FFile.reset();
    FPending.clear();
    FWhole = 0;
    FDevice = stream;
    FName = stream ? QStringLiteral("log stream") : QString();
}

void TLogFile::Raw(const QByteArray& bytes) {
    Raw(bytes.constData(), bytes.size());
}

void TLogFile::Raw(const char* data, qsizetype size) {
    if (!FDevice)
        return;
    if (FFile)
        FPending.append(data, size);
    else
        WriteOut(data, size);
}

void TLogFile::WriteOut(const char* data, qsizetype size) {
    if (FDevice->write(data, size) != size)
        throw ETobrixError(MsgCannotWriteLog.arg(FName, FDevice->errorString()));
}

void TLogFile::WriteLogLine(const QString& line) {
    if (!FDevice)
        return;
    // A file's line is made in place at the end of what waits for the system.
    QByteArray& buffer = FFile ? FPending : FLine;
    const qsizetype start = FFile ? FPending.size() : 0;
    const qsizetype room = start + line.size() * 3 + 2;
    if (buffer.size() < room)
        buffer.resize(room);
    char* end = FEncoder.appendToBuffer(buffer.data() + start, line);
    *end++ = '\r';
    *end++ = '\n';
    if (FFile)
        FPending.truncate(end - FPending.constData());
    else
        WriteOut(FLine.constData(), end - FLine.constData());
}

void TLogFile::Flush() {
    if (!FFile || FWhole == 0)
        return;
    // One write of whole groups: the file ends at a group's end whenever the process dies.
    WriteOut(FPending.constData(), FWhole);
    if (!FFile->flush())
        throw ETobrixError(MsgCannotWriteLog.arg(FName, FFile->errorString()));
    FPending.remove(0, FWhole);
    FWhole = 0;
}

void TLogFile::Close() {
    try {
        EndRecords();
        Flush();
    } catch (const ETobrixError&) {
        Forget();
        throw;
    }
    Forget();
}

void TLogFile::Forget() {
    if (FFile)
        FFile->close();
    FFile.reset();
    FDevice = nullptr;
    FPending.clear();
    FWhole = 0;
}

void TLogWriter::WriteLogRecord(const QString& tag, const QString& value) {
    const bool toFile = LogFile && LogFile->IsOpen();
    if (!ScreenLog && !toFile)
        return;
    // Both logs mostly share their form: the record is then made once.
    const QString line = FormatLogRecord(tag, value, ScreenLog ? ScreenXml : FileXml);
    if (ScreenLog)
        ScreenLog->append(line);
    if (toFile)
        LogFile->WriteLogLine(ScreenLog && ScreenXml != FileXml ? FormatLogRecord(tag, value, FileXml)
                                                                : line);
}

void TLogWriter::WriteError(const QString& text) {
    // A record is one line; a message's line breaks, of either kind, become one blank each.
    WriteLogRecord(TagError,
                   QString(text).replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\n', u' '));
}

void TLogWriter::WriteSeparator() {
    WriteLogRecord(QString(), LogSeparator);
}
