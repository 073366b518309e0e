// The program's own entries to exiv2, TagLib, poppler and libxlsxwriter, which pass each call to the media
// module. The module is loaded at the first call; the tests, the window module and the media module itself
// link the real readers and writer instead (see CMakeLists.txt).
#include "base/tobrixError.h"
#include "export/xlsxExport.h"
#include "meta/documentInfo.h"
#include "meta/imageMetadata.h"
#include "meta/metaStrings.h"
#include "modules/mediaReaders.h"
#include "modules/moduleLoader.h"
#include "modules/modulesStrings.h"
#include "tags/tagLibReader.h"

namespace {
const IMediaReaders& Media() {
    static QString problem;
    static const IMediaReaders* const readers =
        LoadModuleInterface<IMediaReaders>(QString::fromLatin1(MediaModuleName), &problem);
    if (!readers)
        throw ETobrixError(
            ModulesStrings::MsgNoMediaModule.arg(QString::fromLatin1(MediaModuleName), problem));
    return *readers;
}
} // namespace

namespace Meta {
// The file's name alone: the module reads the file when a value is asked for, and fails then as reading it
// would have.
struct TImageMetadata::TData {
    QString FileName;
};

TImageMetadata::TImageMetadata(std::unique_ptr<TData> data)
    : FData(std::move(data)) {}
TImageMetadata::TImageMetadata(TImageMetadata&&) noexcept = default;
TImageMetadata& TImageMetadata::operator=(TImageMetadata&&) noexcept = default;
TImageMetadata::~TImageMetadata() = default;

TImageMetadata TImageMetadata::ReadFile(const QString& fileName) {
    return TImageMetadata(std::make_unique<TData>(TData{fileName}));
}

QString TImageMetadata::Value(const QString& key) const {
    return Media().ReadImageValue(FData->FileName, key);
}

Platform::TDateTimeValue TImageMetadata::ReadDateTaken(const QString& fileName) {
    return Media().ReadDateTaken(fileName);
}

Platform::TDateTimeValue ReadDateTaken(const QString& fileName) {
    return TImageMetadata::ReadDateTaken(fileName);
}

std::optional<Platform::TDateTimeValue> FindDateTaken(const QString& fileName) {
    return Media().FindDateTaken(fileName);
}

// An unknown key fails without loading the module.
TDocumentValue ReadDocumentValue(const QString& fileName, const QString& key) {
    if (!IsDocumentKey(key))
        throw ETobrixError(MetaStrings::MsgInvalidDocumentKey.arg(key));
    return Media().ReadDocumentValue(fileName, key);
}
} // namespace Meta

bool ReadTagLibValues(const QString& fileName, TTagValues& values, QString& source,
                      Platform::TReadOnlyFile* open) {
    return Media().ReadTagLibValues(fileName, values, source, open);
}

namespace Export {
void WriteXlsx(const TExportTable& table, const QString& path, const TExportOptions& options,
               qsizetype rowsPerSheet) {
    Media().WriteXlsx(table, path, options, rowsPerSheet);
}
} // namespace Export
