// A translation changes what a person reads and nothing that a file holds: with every text marked, projects
// and logs come out byte for byte as without it.
#include "app/headlessCommand.h"
#include "project/tobrixProject.h"
#include "tags/tagReport.h"
#include "tempFolder.h"
#include "testApplication.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {
// Marks every text it is asked for, as a translation into a made-up language would change it.
class TPseudoTranslator : public QTranslator {
public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* sourceText, const char*, int n) const override {
        QString text = QString::fromUtf8(sourceText);
        text.replace(QStringLiteral("%n"), QString::number(n));
        return QStringLiteral("[[") + text + QStringLiteral("]]");
    }
};

struct TOutput {
    QByteArray Project;
    QByteArray Log;
    QString Out;
    QString Err;
};

TOutput RunOnce(const TTempFolder& folder, const QString& name) {
    const QString src = folder.Write(name + "/a.txt", "A");
    folder.Write(name + "/b.txt", "B");
    const QString project = folder.Path(name + "/p.tbx");
    {
        TTobrixProject p;
        p.SetFiles({src, folder.Path(name + "/b.txt"), folder.Path(name + "/gone.txt")});
        p.SetActions({"ADD_PREFIX:n_;", "ADD_PREFX:typo;"});
        p.SetBreakOnError(false);
        p.SetLogFile(folder.Path(name + "/run.xml"));
        p.SetLogType(1);
        p.SaveToFile(project);
    }
    folder.Write(name + "/n_b.txt", "exists");
    TOutput output;
    QTextStream out(&output.Out);
    QTextStream err(&output.Err);
    THeadlessOptions options;
    options.Locale = TLocaleInfo::Fixed();
    RunHeadless(ParseCommandLine({"--save", "-e", project}), out, err, options);
    out.flush();
    err.flush();
    output.Project = TTempFolder::Read(project);
    output.Log = TTempFolder::Read(folder.Path(name + "/run.xml"));
    // Times and the folder's own name (of the same length) differ between the two runs; nothing else may.
    const QRegularExpression times(QStringLiteral("(Start|Finish)Time>[^<]*<"));
    output.Log.replace(name.toUtf8(), "run-x");
    output.Log = QString::fromUtf8(output.Log).replace(times, QStringLiteral("\\1Time><")).toUtf8();
    output.Project.replace(name.toUtf8(), "run-x");
    output.Out.replace(name, "run-x");
    output.Out.replace(QRegularExpression(QStringLiteral("(Start|Finish)Time>[^<]*<|(Start|Finish)Time: .*")),
                       QStringLiteral("time"));
    return output;
}

TEST(Translation, AMarkedTranslationChangesMessagesButNoFile) {
    const TTestApplication app;
    TTempFolder folder;
    const TOutput plain = RunOnce(folder, "run-a");

    TPseudoTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const TOutput marked = RunOnce(folder, "run-b");
    QCoreApplication::removeTranslator(&translator);

    EXPECT_EQ(QString::fromUtf8(marked.Project), QString::fromUtf8(plain.Project));
    EXPECT_EQ(marked.Log, plain.Log);
    EXPECT_EQ(marked.Out, plain.Out);
    EXPECT_TRUE(plain.Err.contains("warning: The action 'ADD_PREFX:typo;' names no known kind"))
        << plain.Err.toStdString();
    EXPECT_TRUE(marked.Err.contains("warning: [[The action 'ADD_PREFX:typo;' names no known kind"))
        << marked.Err.toStdString();
    EXPECT_TRUE(marked.Err.contains("[[1 files successfully processed.]]")) << marked.Err.toStdString();
    EXPECT_FALSE(plain.Err.contains("[["));
}

TEST(Translation, TheTagReportIsTranslated) {
    const TTestApplication app;
    TTempFolder folder;
    TPseudoTranslator translator;
    ASSERT_TRUE(QCoreApplication::installTranslator(&translator));
    const TTagReport report = ReportTags(folder.Path("missing.mp3"));
    QCoreApplication::removeTranslator(&translator);
    ASSERT_EQ(report.Lines.size(), 2);
    EXPECT_TRUE(report.Lines[0].startsWith("[[Result: ")) << report.Lines[0].toStdString();
    EXPECT_TRUE(report.Lines[0].contains("[[the file does not exist or cannot be opened]]"))
        << report.Lines[0].toStdString();
    EXPECT_TRUE(report.Lines[1].startsWith("[[Custom rules leave")) << report.Lines[1].toStdString();
}
} // namespace
