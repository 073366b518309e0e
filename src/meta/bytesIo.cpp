// The library's reads of a photo's bytes, counted against the file's read limit.
#include "meta/bytesIo.h"

#include <exiv2/error.hpp>

#include <algorithm>
#include <cstring>

namespace Meta {
// The metadata of most photos lies in their first kilobytes: one read gets it, a few more a thumbnail.
// Mapping the file costs more than that read on its own (a page fault, then unmapping), so it is done only
// for formats whose metadata lies further in.
TFileSource::TFileSource(std::unique_ptr<Platform::TReadOnlyFile> file)
    : FFile(std::move(file))
    , FSize(FFile->Size())
    , FHead(FFile->ReadAt(0, std::min(FSize, FirstRead))) {}

const Exiv2::byte* TFileSource::UpTo(long end) {
    if (end <= FHead.size())
        return reinterpret_cast<const Exiv2::byte*>(FHead.constData());
    // A thumbnail or a long XMP packet: read on, four times as far, while that stays small.
    if (!FMapped && end <= MostRead) {
        const qint64 want = std::min({FSize, MostRead, std::max<qint64>(end, FHead.size() * 4)});
        FHead += FFile->ReadAt(FHead.size(), want - FHead.size());
        if (end <= FHead.size())
            return reinterpret_cast<const Exiv2::byte*>(FHead.constData());
    }
    if (!FMapped) {
        FMapped = FFile->Map();
        if (!FMapped) {
            FAll = FFile->ReadAt(0, FSize);
            if (FAll.size() == FSize)
                FMapped = reinterpret_cast<const uchar*>(FAll.constData());
        }
    }
    return FMapped;
}

TBytesIo::TBytesIo(TByteSource& source, long size, std::string name)
    : FSource(source)
    , FSize(size)
    , FName(std::move(name)) {}

int TBytesIo::open() {
    FPos = 0;
    FEof = false;
    return 0;
}

// A damaged length asks for gigabytes: only what the file still holds is allocated.
Exiv2::DataBuf TBytesIo::read(long count) {
    Exiv2::DataBuf buffer(std::clamp(count, 0L, FSize - FPos));
    buffer.size_ = read(buffer.pData_, count);
    return buffer;
}

long TBytesIo::read(Exiv2::byte* buffer, long count) {
    const long taken = count <= 0 ? 0 : std::min(count, FSize - FPos);
    if (taken > 0) {
        // Bytes handed out again count again: a parser going round in circles reaches the limit too.
        const Exiv2::byte* data = FSource.Charge(taken) ? FSource.UpTo(FPos + taken) : nullptr;
        if (!data) {
            FError = true;
            FEof = true;
            return 0;
        }
        std::memcpy(buffer, data + FPos, size_t(taken));
        FPos += taken;
    }
    if (count > taken)
        FEof = true;
    return taken;
}

int TBytesIo::getb() {
    Exiv2::byte byte = 0;
    return read(&byte, 1) == 1 ? byte : EOF;
}

void TBytesIo::transfer(Exiv2::BasicIo&) {
    throw Exiv2::Error(Exiv2::kerFunctionNotSupported, "transfer");
}

int TBytesIo::seek(long offset, Position position) {
    const long base = position == beg ? 0 : position == cur ? FPos : FSize;
    // Compared without adding, so that no offset can overflow.
    if (offset < -base)
        return 1;
    if (offset > FSize - base) {
        FEof = true;
        return 1;
    }
    FPos = base + offset;
    FEof = false;
    return 0;
}

// What the library reads of the mapping cannot be counted; the time it has taken so far can.
Exiv2::byte* TBytesIo::mmap(bool writeable) {
    if (writeable)
        throw Exiv2::Error(Exiv2::kerFunctionNotSupported, "mmap");
    const Exiv2::byte* data = FSource.Charge(0) ? FSource.UpTo(FSize) : nullptr;
    if (!data)
        throw Exiv2::Error(Exiv2::kerFailedToMapFileForReadWrite, FName, "");
    return const_cast<Exiv2::byte*>(data);
}
} // namespace Meta
