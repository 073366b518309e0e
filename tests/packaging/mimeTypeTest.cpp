// The project file type as Qt's MIME database reads it from our shared-mime-info file: by the .tbx glob, and
// by its content (byte-order mark, then the project object) for a project saved without that extension.
#include <QDir>
#include <QFile>
#include <QMimeDatabase>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {
TEST(ProjectMimeType, FoundByNameAndByContent) {
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    ASSERT_TRUE(QDir().mkpath(data.filePath("mime/packages")));
    ASSERT_TRUE(QFile::copy(TOBRIX_MIME_XML, data.filePath("mime/packages/org.tobrix.Tobrix.xml")));
    // Before the first lookup: the database reads its folders once.
    qputenv("XDG_DATA_DIRS", QFile::encodeName(data.path()) + ":/usr/share");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.filePath("home")));

    const QByteArray project = "\xEF\xBB\xBFobject TTobrixProject\r\n  Files = ''\r\nend\r\n";
    const auto write = [&data](const QString& name, const QByteArray& bytes) {
        QFile file(data.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    const QMimeDatabase db;
    const QString type = QStringLiteral("application/x-tobrix-project");
    EXPECT_EQ(db.mimeTypeForFile(write("trip.tbx", project)).name(), type);
    EXPECT_EQ(db.mimeTypeForFile(write("trip-saved-without-extension", project)).name(), type);
    EXPECT_TRUE(db.mimeTypeForName(type).inherits(QStringLiteral("text/plain")));
    // Plain text that merely mentions the object is not a project.
    EXPECT_NE(db.mimeTypeForFile(write("notes", "object TTobrixProject\n")).name(), type);
}
} // namespace
