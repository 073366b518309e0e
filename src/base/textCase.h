// Letter case, trimming and printable forms of names: case maps one UTF-16 unit to one unit, so lengths never
// change.
#pragma once

#include <QByteArray>
#include <QString>

namespace Base {
// Every unit with a code of 32 or less removed from both ends (unlike QString::trimmed()).
QString TrimControl(const QString& text);

// Locale-aware case mapping of names, unit by unit (ß stays ß, surrogates stay as they are).
QString UpperCase(const QString& text);
QString LowerCase(const QString& text);
QChar UpperChar(QChar c);

// Keyword tests: only a-z and A-Z change.
QString AsciiUpper(const QString& text);
// Whether the text starts with, or is, an upper-case keyword when only a-z are taken as A-Z; no copy is made,
// since actions are recognised once per file and action.
bool AsciiUpperStartsWith(QStringView text, QStringView keyword);
bool AsciiUpperEquals(QStringView text, QStringView keyword);

// Whether the text holds a carriage return or a line feed.
bool HasLineBreak(const QString& text);

// A name as a message can show it: line feed, carriage return and tab as \n, \r, \t, other control codes
// as \xNN, bytes that are not valid UTF-8 as \xNN, invisible characters (format codes, line and paragraph
// separators, lone surrogates) as \uXXXX, and the backslash doubled, so that the text is one line and
// names exactly one file.
QString PrintableName(const QByteArray& nativeName);
QString PrintableName(const QString& name);
} // namespace Base
