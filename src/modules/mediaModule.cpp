// The media module's plugin object: the program's readers and writer that need the outside libraries.
#include "export/xlsxExport.h"
#include "meta/documentInfo.h"
#include "meta/imageMetadata.h"
#include "modules/mediaReaders.h"
#include "tags/tagLibReader.h"

#include <QObject>

// The plugin object that the proxy's LoadModuleInterface<IMediaReaders> loads under the media
// module's name; each override hands its call, unchanged, to the reader or writer linked into this
// module.
class TMediaReadersModule : public QObject, public IMediaReaders {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID TOBRIX_MEDIA_READERS_IID)
    Q_INTERFACES(IMediaReaders)

public:
    Platform::TDateTimeValue ReadDateTaken(const QString& fileName) const override {
        return Meta::ReadDateTaken(fileName);
    }
    QString ReadImageValue(const QString& fileName, const QString& key) const override {
        // Builds a metadata object for the file on each call and returns only the one key's value.
        return Meta::TImageMetadata::ReadFile(fileName).Value(key);
    }
    std::optional<Platform::TDateTimeValue> FindDateTaken(const QString& fileName) const override {
        return Meta::FindDateTaken(fileName);
    }
    Meta::TDocumentValue ReadDocumentValue(const QString& fileName, const QString& key) const override {
        return Meta::ReadDocumentValue(fileName, key);
    }
    // The open file, when given, is passed through unchanged to the tag reader.
    bool ReadTagLibValues(const QString& fileName, TTagValues& values, QString& source,
                          Platform::TReadOnlyFile* open) const override {
        // The leading :: is needed: inside the class the member's own name hides the free
        // function.
        return ::ReadTagLibValues(fileName, values, source, open);
    }
    void WriteXlsx(const TExportTable& table, const QString& path, const TExportOptions& options,
                   qsizetype rowsPerSheet) const override {
        Export::WriteXlsx(table, path, options, rowsPerSheet);
    }
};

#include "mediaModule.moc"
