// The program's own entries to exiv2, TagLib, poppler and libxlsxwriter. Readers of outside files are asked
// of reader processes, started at the first such read, so that a crash or hang in a library fails one file;
// the XLSX writer, which writes the program's own data, runs in the media module loaded here at its first
// call. The tests, the media module and the reader link the real readers and writer instead (see
// CMakeLists.txt).
#include "modules/mediaProxy.h"

#include "base/tobrixError.h"
#include "export/xlsxExport.h"
#include "meta/documentInfo.h"
#include "meta/imageMetadata.h"
#include "meta/jpegExifDate.h"
#include "meta/metaStrings.h"
#include "modules/mediaReaderProcesses.h"
#include "modules/mediaReaders.h"
#include "modules/moduleLoader.h"
#include "modules/modulesStrings.h"
#include "modules/readerProtocol.h"
#include "platform/pathNames.h"
#include "tags/tagLibReader.h"

#include <QFileInfo>

namespace {
const IMediaReaders& InProcess() {
    static QString problem;
    static const IMediaReaders* const readers =
        LoadModuleInterface<IMediaReaders>(QString::fromLatin1(MediaModuleName), &problem);
    if (!readers)
        throw ETobrixError(
            ModulesStrings::MsgNoMediaModule.arg(QString::fromLatin1(MediaModuleName), problem));
    return *readers;
}

struct TReaderChoice {
    QString Program;
    std::chrono::milliseconds TimeLimit = ReaderTimeLimit;
};

TReaderChoice& Choice() {
    static TReaderChoice choice;
    return choice;
}

// The reader beside the program (a build) or among its modules (an install); the first place when it is in
// neither, so that the failure to start it names where it was looked for.
QString ReaderProgram() {
    const QStringList places = Platform::ModulePaths(QString::fromLatin1(ReaderProgramName));
    for (const QString& place : places) {
        if (QFileInfo(place).isExecutable())
            return place;
    }
    return places.first();
}

const IMediaReaders& Media() {
    static const TMediaReaderProcesses readers(
        Choice().Program.isEmpty() ? ReaderProgram() : Choice().Program, Choice().TimeLimit, &InProcess);
    return readers;
}
} // namespace

namespace Testing {
void UseReaderProgram(const QString& program, std::chrono::milliseconds timeLimit) {
    Choice() = {program, timeLimit};
}
} // namespace Testing

namespace Meta {
// The file's name alone: the reader reads the file when a value is asked for, and fails then as reading it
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
    // The own reader takes most photos here, sparing them the round trip to the reader process.
    if (const auto taken = JpegExifDateTakenOfFile(fileName))
        return *taken;
    return Media().ReadDateTaken(fileName);
}

Platform::TDateTimeValue ReadDateTaken(const QString& fileName) {
    return TImageMetadata::ReadDateTaken(fileName);
}

std::optional<Platform::TDateTimeValue> FindDateTaken(const QString& fileName) {
    if (const auto taken = JpegExifDateTakenOfFile(fileName))
        return taken;
    return Media().FindDateTaken(fileName);
}

// An unknown key fails without starting a reader.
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
