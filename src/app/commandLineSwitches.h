// The program's switches in one table: their spellings and what follows them. The parser reads it, and the
// shell completions are made from it.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

enum class TSwitchId {
    ClearFiles,
    AddFile,
    AddFolder,
    Sort,
    Save,
    SaveAs,
    Execute,
    Test,
    Silent,
    Quiet,
    Export,
    AddAction,
    AddExtAction,
    ClearActions,
    ClearExtActions,
    Copy,
    Move,
    Target,
    Overwrite,
    NoOverwrite,
    BreakOnError,
    NoBreakOnError,
    Log,
    LogType,
    AppendLog,
    NoAppendLog,
    Nfc,
    NoNfc,
    Undo,
    UndoRun,
    Journal,
    Json,
    // Commands of their own, taken only as the first argument and never by the project switches' parser.
    Eval,
    Kind,
    Tags,
    Help,
    Version,
    Completions,
};

// What follows a switch's "=": nothing (a switch without "="), or a value of this kind.
enum class TSwitchValue {
    None,
    Text,        // free text: a run id
    File,        // any file
    Folder,      // a folder
    ProjectFile, // a .tbx file
    LogType,
    SortKey,
    Action,    // a file-name action string
    ExtAction, // an extension action string
    Shell,     // a shell the completions are made for
};

struct TCommandLineSwitch {
    TSwitchId Id;
    // The spellings without "=": up to two POSIX ones ("-e", "--execute") and up to two "/" ones, or null.
    const char* Posix[2];
    const char* Slash[2];
    TSwitchValue Value;
    // A command of its own (--help, --eval ...), which the project switches' parser does not read.
    bool Command = false;
};

// Every switch the program knows, in the order --help lists them.
const QList<TCommandLineSwitch>& CommandLineSwitches();

// The first "-" spelling of a switch, with "=" when a value follows: "--completions=".
QString SwitchSpelling(TSwitchId id);

// A project switch as one argument gives it: its row and, for a switch with a value, the text after the
// "=" with its case kept.
struct TSwitchMatch {
    const TCommandLineSwitch* Switch;
    QString Value;
};

// The project switch that `converted` (compared form: lower case up to its first "=") spells, in "/" form
// or, with `posix`, in "-" form; nothing for any other text. Command rows are never matched.
std::optional<TSwitchMatch> MatchSwitch(const QString& converted, bool posix);

// The log types --log-type= reads, as the project stores them: index 0 text, 1 XML.
const QStringList& LogTypeNames();

// The shells the completions are made for.
const QStringList& CompletionShells();

// The values a shell may offer after a switch's "=" of this kind; none for files, folders and free text.
QStringList SwitchValueCandidates(TSwitchValue kind);
