// Where F1 and the Help buttons find their pages: the installed folder first, the source tree for a program
// in its build folder, the anchor after "|" kept apart.
#include "ui/helpTopics.h"

#include "tempFolder.h"
#include "testApplication.h"

#include <QCoreApplication>
#include <QDir>
#include <gtest/gtest.h>

namespace {
TEST(HelpTopics, InstalledPagesComeFirstAndTheSourceTreeServesTheBuild) {
    const TTestApplication app;
    const QStringList folders = HelpFolders();
    ASSERT_EQ(folders.size(), 2);
    EXPECT_EQ(folders.first(),
              QDir::cleanPath(QCoreApplication::applicationDirPath() + "/../share/tobrix/help"));

    const THelpPage fromTree = FindHelpPage("renaming-actions|enumeration", folders);
    EXPECT_TRUE(fromTree.Exists);
    EXPECT_TRUE(fromTree.Path.endsWith("/docs/help/renaming-actions.html")) << fromTree.Path.toStdString();
    EXPECT_EQ(fromTree.Anchor, "enumeration");
    QFile page(fromTree.Path);
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    EXPECT_TRUE(page.readAll().contains("id=\"enumeration\""));

    TTempFolder installed;
    const QString installedPage = installed.Write("share/tobrix/help/options.html", "<html></html>");
    const THelpPage found = FindHelpPage("options", {installed.Path("share/tobrix/help"), folders.last()});
    EXPECT_EQ(found.Path, installedPage);

    // A page that exists nowhere is reported where the installed program looks first.
    const THelpPage missing =
        FindHelpPage("no-such-topic", {installed.Path("share/tobrix/help"), folders.last()});
    EXPECT_FALSE(missing.Exists);
    EXPECT_EQ(missing.Path, installed.Path("share/tobrix/help/no-such-topic.html"));
}
} // namespace
