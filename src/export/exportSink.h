// The bytes of an export on their way to a device, handed over in large blocks.
#pragma once

#include <QByteArray>
#include <QIODevice>
#include <QString>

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
    void Append(const QString& text) { Append(text.toUtf8()); }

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
        FBuffer.clear();
    }

    QIODevice& FDevice;
    QByteArray FBuffer;
    bool FOk = true;
};
