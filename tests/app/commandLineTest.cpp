// Command-line parsing: switch and plain forms, case of names and values, POSIX spellings.
#include "app/commandLine.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
TEST(CommandLine, SwitchForm) {
    TCommandLineRequest r = ParseCommandLine({"/SAVEAS=/work/My Project.tbx", "/e"});
    EXPECT_TRUE(r.IsSwitchForm());
    EXPECT_EQ(r.SaveAsFileName, "/work/My Project.tbx");
    EXPECT_TRUE(r.ExecuteRequested);
    EXPECT_TRUE(r.ProjectFileName.isEmpty());

    r = ParseCommandLine({"/save", "/a.tbx", "/b.tbx", "/Execute", "/S", "/clearFILES"});
    EXPECT_EQ(r.ProjectFileName, "/b.tbx"); // the last name wins
    EXPECT_TRUE(r.SaveRequested);
    EXPECT_TRUE(r.ExecuteRequested);
    EXPECT_TRUE(r.SilentRequested);
    EXPECT_TRUE(r.ClearFilesRequested);

    r = ParseCommandLine(
        {"/addfile=  /x/Y.txt\t", "/AddFilesFromFolder=/Music", "x", "", "p.tbx", "/addfile=/z.txt"});
    EXPECT_EQ(r.AddFileName, "/z.txt"); // a switch given twice keeps its last value
    EXPECT_EQ(r.AddFolderName, "/Music");
    EXPECT_EQ(r.ProjectFileName, "p.tbx"); // one-character arguments are skipped

    // "/x=abc" is no switch of ours: on this system it is a path.
    r = ParseCommandLine({"/save", "/x=abc"});
    EXPECT_EQ(r.ProjectFileName, "/x=abc");
}

TEST(CommandLine, PlainForm) {
    TCommandLineRequest r = ParseCommandLine({"proj.tbx", "/save"});
    EXPECT_TRUE(r.IsPlainForm());
    EXPECT_EQ(r.PlainArguments, (QStringList{"proj.tbx", "/save"}));
    EXPECT_FALSE(r.SaveRequested);

    r = ParseCommandLine({"/home/me/My", "Files/x.tbx"});
    EXPECT_TRUE(r.IsPlainForm());
    r = ParseCommandLine({});
    EXPECT_FALSE(r.IsPlainForm());
    EXPECT_TRUE(r.ProjectFileName.isEmpty());
}

TEST(CommandLine, PosixSpellings) {
    TCommandLineRequest r = ParseCommandLine({"--SaveAs=/Out/New.tbx", "--clearfiles", "--addfile=/a/B.txt",
                                              "-e", "-s", "proj.tbx", "--bogus", "-t"});
    EXPECT_EQ(r.SaveAsFileName, "/Out/New.tbx");
    EXPECT_TRUE(r.ClearFilesRequested);
    EXPECT_EQ(r.AddFileName, "/a/B.txt");
    EXPECT_TRUE(r.ExecuteRequested);
    EXPECT_TRUE(r.SilentRequested);
    EXPECT_TRUE(r.TestRequested);
    EXPECT_EQ(r.ProjectFileName, "proj.tbx");
    EXPECT_EQ(r.UnknownOptions, QStringList{"--bogus"});

    EXPECT_TRUE(IsCommandLineSwitch("/TEST"));
    EXPECT_TRUE(IsCommandLineSwitch("-x"));
    EXPECT_FALSE(IsCommandLineSwitch("/home/user/save"));
    EXPECT_FALSE(IsCommandLineSwitch("/saveas")); // the value form needs its "="
}

TEST(CommandLine, ArgumentsThatAreNotValidTextAreMarked) {
    const auto parse = [](const QList<QByteArray>& native) {
        QStringList args;
        for (const QByteArray& arg : native)
            args.append(QFile::decodeName(arg));
        return ParseCommandLine(args, native);
    };
    TCommandLineRequest r = parse(
        {"--addfile= /in/a\xff.txt ", "/saveas=/out/\xfe.tbx", "--addfilesfromfolder=/fine", "/bad\xe9.tbx"});
    EXPECT_EQ(r.UnreadableAddFileName, "/in/a\\xFF.txt"); // the value alone, trimmed as values are
    EXPECT_EQ(r.UnreadableSaveAsFileName, "/out/\\xFE.tbx");
    EXPECT_EQ(r.UnreadableAddFolderName, "");
    EXPECT_EQ(r.UnreadableProjectFileName, "/bad\\xE9.tbx");
    // The last project name wins, and with it whether it can be read.
    r = parse({"/save", "/bad\xe9.tbx", "/good.tbx"});
    EXPECT_EQ(r.ProjectFileName, "/good.tbx");
    EXPECT_EQ(r.UnreadableProjectFileName, "");

    r = parse({"a\xff.txt", "b.txt"});
    EXPECT_TRUE(r.IsPlainForm());
    EXPECT_EQ(r.PlainArguments, QStringList{"b.txt"});
    EXPECT_EQ(r.UnreadablePlainArguments, QStringList{"a\\xFF.txt"});
    EXPECT_TRUE(parse({"a\xff.txt"}).IsPlainForm());
}
} // namespace
