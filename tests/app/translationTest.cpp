// A translation changes what a person reads and nothing that a file holds: with every text marked, projects
// and logs come out byte for byte as without it.
#include "app/headlessCommand.h"
#include "project/tobrixProject.h"
#include "tags/tagReport.h"
#include "tempFolder.h"
#include "testApplication.h"

#include "platform/settingsKeys.h"
#include "platform/userSettings.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTranslator>
#include <QXmlStreamReader>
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

// The placeholders of a text, in order of their numbers, so that a translation that drops or adds one shows.
QStringList Placeholders(const QString& text) {
    QStringList found;
    const QRegularExpression placeholder(QStringLiteral("%(\\d+|n)"));
    for (const QRegularExpressionMatch& match : placeholder.globalMatch(text))
        found.append(match.captured());
    found.sort();
    return found;
}

// Every marked text that lupdate gathered has a finished Ukrainian translation with the same placeholders,
// and each counted text has the three plural forms of Ukrainian. The failure names each text, so that texts
// added since the last translation are easy to find.
TEST(Translation, EveryTextHasAFinishedUkrainianTranslation) {
    QFile file(QStringLiteral(TOBRIX_TEST_DATA "/../../translations/tobrix_uk.ts"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    QStringList forms;
    bool numerus = false;
    bool unfinished = false;
    int messages = 0;
    QStringList problems;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"name")
                context = xml.readElementText();
            else if (xml.name() == u"message") {
                numerus = xml.attributes().value(QStringLiteral("numerus")) == u"yes";
                forms.clear();
            } else if (xml.name() == u"source")
                source = xml.readElementText();
            else if (xml.name() == u"translation") {
                const QStringView type = xml.attributes().value(QStringLiteral("type"));
                unfinished = type == u"unfinished" || type == u"vanished" || type == u"obsolete";
                if (!numerus)
                    forms.append(xml.readElementText());
            } else if (xml.name() == u"numerusform")
                forms.append(xml.readElementText());
        } else if (xml.isEndElement() && xml.name() == u"message") {
            ++messages;
            const QString where = context + QStringLiteral(": \"") + source + u'"';
            if (unfinished || forms.isEmpty() || forms.contains(QString()))
                problems.append(where + QStringLiteral(" has no finished translation"));
            else if (numerus && forms.size() != 3)
                problems.append(where + QStringLiteral(" needs 3 plural forms"));
            for (const QString& form : forms) {
                // A counted text's forms may leave out the count, as "one file" does.
                QStringList expected = Placeholders(source);
                if (numerus && !form.contains(QStringLiteral("%n")))
                    expected.removeAll(QStringLiteral("%n"));
                if (!form.isEmpty() && Placeholders(form) != expected)
                    problems.append(where + QStringLiteral(" has other placeholders in \"") + form + u'"');
            }
        }
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_GT(messages, 400);
    EXPECT_TRUE(problems.isEmpty()) << problems.join(u'\n').toStdString();
}

// The program speaks the language the environment asks for, from the translations in its build folder, and
// the Options dialog's choice in the settings goes before it.
TEST(Translation, TheProgramFollowsTheEnvironmentAndTheSettings) {
    const TTestApplication app;
    TTempFolder folder;
    const auto help = [&](const QString& lang, const QString& storedChoice) {
        Platform::TUserSettings(folder.Path("Tobrix/Tobrix.conf"))
            .SetValue(SettingsKeys::KeySettings, SettingsKeys::ValueLanguage, storedChoice);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        environment.insert("LANG", lang);
        environment.insert("XDG_CONFIG_HOME", folder.Path(""));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(TOBRIX_EXECUTABLE), {"--bogus"});
        EXPECT_TRUE(process.waitForFinished(30000));
        return QString::fromUtf8(process.readAllStandardError());
    };
    const QString ukrainian = help("uk_UA.UTF-8", "");
    EXPECT_TRUE(
        ukrainian.startsWith(QString::fromUtf8("error: невідомий параметр «--bogus»\nВикористання: tobrix")))
        << ukrainian.toStdString();
    EXPECT_TRUE(ukrainian.contains(QString::fromUtf8("Код завершення:"))) << ukrainian.toStdString();
    const QString english = help("C.UTF-8", "");
    EXPECT_TRUE(english.startsWith("error: unknown option '--bogus'\nUsage: tobrix"))
        << english.toStdString();
    // The translated usage names every switch the English one does.
    const auto switches = [](const QString& text) {
        QStringList found;
        const QRegularExpression spelling(QStringLiteral("(?<![\\w/-])(--?|/)[a-z][a-z-]*"));
        for (const QRegularExpressionMatch& match : spelling.globalMatch(text))
            found.append(match.captured());
        found.removeDuplicates();
        found.sort();
        return found;
    };
    EXPECT_EQ(switches(ukrainian), switches(english));
    EXPECT_TRUE(help("uk_UA.UTF-8", "en").startsWith("error: unknown option '--bogus'\nUsage: tobrix"));
    EXPECT_TRUE(help("en_US.UTF-8", "uk").contains(QString::fromUtf8("Використання: tobrix")));
}
} // namespace
