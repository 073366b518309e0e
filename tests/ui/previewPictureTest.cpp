// The preview window's picture: photos decoded to fit and turned upright by their Exif orientation, other
// files shown by their type's icon, only the last of quick steps shown; and where the window opens beside
// the action editor.
#include "ui/previewPicture.h"
#include "project/tobrixProject.h"
#include "tempFolder.h"
#include "ui/actionEditor.h"
#include "ui/previewWindow.h"
#include "widgetTestApplication.h"

#include <QBuffer>
#include <QCheckBox>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {
// A JPEG of `size`, its upper half `top` and its lower half `bottom`, with an Exif orientation when given
// (6: the camera was turned right, so the picture is shown turned a quarter clockwise).
QByteArray Photo(QSize size, QColor top, QColor bottom, int orientation = 0) {
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.fillRect(0, 0, size.width(), size.height() / 2, top);
    painter.fillRect(0, size.height() / 2, size.width(), size.height() - size.height() / 2, bottom);
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    if (orientation == 0)
        return jpeg;
    // APP1 "Exif": a little-endian TIFF header and one IFD holding one SHORT, the orientation.
    QByteArray exif("Exif\0\0II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 24);
    exif += char(orientation);
    exif += QByteArray(7, '\0');
    const int length = int(exif.size()) + 2;
    const QByteArray segment = QByteArray("\xFF\xE1") + char(length >> 8) + char(length & 0xFF) + exif;
    return jpeg.insert(2, segment);
}

bool Near(QColor seen, QColor wanted) {
    return std::abs(seen.red() - wanted.red()) < 40 && std::abs(seen.green() - wanted.green()) < 40 &&
           std::abs(seen.blue() - wanted.blue()) < 40;
}

TEST(PreviewPicture, DecodedToFitAndTurnedUpright) {
    TWidgetTestApplication app;
    TTempFolder temp;
    // Stored 400 x 200 with red above blue, to be shown turned a quarter clockwise: 200 x 400, red on the
    // right.
    const QImage turned =
        ReadFittedPicture(temp.Write("turned.jpg", Photo({400, 200}, Qt::red, Qt::blue, 6)), QSize(100, 100));
    ASSERT_FALSE(turned.isNull());
    EXPECT_EQ(turned.size(), QSize(50, 100));
    EXPECT_TRUE(Near(turned.pixelColor(45, 50), Qt::red)) << turned.pixelColor(45, 50).name().toStdString();
    EXPECT_TRUE(Near(turned.pixelColor(5, 50), Qt::blue)) << turned.pixelColor(5, 50).name().toStdString();
    // A small picture is not blown up; a file that is no picture gives none.
    EXPECT_EQ(
        ReadFittedPicture(temp.Write("small.jpg", Photo({40, 20}, Qt::red, Qt::red)), QSize(100, 100)).size(),
        QSize(40, 20));
    EXPECT_TRUE(ReadFittedPicture(temp.Write("notes.txt", "plain text"), QSize(100, 100)).isNull());
    EXPECT_TRUE(ReadFittedPicture(temp.Write("broken.jpg", "\xFF\xD8\xFF"), QSize(100, 100)).isNull());
}

class PreviewWindowPicture : public ::testing::Test, protected TTempFolder {
protected:
    std::unique_ptr<TActionEditor> Editor() {
        TActionEditorServices services;
        services.Project = &Project;
        services.Locale = TLocaleInfo::Fixed();
        services.Questions = [this]() -> IWindowQuestions& { return Questions; };
        auto editor = std::make_unique<TActionEditor>(services, nullptr);
        editor->Prepare(TActionKind::AddPrefix, true);
        editor->show();
        QTest::keyClicks(editor->findChild<QLineEdit*>("EdtExt"), "x_");
        editor->findChild<QCheckBox*>("ChkPreview")->setChecked(true);
        return editor;
    }

    // The colour in the middle of the picture shown, once the worker has read it.
    QColor ShownColour(TPreviewWindow& window) {
        EXPECT_TRUE(QTest::qWaitFor([&window] { return !window.PicturePending(); }, 5000));
        const QImage image = window.Picture().toImage();
        return image.isNull() ? QColor() : image.pixelColor(image.width() / 2, image.height() / 2);
    }

    TWidgetTestApplication App;
    TTobrixProject Project;
    TScriptedQuestions Questions;
};

TEST_F(PreviewWindowPicture, PhotosShowTheirPictureAndOtherFilesTheirTypesIcon) {
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow};
    QStringList files;
    for (int i = 0; i < 4; ++i)
        files.append(Write(QStringLiteral("IMG_%1.jpg").arg(i), Photo({640, 480}, colours[i], colours[i])));
    files.append(Write("notes.txt", "plain text"));
    Project.SetFiles(files);
    auto editor = Editor();
    TPreviewWindow* window = editor->ActionPreviewWindow;
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(Near(ShownColour(*window), Qt::red));
    // Fitted into the window, never wider or taller than its picture area.
    const QSize shown = window->Picture().deviceIndependentSize().toSize();
    EXPECT_LE(shown.width(), window->width());
    EXPECT_LT(shown.height(), window->height());

    // Quick steps: only the file stepped to last shows, whatever the worker was still reading.
    auto* next = window->findChild<QToolButton*>("NextBtn");
    for (int step = 0; step < 3; ++step)
        next->click();
    EXPECT_EQ(window->SourceText(), files.at(3));
    EXPECT_TRUE(Near(ShownColour(*window), Qt::yellow));

    // A file that holds no picture shows an icon for its type.
    next->click();
    EXPECT_EQ(window->SourceText(), files.at(4));
    ShownColour(*window);
    EXPECT_FALSE(window->Picture().isNull());
    EXPECT_LE(window->Picture().deviceIndependentSize().width(), 64);
}

// Beside the editor where the screen has room, so that it covers none of the editor's buttons.
TEST(PreviewWindowPlace, BesideTheEditorWhereTheScreenHasRoom) {
    const QSize preview(400, 320);
    const QPoint fallback(349, 164);
    struct TCase {
        const char* Name;
        QRect Editor;
        QRect Available;
        QPoint Expected;
    };
    const TCase cases[] = {
        {"right", QRect(100, 100, 460, 300), QRect(0, 0, 1280, 1024), QPoint(568, 100)},
        {"left", QRect(800, 100, 460, 300), QRect(0, 0, 1280, 1024), QPoint(384, 100)},
        {"nowhere", QRect(100, 100, 460, 300), QRect(0, 0, 800, 600), fallback},
        {"low editor: up", QRect(100, 900, 460, 120), QRect(0, 0, 1280, 1024), QPoint(568, 672)},
        {"second screen", QRect(1400, 50, 460, 300), QRect(1280, 0, 1920, 1080), QPoint(1868, 50)},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(PreviewWindowPlace(c.Editor, preview, c.Available, fallback), c.Expected) << c.Name;
}
} // namespace
