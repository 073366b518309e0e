// Letter case and trimming of names: one UTF-16 unit maps to one unit, so lengths never change.
#pragma once

#include <QString>

namespace Platform {
// Every unit with a code of 32 or less removed from both ends (unlike QString::trimmed()).
QString TrimControl(const QString& text);

// Locale-aware case mapping of names, unit by unit (ß stays ß, surrogates stay as they are).
QString UpperCase(const QString& text);
QString LowerCase(const QString& text);
QChar UpperChar(QChar c);

// Keyword tests: only a-z and A-Z change.
QString AsciiUpper(const QString& text);
} // namespace Platform
