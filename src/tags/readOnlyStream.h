// A file as TagLib reads it: read-only, over the open file of the tag readers, moving as TagLib's own file
// stream moves.
#pragma once

#include "platform/fileOpen.h"

#include <QByteArray>

#include <tiostream.h>

// Read-only: the library's own stream opens files for writing, which tells file watchers the file was
// written and fails on read-only media. Its readers go back to the file's start and end many times, a seek
// and a read each; the file keeps both ends after one read and charges every read to its read limit.
class TReadOnlyStream : public TagLib::IOStream {
public:
    TReadOnlyStream(Platform::TReadOnlyFile& file, QByteArray name);

    TagLib::FileName name() const override { return FName.constData(); }
    // Up to length bytes from the position, fewer at the end, none past it.
    TagLib::ByteVector readBlock(unsigned long length) override;

    // Never called for reading; a read-only stream changes nothing.
    void writeBlock(const TagLib::ByteVector&) override {}
    void insert(const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock(unsigned long, unsigned long) override {}
    void truncate(long) override {}
    bool readOnly() const override { return true; }
    bool isOpen() const override { return true; }

    // A position before the start, or beyond what a long holds, is refused and the position stays: TagLib's
    // readers stop on a forged size only when the stream does not move. Past the end is a position.
    void seek(long offset, Position p = Beginning) override;
    long tell() const override { return FPos; }
    long length() override { return FSize; }

private:
    Platform::TReadOnlyFile& FFile;
    QByteArray FName;
    long FSize;
    long FPos = 0;
};
