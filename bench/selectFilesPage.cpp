// The "Select files" page with 100,000 files: a folder dropped onto the list until the grid shows them
// (against the same add without a window), the folder panel's rescan, a header-click sort, scrolling from
// top to bottom frame by frame, and the resident memory with both grids full.
// Usage: bench_selectFilesPage [FILES]   (on the offscreen platform when no display is set)
#include "ui/selectFilesPage.h"
#include "files/fileGridRow.h"
#include "files/sortableGrid.h"
#include "platform/userSettings.h"
#include "project/projectFileListBinding.h"
#include "project/tobrixProject.h"
#include "ui/fileGridView.h"
#include "ui/folderPanelView.h"
#include "ui/mainWindow.h"
#include "ui/projectFilesView.h"
#include "ui/scanRunner.h"
#include "windowBenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace {
// Files of a few types and sizes, so that icons, types and sizes vary as in a real folder.
void MakeVariedFiles(const QString& folder, int count) {
    QDir().mkpath(folder);
    const char* exts[] = {"jpg", "txt", "mp3", "pdf", "png"};
    for (int i = 0; i < count; ++i) {
        const QString path =
            folder + QStringLiteral("/F%1.%2").arg(i, 6, 10, QLatin1Char('0')).arg(exts[i % 5]);
        const int fd = ::open(QFile::encodeName(path).constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
        if (fd >= 0) {
            if (::ftruncate(fd, (i * 7919) % 100000) != 0)
                std::perror("ftruncate");
            ::close(fd);
        }
    }
}

double Ms(const QElapsedTimer& timer) {
    return double(timer.nsecsElapsed()) / 1e6;
}

void Settle() {
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
}
} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int count = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir temp;
    qputenv("XDG_STATE_HOME", QFile::encodeName(temp.path() + QStringLiteral("/state")));
    const QString folder = temp.path() + QStringLiteral("/files");
    MakeVariedFiles(folder, count);
    QDir().mkpath(temp.path() + QStringLiteral("/empty"));

    // The same add without a window, as the command line's --addfilesfromfolder does it; twice, the
    // second warm, as the window's drop below is.
    double headlessMs = 0;
    for (int pass = 0; pass < 2; ++pass) {
        TTobrixProject project;
        TProjectFileListBinding binding(project);
        TProjectFileList list(binding, TLocaleInfo::FromSystem());
        QElapsedTimer timer;
        timer.start();
        list.AddDropped(QStringList{folder});
        headlessMs = Ms(timer);
        if (project.FileList().Items().size() != count)
            std::fprintf(stderr, "headless add found %lld files\n",
                         qlonglong(project.FileList().Items().size()));
    }

    Platform::TUserSettings settings(temp.path() + QStringLiteral("/settings.ini"));
    settings.SetValue(QStringLiteral("Settings"), QStringLiteral("LastFolder"),
                      temp.path() + QStringLiteral("/empty"));
    TMainWindow window(settings);
    window.SetQuestions(std::make_unique<TAnswerFirst>(QMessageBox::Yes));
    window.resize(1200, 900);
    window.show();
    TSelectFilesPage& page = window.SelectFiles();
    page.Scans().WaitForIdle();
    Settle();
    const long baseKb = ResidentKb();
    TFileGridView& lst = page.ProjectFiles().Grid();

    QElapsedTimer timer;
    timer.start();
    window.AddDroppedPaths({folder});
    lst.viewport()->repaint();
    const double dropMs = Ms(timer);
    std::printf("drop of a folder of %d files until shown: %.0f ms (headless add: %.0f ms, ratio %.2f)\n",
                lst.model()->rowCount(), dropMs, headlessMs, dropMs / headlessMs);

    timer.restart();
    page.FolderPanel().SetFolder(folder);
    page.Scans().WaitForIdle();
    page.FolderPanel().Grid().viewport()->repaint();
    std::printf("folder panel rescan of %d files until shown: %.0f ms\n",
                page.FolderPanel().Grid().model()->rowCount(), Ms(timer));
    Settle();
    timer.restart();
    page.FolderPanel().RefreshFolderFiles();
    page.Scans().WaitForIdle();
    page.FolderPanel().Grid().viewport()->repaint();
    std::printf("the same rescan again (the folder tree has read the folder): %.0f ms\n", Ms(timer));
    Settle();
    std::printf("resident memory with both grids at %d rows: %ld MB (window before: %ld MB)\n", count,
                ResidentKb() / 1024, baseKb / 1024);

    // Each sort twice: ascending, then descending. The core's own sort is timed apart from the window's part
    // (the view's relayout, the recorded step).
    for (const int column : {FileColumn::Size, FileColumn::Path, FileColumn::Modified}) {
        for (int click = 0; click < 2; ++click) {
            timer.restart();
            page.ProjectFiles().HeaderClick(column, false);
            lst.viewport()->repaint();
            const double clickMs = Ms(timer);
            TSortableGrid copy(FileColumn::Count, TLocaleInfo::FromSystem());
            copy.OnGetColFormat = [](int col, TSortStyle& style) { style = FileList::FileColumnStyle(col); };
            // From the order the click started from, not from the sorted one.
            TGridRows shuffled = page.ProjectFiles().List().Grid().Rows();
            std::mt19937 random(7);
            std::shuffle(shuffled.begin(), shuffled.end(), random);
            copy.SetRows(std::move(shuffled));
            timer.restart();
            copy.SortBy(page.ProjectFiles().List().Grid().SortItems());
            std::printf("header-click sort of %d rows by column %d: %.0f ms (the core's sort of shuffled "
                        "rows alone: %.0f ms)\n",
                        count, column, clickMs, Ms(timer));
        }
    }

    // Scrolling a page at a time from the top to the bottom, each step painted at once.
    QScrollBar* bar = lst.verticalScrollBar();
    bar->setValue(0);
    Settle();
    std::vector<double> frames;
    for (int value = 0; value <= bar->maximum(); value += bar->pageStep()) {
        timer.restart();
        bar->setValue(value);
        lst.viewport()->repaint();
        frames.push_back(Ms(timer));
    }
    QStringList slow;
    for (size_t i = 0; i < frames.size(); ++i) {
        if (frames[i] > 16.0)
            slow.append(QStringLiteral("%1 (%2 ms)").arg(i).arg(frames[i], 0, 'f', 1));
    }
    if (!slow.isEmpty())
        std::printf("frames over 16 ms, by their page: %s\n", qPrintable(slow.join(QStringLiteral(", "))));
    std::sort(frames.begin(), frames.end());
    if (!frames.empty())
        std::printf(
            "scrolling %zu pages: median frame %.2f ms, slowest %.2f ms, frames over 16 ms: %lld\n",
            frames.size(), frames[frames.size() / 2], frames.back(),
            qlonglong(std::count_if(frames.begin(), frames.end(), [](double f) { return f > 16.0; })));
    return 0;
}
