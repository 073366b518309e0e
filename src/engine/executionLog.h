// The records of a run as text or XML lines, on screen and in the log files.
#pragma once

#include <QFile>
#include <QString>
#include <QStringEncoder>
#include <QStringList>
#include <memory>

// One record as a line: "Tag: value" or the value alone; in XML an element, or a comment without a tag.
QString FormatLogRecord(const QString& tag, const QString& value, bool isXml);

enum class TLogOpening {
    Create, // an existing file is emptied
    Append, // an existing file is continued
};

// A log file on disk: UTF-8, every line ended by CR LF. Failures throw ETobrixError naming the file; a file
// that is no log of ours, or not a regular file, is one of them. Lines are gathered in memory and handed to
// the system in blocks that end where a group of records ends (EndRecords), so a killed run leaves a log
// that may lag its work but never ends inside a group.
class TLogFile {
public:
    TLogFile() = default;
    ~TLogFile();
    TLogFile(const TLogFile&) = delete;
    TLogFile& operator=(const TLogFile&) = delete;

    // Opens the execution log, appending to an existing file when asked: a text log gets an empty line
    // between runs; an XML log continues the same document in place of its closing tag when that is found.
    void OpenLogFile(const QString& fileName, TLogOpening opening, bool isXml);
    // Prepares the extended log file; nothing more is ever written to it.
    void OpenExtendedLogFile(const QString& fileName, bool append);
    // Writes to a device the caller opened and will close, line by line as they come.
    void AttachStream(QIODevice* stream);

    void WriteLogLine(const QString& line);
    // The lines written so far form whole groups (a file's records): a block may end here.
    void EndRecords() { FWhole = FPending.size(); }
    // Hands the whole groups written so far to the system in one write.
    void Flush();
    bool IsOpen() const { return FDevice != nullptr; }
    // Hands over every line written and closes a file this object opened; an attached stream is left open.
    void Close();

private:
    // Opens for appending when asked and the file exists (returns true), else creates it empty. Only a
    // regular file that is empty or a log of ours is opened; anything else fails before it is changed.
    bool OpenFile(const QString& fileName, bool append, bool extended, qint64& sizeBefore);
    void Raw(const QByteArray& bytes);
    void Raw(const char* data, qsizetype size);

    void WriteOut(const char* data, qsizetype size);
    // Closes without writing what waits.
    void Forget();

    std::unique_ptr<QFile> FFile;
    QIODevice* FDevice = nullptr;
    QString FName;
    // A file's lines not yet handed to the system; the first FWhole bytes end with a group of records.
    QByteArray FPending;
    qsizetype FWhole = 0;
    // An attached stream's line is made here, not in a new array per line.
    QByteArray FLine;
    QStringEncoder FEncoder{QStringEncoder::Utf8};
};

// Writes each record to the on-screen log and to the log file, each in its own form.
class TLogWriter {
public:
    QStringList* ScreenLog = nullptr;
    bool ScreenXml = false;
    TLogFile* LogFile = nullptr;
    bool FileXml = false;

    void WriteLogRecord(const QString& tag, const QString& value);
    // An Error record: the text's CR LF pairs become single blanks.
    void WriteError(const QString& text);
    void WriteSeparator();
};
