// The "--tags FILE..." command: shows, for each file, the tag values that custom rules would insert.
#pragma once

#include "platform/codePage.h"

#include <QStringList>
#include <QTextStream>

// Prints each file's load result and its eleven tag values. Returns 0 when every file could be read (a file
// without tags included), 1 when some file could not be opened, 2 when no file was given.
int RunTagsCommand(const QStringList& files, QTextStream& out, QTextStream& err,
                   TLegacyCodePage codePage = TLegacyCodePage::Windows1252);
