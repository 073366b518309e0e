// TagLib's view of an open file: reads charged to the file's limit, seeks as TagLib's own stream does them.
#include "tags/readOnlyStream.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace {
// The first piece of a large read. A forged size asks for far more than the read limit lets through, so the
// buffer grows with what was read rather than being taken whole at once.
constexpr qint64 FirstPiece = qint64(1) << 20;
} // namespace

TReadOnlyStream::TReadOnlyStream(Platform::TReadOnlyFile& file, QByteArray name)
    : FFile(file)
    , FName(std::move(name))
    , FSize(long(std::min<qint64>(file.Size(), std::numeric_limits<long>::max()))) {}

TagLib::ByteVector TReadOnlyStream::readBlock(unsigned long length) {
    // A ByteVector counts its bytes in an unsigned int.
    const qint64 wanted =
        std::min<qint64>({qint64(std::min<unsigned long>(length, std::numeric_limits<unsigned>::max())),
                          std::max<qint64>(FSize - FPos, 0)});
    TagLib::ByteVector bytes;
    qint64 have = 0;
    while (have < wanted) {
        const qint64 next = std::min(wanted, std::max(have * 2, FirstPiece));
        bytes.resize(static_cast<unsigned>(next));
        const qint64 got = FFile.ReadKeepingEnds(FPos, bytes.data() + have, next - have);
        FPos += long(got);
        have += got;
        if (have < next)
            break;
    }
    bytes.resize(static_cast<unsigned>(have));
    return bytes;
}

void TReadOnlyStream::seek(long offset, Position p) {
    long base = 0;
    switch (p) {
    case Beginning:
        break;
    case Current:
        base = FPos;
        break;
    case End:
        base = FSize;
        break;
    default:
        return;
    }
    // base is never negative, so only a positive offset can overflow.
    if (offset > 0 && base > std::numeric_limits<long>::max() - offset)
        return;
    if (base + offset < 0)
        return;
    FPos = base + offset;
}
