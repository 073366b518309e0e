// The bytes of an export on their way to a device, handed over in large blocks.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QStringEncoder>

class TExportSink {
public:
    explicit TExportSink(QIODevice& device)
        : FDevice(device) {
        FBuffer.reserve(BlockSize + 4096);
    }

    void Append(const char* bytes) {
        FBuffer.append(bytes);
        FlushFull();
    }
    void Append(const QByteArray& bytes) {
        FBuffer.append(bytes);
        FlushFull();
    }
    // Encoded straight into the buffer: a list of 100,000 rows makes no string per line.
    void Append(QStringView text) {
        const qsizetype used = FBuffer.size();
        FBuffer.resize(used + FEncoder.requiredSpace(text.size()));
        char* end = FEncoder.appendToBuffer(FBuffer.data() + used, text);
        FBuffer.truncate(end - FBuffer.constData());
        FlushFull();
    }

    // Writers that put their bytes straight into the buffer call Written() after each piece.
    QByteArray& Bytes() { return FBuffer; }
    void Written() { FlushFull(); }

    // Hands the rest to the device; whether the device took every byte of the export.
    bool Finish() {
        Flush();
        return FOk;
    }

private:
    static constexpr qsizetype BlockSize = 1 << 18;

    void FlushFull() {
        if (FBuffer.size() >= BlockSize)
            Flush();
    }
    void Flush() {
        if (FOk && !FBuffer.isEmpty())
            FOk = FDevice.write(FBuffer) == FBuffer.size();
        FBuffer.resize(0); // keeps its storage for the next block
    }

    QIODevice& FDevice;
    QByteArray FBuffer;
    QStringEncoder FEncoder{QStringEncoder::Utf8};
    bool FOk = true;
};
