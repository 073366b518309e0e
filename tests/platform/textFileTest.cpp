// Whole text files with and without byte-order marks, and the failures extract_file_text reports.
#include "platform/textFile.h"
#include "base/tobrixError.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {
// Returns the path whether or not the file could be opened for writing; if opening fails, nothing
// is written and the problem shows up later as a read failure.
QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

// Reads with Windows1252 as the fallback and turns a thrown ETobrixError into its message text. A
// successful read gives "<no error>", so an expected failure that does not happen fails the
// comparison instead of passing silently.
QString ErrorOf(const QString& path) {
    try {
        Platform::ReadTextFile(path, TLegacyCodePage::Windows1252);
    } catch (const ETobrixError& e) {
        return e.Message();
    }
    return QStringLiteral("<no error>");
}
} // namespace

// Decoding is tried in this order. A byte-order mark picks UTF-8, UTF-16LE or UTF-16BE. Unmarked
// text is taken as UTF-8 when it is valid. Otherwise it is decoded with the legacy code page
// passed in. An empty file gives an empty string.
TEST(TextFile, DecodesByByteOrderMarkThenUtf8ThenCodePage) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* Name;
        QByteArray Bytes;
        QString Expected;
    } cases[] = {
        {"utf8bom.txt", QByteArray("\xEF\xBB\xBF\xD0\x9A\xD0\xB8\xD1\x97\xD0\xB2"), QStringLiteral("Київ")},
        {"utf16le.txt", QByteArray("\xFF\xFEh\0i\0", 6), QStringLiteral("hi")},
        {"utf16be.txt", QByteArray("\xFE\xFF\0h\0i", 6), QStringLiteral("hi")},
        {"utf8.txt", QByteArray("caf\xC3\xA9\r\nline 2"), QStringLiteral("café\r\nline 2")},
        {"legacy.txt", QByteArray("caf\xE9 \x80"), QStringLiteral("café €")},
        {"empty.txt", QByteArray(), QString()},
    };
    // Every case uses Windows1252 as the fallback; only legacy.txt, which is not valid UTF-8,
    // actually reaches it.
    for (const auto& c : cases) {
        const QString path = WriteFile(dir, c.Name, c.Bytes);
        EXPECT_EQ(Platform::ReadTextFile(path, TLegacyCodePage::Windows1252), c.Expected) << c.Name;
    }
    // The same bytes rule with a different fallback: invalid UTF-8 goes through the code page
    // given by the caller, here Windows1251.
    const QString cyrillic = WriteFile(dir, "cp1251.txt", QByteArray("\xCA\xE8\xBF\xE2"));
    EXPECT_EQ(Platform::ReadTextFile(cyrillic, TLegacyCodePage::Windows1251), QStringLiteral("Київ"));

    // Larger than one read buffer.
    const QByteArray big(200000, 'x');
    // 200000 bytes must come back as 200000 characters, so every chunk read must be kept and
    // joined in order.
    EXPECT_EQ(Platform::ReadTextFile(WriteFile(dir, "big.txt", big), TLegacyCodePage::Windows1252).size(),
              big.size());
}

// Each message is "Cannot open file", the path in double quotes, then the system's reason; the
// reasons are compared as literal English text.
TEST(TextFile, FailuresCarryTheSystemReason) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString missing = dir.filePath("missing.txt");
    EXPECT_EQ(ErrorOf(missing),
              QStringLiteral("Cannot open file \"%1\". No such file or directory").arg(missing));
    EXPECT_EQ(ErrorOf(dir.path()), QStringLiteral("Cannot open file \"%1\". Is a directory").arg(dir.path()));
    // An empty path is reported like a missing file, with empty quotes.
    EXPECT_EQ(ErrorOf(""), QStringLiteral("Cannot open file \"\". No such file or directory"));
    const QString fifo = dir.filePath("pipe");
    ASSERT_EQ(mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    // A named pipe is refused with its own reason, "Not a regular file", rather than being read.
    EXPECT_EQ(ErrorOf(fifo), QStringLiteral("Cannot open file \"%1\". Not a regular file").arg(fifo));
    // Root is not stopped by permission bits, so the permission case runs only for other users.
    if (geteuid() != 0) {
        const QString locked = WriteFile(dir, "locked.txt", "secret");
        // Leaves only the owner's write bit, so opening for reading fails with "Permission
        // denied".
        QFile::setPermissions(locked, QFileDevice::WriteOwner);
        EXPECT_EQ(ErrorOf(locked), QStringLiteral("Cannot open file \"%1\". Permission denied").arg(locked));
    }
}
