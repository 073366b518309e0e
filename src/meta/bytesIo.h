// The bytes of a photo as libexiv2 reads them: from memory, or from a file read on demand within its read
// limit, through an adapter that behaves as the library's own memory reader.
#pragma once

#include "platform/fileOpen.h"

#include <QByteArray>
#include <exiv2/basicio.hpp>
#include <memory>
#include <string>

namespace Meta {
// Where the library's bytes come from.
class TByteSource {
public:
    virtual ~TByteSource() = default;
    // The bytes from the start to at least end (which is at most the size), or nothing when they cannot be
    // had.
    virtual const Exiv2::byte* UpTo(long end) = 0;
    // Counts count bytes as taken by the library: false once the source's read limit is passed.
    virtual bool Charge(long) { return true; }
    virtual bool LimitReached() const { return false; }
};

// A whole file's bytes in memory, which must stay while the source is used.
class TMemorySource : public TByteSource {
public:
    explicit TMemorySource(const char* data)
        : FData(reinterpret_cast<const Exiv2::byte*>(data)) {}
    const Exiv2::byte* UpTo(long) override { return FData; }

private:
    const Exiv2::byte* FData;
};

// An open file of which only the first part is read, more when asked for, and the whole mapped only when
// the metadata lies further in (TIFF and the raw formats built on it). What the library takes counts
// against the file's read limit.
class TFileSource : public TByteSource {
public:
    static constexpr qint64 FirstRead = 16 * 1024;
    static constexpr qint64 MostRead = 256 * 1024;

    explicit TFileSource(std::unique_ptr<Platform::TReadOnlyFile> file);
    qint64 Size() const { return FSize; }
    const Exiv2::byte* UpTo(long end) override;
    bool Charge(long count) override { return FFile->Charge(count); }
    bool LimitReached() const override { return FFile->LimitReached(); }

private:
    std::unique_ptr<Platform::TReadOnlyFile> FFile;
    qint64 FSize;
    QByteArray FHead;
    const uchar* FMapped = nullptr;
    QByteArray FAll; // where the file cannot be mapped
};

// Read-only bytes for the library without a copy of the whole: its own memory reader copies the whole
// buffer as soon as it looks at it, and its file reader opens a file four times. Seeks, reads and the end
// of the file behave as in the library's memory reader, which its parsers are fuzzed against: a seek past
// the end fails and reports the end, one before the start fails and changes nothing. A read the source
// refuses (its limit passed) fails with an error and the end reported, so that every parser stops.
class TBytesIo : public Exiv2::BasicIo {
public:
    TBytesIo(TByteSource& source, long size, std::string name);

    int open() override;
    int close() override { return 0; }
    long write(const Exiv2::byte*, long) override { return 0; }
    long write(Exiv2::BasicIo&) override { return 0; }
    int putb(Exiv2::byte) override { return EOF; }
    Exiv2::DataBuf read(long count) override;
    long read(Exiv2::byte* buffer, long count) override;
    int getb() override;
    void transfer(Exiv2::BasicIo&) override;
    int seek(long offset, Position position) override;
    Exiv2::byte* mmap(bool writeable) override;
    int munmap() override { return 0; }
    long tell() const override { return FPos; }
    size_t size() const override { return size_t(FSize); }
    bool isopen() const override { return true; }
    int error() const override { return FError ? 1 : 0; }
    bool eof() const override { return FEof; }
    std::string path() const override { return FName; }

private:
    TByteSource& FSource;
    long FSize;
    long FPos = 0;
    bool FEof = false;
    bool FError = false;
    std::string FName;
};
} // namespace Meta
