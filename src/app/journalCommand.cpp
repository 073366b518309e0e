// The journal commands over the engine's journal: reading the newest runs, the listing, undo.
#include "app/journalCommand.h"

#include "app/appStrings.h"
#include "engine/runJournal.h"
#include "platform/dirReader.h"

#include <optional>

namespace {
QString LocalTime(qint64 ms) {
    const Platform::TLocalTimeParts t = Platform::LocalTimeParts(ms);
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(t.Year, 4, 10, QLatin1Char('0'))
        .arg(t.Month, 2, 10, QLatin1Char('0'))
        .arg(t.Day, 2, 10, QLatin1Char('0'))
        .arg(t.Hour, 2, 10, QLatin1Char('0'))
        .arg(t.Minute, 2, 10, QLatin1Char('0'))
        .arg(t.Second, 2, 10, QLatin1Char('0'));
}

QString ProjectName(const TJournalRun& run) {
    return run.ProjectFileName.isEmpty() ? AppStrings::NoProjectFile.Text() : run.ProjectFileName;
}

QString State(const TJournalRun& run) {
    if (run.Undone)
        return AppStrings::RunUndone;
    return run.Finished ? AppStrings::RunFinished : AppStrings::RunInterrupted;
}

void Error(QTextStream& err, const QString& text) {
    err << AppStrings::KindError << ": " << text << Qt::endl;
}
} // namespace

int RunJournalCommand(const QString& folder, QTextStream& out, QTextStream& err) {
    const QList<TJournalRun> runs = ListJournalRuns(folder, TJournalDetail::Summary);
    if (runs.isEmpty())
        err << AppStrings::KindInformation << ": " << AppStrings::MsgNoRunsKept.arg(folder) << Qt::endl;
    for (const TJournalRun& run : runs) {
        out << LocalTime(run.StartedMs) << '\t' << ProjectName(run) << '\t'
            << AppStrings::FileCount.Text(int(run.FileCount)) << '\t' << State(run) << '\n';
    }
    out.flush();
    return 0;
}

int RunUndoCommand(const QString& folder, QTextStream& out, QTextStream& err) {
    // The newest run that is not undone yet.
    const std::optional<TJournalRun> run =
        NewestJournalRun(folder, [](const TJournalRun& candidate) { return !candidate.Undone; });
    if (!run) {
        Error(err, AppStrings::MsgNothingToUndo.arg(folder));
        return 1;
    }
    const TJournalUndoResult result =
        UndoJournalRun(*run, [&out](const QString& line) { out << line << '\n'; });
    out.flush();
    if (result.Failed > 0) {
        Error(err, AppStrings::MsgUndoIncomplete.arg(result.Failed));
        return 1;
    }
    return 0;
}

void WarnOfInterruptedRun(const QString& folder, QTextStream& err) {
    const std::optional<TJournalRun> run = NewestInterruptedRun(folder);
    if (run) {
        err << AppStrings::KindWarning << ": "
            << AppStrings::MsgInterruptedRun.arg(LocalTime(run->StartedMs), ProjectName(*run)) << Qt::endl;
    }
}
