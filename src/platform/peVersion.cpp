// Reader of the PE version resource: headers, section table, resource directory, VS_VERSIONINFO.
#include "platform/peVersion.h"

#include <QFile>
#include <QFileInfo>
#include <optional>

namespace {
constexpr quint32 RtVersion = 16;
constexpr quint32 VsVersionInfoId = 1;
// In a resource directory entry, this bit in the name marks a string name rather than a number. In
// the target it marks a subdirectory rather than a data entry.
constexpr quint32 HighBit = 0x80000000u;
// wLength of VS_VERSIONINFO is 16 bits, so the resource never needs more.
constexpr qint64 MaxVersionInfoSize = 0xFFFF;
// Each section header is 40 bytes, and each directory entry is two 32-bit words.
constexpr qint64 SectionHeaderSize = 40;
constexpr qint64 ResourceEntrySize = 8;

// Exactly the bytes asked for, or nothing when the source does not hold them all.
class TPeSource {
public:
    virtual ~TPeSource() = default;
    virtual qint64 Size() const = 0;
    virtual std::optional<QByteArray> Read(qint64 offset, qint64 length) = 0;

protected:
    // Written as `length <= Size() - offset` so that `offset + length` is never formed and cannot
    // overflow.
    bool Holds(qint64 offset, qint64 length) const {
        return offset >= 0 && length >= 0 && offset <= Size() && length <= Size() - offset;
    }
};

class TMemorySource final : public TPeSource {
public:
    explicit TMemorySource(QByteArrayView image)
        : FImage(image) {}
    qint64 Size() const override { return FImage.size(); }
    std::optional<QByteArray> Read(qint64 offset, qint64 length) override {
        if (!Holds(offset, length))
            return std::nullopt;
        return FImage.sliced(offset, length).toByteArray();
    }

private:
    // A view only: the image must stay alive for as long as the source is used.
    QByteArrayView FImage;
};

class TFileSource final : public TPeSource {
public:
    explicit TFileSource(QFile& file)
        : FFile(file)
        , FSize(file.size()) {}
    qint64 Size() const override { return FSize; }
    std::optional<QByteArray> Read(qint64 offset, qint64 length) override {
        if (!Holds(offset, length) || !FFile.seek(offset))
            return std::nullopt;
        QByteArray bytes = FFile.read(length);
        // A short read means the file shrank or failed, and it counts as not held.
        if (bytes.size() != length)
            return std::nullopt;
        return bytes;
    }

private:
    QFile& FFile;
    qint64 FSize;
};

quint16 U16(const QByteArray& bytes, qint64 at) {
    // Little-endian. The caller must keep `at + 1` inside `bytes`.
    return quint16(quint8(bytes.at(at)) | quint8(bytes.at(at + 1)) << 8);
}

quint32 U32(const QByteArray& bytes, qint64 at) {
    return quint32(U16(bytes, at)) | quint32(U16(bytes, at + 2)) << 16;
}

struct TSection {
    quint32 VirtualAddress = 0;
    quint32 RawSize = 0;
    quint32 RawOffset = 0;
};

// Where an address of the loaded image lies in the file, and how many bytes of its section follow it.
bool RvaToOffset(const std::vector<TSection>& sections, quint32 rva, qint64& offset, qint64& available) {
    for (const TSection& section : sections) {
        // The subtraction form avoids overflow. Only bytes present in the file (RawSize) count, so
        // an address in a section's zero-filled tail is not found.
        if (rva >= section.VirtualAddress && rva - section.VirtualAddress < section.RawSize) {
            const quint32 delta = rva - section.VirtualAddress;
            offset = qint64(section.RawOffset) + delta;
            // For example, a section at 0x1000 with 0x800 raw bytes and rva 0x1200 gives RawOffset
            // + 0x200 with 0x600 bytes available.
            available = qint64(section.RawSize) - delta;
            return true;
        }
    }
    return false;
}

struct TResourceEntry {
    quint32 Name = 0;
    quint32 Target = 0;
    bool IsId() const { return (Name & HighBit) == 0; }
    bool IsDirectory() const { return (Target & HighBit) != 0; }
    quint32 TargetOffset() const { return Target & ~HighBit; }
};

// The entries of one resource directory, as many of them as the resource section holds.
std::vector<TResourceEntry> ReadDirectory(TPeSource& source, qint64 base, qint64 limit, quint32 offset) {
    std::vector<TResourceEntry> entries;
    // `offset` is relative to the resource section at `base`. The 16-byte header holds the named
    // count at 12 and the numbered count at 14.
    if (offset > limit || limit - offset < 16)
        return entries;
    const std::optional<QByteArray> header = source.Read(base + offset, 16);
    if (!header)
        return entries;
    const qint64 count = qint64(U16(*header, 12)) + U16(*header, 14);
    // A count larger than the section can hold is cut down. For example, 20 bytes left after the
    // header allow 2 entries even if the header says 100.
    const qint64 fits = std::min(count, (limit - offset - 16) / ResourceEntrySize);
    const std::optional<QByteArray> table = source.Read(base + offset + 16, fits * ResourceEntrySize);
    if (!table)
        return entries;
    entries.reserve(std::size_t(fits));
    for (qint64 i = 0; i < fits; ++i)
        entries.push_back({U32(*table, i * ResourceEntrySize), U32(*table, i * ResourceEntrySize + 4)});
    return entries;
}

// The bytes of the RT_VERSION resource: type 16, the name VS_VERSION_INFO (1) or else the first one, the
// first language.
std::optional<QByteArray> FindVersionResource(TPeSource& source) {
    const std::optional<QByteArray> dos = source.Read(0, 64);
    if (!dos || dos->at(0) != 'M' || dos->at(1) != 'Z')
        return std::nullopt;
    // The PE header's offset is stored at 0x3C of the DOS header.
    const qint64 peOffset = U32(*dos, 0x3C);
    const std::optional<QByteArray> coff = source.Read(peOffset, 24);
    // The 24 bytes are the 4-byte signature and the 20-byte COFF header. That puts the section
    // count at 6 and the optional header's size at 20.
    if (!coff || !coff->startsWith(QByteArrayView("PE\0\0", 4)))
        return std::nullopt;
    const qint64 sectionCount = U16(*coff, 6);
    const qint64 optionalSize = U16(*coff, 20);
    const std::optional<QByteArray> optional = source.Read(peOffset + 24, optionalSize);
    // A zero-length read succeeds, so the size is checked here before the magic number is read.
    if (!optional || optionalSize < 2)
        return std::nullopt;
    qint64 countAt = 0;
    switch (U16(*optional, 0)) {
    case 0x10B: // PE32
        countAt = 92;
        break;
    case 0x20B: // PE32+
        // PE32+ widens some fields, which moves the directory count 16 bytes on.
        countAt = 108;
        break;
    default:
        return std::nullopt;
    }
    // The data directories follow the count at 8 bytes each, and the resource directory is the
    // third. For PE32 that is 92 + 4 + 16 = 112.
    const qint64 resourceDirAt = countAt + 4 + 2 * 8;
    // A count below 3 means the resource directory is absent.
    if (optionalSize < resourceDirAt + 8 || U32(*optional, countAt) < 3)
        return std::nullopt;
    const quint32 resourceRva = U32(*optional, resourceDirAt);
    if (resourceRva == 0)
        return std::nullopt;

    const qint64 tableAt = peOffset + 24 + optionalSize;
    // A section count larger than what follows in the file is cut to the headers the file holds.
    const qint64 fits =
        std::min(sectionCount, std::max<qint64>(source.Size() - tableAt, 0) / SectionHeaderSize);
    const std::optional<QByteArray> table = source.Read(tableAt, fits * SectionHeaderSize);
    if (!table)
        return std::nullopt;
    std::vector<TSection> sections;
    for (qint64 i = 0; i < fits; ++i) {
        const qint64 at = i * SectionHeaderSize;
        sections.push_back({U32(*table, at + 12), U32(*table, at + 16), U32(*table, at + 20)});
    }

    qint64 base = 0;
    qint64 limit = 0;
    if (!RvaToOffset(sections, resourceRva, base, limit))
        return std::nullopt;
    // The section may claim more raw bytes than the file has left.
    limit = std::min(limit, source.Size() - base);

    // Three fixed levels (type, name, language): a directory that points back to itself cannot loop.
    std::optional<TResourceEntry> typeEntry;
    for (const TResourceEntry& entry : ReadDirectory(source, base, limit, 0)) {
        // Only numbered entries that point to a subdirectory are taken, so a stray data entry with
        // number 16 is passed over.
        if (entry.IsId() && entry.Name == RtVersion && entry.IsDirectory()) {
            typeEntry = entry;
            break;
        }
    }
    if (!typeEntry)
        return std::nullopt;
    std::optional<TResourceEntry> nameEntry;
    for (const TResourceEntry& entry : ReadDirectory(source, base, limit, typeEntry->TargetOffset())) {
        if (!entry.IsDirectory())
            continue;
        // The first subdirectory is kept as a fallback, and entry 1 replaces it whenever it comes.
        if (!nameEntry || (entry.IsId() && entry.Name == VsVersionInfoId))
            nameEntry = entry;
        if (entry.IsId() && entry.Name == VsVersionInfoId)
            break;
    }
    if (!nameEntry)
        return std::nullopt;
    std::optional<TResourceEntry> languageEntry;
    for (const TResourceEntry& entry : ReadDirectory(source, base, limit, nameEntry->TargetOffset())) {
        // The language level ends in data entries, and the first one is taken.
        if (!entry.IsDirectory()) {
            languageEntry = entry;
            break;
        }
    }
    // A data entry is 16 bytes: the data's address at 0 and its size at 4.
    if (!languageEntry || languageEntry->TargetOffset() > limit || limit - languageEntry->TargetOffset() < 16)
        return std::nullopt;
    const std::optional<QByteArray> dataEntry = source.Read(base + languageEntry->TargetOffset(), 16);
    if (!dataEntry)
        return std::nullopt;
    qint64 dataOffset = 0;
    qint64 dataAvailable = 0;
    if (!RvaToOffset(sections, U32(*dataEntry, 0), dataOffset, dataAvailable) || dataOffset > source.Size())
        return std::nullopt;
    const qint64 length =
        std::min({qint64(U32(*dataEntry, 4)), dataAvailable, MaxVersionInfoSize, source.Size() - dataOffset});
    return source.Read(dataOffset, length);
}

qint64 Align4(qint64 at) {
    // Rounds up to a multiple of 4, so 6 gives 8 and 8 stays 8.
    return (at + 3) & ~qint64(3);
}

// One node of VS_VERSIONINFO: wLength, wValueLength, wType, the key, the value, the children.
struct TVersionBlock {
    qint64 End = 0;
    quint16 ValueLength = 0;
    quint16 Type = 0;
    QString Key;
    qint64 ValueStart = 0;
    qint64 ChildrenStart = 0;
};

// A block at `start` that ends within `limit`; a length beyond its parent is cut to the parent.
bool ReadBlock(const QByteArray& data, qint64 start, qint64 limit, TVersionBlock& block) {
    // The 6 header bytes (three 16-bit fields) must fit before `limit`.
    if (start < 0 || limit > data.size() || start + 6 > limit)
        return false;
    const quint16 length = U16(data, start);
    if (length < 6)
        return false;
    // A length that runs past the parent is cut to the parent's end.
    block.End = std::min(start + length, limit);
    block.ValueLength = U16(data, start + 2);
    block.Type = U16(data, start + 4);
    block.Key.clear();
    qint64 at = start + 6;
    // The key is UTF-16 up to a zero unit. A key with no terminator inside the block rejects the
    // block.
    for (;;) {
        if (at + 2 > block.End)
            return false;
        const quint16 unit = U16(data, at);
        at += 2;
        if (unit == 0)
            break;
        block.Key += QChar(char16_t(unit));
    }
    block.ValueStart = std::min(Align4(at), block.End);
    // Type 1 marks text, whose value length counts 16-bit units. For example, 5 units make 10
    // bytes. Any other type counts bytes.
    const qint64 valueBytes = block.Type == 1 ? qint64(block.ValueLength) * 2 : block.ValueLength;
    block.ChildrenStart = std::min(Align4(block.ValueStart + valueBytes), block.End);
    return true;
}

// The children of `parent`, each handed to `visit` until it returns false.
template <typename TVisit>
void ForEachChild(const QByteArray& data, const TVersionBlock& parent, TVisit visit) {
    qint64 at = parent.ChildrenStart;
    TVersionBlock child;
    // Every block is at least 6 bytes long, so each step moves forward.
    while (ReadBlock(data, at, parent.End, child)) {
        if (!visit(child))
            return;
        // The next sibling starts at this block's end rounded up to 4.
        at = Align4(child.End);
    }
}

bool KeyIs(const TVersionBlock& block, const QString& key) {
    return block.Key.compare(key, Qt::CaseInsensitive) == 0;
}

QString StringValue(const QByteArray& data, const TVersionBlock& block) {
    QString text;
    if (block.ValueLength == 0)
        return text;
    // Reads until a zero unit or the block's end, whichever comes first.
    for (qint64 at = block.ValueStart; at + 2 <= block.End; at += 2) {
        const quint16 unit = U16(data, at);
        if (unit == 0)
            break;
        text += QChar(char16_t(unit));
    }
    return text;
}

QString VersionFromResource(const QByteArray& data) {
    TVersionBlock root;
    if (!ReadBlock(data, 0, data.size(), root) || !KeyIs(root, QStringLiteral("VS_VERSION_INFO")))
        return QString();

    // This key is used when VarFileInfo holds no Translation.
    QString tableKey = QStringLiteral("040904E4");
    bool translationFound = false;
    ForEachChild(data, root, [&](const TVersionBlock& info) {
        if (!KeyIs(info, QStringLiteral("VarFileInfo")))
            return true;
        ForEachChild(data, info, [&](const TVersionBlock& var) {
            if (!KeyIs(var, QStringLiteral("Translation")))
                return true;
            if (var.ValueLength >= 4 && var.ValueStart + 4 <= var.End) {
                // Only the first language and code page pair is used, each written as 4 upper-case
                // hex digits. For example, 0x0407 and 0x04B0 give "040704B0".
                tableKey = QStringLiteral("%1%2")
                               .arg(U16(data, var.ValueStart), 4, 16, QChar(u'0'))
                               .arg(U16(data, var.ValueStart + 2), 4, 16, QChar(u'0'))
                               .toUpper();
                translationFound = true;
            }
            // Stops at the first Translation, whether or not it held a full pair.
            return false;
        });
        return !translationFound;
    });

    QString version;
    bool found = false;
    // The string tables are searched only after the pass above has settled `tableKey`, so the two
    // passes must stay in this order.
    ForEachChild(data, root, [&](const TVersionBlock& info) {
        if (!KeyIs(info, QStringLiteral("StringFileInfo")))
            return true;
        ForEachChild(data, info, [&](const TVersionBlock& table) {
            // The comparison ignores case, so a table named "040904e4" still matches.
            if (!KeyIs(table, tableKey))
                return true;
            ForEachChild(data, table, [&](const TVersionBlock& entry) {
                if (!KeyIs(entry, QStringLiteral("FileVersion")))
                    return true;
                // The first FileVersion in the matching table is taken, and all three levels stop
                // on `found`.
                version = StringValue(data, entry);
                found = true;
                return false;
            });
            return !found;
        });
        return !found;
    });
    return version;
}

QString ReadVersion(TPeSource& source) {
    const std::optional<QByteArray> resource = FindVersionResource(source);
    return resource ? VersionFromResource(*resource) : QString();
}
} // namespace

namespace Platform {
QString FileVersion(const QString& path) {
    // Regular files only: opening a FIFO would wait for a writer.
    if (!QFileInfo(path).isFile())
        return QString();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    TFileSource source(file);
    return ReadVersion(source);
}

QString PeFileVersion(QByteArrayView image) {
    // The image must stay valid until the call returns.
    TMemorySource source(image);
    return ReadVersion(source);
}
} // namespace Platform
