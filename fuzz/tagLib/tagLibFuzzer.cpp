// Feeds arbitrary bytes to TagLib through the program's own entry to it, as a file on disk whose extension
// the first byte chooses (TagLib picks its reader by the extension), the rest being the file's content.
#include "base/tobrixError.h"
#include "tags/tagLibReader.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <iterator>

namespace {
// The containers TagLib reads for the program; a corpus file's first byte is its index here.
constexpr const char* Extensions[] = {".flac", ".ogg", ".opus", ".m4a", ".wma", ".wav", ".aiff",
                                      ".mp3",  ".wv",  ".mpc",  ".ape", ".tta", ".spx"};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0)
        return 0;
    static const QTemporaryDir folder;
    const QString path =
        folder.filePath(QStringLiteral("input") + QLatin1String(Extensions[data[0] % std::size(Extensions)]));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data) + 1, qint64(size - 1));
    }
    TTagValues values;
    QString source;
    try {
        ReadTagLibValues(path, values, source);
    } catch (const ETobrixError&) {
        // A file whose reading was given up at the read limit: an expected outcome.
    }
    QFile::remove(path);
    return 0;
}
