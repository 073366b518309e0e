// The program's own entries to exiv2, TagLib and libxlsxwriter, which pass each call to the media module. The
// module is loaded at the first call; the tests, the window module and the media module itself link the real
// readers and writer instead (see CMakeLists.txt).
#include "base/tobrixError.h"
#include "export/xlsxExport.h"
#include "media/mediaEntries.h"
#include "media/mediaStrings.h"
#include "meta/imageMetadata.h"
#include "platform/pathNames.h"
#include "tags/tagLibReader.h"

#include <QFileInfo>
#include <QLibrary>

namespace {
const TMediaEntries& Media() {
    static QString problem;
    static const TMediaEntries* const entries = [] {
        for (const QString& path : Platform::ModulePaths(QString::fromLatin1(MediaModuleName))) {
            if (!QFileInfo::exists(path))
                continue;
            QLibrary module(path);
            const auto entry = reinterpret_cast<TMediaEntriesFunction>(module.resolve(MediaEntriesSymbol));
            if (!entry) {
                problem = module.errorString();
                continue;
            }
            const TMediaEntries* found = entry();
            if (found && found->Version == MediaEntriesVersion)
                return found;
            problem = QStringLiteral("%1 is of another version").arg(path);
        }
        if (problem.isEmpty())
            problem = QStringLiteral("not found in %1").arg(Platform::ExecutableFolder());
        return static_cast<const TMediaEntries*>(nullptr);
    }();
    if (!entries)
        throw ETobrixError(MediaStrings::MsgNoMediaModule.arg(QString::fromLatin1(MediaModuleName), problem));
    return *entries;
}

void Check(bool done, const QString& error) {
    if (!done)
        throw ETobrixError(error);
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
    QString value;
    QString error;
    Check(Media().ReadImageValue(FData->FileName, key, value, error), error);
    return value;
}

Platform::TDateTimeValue TImageMetadata::ReadDateTaken(const QString& fileName) {
    Platform::TDateTimeValue value = 0;
    QString error;
    Check(Media().ReadDateTaken(fileName, value, error), error);
    return value;
}

Platform::TDateTimeValue ReadDateTaken(const QString& fileName) {
    return TImageMetadata::ReadDateTaken(fileName);
}
} // namespace Meta

bool ReadTagLibValues(const QString& fileName, TTagValues& values, QString& source,
                      Platform::TReadOnlyFile* open) {
    bool found = false;
    QString error;
    Check(Media().ReadTagLibValues(fileName, values, source, open, found, error), error);
    return found;
}

namespace Export {
void WriteXlsx(const TExportTable& table, const QString& path, const TExportOptions& options,
               qsizetype rowsPerSheet) {
    QString error;
    Check(Media().WriteXlsx(table, path, options, rowsPerSheet, error), error);
}
} // namespace Export
