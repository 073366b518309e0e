// The journal commands over the engine's journal: reading the newest runs, the listing, undo.
#include "app/journalCommand.h"

#include "app/appStrings.h"
#include "engine/journalFiles.h"
#include "engine/journalUndo.h"
#include "engine/runJournal.h"
#include "export/jsonExport.h"
#include "platform/dirReader.h"

#include <optional>

namespace {
// Each field is zero-padded to its width, so a month of 3 and a second of 7 come out as "03" and
// "07".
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

// Undone wins over finished or interrupted, and an undone run with missing files names their
// count.
QString State(const TJournalRun& run) {
    if (run.Undone)
        return run.MissingCount > 0 ? AppStrings::RunUndoneMissing.Text(run.MissingCount)
                                    : AppStrings::RunUndone.Text();
    return run.Finished ? AppStrings::RunFinished : AppStrings::RunInterrupted;
}

QString JsonState(const TJournalRun& run) {
    if (run.Undone)
        return AppStrings::JsonStateUndone;
    return run.Finished ? AppStrings::JsonStateFinished : AppStrings::JsonStateInterrupted;
}

// Only the key is quoted here; the value goes in as given, so callers pass text through JsonText
// and pass numbers or null bare.
QString JsonMember(const QString& key, const QString& jsonValue) {
    QString member;
    Export::AppendJsonString(member, key);
    return member + u':' + jsonValue;
}

QString JsonText(const QString& text) {
    QString value;
    Export::AppendJsonString(value, text);
    return value;
}

// One run as a JSON object; `run` is null when its journal cannot be read.
QString JsonRun(const QString& id, const TJournalRun* run) {
    QStringList members = {JsonMember(AppStrings::JsonKeyId, JsonText(id))};
    // An unreadable journal still yields an object with its id and the unreadable state, so the
    // listing keeps every run.
    if (!run) {
        members.append(JsonMember(AppStrings::JsonKeyState, JsonText(AppStrings::JsonStateUnreadable)));
    } else {
        members.append(
            JsonMember(AppStrings::JsonKeyStart,
                       JsonText(Export::JsonDateTime(QDateTime::fromMSecsSinceEpoch(run->StartedMs)))));
        // A run without a project file gives JSON null, not an empty string.
        members.append(JsonMember(AppStrings::JsonKeyProject, run->ProjectFileName.isEmpty()
                                                                  ? QStringLiteral("null")
                                                                  : JsonText(run->ProjectFileName)));
        members.append(JsonMember(AppStrings::JsonKeyFiles, QString::number(run->FileCount)));
        members.append(JsonMember(AppStrings::JsonKeyState, JsonText(JsonState(*run))));
        members.append(JsonMember(AppStrings::JsonKeyMissing, QString::number(run->MissingCount)));
    }
    return u'{' + members.join(u',') + u'}';
}

void Error(QTextStream& err, const QString& text) {
    err << AppStrings::KindError << ": " << text << Qt::endl;
}

// The run `--undo=ID` names, read in full; nothing, with the reason on `err`, when it cannot be undone.
std::optional<TJournalRun> ChosenRun(const QString& folder, const QString& id, QTextStream& err) {
    // The newest journal with a plan and this id is the one taken. If it cannot be read or is
    // already undone, the search stops there instead of falling back to an older journal with the
    // same id.
    for (const QString& path : JournalFilesNewestFirst(folder)) {
        if (JournalRunId(path) != id || IsJournalWithoutPlan(path))
            continue;
        TJournalRun run;
        if (!ReadJournalFile(path, run)) {
            Error(err, AppStrings::MsgJournalUnreadable.arg(path));
            return std::nullopt;
        }
        if (run.Undone) {
            Error(err, AppStrings::MsgRunAlreadyUndone.arg(id));
            return std::nullopt;
        }
        return run;
    }
    // Reached only when no journal with a plan carries the id.
    Error(err, AppStrings::MsgNoSuchRun.arg(id, folder));
    return std::nullopt;
}

// The newest run that is not undone; a journal that cannot be read stops the search rather than let an
// older run be undone in its place.
std::optional<TJournalRun> NewestRun(const QString& folder, QTextStream& err) {
    QString unreadable;
    std::optional<TJournalRun> run = NewestJournalRun(
        folder, [](const TJournalRun& candidate) { return !candidate.Undone; }, TJournalDetail::Entries,
        &unreadable);
    // The unreadable path is reported ahead of the nothing-to-undo message, and `run` is returned
    // as NewestJournalRun gave it in either case.
    if (!unreadable.isEmpty())
        Error(err, AppStrings::MsgJournalUnreadable.arg(unreadable));
    else if (!run)
        Error(err, AppStrings::MsgNothingToUndo.arg(folder));
    return run;
}
} // namespace

// The status is 0 even when some journals cannot be read. An unreadable run prints its id and four
// tabs, so its state lands in the same column as the state of the readable rows.
int RunJournalCommand(const QString& folder, QTextStream& out, QTextStream& err, bool asJson) {
    const QStringList paths = JournalFilesNewestFirst(folder);
    bool any = false;
    // In JSON form each object goes on its own line after "[": two runs give
    // "[\n{...},\n{...}\n]\n", and none gives "[]\n".
    if (asJson)
        out << '[';
    for (const QString& path : paths) {
        if (IsJournalWithoutPlan(path))
            continue;
        TJournalRun run;
        const bool read = ReadJournalFile(path, run, TJournalDetail::Summary);
        if (asJson) {
            out << (any ? ",\n" : "\n") << JsonRun(JournalRunId(path), read ? &run : nullptr);
            any = true;
            continue;
        }
        any = true;
        if (!read) {
            out << JournalRunId(path) << "\t\t\t\t" << AppStrings::RunUnreadable.Text() << '\n';
            continue;
        }
        out << JournalRunId(path) << '\t' << LocalTime(run.StartedMs) << '\t' << ProjectName(run) << '\t'
            << AppStrings::FileCount.Text(int(run.FileCount)) << '\t' << State(run) << '\n';
    }
    if (asJson)
        out << (any ? "\n]\n" : "]\n");
    // The no-runs note goes to err, so standard output in JSON form stays a valid empty array.
    if (!any)
        err << AppStrings::KindInformation << ": " << AppStrings::MsgNoRunsKept.arg(folder) << Qt::endl;
    out.flush();
    return 0;
}

int RunUndoCommand(const QString& folder, const std::optional<QString>& id, QTextStream& out,
                   QTextStream& err) {
    // With an id the named run is taken, otherwise the newest run not undone. Both print their
    // reason and yield nothing on failure, which ends the command with 1.
    const std::optional<TJournalRun> run = id ? ChosenRun(folder, *id, err) : NewestRun(folder, err);
    if (!run)
        return 1;
    int lines = 0;
    // Each line the undo reports is printed at once and counted, so the check below knows whether
    // anything was printed.
    const TJournalUndoResult result = UndoJournalRun(*run, [&out, &lines](const QString& line) {
        out << line << '\n';
        ++lines;
    });
    out.flush();
    // Every file skipped or failed: an undo that prints nothing would leave the user guessing.
    if (lines == 0 && result.MarkError.isEmpty()) {
        err << AppStrings::KindInformation << ": "
            << AppStrings::MsgRunChangedNothing.arg(JournalRunId(run->Path)) << Qt::endl;
    }
    bool complete = true;
    // A failed file hides a marking error, because the failure message is given instead. Missing
    // files and lost replacements are reported on their own, and any of these makes the status 1.
    if (result.Failed > 0) {
        Error(err, AppStrings::MsgUndoIncomplete.arg(result.Failed));
        complete = false;
    } else if (!result.MarkError.isEmpty()) {
        Error(err, AppStrings::MsgUndoNotMarked.arg(result.MarkError));
        complete = false;
    }
    if (result.Missing > 0) {
        Error(err, AppStrings::MsgUndoMissing.arg(result.Missing));
        complete = false;
    }
    if (result.Lost > 0 || result.LostUnknown) {
        Error(err, AppStrings::MsgUndoLost);
        complete = false;
    }
    return complete ? 0 : 1;
}
// Only a warning: the command's status is left as it is.
void WarnOfInterruptedRun(const QString& folder, QTextStream& err) {
    const std::optional<TJournalRun> run = NewestInterruptedRun(folder);
    if (run) {
        err << AppStrings::KindWarning << ": "
            << AppStrings::MsgInterruptedRun.arg(LocalTime(run->StartedMs), ProjectName(*run)) << Qt::endl;
    }
}
