// The folder scanner on real folders: masks, attributes, recursion, links, cancel and the two output forms.
#include "base/wildcardMask.h"
#include "files/fileScanner.h"
#include "files/filesStrings.h"
#include "tempFolder.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

namespace {
// Each test gets a fresh empty temporary folder in FDir; the helpers below create files in it and
// scan it with the options a test picks.
class ScannerTest : public ::testing::Test {
protected:
    // Stops the test before any file is written if the temporary folder could not be created.
    void SetUp() override { ASSERT_TRUE(FDir.isValid()); }

    QString Root() const { return FDir.path(); }

    // Parent folders are made first, so nested names such as "B/C/x.txt" work; the content
    // defaults to one byte.
    void Make(const QString& relative, const QByteArray& content = "x") {
        const QString path = FDir.filePath(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        // In a void helper a failed ASSERT returns only from Make, not from the calling test.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

    // Names (column 1) of a panel-style scan: files only, relative names.
    QStringList Scan(const QString& mask, bool subDirs = false, bool readOnly = true, bool hidden = false,
                     TFolderScanRange range = TFolderScanRange::File, bool fullPath = false) {
        // The fixed locale keeps the date columns the same on every machine.
        TFileScanner scanner(TLocaleInfo::Fixed());
        TStringMatrix rows;
        // The same folder is passed as both folder arguments; with ShowFullPath false, column 1
        // then holds names relative to it, as the tests expect.
        scanner.ReadFileNames(Root(), Root(),
                              TFileScanOptions{.Mask = mask,
                                               .AddReadOnly = readOnly,
                                               .AddHidden = hidden,
                                               .AddSubDirs = subDirs,
                                               .ShowFullPath = fullPath,
                                               .ScanRange = range},
                              nullptr, rows);
        QStringList names;
        for (const QStringList& row : rows) {
            // Every row has six columns: kind, name, size and three dates, as
            // RowsHoldKindSizeAndDates checks column by column.
            EXPECT_EQ(row.size(), 6);
            names.append(row.at(1));
        }
        return names;
    }

    // Takes its list by value, so the caller's list keeps the scanner's own order.
    static QStringList Sorted(QStringList list) {
        list.sort();
        return list;
    }

    QTemporaryDir FDir;
};
} // namespace

TEST(WildcardMask, WindowsRules) {
    // One row per check: the mask, the name tried against it and whether it must match.
    struct Case {
        const char* mask;
        const char* name;
        bool matches;
    } cases[] = {
        {"*.txt", "a.txt", true},
        {"*.txt", "A.TXT", true},
        {"*.txt", "a.txt.bak", false},
        {"*.*", "README", true},
        {"*.*", ".hidden", true},
        {"*", "a.b.c", true},
        {"a?c.*", "abc.d", true},
        {"a?c.*", "abc", true},
        {"a?c.*", "ac", false},
        {"*.t*", "x.txt", true},
        {"*.t*", "x.doc", false},
        {"report*.doc", "Report-2.DOC", true},
        {"", "a", false},
        {"*a*b*c", "xaxxbyyc", true},
        {"*a*b*c", "xaxxbyyca", false},
        {"Ä*.txt", "äpfel.TXT", true},
        {"?", "ab", false},
        {"??", "ab", true},
    };
    // On failure the mask and the name are printed, so the failing row can be found among the
    // eighteen.
    for (const Case& c : cases) {
        EXPECT_EQ(Base::TWildcardMask(QString::fromUtf8(c.mask)).Matches(QString::fromUtf8(c.name)),
                  c.matches)
            << c.mask << " / " << c.name;
    }
}

TEST_F(ScannerTest, MaskListOrderAndDuplicates) {
    Make("a.txt");
    Make("b.doc");
    Make("c.TXT");
    Make("d.doc");
    Make("e.bin");
    Make("NOEXT");
    // All matches of the first mask come before those of the second.
    const QStringList ordered = Scan("*.txt;*.doc");
    // Only the two .txt and the two .doc files match; e.bin and NOEXT fall under neither mask.
    ASSERT_EQ(ordered.size(), 4);
    // Within each mask's block the order is not checked, hence the sort.
    EXPECT_EQ(Sorted(ordered.mid(0, 2)), (QStringList{"a.txt", "c.TXT"}));
    EXPECT_EQ(Sorted(ordered.mid(2, 2)), (QStringList{"b.doc", "d.doc"}));
    // An entry matching two masks is listed twice.
    EXPECT_EQ(Sorted(Scan("*.txt;*.t*")), (QStringList{"a.txt", "a.txt", "c.TXT", "c.TXT"}));
    // Blanks after ";" are dropped; an empty piece between two ";" matches nothing.
    EXPECT_EQ(Sorted(Scan("*.txt;   *.doc")), Sorted(ordered));
    // The empty middle piece adds nothing, so the result is just the .bin match and the two .doc
    // matches.
    EXPECT_EQ(Sorted(Scan("*.bin;;*.doc")), (QStringList{"b.doc", "d.doc", "e.bin"}));
    // The first mask is used as typed: a leading blank makes it match nothing here.
    EXPECT_EQ(Scan(" *.bin"), QStringList{});
    // Empty or blank mask means "*.*", which also lists names without a dot.
    const QStringList all{"NOEXT", "a.txt", "b.doc", "c.TXT", "d.doc", "e.bin"};
    EXPECT_EQ(Sorted(Scan("")), all);
    EXPECT_EQ(Sorted(Scan("  ")), all);
    EXPECT_EQ(Sorted(Scan("*.*")), all);
    EXPECT_EQ(Scan("*."), QStringList{}) << "no special meaning for a trailing dot";
}

TEST_F(ScannerTest, EntriesComeInAlphabeticalOrderWithoutRegardToCase) {
    const QStringList names{"b",  "B", "a", "_x",    "Zeta",  "zeta2", "A1",
                            "a1", "[", "`", "Ärger", "ärger", "é",     "Z"};
    for (const QString& name : names)
        Make(name);
    QStringList expected = names;
    // Names that differ only in case fold equal and are then ordered case-sensitively: "B" and "b"
    // compare equal without case, and "B" sorts first because its code is lower.
    std::sort(expected.begin(), expected.end(), [](const QString& a, const QString& b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    // Unsorted on purpose: the scanner's own output order is what is checked.
    EXPECT_EQ(Scan("*"), expected);
}

TEST_F(ScannerTest, HiddenAndReadOnlyRules) {
    Make("plain.txt");
    Make(".hidden.txt");
    Make("locked.txt");
    // Read bits only and no write bit, so the scanner sees this file as read-only.
    QFile::setPermissions(FDir.filePath("locked.txt"), QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    // Read-only files are asked for but hidden ones are not, so ".hidden.txt" is left out.
    EXPECT_EQ(Sorted(Scan("*.txt", false, true)), (QStringList{"locked.txt", "plain.txt"}));
    // Without read-only files only plain.txt remains.
    EXPECT_EQ(Scan("*.txt", false, false), QStringList{"plain.txt"});
    EXPECT_EQ(Sorted(Scan("*.txt", false, true, true)),
              (QStringList{".hidden.txt", "locked.txt", "plain.txt"}));
}

TEST_F(ScannerTest, RecursionNamesAndHiddenFolders) {
    Make("top.txt");
    Make("B/C/x.txt");
    Make("B/y.txt");
    Make(".secret/z.txt");
    Make("B/.cache/w.txt");
    // Neither ".secret" nor "B/.cache" is entered, so z.txt and w.txt never appear.
    EXPECT_EQ(Sorted(Scan("*.txt", true)), (QStringList{"B/C/x.txt", "B/y.txt", "top.txt"}));
    // Hidden folders stay closed even when hidden files are asked for.
    EXPECT_EQ(Sorted(Scan("*.txt", true, true, true)), (QStringList{"B/C/x.txt", "B/y.txt", "top.txt"}));
    // Full paths: the drop path's form.
    EXPECT_EQ(Sorted(Scan("*.*", true, true, false, TFolderScanRange::File, true)),
              (QStringList{Root() + "/B/C/x.txt", Root() + "/B/y.txt", Root() + "/top.txt"}));
    // Depth first: a folder's files come before those of the next sibling folder's subtree.
    Make("A/a1.txt");
    Make("A/Deep/a2.txt");
    const QStringList names = Scan("*.txt", true);
    // The root's own files come before anything found in its subfolders.
    EXPECT_EQ(names.first(), "top.txt");
    // a2.txt comes right after a1.txt: A's own file, then A's Deep subtree, before B's subtree
    // begins.
    EXPECT_EQ(names.indexOf("A/a1.txt") + 1, names.indexOf("A/Deep/a2.txt"));
    // A root given with a trailing slash gives the same relative names.
    TFileScanner scanner(TLocaleInfo::Fixed());
    TStringMatrix rows;
    // The mask "x.txt" matches only B/C/x.txt, so exactly one row is expected.
    scanner.ReadFileNames(Root() + "/", Root() + "/",
                          TFileScanOptions{.Mask = "x.txt", .AddReadOnly = true, .AddSubDirs = true}, nullptr,
                          rows);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][1], "B/C/x.txt");
}

TEST_F(ScannerTest, NamesAProjectCannotKeepAreLeftOutWithOneWarningEach) {
    Make("ok.txt");
    Make("sub/fine.txt");
    // The bad names are made from native bytes, because a QString cannot hold a line break-free
    // copy of invalid bytes in the system encoding.
    const QByteArray root = QFile::encodeName(Root());
    const TNativeTreeRemover remover{root};
    // Five refused names: a line feed in a file name, a carriage return in a folder name, invalid
    // bytes in a file name and a folder name, and invalid bytes one level down. Each refused
    // folder holds inner.txt, which must not be reported on its own.
    for (const char* name : {"/two\nlines.txt", "/bad\xff.txt", "/return\r/inner.txt", "/odd\xfe/inner.txt",
                             "/sub/deep\xe9.txt"})
        WriteNativeFile(root + name);
    // The trap: the text that "bad\xff.txt" turns into names this file.
    WriteNativeFile(root + "/bad\xef\xbf\xbd.txt");

    TFileScanner scanner(TLocaleInfo::Fixed());
    QStringList warnings;
    // Collects every warning, so duplicates would show up in the comparison below.
    scanner.OnWarning = [&](const QString& text) { warnings.append(text); };
    TStringMatrix rows;
    // Both masks match every file; each refused name is still reported once.
    scanner.ReadFileNames(
        Root(), Root(),
        TFileScanOptions{.Mask = "*.txt;*", .AddReadOnly = true, .AddSubDirs = true, .ShowFullPath = true},
        nullptr, rows);
    QStringList names;
    for (const QStringList& row : rows)
        names.append(row.at(1));
    const QString trap = Root() + QString::fromUtf8("/bad\uFFFD.txt");
    // Each accepted file appears twice because both masks match it; the trap file is accepted like
    // any other.
    EXPECT_EQ(Sorted(names), Sorted({trap, trap, Root() + "/ok.txt", Root() + "/ok.txt",
                                     Root() + "/sub/fine.txt", Root() + "/sub/fine.txt"}));
    const QString lineBreak = QStringLiteral(
        "The name '%1' contains a line break and cannot be kept in a project; it was skipped.");
    const QString notText =
        QStringLiteral("The name '%1' is not valid text in this system's encoding and was skipped.");
    // Exactly five warnings, one per refused name, although two masks were tried. Refused folders
    // are named themselves, not their inner.txt, and the offending bytes are shown escaped, as in
    // "\n" or "\xFF".
    EXPECT_EQ(Sorted(warnings), Sorted({
                                    lineBreak.arg(Root() + "/two\\nlines.txt"),
                                    lineBreak.arg(Root() + "/return\\r"),
                                    notText.arg(Root() + "/bad\\xFF.txt"),
                                    notText.arg(Root() + "/odd\\xFE"),
                                    notText.arg(Root() + "/sub/deep\\xE9.txt"),
                                }));
}

TEST_F(ScannerTest, DeepTreesKeepOneFolderOpen) {
    // Built up to 200 levels of "d/" below the root.
    QString relative;
    for (int i = 0; i < 200; ++i)
        relative += QStringLiteral("d/");
    Make(relative + "deep.txt");
    // Fewer descriptors than the tree has levels.
    struct rlimit saved = {};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    struct rlimit low = saved;
    // A limit of 64 descriptors is below the 200 levels, so a scan that kept one folder open per
    // level would run out.
    low.rlim_cur = 64;
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    const QStringList names = Scan("deep.txt", true);
    ::setrlimit(RLIMIT_NOFILE, &saved);
    // Checked only after the old limit is restored, so a failure here cannot starve later tests of
    // descriptors.
    EXPECT_EQ(names, QStringList{relative + "deep.txt"});
}

TEST_F(ScannerTest, FoldersAndLinksAreNeverFollowed) {
    Make("real/f.txt");
    // real/loop points back at real itself, a cycle that a scan following links would never leave.
    ASSERT_EQ(::symlink(QFile::encodeName(FDir.filePath("real")).constData(),
                        QFile::encodeName(FDir.filePath("real/loop")).constData()),
              0);
    ASSERT_EQ(::symlink(QFile::encodeName(FDir.filePath("real/f.txt")).constData(),
                        QFile::encodeName(FDir.filePath("link.txt")).constData()),
              0);
    // The loop is listed as a folder, never entered; a link to a file is a file.
    EXPECT_EQ(Sorted(Scan("*", true)), (QStringList{"link.txt", "real/f.txt"}));
    // Listing folders shows the link "real/loop" as a folder of its own without entering it.
    EXPECT_EQ(Sorted(Scan("*", true, true, false, TFolderScanRange::Folder)),
              (QStringList{"real", "real/loop"}));
    // Without subfolders, both kinds at the top level are just the file link and the real folder.
    const QStringList both = Sorted(Scan("*", false, true, false, TFolderScanRange::Both));
    EXPECT_EQ(both, (QStringList{"link.txt", "real"}));
}

TEST_F(ScannerTest, RowsHoldKindSizeAndDates) {
    Make("five.txt", "12345");
    // The subfolder is not entered (no AddSubDirs), so only the folder "sub" and five.txt give
    // rows.
    Make("sub/none.txt", "");
    TFileScanner scanner(TLocaleInfo::Fixed());
    TStringMatrix rows;
    scanner.ReadFileNames(
        Root(), Root(),
        TFileScanOptions{.Mask = "*", .AddReadOnly = true, .ScanRange = TFolderScanRange::Both}, nullptr,
        rows);
    ASSERT_EQ(rows.size(), 2);
    // Rows are sorted as string lists, so the row with kind "0" comes first.
    std::sort(rows.begin(), rows.end());
    // Kind "0" marks a folder and "1" a file.
    EXPECT_EQ(rows[0][0], "0");
    EXPECT_EQ(rows[0][1], "sub");
    // A folder's size column reads "0".
    EXPECT_EQ(rows[0][2], "0");
    EXPECT_EQ(rows[1][0], "1");
    // Size in bytes: "12345" is 5 bytes.
    EXPECT_EQ(rows[1][2], "5");
    // m/d/yyyy h:nn:ss ampm in the fixed locale; this year's date either way.
    const QString year = QString::number(QDate::currentDate().year());
    // Columns 3 to 5 are the three dates, each holding the current year since the file was just
    // written.
    for (int col = 3; col <= 5; ++col)
        EXPECT_TRUE(rows[1][col].contains(year)) << rows[1][col].toStdString();
    // Count matches the two rows added.
    EXPECT_EQ(scanner.Count(), 2);
}

TEST_F(ScannerTest, ListOutputWithSortKeys) {
    Make("a.txt", "abc");
    TFileScanner scanner(TLocaleInfo::Fixed());
    // The list starts with a line that the scan must replace, not append to.
    QStringList list{"old line"};
    TStringMatrix unused{{"kept"}};
    scanner.ReadFileNames(Root(), Root(), TFileScanOptions{.Mask = "*.txt", .AddReadOnly = true}, &list,
                          unused);
    EXPECT_EQ(list, QStringList{"a.txt"});
    // With a list given, output goes only to the list.
    EXPECT_EQ(unused.size(), 1) << "the matrix is left alone when a list is given";
    scanner.ReadFileNames(Root(), Root(),
                          TFileScanOptions{.Mask = "*.txt", .AddReadOnly = true, .ExtraInfo = true}, &list,
                          unused);
    ASSERT_EQ(list.size(), 1);
    const QString line = list.first();
    // Kind digit, three 17-digit stamps, 15-digit size, then the name.
    ASSERT_EQ(line.size(), 1 + 3 * 17 + 15 + 5);
    EXPECT_EQ(line.left(1), "1");
    // The size field starts at 1 + 51 = 52: the file's 3 bytes padded with zeros to 15 digits.
    EXPECT_EQ(line.mid(1 + 51, 15), "000000000000003");
    EXPECT_EQ(line.right(5), "a.txt");
    bool allDigits = true;
    // The three 17-digit stamps must be all digits so the lines sort by them as text.
    for (const QChar c : line.mid(1, 51))
        allDigits = allDigits && c.isDigit();
    EXPECT_TRUE(allDigits);
}

TEST_F(ScannerTest, BlankMissingAndUnchangedCurrentFolder) {
    Make("a.txt");
    // Remembered to check at the end that scanning does not change the current folder.
    const QString cwd = QDir::currentPath();
    TFileScanner scanner(TLocaleInfo::Fixed());
    TStringMatrix rows{{"previous"}};
    // A folder that cannot be entered keeps the previous output.
    scanner.ReadFileNames(Root() + "/missing", Root() + "/missing",
                          TFileScanOptions{.Mask = "*", .AddReadOnly = true, .AddSubDirs = true}, nullptr,
                          rows);
    // The previous content is untouched, not cleared, when the folder cannot be entered.
    EXPECT_EQ(rows, (TStringMatrix{{"previous"}}));
    // A blank folder clears it.
    scanner.ReadFileNames(" ", " ", TFileScanOptions{.Mask = "*", .AddReadOnly = true, .AddSubDirs = true},
                          nullptr, rows);
    // A folder of one blank empties the output.
    EXPECT_TRUE(rows.isEmpty());
    scanner.ReadFileNames(Root(), Root(),
                          TFileScanOptions{.Mask = "*", .AddReadOnly = true, .AddSubDirs = true}, nullptr,
                          rows);
    // One row: only a.txt exists in the root.
    EXPECT_EQ(rows.size(), 1);
    EXPECT_EQ(QDir::currentPath(), cwd);
}

TEST_F(ScannerTest, ProgressAndCancelKeepThePartialResult) {
    for (int i = 0; i < 5; ++i)
        Make(QStringLiteral("d%1/f%2.txt").arg(i).arg(i));
    Make("z.doc");
    TFileScanner scanner(TLocaleInfo::Fixed());
    QStringList progressNames;
    int calls = 0;
    scanner.OnProgress = [&](QObject* sender, int index, int fileCount, const QString& src,
                             const QString& dest, bool& cancel) {
        EXPECT_EQ(sender, nullptr);
        EXPECT_EQ(index, -1);
        EXPECT_TRUE(dest.isEmpty());
        // The count passed to the callback equals the scanner's own Count at that moment.
        EXPECT_EQ(fileCount, scanner.Count());
        progressNames.append(src);
        ++calls;
        // Cancelling once the third entry is counted leaves exactly three rows.
        if (fileCount == 3)
            cancel = true;
    };
    TStringMatrix rows;
    scanner.ReadFileNames(Root(), Root(),
                          TFileScanOptions{.Mask = "*.txt;*.doc", .AddReadOnly = true, .AddSubDirs = true},
                          nullptr, rows);
    EXPECT_EQ(rows.size(), 3);
    EXPECT_EQ(scanner.Count(), 3);
    EXPECT_TRUE(scanner.Aborted());
    // Progress runs after every entry the search returns; its name is the last accepted one at that level.
    EXPECT_EQ(progressNames.last(), QFileInfo(rows.last().at(1)).fileName());

    // The next scan starts again from zero.
    scanner.OnProgress = {};
    scanner.ReadFileNames(Root(), Root(),
                          TFileScanOptions{.Mask = "*.txt;*.doc", .AddReadOnly = true, .AddSubDirs = true},
                          nullptr, rows);
    // A fresh scan with no callback finds all six and clears the aborted state.
    EXPECT_EQ(rows.size(), 6);
    EXPECT_EQ(scanner.Count(), 6);
    EXPECT_FALSE(scanner.Aborted());
}

TEST_F(ScannerTest, ProgressCountsReturnedEntriesOnly) {
    Make("a.txt");
    Make("b.txt");
    Make("c.doc");
    Make(".h.txt");
    // A folder whose name matches "*.txt" must still not be reported by a file search.
    QDir(Root()).mkdir("sub.txt");
    TFileScanner scanner(TLocaleInfo::Fixed());
    QStringList names;
    scanner.OnProgress = [&](QObject*, int, int, const QString& src, const QString&, bool&) {
        names.append(src);
    };
    TStringMatrix rows;
    scanner.ReadFileNames(Root(), Root(), TFileScanOptions{.Mask = "*.txt", .AddReadOnly = true}, nullptr,
                          rows);
    // Folders and hidden entries are not returned by a file search, so only a.txt and b.txt report.
    EXPECT_EQ(names.size(), 2);
    // The order within the folder is not pinned, so either of the two files may come first.
    EXPECT_TRUE(names.first() == "a.txt" || names.first() == "b.txt");
}

TEST(ScannerNames, TypeOfName) {
    // The type is what follows the last dot of the last path segment, so a dot in a folder name
    // gives nothing and a trailing dot gives an empty type.
    EXPECT_EQ(TypeOfName("/a/b.TXT"), "TXT");
    EXPECT_EQ(TypeOfName("/a.b/c"), "");
    EXPECT_EQ(TypeOfName("x.tar.gz"), "gz");
    EXPECT_EQ(TypeOfName("noext"), "");
    EXPECT_EQ(TypeOfName("trailing."), "");
}
