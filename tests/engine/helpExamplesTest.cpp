// The examples of the help pages, worked out by the program itself, so that the help cannot drift from it.
//
// Marked-up examples in docs/help/*.html:
//   <code class="expr">E</code> ... <code class="result">R</code>   E as a custom rule gives R
//   <code class="expr">E</code> ... <code class="error">M</code>    E gives the error text M
//   <tr class="action-example" data-file-no="N"> with <code class="name">, one or more <code class="action">
//   (file-name list) or <code class="ext-action"> (extension list), and <code class="new-name">
// Placeholders are filled for the file the expression page names: the 7th file of a project,
// /home/anna/Photos/IMG_20240501_093012.jpg, in its first file-name action.
#include "base/tobrixError.h"
#include "calc/calculator.h"
#include "engine/applyAction.h"
#include "engine/customRule.h"
#include "platform/localeInfo.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {
const QString HelpFolder = QStringLiteral(TOBRIX_TEST_DATA "/../../docs/help");
const QString ExamplePath = QStringLiteral("/home/anna/Photos/IMG_20240501_093012.jpg");
const QString ExampleName = QStringLiteral("IMG_20240501_093012");

QString PlainText(QString html) {
    html.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    html.replace(QLatin1String("&lt;"), QLatin1String("<"));
    html.replace(QLatin1String("&gt;"), QLatin1String(">"));
    html.replace(QLatin1String("&quot;"), QLatin1String("\""));
    html.replace(QLatin1String("&#39;"), QLatin1String("'"));
    html.replace(QLatin1String("&nbsp;"), QLatin1String(" "));
    html.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return html;
}

QString ReadPage(const QString& name) {
    QFile file(HelpFolder + u'/' + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

struct TMarked {
    QString Class;
    QString Text;
};

// The marked <code> elements of a piece of HTML, in page order.
QList<TMarked> MarkedCode(const QString& html) {
    static const QRegularExpression code(QStringLiteral("<code class=\"([a-z-]+)\">(.*?)</code>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    QList<TMarked> marked;
    for (auto it = code.globalMatch(html); it.hasNext();) {
        const auto match = it.next();
        marked.append({match.captured(1), PlainText(match.captured(2))});
    }
    return marked;
}

// What a run makes of the expression for the example file, or the error text it fails with.
QString WorkOut(const QString& expression, bool expectError) {
    const TLocaleInfo locale = TLocaleInfo::Fixed();
    if (expectError)
        return EvaluateCustomRuleText(expression, locale).Text;
    try {
        return EvaluateCustomRule(expression, ExamplePath, ExampleName, ExampleName, QStringLiteral("7"),
                                  locale);
    } catch (const ETobrixError& error) {
        return QStringLiteral("(fails) ") + error.Message();
    }
}

TEST(HelpExamples, ExpressionsGiveTheResultsShown) {
    // The topics the window opens by name.
    const QStringList pages = QDir(HelpFolder).entryList({QStringLiteral("*.html")});
    ASSERT_EQ(pages, QStringList({"expression-functions.html", "how-to.html", "introduction.html",
                                  "options.html", "printing-files.html", "renaming-actions.html"}))
        << HelpFolder.toStdString();
    int checked = 0;
    for (const QString& page : pages) {
        const QList<TMarked> marked = MarkedCode(ReadPage(page));
        for (qsizetype i = 0; i < marked.size(); ++i) {
            if (marked.at(i).Class != QLatin1String("expr"))
                continue;
            const QString& expression = marked.at(i).Text;
            const bool hasAnswer =
                i + 1 < marked.size() && (marked.at(i + 1).Class == QLatin1String("result") ||
                                          marked.at(i + 1).Class == QLatin1String("error"));
            ASSERT_TRUE(hasAnswer) << page.toStdString() << ": no result after " << expression.toStdString();
            const TMarked& answer = marked.at(i + 1);
            EXPECT_EQ(WorkOut(expression, answer.Class == QLatin1String("error")), answer.Text)
                << page.toStdString() << ": " << expression.toStdString();
            // The check of actions given as text refuses nothing that a run evaluates.
            if (answer.Class == QLatin1String("result")) {
                EXPECT_EQ(CustomRuleSyntaxError(expression), "") << expression.toStdString();
            }
            ++checked;
        }
    }
    // The expression page alone shows far more; a broken pattern must not pass by finding nothing.
    EXPECT_GT(checked, 80);
}

TEST(HelpExamples, ActionsGiveTheNamesShown) {
    static const QRegularExpression row(
        QStringLiteral("<tr class=\"action-example\"(?: data-file-no=\"(\\d+)\")?>(.*?)</tr>"),
        QRegularExpression::DotMatchesEverythingOption);
    int checked = 0;
    for (const QString& page : QDir(HelpFolder).entryList({QStringLiteral("*.html")})) {
        for (auto it = row.globalMatch(ReadPage(page)); it.hasNext();) {
            const auto match = it.next();
            const int fileNumber = match.captured(1).isEmpty() ? 1 : match.captured(1).toInt();
            QString name;
            QString shown;
            QStringList actions;
            QStringList extActions;
            for (const TMarked& code : MarkedCode(match.captured(2))) {
                if (code.Class == QLatin1String("name"))
                    name = code.Text;
                else if (code.Class == QLatin1String("action"))
                    actions.append(code.Text);
                else if (code.Class == QLatin1String("ext-action"))
                    extActions.append(code.Text);
                else if (code.Class == QLatin1String("new-name"))
                    shown = code.Text;
            }
            ASSERT_FALSE(name.isEmpty()) << page.toStdString() << ": " << match.captured(2).toStdString();
            const TNewName result =
                ComputeNewName(QStringLiteral("/home/anna/Photos/") + name, fileNumber - 1, actions,
                               extActions, TNameOptions(), TLocaleInfo::Fixed());
            EXPECT_EQ(result.Failed ? QStringLiteral("(fails) ") + result.ErrorText : result.FileName, shown)
                << page.toStdString() << ": " << name.toStdString() << " with "
                << (actions + extActions).join(QLatin1String(" + ")).toStdString();
            ++checked;
        }
    }
    EXPECT_GT(checked, 10);
}
} // namespace
