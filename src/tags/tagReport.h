// A readable account of the tag values that custom rules would insert for one file.
#pragma once

#include "platform/codePage.h"

#include <QString>
#include <QStringList>

struct TTagReport {
    int Result = 0;      // the reader's load result (ID3v2Result)
    QStringList Lines;   // "Result: 0 (tags read)", the source, then "Artist: ..." and the other values
    bool Failed = false; // reading the tags failed; Lines holds the message, as custom rules would give it
};

// Loads the file as custom rules do and describes the outcome. Line breaks and other control characters
// inside values are shown as \r, \n, \t or \xNN so that each value stays on one line.
TTagReport ReportTags(const QString& fileName, TLegacyCodePage codePage = TLegacyCodePage::Windows1252);
