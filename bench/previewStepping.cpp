// Stepping with Next through 1,000 photos of 12 megapixels in the action editor's preview window: each step
// from the click until the photo's picture is shown, and until its names are.
// Usage: bench_previewStepping [PHOTOS]   (offscreen when no display is set)
#include "project/tobrixProject.h"
#include "ui/actionEditor.h"
#include "ui/previewWindow.h"
#include "windowBenchSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {
// A few distinct camera-sized photos, each under many names (hard links: the bytes are read from the page
// cache, as a folder looked at a moment ago is).
QStringList MakePhotos(const QString& folder, int count) {
    // Sixteen images are rendered and encoded once; the loop further down gives photo i the bytes
    // of original i % 16, so 1,000 photos cost sixteen encodings.
    constexpr int Distinct = 16;
    QDir().mkpath(folder);
    QStringList originals;
    for (int i = 0; i < Distinct; ++i) {
        QImage image(4000, 3000, QImage::Format_RGB32);
        QPainter painter(&image);
        QLinearGradient gradient(0, 0, 4000, 3000);
        gradient.setColorAt(0, QColor::fromHsv(i * 360 / Distinct, 200, 230));
        gradient.setColorAt(1, QColor::fromHsv((i * 360 / Distinct + 120) % 360, 180, 60));
        painter.fillRect(image.rect(), gradient);
        // The corners are taken modulo 3900 and 2900, so each 100-pixel square stays inside the
        // 4000 x 3000 image.
        for (int k = 0; k < 400; ++k)
            painter.fillRect((k * 7919 + i * 131) % 3900, (k * 104729) % 2900, 100, 100,
                             QColor::fromHsv((k * 37) % 360, 150, 200));
        // The painter is ended before the image is saved, so everything drawn is in the saved
        // picture.
        painter.end();
        const QString path = folder + QStringLiteral("/original_%1.jpg").arg(i);
        image.save(path, "JPEG", 90);
        originals.append(path);
    }
    QStringList photos;
    for (int i = 0; i < count; ++i) {
        const QString path = folder + QStringLiteral("/IMG_%1.jpg").arg(i, 5, 10, QLatin1Char('0'));
        // When the hard link cannot be made, a full copy takes its place, so the list still holds
        // count paths.
        if (::link(QFile::encodeName(originals.at(i % Distinct)).constData(),
                   QFile::encodeName(path).constData()) != 0)
            QFile::copy(originals.at(i % Distinct), path);
        photos.append(path);
    }
    return photos;
}

// The vector is taken by value and sorted there, and the index share × size is clamped to the last
// element. With 999 values, 0.95 gives index 949 and 1.0 gives 999, clamped to 998, the maximum.
double Percentile(std::vector<double> values, double share) {
    std::sort(values.begin(), values.end());
    return values.at(std::min(values.size() - 1, size_t(share * double(values.size()))));
}
} // namespace

int main(int argc, char* argv[]) {
    // This must happen before QApplication is built, since that is when the platform is read;
    // without a display and with no platform set, no window could open.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 1000;
    QTemporaryDir temp;
    TTobrixProject project;
    project.SetFiles(MakePhotos(temp.path() + QStringLiteral("/photos"), count));

    // The callback returns a reference to this local, so it must outlive the editor; declaring it
    // first does that, because locals are destroyed in reverse order.
    TAnswerFirst questions;
    TActionEditorServices services;
    services.Project = &project;
    services.Locale = TLocaleInfo::FromSystem();
    services.Questions = [&questions]() -> IWindowQuestions& { return questions; };
    TActionEditor editor(services, nullptr);
    editor.Prepare(TActionKind::AddPrefix, true);
    editor.show();
    // The widgets are found by object name and driven as a user would. The preview window is read
    // from the editor only after the box is ticked.
    editor.findChild<QLineEdit*>(QStringLiteral("EdtExt"))->setText(QStringLiteral("Rome_"));
    editor.findChild<QCheckBox*>(QStringLiteral("ChkPreview"))->setChecked(true);
    TPreviewWindow* window = editor.ActionPreviewWindow;
    if (!window || !QTest::qWaitForWindowExposed(window)) {
        std::fprintf(stderr, "the preview window did not open\n");
        return 1;
    }
    // The spy exists before the first wait, so the first photo's signal is caught. That first load
    // is left out of the timing.
    QSignalSpy shown(window, &TPreviewWindow::PictureShown);
    shown.wait(5000);
    auto* next = window->findChild<QToolButton*>(QStringLiteral("NextBtn"));

    std::vector<double> names;
    std::vector<double> pictures;
    QElapsedTimer timer;
    // The loop starts at 1 because photo 1 is already shown; count − 1 clicks step through the
    // rest.
    for (int step = 1; step < count; ++step) {
        shown.clear();
        timer.start();
        next->click();
        // This is whatever work the click does before returning.
        names.push_back(timer.nsecsElapsed() / 1e6);
        // The loop keeps waiting, up to 5 s a time, while no picture signal has come or the window
        // still reports one pending.
        while (shown.isEmpty() || window->PicturePending())
            shown.wait(5000);
        pictures.push_back(timer.nsecsElapsed() / 1e6);
    }
    const QSize size = window->Picture().size();
    std::printf("photos:                   %d of 4000 x 3000, shown at %d x %d device pixels\n", count,
                size.width(), size.height());
    std::printf("step until names shown:   median %.2f ms, 95%% %.2f ms, max %.2f ms\n",
                Percentile(names, 0.5), Percentile(names, 0.95), Percentile(names, 1.0));
    std::printf("step until picture shown: median %.2f ms, 95%% %.2f ms, max %.2f ms\n",
                Percentile(pictures, 0.5), Percentile(pictures, 0.95), Percentile(pictures, 1.0));
    // These steps are counted from the picture times, which cover the whole step.
    const auto slow = std::count_if(pictures.cbegin(), pictures.cend(), [](double ms) { return ms > 100; });
    std::printf("steps over 100 ms:        %ld of %zu\n", long(slow), pictures.size());
    return 0;
}
