// The records of a run as text or XML lines, on screen and in the log files.
#pragma once

#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>

// One record as a line: "Tag: value" or the value alone; in XML an element, or a comment without a tag.
QString FormatLogRecord(const QString& Tag, const QString& Value, bool IsXml);

// A log file on disk: UTF-8, every line ended by CR LF. Failures throw ETobrixError naming the file.
class TLogFile {
public:
    TLogFile() = default;
    ~TLogFile();
    TLogFile(const TLogFile&) = delete;
    TLogFile& operator=(const TLogFile&) = delete;

    // Opens the execution log, appending to an existing file when asked: a text log gets an empty line
    // between runs; an XML log continues the same document in place of its closing tag when that is found.
    void OpenLogFile(const QString& FileName, bool Append, bool IsXml);
    // Prepares the extended log file; nothing more is ever written to it.
    void OpenExtendedLogFile(const QString& FileName, bool Append);
    // Writes to a device the caller opened and will close.
    void AttachStream(QIODevice* Stream);

    void WriteLogLine(const QString& Line);
    // Hands what was written so far to the system, so a killed run leaves a log of the files it did.
    void Flush();
    bool IsOpen() const { return FDevice != nullptr; }
    // Flushes and closes a file this object opened; an attached stream is left open.
    void Close();

private:
    // Opens for appending when asked and the file exists (returns true), else creates it empty.
    bool OpenFile(const QString& FileName, bool Append, qint64& SizeBefore);
    void Raw(const QByteArray& bytes);

    std::unique_ptr<QFile> FFile;
    QIODevice* FDevice = nullptr;
    QString FName;
};

// Writes each record to the on-screen log and to the log file, each in its own form.
class TLogWriter {
public:
    QStringList* ScreenLog = nullptr;
    bool ScreenXml = false;
    TLogFile* LogFile = nullptr;
    bool FileXml = false;

    void WriteLogRecord(const QString& Tag, const QString& Value);
    // An Error record: the text's CR LF pairs become single blanks.
    void WriteError(const QString& Text);
    void WriteSeparator();
};
