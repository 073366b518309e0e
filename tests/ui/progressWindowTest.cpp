// The progress windows keep room for a path: a long one is cut in its middle to the label, never cut off at
// the window's edge, and the window does not grow with it.
#include "ui/progressWindow.h"
#include "widgetTestApplication.h"

#include <QLabel>
#include <QTest>
#include <gtest/gtest.h>

namespace {
// The labels that show paths: the ones named after their caption, in the order of the rows.
QList<QLabel*> PathLabels(const QWidget& window) {
    QList<QLabel*> paths;
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->accessibleName().isEmpty())
            paths.append(label);
    }
    return paths;
}

TEST(ProgressWindow, ALongPathIsCutInItsMiddleInsideTheWindow) {
    TWidgetTestApplication app;
    TRunProgressWindow window(nullptr);
    const QString source =
        QStringLiteral("/home/user/Photos/") + QString(200, u'a') + QStringLiteral("/IMG_0001.jpg");
    const QString target = QStringLiteral("/home/user/Sorted/2024-05-01_001.jpg");
    window.ShowFile(3, 10, source, target);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int widthBefore = window.width();
    // Shown again once laid out, as the run shows the next file.
    window.ShowFile(4, 10, source, target);

    const QList<QLabel*> paths = PathLabels(window);
    ASSERT_EQ(paths.size(), 2);
    QLabel* sourceLabel = paths.at(0);
    const QFontMetrics metrics = sourceLabel->fontMetrics();
    EXPECT_GE(sourceLabel->width(), metrics.averageCharWidth() * 60);
    EXPECT_LE(sourceLabel->geometry().right(), window.contentsRect().right());
    EXPECT_TRUE(sourceLabel->text().startsWith(QStringLiteral("/home/user/")));
    EXPECT_TRUE(sourceLabel->text().endsWith(QStringLiteral("IMG_0001.jpg")));
    EXPECT_LE(metrics.horizontalAdvance(sourceLabel->text()), sourceLabel->width());
    // A short path is shown whole.
    EXPECT_EQ(paths.at(1)->text(), target);
    EXPECT_EQ(window.width(), widthBefore);
}
} // namespace
