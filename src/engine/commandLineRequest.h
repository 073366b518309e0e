// What a command line asks for, as read from its arguments: a project and what to do with it (switch form),
// or paths to open or add (plain form).
#pragma once

#include "files/fileListSort.h"

#include <QString>
#include <QStringList>
#include <optional>

struct TCommandLineRequest {
    QString ProjectFileName;
    QString SaveAsFileName;
    QString AddFileName;
    QString AddFolderName;
    bool ClearFilesRequested = false;
    bool SaveRequested = false;
    bool ExecuteRequested = false;
    bool SilentRequested = false;
    bool QuietRequested = false; // no per-file lines of a run on standard output
    bool TestRequested = false;  // a test run instead of a real one: nothing on disk changes
    // The file list, or with a test run its rows, written to this file in the format its extension names.
    std::optional<QString> ExportFileName;
    // Commands of the journal of real runs; each stands alone, without a project.
    bool UndoRequested = false;       // put the files of the last run that is not undone back
    std::optional<QString> UndoRunId; // --undo=ID: the run to put back, as --journal names it
    bool JournalRequested = false;    // list the runs kept in the journal
    bool JsonRequested = false;       // with the list: as JSON; with anything else wrong usage
    // The file list sorted after the file-list switches, before the actions and options.
    std::optional<TFileListSort> Sort;
    // What the switches set in the project, applied after the file-list switches, before save and run.
    bool ClearActionsRequested = false;
    bool ClearExtActionsRequested = false;
    QStringList AddActions;    // in the order given
    QStringList AddExtActions; // in the order given
    std::optional<bool> Renaming;
    std::optional<QString> TargetDir; // empty: the source location
    std::optional<bool> OverwriteExisting;
    std::optional<bool> BreakOnError;
    std::optional<QString> LogFile; // empty: no log file
    std::optional<int> LogType;     // 0 text, 1 XML
    std::optional<bool> AppendLog;
    std::optional<bool> NormalizeToNfc;
    // Switch values that cannot be used as they stand ("--log-type=csv"), as given; wrong usage.
    QStringList BadValues;
    QStringList PlainArguments;
    // Options starting with '-' that the program does not know; the caller reports them as wrong usage.
    QStringList UnknownOptions;

    // A path whose argument was not valid text in this system's encoding: its bad bytes were replaced on the
    // way to a string, which now names another file. Each holds the path's bytes in printable form for the
    // message, and is empty while the path above can be used.
    QString UnreadableProjectFileName;
    QString UnreadableSaveAsFileName;
    QString UnreadableAddFileName;
    QString UnreadableAddFolderName;
    QString UnreadableTargetDir;
    QString UnreadableLogFile;
    QString UnreadableExportFileName;
    // Plain form: such arguments are left out of PlainArguments and listed here in printable form.
    QStringList UnreadablePlainArguments;

    // The first of the names that a switch-form job cannot use (they would name another file or folder than
    // the one meant); empty when all can be read. An unreadable /addfile= is only skipped, so it is not here.
    QString UnreadableName() const {
        for (const QString* name :
             {&UnreadableProjectFileName, &UnreadableSaveAsFileName, &UnreadableAddFolderName,
              &UnreadableTargetDir, &UnreadableLogFile, &UnreadableExportFileName}) {
            if (!name->isEmpty())
                return *name;
        }
        return {};
    }

    bool IsSwitchForm() const { return !IsPlainForm(); }
    bool IsJournalCommand() const { return UndoRequested || JournalRequested || JsonRequested; }
    // Whether the switches change the project's actions or options.
    bool ChangesProject() const {
        return ClearActionsRequested || ClearExtActionsRequested || !AddActions.isEmpty() ||
               !AddExtActions.isEmpty() || Renaming || TargetDir || OverwriteExisting || BreakOnError ||
               LogFile || LogType || AppendLog || NormalizeToNfc;
    }
    bool IsPlainForm() const { return !PlainArguments.isEmpty() || !UnreadablePlainArguments.isEmpty(); }
};
