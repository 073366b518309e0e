// The textual object form of a project file: writing values and reading the property entries of one object.
#pragma once

#include "base/tobrixError.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace ProjectFile {
// An error at a line of a project file: a syntax error, a property the project does not have or a value of
// the wrong kind. The message names the line too; Line() gives it as a number (1-based).
class EProjectFileError : public ETobrixError {
public:
    EProjectFileError(const QString& message, int line)
        : ETobrixError(message)
        , FLine(line) {}

    int Line() const noexcept { return FLine; }

private:
    int FLine;
};

// A string value as written after " = ": quoted runs of plain units (32 to 127 but the apostrophe) and
// #codes, at most 64 units of the string per line; a string longer than 64 units starts on a new line.
QString FormatString(const QString& value);
// The same, appended to a file's bytes.
void AppendString(QByteArray& out, QStringView value);
// Takes the bytes written so far out of `bytes` (to a file, say), leaving it empty.
using TDrain = std::function<void(QByteArray& bytes)>;
// The string of `lines`, each ended by CR LF, appended as AppendString would write it, without the text of
// all of them in between: a list of 100,000 files is written in one pass. With `drain`, whatever `out`
// holds goes to it whenever a line ends past 64 KiB, so the bytes of a long list are never all in memory.
void AppendLines(QByteArray& out, const QStringList& lines, const TDrain& drain = {});
QString FormatBoolean(bool value);
QString FormatInteger(qint64 value);

enum class TValueKind {
    String,     // quoted runs and #codes, parts joined by "+"
    Integer,    // decimal or "$" hexadecimal, optionally negative
    Identifier, // a bare word such as True or False, as written
};

struct TValue {
    TValueKind Kind = TValueKind::String;
    QString Text;       // the string, or the identifier
    qint64 Integer = 0; // the integer
    int Line = 1;       // where the value starts
};

// Called for each property in file order with its name as written and the line of the name.
using TPropertyHandler = std::function<void(const QString& name, int line, const TValue& value)>;

// Reads "object [Name:] Class", the property entries and "end". Names and keywords are accepted in any
// letter case; blanks, tabs and line breaks (CR LF, CR or LF) may stand between tokens. Every entry is
// handed to the handler as soon as it is read, so entries before an error have been handled. A syntax
// error raises EProjectFileError; errors raised by the handler pass through unchanged.
void ReadObject(const QString& text, const TPropertyHandler& handler);
} // namespace ProjectFile
