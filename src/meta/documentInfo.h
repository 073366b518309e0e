// The facts doc_value reads of a PDF document (title, author, pages, dates) through poppler, which the
// program reaches through the media module like the other libraries that read outside files.
#pragma once

#include "platform/dateTime.h"

#include <QString>

namespace Meta {
// One fact of a document in the kind a rule gets it as: text, a number (Pages) or a date-time (Created,
// Modified, local time).
struct TDocumentValue {
    enum class TKind : quint8 { Text, Number, DateTime };
    TKind Kind = TKind::Text;
    QString Text;
    double Number = 0;
};

// Whether key is one doc_value knows: Title, Author, Subject, Keywords, Creator, Producer, Pages, Created,
// Modified.
inline bool IsDocumentKey(const QString& key) {
    for (const char* name :
         {"Title", "Author", "Subject", "Keywords", "Creator", "Producer", "Pages", "Created", "Modified"}) {
        if (key == QLatin1String(name))
            return true;
    }
    return false;
}

// The value of key in the PDF file; empty text when the document does not hold it. Throws ETobrixError
// naming the file when it cannot be opened, is no PDF document, is damaged beyond reading or needs a
// password, and naming the key when doc_value does not know it.
TDocumentValue ReadDocumentValue(const QString& fileName, const QString& key);
} // namespace Meta
