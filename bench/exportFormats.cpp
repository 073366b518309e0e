// 100,000 rows of the project's file list written in every export format, each in a process of its own so
// that its peak memory is its own: the table made from the grid's cells, then the file written whole.
// Goals: text and CSV under 0.3 s, XLSX under 2 s, under 300 MB each.
#include "export/exportFile.h"
#include "platform/dateTime.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
// Each row has five cells: a path text, a modified date time, the type, a size and a created date
// time. For row 1234 the path ends in Trip 1/IMG_001234, day 26.jpg (1234 % 31 + 1 = 26). Its size
// is 3000000 + 1234 × 7919 = 12772046. Its modified time is start plus 1234 seconds, since each
// row adds 1/86400 of a day.
TGridRows FileGrid(int rows) {
    TGridRows grid;
    grid.reserve(rows);
    const double start = Platform::ToDateValue(QDate(2024, 5, 1)) + 0.375;
    for (int i = 0; i < rows; ++i) {
        const QString name = QStringLiteral("/home/user/Photos/Trip %1/IMG_%2, day %3.jpg")
                                 .arg(i / 1000)
                                 .arg(i, 6, 10, QLatin1Char('0'))
                                 .arg(i % 31 + 1);
        grid.append({name, TGridCell::DateTime(start + i / 86400.0), QStringLiteral("jpg"),
                     TGridCell::Integer(3000000 + qint64(i) * 7919), TGridCell::DateTime(start)});
    }
    return grid;
}

void Measure(TExportFormat format, const char* name, int rows, const QString& folder) {
    TExportOptions options;
    options.Locale = TLocaleInfo::Fixed();
    const TGridRows grid = FileGrid(rows);
    QElapsedTimer timer;
    timer.start();
    // The table is timed on its own; the write's share is the total minus this.
    const TExportTable table = Export::TableOfCells(Export::FileListFields(), grid, options.Locale);
    const qint64 tableMs = timer.elapsed();
    const QString path = folder + QStringLiteral("/list.") + QLatin1String(name);
    Export::ExportToFile(table, path, format, options);
    const qint64 totalMs = timer.elapsed();
    rusage usage{};
    // ru_maxrss is in kilobytes on Linux, hence the division by 1024 below.
    getrusage(RUSAGE_SELF, &usage);
    std::printf(
        "%-5s %7d rows  table %4lld ms  write %5lld ms  total %5lld ms  file %6.1f MB  peak %5.1f MB\n", name,
        rows, static_cast<long long>(tableMs), static_cast<long long>(totalMs - tableMs),
        static_cast<long long>(totalMs), double(QFileInfo(path).size()) / 1e6,
        double(usage.ru_maxrss) / 1024.0);
    // The child leaves through _exit, which does not flush stdio, so the line must be flushed here
    // or it is lost.
    std::fflush(stdout);
}
} // namespace

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int rows = argc > 1 ? std::atoi(argv[1]) : 100000;
    QTemporaryDir folder;
    const struct {
        TExportFormat Format;
        const char* Name;
    } formats[] = {{TExportFormat::Text, "txt"}, {TExportFormat::Csv, "csv"},  {TExportFormat::Html, "html"},
                   {TExportFormat::Xml, "xml"},  {TExportFormat::Sylk, "slk"}, {TExportFormat::Xlsx, "xlsx"}};
    for (const auto& f : formats) {
        const pid_t child = fork();
        // _exit skips the child's destructors, so the child's copy of the QTemporaryDir does not
        // delete the folder that the parent and later children still use.
        if (child == 0) {
            Measure(f.Format, f.Name, rows, folder.path());
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        // A child that crashed or exited non-zero ends the run with 1, and the remaining formats
        // are not measured.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            return 1;
    }
    return 0;
}
