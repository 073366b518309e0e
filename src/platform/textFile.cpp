// Reading a whole text file with the system's error texts.
#include "platform/textFile.h"

#include "base/tobrixError.h"
#include "platform/platformStrings.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using PlatformStrings::MsgCannotOpenFile;
using PlatformStrings::MsgCannotReadFile;
const QString MsgNotRegular = QStringLiteral("Not a regular file");

QString SystemMessage(int error) {
    // strerror's text is in the locale's encoding, hence fromLocal8Bit.
    return QString::fromLocal8Bit(std::strerror(error));
}

// Closes the descriptor on every way out.
class TDescriptor {
public:
    // Takes over the descriptor; -1 means there is nothing to close.
    explicit TDescriptor(int fd)
        : FFd(fd) {}
    ~TDescriptor() {
        if (FFd >= 0)
            ::close(FFd);
    }
    TDescriptor(const TDescriptor&) = delete;
    TDescriptor& operator=(const TDescriptor&) = delete;
    int Get() const { return FFd; }

private:
    int FFd;
};
} // namespace

namespace Platform {
QString ReadTextFile(const QString& path, TLegacyCodePage codePage) {
    // With the largest qint64 as the limit, neither size check can refuse the file, so the
    // optional always holds a value.
    return *ReadTextFileUpTo(path, codePage, std::numeric_limits<qint64>::max());
}

std::optional<QString> ReadTextFileUpTo(const QString& path, TLegacyCodePage codePage, qint64 mostBytes) {
    const QByteArray name = QFile::encodeName(path);
    // O_NONBLOCK: opening a FIFO must not wait for a writer; the type check below refuses it anyway.
    const TDescriptor fd(name.isEmpty() ? -1 : ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0)
        throw ETobrixError(MsgCannotOpenFile.arg(path, SystemMessage(name.isEmpty() ? ENOENT : errno)));
    struct stat facts = {};
    if (::fstat(fd.Get(), &facts) != 0)
        throw ETobrixError(MsgCannotOpenFile.arg(path, SystemMessage(errno)));
    if (S_ISDIR(facts.st_mode))
        throw ETobrixError(MsgCannotOpenFile.arg(path, SystemMessage(EISDIR)));
    if (!S_ISREG(facts.st_mode))
        throw ETobrixError(MsgCannotOpenFile.arg(path, MsgNotRegular));

    // Checked before any read, so an oversized file costs no reads: with a limit of 1000, a
    // 1001-byte file gives nothing.
    if (facts.st_size > mostBytes)
        return std::nullopt;

    QByteArray bytes;
    // The reserve follows the size fstat reported; the file may still change while it is read.
    bytes.reserve(qsizetype(facts.st_size));
    char buffer[65536];
    for (;;) {
        // read may return less than the buffer holds; only 0 marks the end.
        const ssize_t count = ::read(fd.Get(), buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw ETobrixError(MsgCannotReadFile.arg(path, SystemMessage(errno)));
        // End of file: whatever was read, even nothing, is decoded.
        if (count == 0)
            break;
        // The file grew while it was read.
        if (count > mostBytes - bytes.size())
            return std::nullopt;
        bytes.append(buffer, count);
    }
    return DecodeTextFile(bytes, codePage);
}
} // namespace Platform
