// PDF document facts through poppler: only files that start as a PDF does reach the library.
#include "meta/documentInfo.h"

#include "base/tobrixError.h"
#include "meta/metaStrings.h"
#include "platform/fileOpen.h"

#include <poppler/qt6/poppler-qt6.h>

#include <QVariant>
#include <mutex>

using namespace MetaStrings;

namespace {
// The library reports what it repairs of a damaged file on the terminal; the rule's outcome says enough.
void SilenceLibrary() {
    static std::once_flag once;
    std::call_once(once, [] { Poppler::setDebugErrorFunction([](const QString&, const QVariant&) {}, {}); });
}

// A PDF's header lies within its first kilobyte, behind whatever a mail program put in front.
bool StartsAsPdf(const QString& fileName) {
    Platform::TFileError error;
    const std::unique_ptr<Platform::TReadOnlyFile> file = Platform::TReadOnlyFile::Open(fileName, &error);
    if (!file)
        throw ETobrixError(MsgCannotOpen.arg(fileName, error.Reason));
    return file->ReadAt(0, 1024).contains("%PDF-");
}
} // namespace

namespace Meta {
TDocumentValue ReadDocumentValue(const QString& fileName, const QString& key) {
    if (!IsDocumentKey(key))
        throw ETobrixError(MsgInvalidDocumentKey.arg(key));
    if (!StartsAsPdf(fileName))
        throw ETobrixError(MsgNotPdf.arg(fileName));
    SilenceLibrary();
    const std::unique_ptr<Poppler::Document> document = Poppler::Document::load(fileName);
    if (!document)
        throw ETobrixError(MsgNotPdf.arg(fileName));
    if (document->isLocked())
        throw ETobrixError(MsgPdfEncrypted.arg(fileName));
    // The library rebuilds what it can of a damaged file; one left without a page is beyond that.
    if (document->numPages() <= 0)
        throw ETobrixError(MsgNotPdf.arg(fileName));
    TDocumentValue value;
    if (key == u"Pages") {
        value.Kind = TDocumentValue::TKind::Number;
        value.Number = document->numPages();
    } else if (key == u"Created" || key == u"Modified") {
        const QDateTime moment = key == u"Created" ? document->creationDate() : document->modificationDate();
        // A document without the date gives empty text, as a missing text fact does.
        if (moment.isValid()) {
            value.Kind = TDocumentValue::TKind::DateTime;
            value.Number = Platform::ToDateTimeValue(moment.toLocalTime());
        }
    } else {
        value.Text = document->info(key).trimmed();
    }
    return value;
}
} // namespace Meta
