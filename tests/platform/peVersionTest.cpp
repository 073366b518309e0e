// The PE version-resource reader on images built here: valid ones, and truncated or lying ones.
#include "platform/peVersion.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <sys/stat.h>

namespace {
void Put16(QByteArray& bytes, qsizetype at, quint16 value) {
    bytes[at] = char(value & 0xFF);
    bytes[at + 1] = char(value >> 8);
}

void Put32(QByteArray& bytes, qsizetype at, quint32 value) {
    Put16(bytes, at, quint16(value & 0xFFFF));
    Put16(bytes, at + 2, quint16(value >> 16));
}

void Pad4(QByteArray& bytes) {
    while (bytes.size() % 4 != 0)
        bytes.append('\0');
}

QByteArray Utf16z(const QString& text) {
    QByteArray bytes;
    for (const QChar c : text) {
        bytes.append(char(c.unicode() & 0xFF));
        bytes.append(char(c.unicode() >> 8));
    }
    bytes.append(2, '\0');
    return bytes;
}

// One VS_VERSIONINFO node: header, key, value, children, each part aligned to four bytes.
QByteArray Block(const QString& key, const QByteArray& value, quint16 valueLength, quint16 type,
                 const QList<QByteArray>& children = {}) {
    QByteArray bytes(6, '\0');
    bytes += Utf16z(key);
    Pad4(bytes);
    bytes += value;
    for (const QByteArray& child : children) {
        Pad4(bytes);
        bytes += child;
    }
    Put16(bytes, 0, quint16(bytes.size()));
    Put16(bytes, 2, valueLength);
    Put16(bytes, 4, type);
    return bytes;
}

QByteArray StringEntry(const QString& key, const QString& value) {
    return Block(key, Utf16z(value), quint16(value.size() + 1), 1);
}

QByteArray StringTable(const QString& key, const QString& fileVersion) {
    return Block(key, {}, 0, 1,
                 {StringEntry("CompanyName", "Example Ltd"), StringEntry("FileVersion", fileVersion),
                  StringEntry("ProductName", "Example")});
}

QByteArray Translation(const QList<std::pair<quint16, quint16>>& pairs) {
    QByteArray value(pairs.size() * 4, '\0');
    for (qsizetype i = 0; i < pairs.size(); ++i) {
        Put16(value, i * 4, pairs[i].first);
        Put16(value, i * 4 + 2, pairs[i].second);
    }
    return Block("VarFileInfo", {}, 0, 1, {Block("Translation", value, quint16(value.size()), 0)});
}

QByteArray VersionInfo(const QList<QByteArray>& children) {
    QByteArray fixed(52, '\0');
    Put32(fixed, 0, 0xFEEF04BD);
    return Block("VS_VERSION_INFO", fixed, 52, 0, children);
}

QByteArray StandardVersionInfo() {
    return VersionInfo({Block("StringFileInfo", {}, 0, 1, {StringTable("040904b0", "1.2.3.4")}),
                        Translation({{0x0409, 0x04B0}})});
}

struct TImageLayout {
    qsizetype SectionHeader = 0;
    qsizetype DataEntry = 0;
    qsizetype RootDirectory = 0;
};

// A PE image with one section, .rsrc, holding RT_VERSION / 1 / 0x0409 and then the version data.
QByteArray PeImage(const QByteArray& versionInfo, bool pe32Plus = false, TImageLayout* layout = nullptr) {
    const qsizetype peAt = 0x40;
    const quint16 optionalSize = pe32Plus ? 240 : 224;
    const qsizetype sectionAt = peAt + 24 + optionalSize;
    const qsizetype rawAt = 0x200;
    const quint32 rva = 0x1000;

    QByteArray resource(0x58, '\0');
    Put16(resource, 0x0E, 1); // root: one id entry
    Put32(resource, 0x10, 16);
    Put32(resource, 0x14, 0x80000000u | 0x18);
    Put16(resource, 0x18 + 0x0E, 1); // type 16: one id entry
    Put32(resource, 0x28, 1);
    Put32(resource, 0x2C, 0x80000000u | 0x30);
    Put16(resource, 0x30 + 0x0E, 1); // name 1: one language, a data entry
    Put32(resource, 0x40, 0x0409);
    Put32(resource, 0x44, 0x48);
    Put32(resource, 0x48, rva + 0x58);
    Put32(resource, 0x4C, quint32(versionInfo.size()));
    resource += versionInfo;
    Pad4(resource);

    QByteArray image(rawAt, '\0');
    image[0] = 'M';
    image[1] = 'Z';
    Put32(image, 0x3C, peAt);
    image.replace(peAt, 4, QByteArray("PE\0\0", 4));
    Put16(image, peAt + 4, pe32Plus ? 0x8664 : 0x14C);
    Put16(image, peAt + 6, 1);
    Put16(image, peAt + 20, optionalSize);
    const qsizetype optionalAt = peAt + 24;
    Put16(image, optionalAt, pe32Plus ? 0x20B : 0x10B);
    const qsizetype countAt = optionalAt + (pe32Plus ? 108 : 92);
    Put32(image, countAt, 16);
    Put32(image, countAt + 4 + 16, rva);
    Put32(image, countAt + 4 + 20, quint32(resource.size()));
    image.replace(sectionAt, 6, QByteArray(".rsrc\0", 6));
    Put32(image, sectionAt + 8, quint32(resource.size()));
    Put32(image, sectionAt + 12, rva);
    Put32(image, sectionAt + 16, quint32(resource.size()));
    Put32(image, sectionAt + 20, rawAt);
    image += resource;
    if (layout != nullptr)
        *layout = {sectionAt, rawAt + 0x48, rawAt};
    return image;
}
} // namespace

TEST(PeVersion, ReadsFileVersionOfTheFirstTranslation) {
    EXPECT_EQ(Platform::PeFileVersion(PeImage(StandardVersionInfo())), "1.2.3.4");
    EXPECT_EQ(Platform::PeFileVersion(PeImage(StandardVersionInfo(), true)), "1.2.3.4");

    // The first translation entry chooses the table, whatever order the tables come in.
    const QByteArray two = VersionInfo(
        {Block("StringFileInfo", {}, 0, 1, {StringTable("040904B0", "1.0"), StringTable("041904E3", "2.0")}),
         Translation({{0x0419, 0x04E3}, {0x0409, 0x04B0}})});
    EXPECT_EQ(Platform::PeFileVersion(PeImage(two)), "2.0");

    // Without a translation table the key is 040904E4.
    const QByteArray noTranslation =
        VersionInfo({Block("StringFileInfo", {}, 0, 1, {StringTable("040904E4", "3.1 beta")})});
    EXPECT_EQ(Platform::PeFileVersion(PeImage(noTranslation)), "3.1 beta");
    const QByteArray otherTable =
        VersionInfo({Block("StringFileInfo", {}, 0, 1, {StringTable("040904B0", "1")})});
    EXPECT_EQ(Platform::PeFileVersion(PeImage(otherTable)), "");

    const QByteArray noFileVersion = VersionInfo(
        {Block("StringFileInfo", {}, 0, 1, {Block("040904B0", {}, 0, 1, {StringEntry("ProductName", "x")})}),
         Translation({{0x0409, 0x04B0}})});
    EXPECT_EQ(Platform::PeFileVersion(PeImage(noFileVersion)), "");
    const QByteArray emptyValue = VersionInfo(
        {Block("StringFileInfo", {}, 0, 1, {Block("040904B0", {}, 0, 1, {Block("FileVersion", {}, 0, 1)})}),
         Translation({{0x0409, 0x04B0}})});
    EXPECT_EQ(Platform::PeFileVersion(PeImage(emptyValue)), "");
}

TEST(PeVersion, OtherFilesGiveTheEmptyText) {
    EXPECT_EQ(Platform::PeFileVersion(QByteArray()), "");
    EXPECT_EQ(Platform::PeFileVersion(QByteArray("plain text, not an executable")), "");
    QByteArray notPe = PeImage(StandardVersionInfo());
    notPe[0x40] = 'N';
    notPe[0x41] = 'E';
    EXPECT_EQ(Platform::PeFileVersion(notPe), "");
    // Directory entries that do not lead to a version resource.
    TImageLayout layout;
    QByteArray noVersion = PeImage(StandardVersionInfo(), false, &layout);
    Put32(noVersion, layout.RootDirectory + 0x10, 3); // RT_ICON instead of RT_VERSION
    EXPECT_EQ(Platform::PeFileVersion(noVersion), "");
}

TEST(PeVersion, SurvivesTruncatedAndLyingImages) {
    TImageLayout layout;
    const QByteArray valid = PeImage(StandardVersionInfo(), false, &layout);
    // Every prefix: either the whole answer or none, never a crash or a made-up value.
    for (qsizetype size = 0; size < valid.size(); ++size)
        EXPECT_EQ(Platform::PeFileVersion(QByteArrayView(valid).first(size)), "") << size;

    struct TLie {
        qsizetype At;
        quint32 Value;
        bool Is16;
    };
    const qsizetype peAt = 0x40;
    const std::vector<TLie> lies = {
        {0x3C, 0xFFFFFFF0u, false},                        // PE header past the end
        {peAt + 6, 0xFFFF, true},                          // 65535 sections
        {peAt + 20, 0xFFFF, true},                         // optional header larger than the file
        {layout.SectionHeader + 16, 0xFFFFFFFFu, false},   // section raw size
        {layout.SectionHeader + 20, 0xFFFFFF00u, false},   // section raw offset
        {layout.RootDirectory + 12, 0xFFFF, true},         // named entries the section cannot hold
        {layout.RootDirectory + 0x14, 0x80000000u, false}, // type directory pointing at the root
        {layout.RootDirectory + 0x14, 0x8FFFFFFFu, false}, // type directory far outside
        {layout.DataEntry, 0xFFFFFFFFu, false},            // data address outside every section
        {layout.DataEntry + 4, 0xFFFFFFFFu, false},        // data size of 4 GiB
        {layout.DataEntry + 4, 10, false},                 // data size cutting the version block
    };
    for (const TLie& lie : lies) {
        QByteArray image = valid;
        if (lie.Is16)
            Put16(image, lie.At, quint16(lie.Value));
        else
            Put32(image, lie.At, lie.Value);
        const QString version = Platform::PeFileVersion(image);
        EXPECT_TRUE(version.isEmpty() || version == "1.2.3.4") << lie.At << ": " << version.toStdString();
    }

    // A data size beyond the section is cut to what is there, and the answer still found.
    QByteArray longSize = valid;
    Put32(longSize, layout.DataEntry + 4, 0xFFFFFFFFu);
    EXPECT_EQ(Platform::PeFileVersion(longSize), "1.2.3.4");

    // Lengths inside VS_VERSIONINFO: zero-length children end the walk, oversized ones are cut to their
    // parent; what is read never leaves the resource.
    const qsizetype versionAt = layout.RootDirectory + 0x58;
    for (qsizetype offset = 0; offset + 2 <= valid.size() - versionAt; offset += 2) {
        for (const quint16 value : {quint16(0), quint16(1), quint16(6), quint16(0xFFFF)}) {
            QByteArray image = valid;
            Put16(image, versionAt + offset, value);
            const QString version = Platform::PeFileVersion(image);
            EXPECT_LE(version.size(), valid.size()) << offset << " " << value;
        }
    }
}

TEST(PeVersion, RandomDamageNeverCrashes) {
    const QByteArray valid = PeImage(StandardVersionInfo());
    std::mt19937 random(20261212);
    std::uniform_int_distribution<qsizetype> position(0, valid.size() - 1);
    std::uniform_int_distribution<int> byte(0, 255);
    for (int round = 0; round < 3000; ++round) {
        QByteArray image = valid;
        for (int flips = 0; flips < 4; ++flips)
            image[position(random)] = char(byte(random));
        const QString version = Platform::PeFileVersion(image);
        EXPECT_LE(version.size(), valid.size());
    }
}

TEST(PeVersion, ReadsFilesOnDisk) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("tool.exe");
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(PeImage(StandardVersionInfo()));
    }
    EXPECT_EQ(Platform::FileVersion(path), "1.2.3.4");
    EXPECT_EQ(Platform::FileVersion(dir.filePath("missing.exe")), "");
    EXPECT_EQ(Platform::FileVersion(dir.path()), "");
    EXPECT_EQ(Platform::FileVersion(""), "");
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_EQ(Platform::FileVersion(fifo), "");
}
