// The table of the program's switches and the values some of them take.
#include "app/commandLineSwitches.h"

#include "engine/actionStrings.h"
#include "files/fileListSort.h"

// The table is built once, on the first call, and lives until the program ends, so the row
// pointers that MatchSwitch hands out stay valid. A row with one spelling leaves the second array
// slot null, and MatchSwitch skips that slot.
const QList<TCommandLineSwitch>& CommandLineSwitches() {
    using V = TSwitchValue;
    // Rows are tried in order and the first match wins. Undo and UndoRun share their spellings.
    // Undo takes no value, so it matches only a bare "--undo", and UndoRun matches only
    // "--undo=ID", so each form reaches its own row. Command rows have no "/" spellings at all.
    static const QList<TCommandLineSwitch> table = {
        {TSwitchId::ClearFiles, {"--clearfiles"}, {"/clearfiles"}, V::None},
        {TSwitchId::AddFile, {"--addfile"}, {"/addfile"}, V::File},
        {TSwitchId::AddFolder, {"--addfilesfromfolder"}, {"/addfilesfromfolder"}, V::Folder},
        {TSwitchId::Sort, {"--sort"}, {"/sort"}, V::SortKey},
        {TSwitchId::Save, {"--save"}, {"/save"}, V::None},
        {TSwitchId::SaveAs, {"--saveas"}, {"/saveas"}, V::ProjectFile},
        {TSwitchId::Execute, {"-e", "--execute"}, {"/e", "/execute"}, V::None},
        {TSwitchId::Test, {"-t", "--test"}, {"/test", "/t"}, V::None},
        {TSwitchId::Silent, {"-s", "--silent"}, {"/s", "/silent"}, V::None},
        {TSwitchId::Quiet, {"-q", "--quiet"}, {"/quiet"}, V::None},
        {TSwitchId::Export, {"--export"}, {"/export"}, V::File},
        {TSwitchId::AddAction, {"--add-action"}, {"/add-action"}, V::Action},
        {TSwitchId::AddExtAction, {"--add-ext-action"}, {"/add-ext-action"}, V::ExtAction},
        {TSwitchId::ClearActions, {"--clear-actions"}, {"/clear-actions"}, V::None},
        {TSwitchId::ClearExtActions, {"--clear-ext-actions"}, {"/clear-ext-actions"}, V::None},
        {TSwitchId::Copy, {"--copy"}, {"/copy"}, V::None},
        {TSwitchId::Move, {"--move"}, {"/move"}, V::None},
        {TSwitchId::Target, {"--target"}, {"/target"}, V::Folder},
        {TSwitchId::Overwrite, {"--overwrite"}, {"/overwrite"}, V::None},
        {TSwitchId::NoOverwrite, {"--no-overwrite"}, {"/no-overwrite"}, V::None},
        {TSwitchId::BreakOnError, {"--break-on-error"}, {"/break-on-error"}, V::None},
        {TSwitchId::NoBreakOnError, {"--no-break-on-error"}, {"/no-break-on-error"}, V::None},
        {TSwitchId::Log, {"--log"}, {"/log"}, V::File},
        {TSwitchId::LogType, {"--log-type"}, {"/log-type"}, V::LogType},
        {TSwitchId::AppendLog, {"--append-log"}, {"/append-log"}, V::None},
        {TSwitchId::NoAppendLog, {"--no-append-log"}, {"/no-append-log"}, V::None},
        {TSwitchId::Nfc, {"--nfc"}, {"/nfc"}, V::None},
        {TSwitchId::NoNfc, {"--no-nfc"}, {"/no-nfc"}, V::None},
        {TSwitchId::Undo, {"--undo"}, {"/undo"}, V::None},
        {TSwitchId::UndoRun, {"--undo"}, {"/undo"}, V::Text},
        {TSwitchId::Journal, {"--journal"}, {"/journal"}, V::None},
        {TSwitchId::Json, {"--json"}, {}, V::None},
        {TSwitchId::Eval, {"--eval"}, {}, V::None, true},
        {TSwitchId::Kind, {"--kind"}, {}, V::None, true},
        {TSwitchId::Tags, {"--tags"}, {}, V::None, true},
        {TSwitchId::Help, {"--help", "-h"}, {}, V::None, true},
        {TSwitchId::Version, {"--version"}, {}, V::None, true},
        {TSwitchId::Completions, {"--completions"}, {}, V::Shell, true},
    };
    return table;
}

// The first row with the id gives the spelling, and Posix[0] is set in every row of the table.
// UndoRun gives "--undo=", Help gives "--help", and an id with no row gives an empty string.
QString SwitchSpelling(TSwitchId id) {
    for (const TCommandLineSwitch& row : CommandLineSwitches()) {
        if (row.Id == id)
            return QLatin1String(row.Posix[0]) + (row.Value == TSwitchValue::None ? "" : "=");
    }
    return {};
}

std::optional<TSwitchMatch> MatchSwitch(const QString& converted, bool posix) {
    for (const TCommandLineSwitch& row : CommandLineSwitches()) {
        // Command rows are skipped before any spelling is compared, so "--help" gives nothing here
        // even though its row exists.
        if (row.Command)
            continue;
        for (const char* spelling : posix ? row.Posix : row.Slash) {
            if (!spelling)
                continue;
            const QLatin1String name(spelling);
            // A switch without a value must match the whole argument: "/save" matches, while
            // "/save=x" matches no row.
            if (row.Value == TSwitchValue::None) {
                if (converted == name)
                    return TSwitchMatch{&row, {}};
            } else if (converted.size() > name.size() && converted.startsWith(name) &&
                       converted.at(name.size()) == u'=') {
                return TSwitchMatch{&row, converted.mid(name.size() + 1)};
            }
        }
    }
    return std::nullopt;
}

const QStringList& LogTypeNames() {
    static const QStringList names = {QStringLiteral("text"), QStringLiteral("xml")};
    return names;
}

const QStringList& CompletionShells() {
    static const QStringList shells = {QStringLiteral("bash"), QStringLiteral("zsh"), QStringLiteral("fish")};
    return shells;
}

namespace {
// A keyword with parameters is offered with its ":", so the value follows at once.
QStringList ActionKeywords(bool isExtension) {
    QStringList keywords;
    for (TActionKind kind : ActionChoices(isExtension))
        keywords.append(ActionKeyword(kind) + (ActionHasParameters(kind) ? QStringLiteral(":") : QString()));
    return keywords;
}
} // namespace

QStringList SwitchValueCandidates(TSwitchValue kind) {
    // None, Text, File, Folder and ProjectFile all fall to the default and give an empty list;
    // only LogType, SortKey, Action, ExtAction and Shell have words to offer.
    switch (kind) {
    case TSwitchValue::LogType:
        return LogTypeNames();
    case TSwitchValue::SortKey:
        return TFileListSort::KeyNames();
    case TSwitchValue::Action:
        return ActionKeywords(false);
    case TSwitchValue::ExtAction:
        return ActionKeywords(true);
    case TSwitchValue::Shell:
        return CompletionShells();
    default:
        return {};
    }
}
