// Log records and log files, byte for byte.
#include "engine/executionLog.h"
#include "base/tobrixError.h"
#include "engine/engineStrings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Each row pairs a tag, a value and the XML flag with the exact line expected. An empty tag leaves
// the value bare in text and puts it in a comment in XML, so "SKIPPED_EXISTING" becomes "<!--
// SKIPPED_EXISTING-->". The dash separator collapses to "<!-- -->". An empty value with a tag
// gives a self-closing element. " Error " shows the tag is trimmed, and the "&" in "/a/b&c.txt"
// becomes "&amp;" only in XML.
TEST(ExecutionLog, FormatsRecords) {
    const struct {
        const char* tag;
        const char* value;
        bool xml;
        const char* line;
    } cases[] = {
        {"Source1", "/a/b&c.txt", false, "Source1: /a/b&c.txt"},
        {"Source1", "/a/b&c.txt", true, "<Source1>/a/b&amp;c.txt</Source1>"},
        {"", "SKIPPED_EXISTING", false, "SKIPPED_EXISTING"},
        {"", "SKIPPED_EXISTING", true, "<!-- SKIPPED_EXISTING-->"},
        {"", "-------", false, "-------"},
        {"", "-------", true, "<!-- -->"},
        {"Error", "", true, "<Error />"},
        {" Error ", "x", true, "<Error>x</Error>"},
        {"Target2", "<a>", true, "<Target2><a></Target2>"},
    };
    // The tag and value are streamed into the failure message so a failing row can be found in the
    // table.
    for (const auto& c : cases)
        EXPECT_EQ(FormatLogRecord(c.tag, c.value, c.xml), c.line) << c.tag << " " << c.value;
}

// Each test gets its own QTemporaryDir, which is removed with the fixture, so files from one test
// never reach another.
class LogFiles : public ::testing::Test {
protected:
    QString Path(const char* name) const { return Dir.filePath(name); }

    // A file that cannot be opened reads as "<missing>" rather than as empty bytes. An absent log
    // therefore never matches an expected empty file.
    static QByteArray Read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    // One run's records as the run writes them.
    void Run(const QString& file, bool append, bool xml, const QString& source) {
        // Mirrors one run: open the log, then write through a TLogWriter in a fixed order of
        // StartTime, separator, Source1, error, separator, FinishTime.
        TLogFile log;
        log.OpenLogFile(file, append ? TLogOpening::Append : TLogOpening::Create, xml);
        QStringList screen;
        TLogWriter writer{&screen, false, &log, xml};
        writer.WriteLogRecord("StartTime", "12/03/2024 10:15:02");
        writer.WriteSeparator();
        writer.WriteLogRecord("Source1", source);
        // The error text comes from EngineStrings, so the expected "Unable to copy file '...'"
        // lines depend on that message.
        writer.WriteError(EngineStrings::MsgUnableToCopy.arg(source));
        writer.WriteSeparator();
        writer.WriteLogRecord("FinishTime", "12/03/2024 10:15:03");
        // The writer does not close the XML root itself, so the run appends "</ExecutionLog>" as a
        // raw line before closing.
        if (xml)
            log.WriteLogLine("</ExecutionLog>");
        // Close is what puts the remaining buffered records on disk (see
        // BlocksEndWithWholeGroupsOfRecords), so Read must come after it.
        log.Close();
    }

    QTemporaryDir Dir;
};

// A fresh XML log starts with the UTF-8 mark, the declaration and the root element. Appending
// another run must remove the earlier "</ExecutionLog>" and add two separator comments with no
// second declaration or root. The file then stays one document with a single closing tag.
TEST_F(LogFiles, FreshAndAppendedXmlLogsFormOneDocument) {
    const QString file = Path("log.xml");
    Run(file, false, true, "/p/a&b.jpg");
    // "first" deliberately leaves out the closing tag, so "first + second" also checks that the
    // append removed it.
    const QByteArray first = "\xEF\xBB\xBF<?xml version=\"1.0\" ?>\r\n"
                             "<ExecutionLog>\r\n"
                             "<StartTime>12/03/2024 10:15:02</StartTime>\r\n"
                             "<!-- -->\r\n"
                             "<Source1>/p/a&amp;b.jpg</Source1>\r\n"
                             "<Error>Unable to copy file '/p/a&amp;b.jpg'.</Error>\r\n"
                             "<!-- -->\r\n"
                             "<FinishTime>12/03/2024 10:15:03</FinishTime>\r\n";
    EXPECT_EQ(Read(file), first + "</ExecutionLog>\r\n");

    Run(file, true, true, "/p/2.jpg");
    const QByteArray second = "<!-- -->\r\n<!-- -->\r\n"
                              "<StartTime>12/03/2024 10:15:02</StartTime>\r\n"
                              "<!-- -->\r\n"
                              "<Source1>/p/2.jpg</Source1>\r\n"
                              "<Error>Unable to copy file '/p/2.jpg'.</Error>\r\n"
                              "<!-- -->\r\n"
                              "<FinishTime>12/03/2024 10:15:03</FinishTime>\r\n"
                              "</ExecutionLog>\r\n";
    EXPECT_EQ(Read(file), first + second);
}

// Appending to a text log adds one empty line, then the new records without a byte-order mark.
// Appending in XML mode to that text log adds a bare "<ExecutionLog>" root with no declaration,
// and still ends with the closing tag.
TEST_F(LogFiles, AppendedTextLogsAndSwitchingToXml) {
    const QString file = Path("log.txt");
    Run(file, false, false, "/p/1");
    const QByteArray first =
        "\xEF\xBB\xBFStartTime: 12/03/2024 10:15:02\r\n-------\r\nSource1: /p/1\r\n"
        "Error: Unable to copy file '/p/1'.\r\n-------\r\nFinishTime: 12/03/2024 10:15:03\r\n";
    EXPECT_EQ(Read(file), first);
    Run(file, true, false, "/p/1");
    // mid(3) drops the three-byte UTF-8 byte-order mark EF BB BF, which only the first run writes.
    EXPECT_EQ(Read(file), first + "\r\n" + first.mid(3));

    // The text log has no closing tag: an empty line, then a new element after the text.
    Run(file, true, true, "/p/1");
    const QByteArray both = Read(file);
    EXPECT_TRUE(
        both.startsWith(QByteArray(first + "\r\n" + first.mid(3) + "\r\n<ExecutionLog>\r\n<StartTime>")));
    EXPECT_FALSE(both.contains("<?xml"));
    EXPECT_TRUE(both.endsWith("</ExecutionLog>\r\n"));
}

// Append mode on a file that does not exist creates it without the byte-order mark. For XML it
// still writes the declaration and root, and for text it starts directly with "StartTime: ".
TEST_F(LogFiles, AppendingToAMissingFileWritesNoByteOrderMark) {
    Run(Path("new.xml"), true, true, "/x");
    EXPECT_TRUE(Read(Path("new.xml")).startsWith("<?xml version=\"1.0\" ?>\r\n<ExecutionLog>\r\n"));
    Run(Path("new.txt"), true, false, "/x");
    EXPECT_TRUE(Read(Path("new.txt")).startsWith("StartTime: "));

    // An empty existing file: appended to, declaration included, no mark.
    QFile(Path("empty.xml")).open(QIODevice::WriteOnly);
    Run(Path("empty.xml"), true, true, "/x");
    EXPECT_TRUE(Read(Path("empty.xml")).startsWith("<?xml"));
}

// Opening an extended log writes nothing but the header: the mark alone when created, and the mark
// followed by an empty line when appended to the file just made.
TEST_F(LogFiles, ExtendedLogIsOnlyPrepared) {
    TLogFile ext;
    ext.OpenExtendedLogFile(Path("ext.log"), false);
    ext.Close();
    EXPECT_EQ(Read(Path("ext.log")), "\xEF\xBB\xBF");
    ext.OpenExtendedLogFile(Path("ext.log"), true);
    ext.Close();
    EXPECT_EQ(Read(Path("ext.log")), "\xEF\xBB\xBF\r\n");
}

// The file only ever ends where a group of records ends; what follows waits for the next block or the end.
TEST_F(LogFiles, BlocksEndWithWholeGroupsOfRecords) {
    // Records are held in memory: Flush and Close write only up to the last EndRecords call, so a
    // reader never sees half a group.
    const QString file = Path("log.txt");
    TLogFile log;
    log.OpenLogFile(file, TLogOpening::Create, false);
    log.WriteLogLine("StartTime: 1");
    log.WriteLogLine("-------");
    log.EndRecords();
    log.WriteLogLine("Source1: /p/a");
    // Even the byte-order mark is not written at open; the file stays empty until the first block
    // is flushed.
    EXPECT_EQ(Read(file), "") << "written before a block was handed over";
    log.Flush();
    const QByteArray head = "\xEF\xBB\xBFStartTime: 1\r\n-------\r\n";
    EXPECT_EQ(Read(file), head);
    log.WriteLogLine("Target1: /p/n_a");
    log.Flush();
    // No EndRecords since the last flush, so "Source1" and "Target1" are still held and the file
    // is unchanged.
    EXPECT_EQ(Read(file), head);
    log.WriteLogLine("-------");
    log.EndRecords();
    log.WriteLogLine("Source2: /p/b");
    // Only the lines through the second EndRecords are written; "Source2" stays behind.
    log.Flush();
    const QByteArray first = head + "Source1: /p/a\r\nTarget1: /p/n_a\r\n-------\r\n";
    EXPECT_EQ(Read(file), first);
    // Close writes the held tail even though no EndRecords followed it.
    log.Close();
    EXPECT_EQ(Read(file), first + "Source2: /p/b\r\n");
}

// An open that fails must throw an ETobrixError naming the path and leave the log closed.
TEST_F(LogFiles, FailuresNameTheFile) {
    TLogFile log;
    try {
        log.OpenLogFile(Path("missing/dir/log.txt"), TLogOpening::Create, false);
        FAIL() << "opened a log in a missing folder";
    } catch (const ETobrixError& e) {
        EXPECT_TRUE(e.Message().contains("missing/dir/log.txt")) << e.Message().toStdString();
    }
    EXPECT_FALSE(log.IsOpen());

    // Writes to /dev/full fail with ENOSPC. Unbuffered makes the failure show at the write call,
    // and the check is skipped where the device cannot be opened.
    QFile full("/dev/full");
    if (full.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        log.AttachStream(&full);
        EXPECT_THROW(log.WriteLogLine("x"), ETobrixError);
    }
}
// A project names its log, and a project may come from anyone: only a log of ours is emptied or continued.
TEST_F(LogFiles, OnlyOwnLogsAreEmptiedOrContinued) {
    const QByteArray bom = "\xEF\xBB\xBF";
    const struct {
        const char* Name;
        QByteArray Bytes;
        bool Append;
        bool Xml;
        bool Extended;
        bool Accepted;
    } cases[] = {
        {"bashrc", "export PATH=$HOME/bin:$PATH\n", false, false, false, false},
        {"bashrc-append", "export PATH=$HOME/bin:$PATH\n", true, false, false, false},
        {"other.xml", "<?xml version=\"1.0\" ?>\r\n<Other/>\r\n", true, true, false, false},
        {"notes.txt", "StartTimes are noted below\r\n", true, false, false, false},
        {"ext-other.log", bom + "\r\nsomething\r\n", true, false, true, false},
        {"text.log", bom + "StartTime: 12/03/2024\r\n", false, false, false, true},
        {"appended.log", "\r\nStartTime: 12/03/2024\r\n", true, false, false, true},
        {"log.xml", bom + "<?xml version=\"1.0\" ?>\r\n<ExecutionLog>\r\n", true, true, false, true},
        {"text-then-xml.log", bom + "StartTime: 1\r\n", true, true, false, true},
        {"stopped-early.log", bom, true, false, false, true},
        {"ext.log", bom + "\r\n\r\n", true, false, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const QString file = Path(c.Name);
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(c.Bytes);
        out.close();
        TLogFile log;
        try {
            if (c.Extended)
                log.OpenExtendedLogFile(file, c.Append);
            else
                log.OpenLogFile(file, c.Append ? TLogOpening::Append : TLogOpening::Create, c.Xml);
            // Accepted files are only opened and closed here; their resulting content is checked
            // by the other tests.
            log.Close();
            EXPECT_TRUE(c.Accepted);
        } catch (const ETobrixError& e) {
            EXPECT_FALSE(c.Accepted) << e.Message().toStdString();
            EXPECT_TRUE(e.Message().contains(file)) << e.Message().toStdString();
            // On refusal the pre-written bytes must be unchanged, which proves nothing was
            // truncated or appended before the check failed.
            EXPECT_EQ(Read(file), c.Bytes);
        }
    }
}

// Neither a FIFO (which would block the run for ever), nor a folder, nor a link to either or to nothing.
TEST_F(LogFiles, OnlyRegularFilesAreLogs) {
    const QString fifo = Path("fifo");
    // mkfifo with mode 0600 creates a named pipe. Opening it for writing would wait for a reader,
    // so it must be refused before any open.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    ASSERT_TRUE(QDir().mkdir(Path("folder")));
    QFile::link(fifo, Path("to-fifo.log"));
    QFile::link(Path("folder"), Path("to-folder.log"));
    QFile::link(Path("nowhere/x.log"), Path("dangling.log"));
    // Each name is tried with Create and Append and with both kinds of log, and every one of the
    // four attempts must throw.
    for (const char* name : {"fifo", "folder", "to-fifo.log", "to-folder.log", "dangling.log"}) {
        SCOPED_TRACE(name);
        for (const bool append : {false, true}) {
            TLogFile log;
            EXPECT_THROW(
                log.OpenLogFile(Path(name), append ? TLogOpening::Append : TLogOpening::Create, false),
                ETobrixError);
            EXPECT_THROW(log.OpenExtendedLogFile(Path(name), append), ETobrixError);
        }
    }
    // The dangling link's target must not be created by following the link.
    EXPECT_FALSE(QFile::exists(Path("nowhere/x.log")));
    struct stat st = {};
    // stat follows no link here and confirms the FIFO is still a FIFO, not replaced by a regular
    // file.
    ASSERT_EQ(::stat(QFile::encodeName(fifo).constData(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // A link to a log of ours is followed, and stays a link.
    Run(Path("real.log"), false, false, "/p/1");
    QFile::link(Path("real.log"), Path("link.log"));
    Run(Path("link.log"), true, false, "/p/2");
    EXPECT_TRUE(QFileInfo(Path("link.log")).isSymLink());
    EXPECT_TRUE(Read(Path("real.log")).contains("Source1: /p/2"));
}
} // namespace
