// Integers written as text the strict way stored projects and sort orders use: a sign and decimal digits.
#pragma once

#include <QString>

namespace Base {
// An optional sign followed by decimal digits, within the 32-bit range; nothing else (no blanks, no hex).
bool ParseStrictInt(const QString& text, qint64& value);
} // namespace Base
