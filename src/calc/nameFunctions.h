// The expression functions that fit a text to the rules of file names: safe_name and normalize.
#pragma once

#include <QString>

namespace Calc {
// `text` as a name that the target's file systems take: "windows" (vfat, exFAT, NTFS, SMB) or "posix". Raises
// ETobrixError for another target.
QString SafeName(const QString& text, const QString& target);
// `text` in the Unicode normal form NFC, NFD, NFKC or NFKD (in any letter case). Raises ETobrixError for
// another form.
QString NormalizeText(const QString& text, const QString& form);
} // namespace Calc
