// The scan jobs: cancelled from another thread, progress at a bounded rate, results applied by the caller.
#include "files/folderPanel.h"
#include "files/folderScanJob.h"
#include "files/projectFileList.h"
#include "tempFolder.h"

#include <QElapsedTimer>
#include <atomic>
#include <chrono>
#include <future>
#include <gtest/gtest.h>
#include <thread>

namespace {
// `folders` folders of `files` files each.
void MakeTree(const TTempFolder& temp, int folders, int files) {
    // Writes tree/d<d>/f<i>.txt, each holding one byte, so there are folders times files files in
    // all.
    for (int d = 0; d < folders; ++d) {
        for (int i = 0; i < files; ++i)
            temp.Write(QStringLiteral("tree/d%1/f%2.txt").arg(d).arg(i), "x");
    }
}

// Matches every name, includes read-only files and goes into subfolders.
TFileScanOptions AllFilesBelow() {
    return TFileScanOptions{.Mask = "*", .AddReadOnly = true, .AddSubDirs = true};
}

// Records the files added to the project, so the test can compare them with the list.
class TNoProject : public IFileListProject {
public:
    QStringList Files;
    void SetFiles(const QStringList&) override {}
    void AddFiles(const QStringList& list) override { Files += list; }
    void RemoveFiles(const QStringList&) override {}
    void RemoveAllFiles() override {}
    QString ResolvePath(const QString& path) const override { return path; }
};
} // namespace

TEST(ScanJob, CancelFromAnotherThreadKeepsWhatWasFound) {
    TTempFolder temp;
    MakeTree(temp, 4, 50);
    TFolderScanJob job(temp.Path("tree"), AllFilesBelow());
    std::promise<void> reported;
    std::atomic<bool> cancelled{false};
    int reports = 0;
    // The worker blocks inside its first report until the main thread has cancelled. The cancel
    // therefore lands at a known point, which bounds the result at one or two rows.
    job.OnProgress = [&](const TScanProgress&) {
        // The first report waits until the other thread has cancelled.
        if (reports++ == 0) {
            reported.set_value();
            while (!cancelled.load())
                std::this_thread::yield();
        }
    };
    TScanJobResult result;
    std::thread worker([&] { result = job.Exec(); });
    reported.get_future().wait();
    job.Cancel();
    cancelled.store(true);
    worker.join();

    EXPECT_TRUE(job.IsCancelRequested());
    EXPECT_TRUE(result.Cancelled);
    EXPECT_GE(result.Rows.size(), 1);
    EXPECT_LE(result.Rows.size(), 2) << "the job stops at the entry after the cancel";

    // A job cancelled before it runs finds nothing; one left alone finds everything.
    TFolderScanJob early(temp.Path("tree"), AllFilesBelow());
    early.Cancel();
    const TScanJobResult none = early.Exec();
    EXPECT_TRUE(none.Cancelled);
    EXPECT_TRUE(none.Rows.isEmpty());
    TFolderScanJob whole(temp.Path("tree"), AllFilesBelow());
    const TScanJobResult all = whole.Exec();
    EXPECT_FALSE(all.Cancelled);
    EXPECT_EQ(all.Rows.size(), 200);
}

TEST(ScanJob, ProgressComesAtABoundedRate) {
    TTempFolder temp;
    // The tree holds 20 × 150 = 3000 files. Each interval runs against it: 0 ms, where every entry
    // reports, and 5 ms.
    MakeTree(temp, 20, 150);
    for (const int intervalMs : {0, 5}) {
        TFolderScanJob job(temp.Path("tree"), AllFilesBelow());
        job.ProgressInterval = std::chrono::milliseconds(intervalMs);
        QList<TScanProgress> reports;
        QList<qint64> times;
        QElapsedTimer clock;
        clock.start();
        job.OnProgress = [&](const TScanProgress& progress) {
            reports.append(progress);
            times.append(clock.elapsed());
        };
        const TScanJobResult result = job.Exec();
        const qint64 elapsed = clock.elapsed();
        ASSERT_EQ(result.Rows.size(), 3000);
        ASSERT_GE(reports.size(), 2);
        // The first report comes at once; the last one tells the final count, which is now known.
        EXPECT_LE(reports.first().FilesDone, 1);
        EXPECT_EQ(reports.last().FilesDone, 3000);
        EXPECT_EQ(reports.last().Total, 3000);
        // Until the scan ends the total is not known, so every report before the last carries -1.
        EXPECT_EQ(reports.at(reports.size() - 2).Total, -1);
        EXPECT_TRUE(reports.at(1).CurrentPath.startsWith(temp.Path("tree/d")))
            << reports.at(1).CurrentPath.toStdString();
        if (intervalMs == 0) {
            EXPECT_GT(reports.size(), 3000) << "without an interval every entry reports";
            continue;
        }
        // Beyond one report per interval, only the first and the final report may be added.
        EXPECT_LE(reports.size(), elapsed / intervalMs + 2);
        // The last gap is left out because the final report comes as soon as the scan ends. The 1
        // ms of slack allows for the timer's rounding.
        for (qsizetype i = 1; i + 1 < times.size(); ++i)
            EXPECT_GE(times[i] - times[i - 1], intervalMs - 1) << i;
        for (qsizetype i = 1; i < reports.size(); ++i)
            EXPECT_GE(reports[i].FilesDone, reports[i - 1].FilesDone);
    }
}

TEST(ScanJob, DropsReadEachFileOnceAndLeaveBrokenLinksOut) {
    TTempFolder temp;
    temp.Write("tree/a.txt", "abc");
    // The link points to "gone", which is never written, so the link is broken.
    ASSERT_EQ(::symlink(QFile::encodeName(temp.Path("gone")).constData(),
                        QFile::encodeName(temp.Path("tree/broken")).constData()),
              0);
    // The folder panel lists the broken link by its own facts; a drop adds only files that exist.
    TFolderScanJob panel(temp.Path("tree"), TFileScanOptions{.Mask = "*"});
    EXPECT_EQ(panel.Exec().Rows.size(), 2);

    // The folder yields only a.txt, because the broken link inside it is left out. The missing
    // file and the link, named directly, are still kept with zero facts, which makes three rows.
    TDropScanJob drop({temp.Path("tree"), temp.Path("missing.txt"), temp.Path("tree/broken")});
    const TScanJobResult result = drop.Exec();
    ASSERT_EQ(result.Rows.size(), 3);
    EXPECT_EQ(result.Rows[0][FileColumn::Path], temp.Path("tree/a.txt"));
    EXPECT_EQ(result.Rows[0][FileColumn::Size], TGridCell::Integer(3));
    // Dropped paths themselves are kept whatever they are, with the zero facts when nothing is there.
    EXPECT_EQ(result.Rows[1], FileList::FileRow(temp.Path("missing.txt"), 0, 0, 0));
    EXPECT_EQ(result.Rows[2], FileList::FileRow(temp.Path("tree/broken"), 0, 0, 0));
}

TEST(ScanJob, AWorkerScansAndTheCallerAdds) {
    TTempFolder temp;
    MakeTree(temp, 3, 10);
    // The folder holds 3 × 10 = 30 files plus one whose name contains a newline. That file is not
    // added and causes a single warning, which shows the newline as \n.
    const QString bad = temp.Path("tree/d0/two\nlines.txt");
    temp.Write("tree/d0/two\nlines.txt");
    TDropScanJob job({temp.Path("tree"), temp.Path("tree/d1/f0.txt")});
    std::future<TScanJobResult> done = std::async(std::launch::async, [&job] { return job.Exec(); });

    TNoProject project;
    TProjectFileList list(project, TLocaleInfo::Fixed());
    QStringList warnings;
    list.OnWarning = [&](const QString& text) { warnings.append(text); };
    // d1/f0.txt is dropped directly and also found inside the folder, yet it counts once, so 30
    // rows are added.
    EXPECT_EQ(list.AddDropped(done.get()), 30) << "a file found twice is added once";
    EXPECT_EQ(project.Files, list.Files());
    EXPECT_EQ(list.Grid().Cell(FileColumn::Size, 0), "1");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings.first().contains("two\\nlines.txt")) << warnings.first().toStdString();
    EXPECT_FALSE(project.Files.contains(bad));
}
