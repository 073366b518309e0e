// Feeds arbitrary bytes to the photo metadata reader as a file on disk, read as exif_date_time and
// exif_value read one: its first 16 KiB, then reads growing from there, then the mapped file.
#include "../imageMetadata/askWhatRulesAsk.h"
#include "base/tobrixError.h"
#include "meta/imageMetadata.h"

#include <cstddef>
#include <cstdint>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {
// The input's first byte decides how far the file goes on past the rest of the input, in a hole of zeros:
// not at all, past the first read, or past the reads into the mapped file. Offsets in the input can then
// point into each of the three ways the file is read.
constexpr off_t FileLengths[] = {0, 20 * 1024, 300 * 1024};

// One file per process, written anew for each input and removed at the end.
class TInputFile {
public:
    TInputFile()
        : FPath((std::filesystem::temp_directory_path() /
                 ("tobrix-fuzz-imageFile-" + std::to_string(::getpid()) + ".bin"))
                    .string()) {}
    ~TInputFile() { ::unlink(FPath.c_str()); }

    bool Write(const uint8_t* data, size_t size, off_t length) const {
        const int fd = ::open(FPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        bool done = size == 0 || ::write(fd, data, size) == ssize_t(size);
        if (done && length > off_t(size))
            done = ::ftruncate(fd, length) == 0;
        return ::close(fd) == 0 && done;
    }
    QString Path() const { return QString::fromStdString(FPath); }

private:
    std::string FPath;
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const TInputFile file;
    if (size == 0 || !file.Write(data + 1, size - 1, FileLengths[data[0] % std::size(FileLengths)]))
        return 0;
    const QString path = file.Path();
    try {
        Meta::ReadDateTaken(path);
    } catch (const ETobrixError&) {
        // Not an image, a damaged one, or one without a date: the expected outcome for most inputs.
    }
    try {
        const Meta::TImageMetadata metadata = Meta::TImageMetadata::ReadFile(path);
        return AskWhatRulesAsk(metadata) < 0 ? 1 : 0;
    } catch (const ETobrixError&) {
    }
    return 0;
}
