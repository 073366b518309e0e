// The completion scripts: each shell's own idiom around the same lists, which come from the table of switches
// and the tables of values the program reads.
#include "app/shellCompletion.h"

#include "app/commandLineSwitches.h"

#include <QStringList>
#include <utility>

namespace {
// A value kind as the scripts name it; list kinds are given by their words instead.
QString PathKind(TSwitchValue kind) {
    // Kinds other than the three path kinds give an empty string, which BashScript and FishScript
    // take as the cue to offer the kind's word list instead.
    switch (kind) {
    case TSwitchValue::File:
        return QStringLiteral("file");
    case TSwitchValue::Folder:
        return QStringLiteral("folder");
    case TSwitchValue::ProjectFile:
        return QStringLiteral("project");
    default:
        return {};
    }
}

// The "-" spellings of a row, each with "=" when a value follows.
QStringList Spellings(const TCommandLineSwitch& row) {
    QStringList spellings;
    // Empty slots in the row's Posix spellings are skipped; a valued row spelled --log gives
    // "--log=", so completion leaves the cursor right after the "=".
    for (const char* spelling : row.Posix) {
        if (spelling)
            spellings.append(QLatin1String(spelling) + (row.Value == TSwitchValue::None ? "" : "="));
    }
    return spellings;
}

// What the scripts offer: the project switches anywhere in switch form, the commands only first, and the
// rows with a value after "=".
struct TLists {
    // Spellings of the rows that are not commands, offered anywhere in switch form.
    QStringList Switches;
    // Command spellings, offered only as the first word; the kind switch is never among them.
    QStringList Commands;
    QStringList CommandsAlone; // commands after which nothing more is completed
    // First spellings of the eval, kind and tags rows, matched against the first word to tell
    // which context the scripts are in.
    QString Eval;
    QString Kind;
    QString Tags;
    // Rows that take a value, commands among them, in table order; each gets its own value branch
    // in every script.
    QList<const TCommandLineSwitch*> Valued;
};

TLists MakeLists() {
    TLists lists;
    for (const TCommandLineSwitch& row : CommandLineSwitches()) {
        const QStringList spellings = Spellings(row);
        // Taken before the command check, so a command with a value still has its value completed.
        if (row.Value != TSwitchValue::None)
            lists.Valued.append(&row);
        if (!row.Command) {
            lists.Switches += spellings;
            continue;
        }
        switch (row.Id) {
        // The continue skips the Commands list, so the kind switch is offered only as the word
        // right after --eval.
        case TSwitchId::Kind: // only after --eval
            lists.Kind = spellings.first();
            continue;
        // Eval and Tags become commands but not lone ones, since the kind switch or file names
        // still follow them.
        case TSwitchId::Eval:
            lists.Eval = spellings.first();
            break;
        case TSwitchId::Tags:
            lists.Tags = spellings.first();
            break;
        // Every other command row ends completion: nothing more is offered after it.
        default:
            lists.CommandsAlone += spellings;
            break;
        }
        lists.Commands += spellings;
    }
    return lists;
}

// Patterns of a shell's "case" for whole words, and for words with "=" whatever value follows.
QString CasePatterns(const QStringList& words, const QString& separator, bool quoted) {
    QStringList patterns;
    for (const QString& word : words) {
        // A word with "=" matches whatever value follows: "--undo=" becomes "--undo=*", or
        // "'--undo=*'" when quoted for fish.
        const QString pattern = word.endsWith(u'=') ? word + u'*' : word;
        patterns.append(quoted ? u'\'' + pattern + u'\'' : pattern);
    }
    return patterns.join(separator);
}

// The words that end in `suffix` (their value follows at once, without a space) and the others.
std::pair<QStringList, QStringList> SplitBySuffix(const QStringList& words, QChar suffix) {
    std::pair<QStringList, QStringList> split;
    for (const QString& word : words)
        (word.endsWith(suffix) ? split.first : split.second).append(word);
    return split;
}

// Every occurrence of each placeholder is replaced, in the order of `fields`.
QString Fill(QString script, const QList<std::pair<const char*, QString>>& fields) {
    for (const auto& [name, text] : fields)
        script.replace(QLatin1String(name), text);
    return script;
}

// Patterns of a shell's "case" for a row's spellings with their "=", each after `context`: "first:--log=*".
QString ValuePatterns(const TCommandLineSwitch& row, const QString& context = {}) {
    // A row spelled --log with context "first:" gives "first:--log=*"; several spellings are
    // joined with " | " as alternatives of one bash case pattern.
    QStringList patterns;
    for (const QString& spelling : Spellings(row))
        patterns.append(context + spelling + u'*');
    return patterns.join(QStringLiteral(" | "));
}

QString BashScript(const TLists& lists) {
    QString valueCases;
    // Path kinds complete the part after "=" with _tobrix_paths, word lists go through compgen -W,
    // and a value with neither ends completion with status 0.
    for (const TCommandLineSwitch* row : lists.Valued) {
        const QString kind = PathKind(row->Value);
        const QStringList words = SwitchValueCandidates(row->Value);
        QString command;
        if (!kind.isEmpty())
            command =
                QStringLiteral("values=$(_tobrix_paths %1 \"${cur#*=}\"); compopt -o filenames 2>/dev/null")
                    .arg(kind);
        else if (!words.isEmpty())
            command = QStringLiteral("values=$(compgen -W '%1' -- \"${cur#*=}\")").arg(words.join(u' '));
        else
            command = QStringLiteral("return 0");
        // Each branch matches the row as first word and in switch form; the branches come before
        // the generic "first:-*" and "project:-*" ones, so "--log=/tm" completes a path rather
        // than a switch name.
        valueCases += QStringLiteral("    %1 | %2) %3 ;;\n")
                          .arg(ValuePatterns(*row, QStringLiteral("first:")),
                               ValuePatterns(*row, QStringLiteral("project:")), command);
    }
    // The placeholders are filled from the lists built out of the switch table; @ALONE@ becomes a
    // "|" pattern list for bash's case.
    return Fill(
        QStringLiteral(
            R"(# Completion of tobrix's switches, their values and files for bash; made by "tobrix --completions=bash".

# Paths for a value: any file, folders only, or project files (and the folders that may hold them).
_tobrix_paths() {
    case $1 in
    file) compgen -f -- "$2" ;;
    folder) compgen -d -- "$2" ;;
    project)
        compgen -d -- "$2"
        compgen -f -X '!*.[tT][bB][xX]' -- "$2"
        ;;
    esac
}

_tobrix() {
    local word=${COMP_WORDS[COMP_CWORD]} i=$COMP_CWORD first=${COMP_WORDS[1]}
    # bash splits a word at "=" and ":"; the switch and its value are joined again, and only the last piece
    # is replaced.
    local cur=$word
    while ((i > 1)) && [[ ${COMP_WORDS[i]} == [=:] || ${COMP_WORDS[i - 1]} == [=:] ]]; do
        ((i--))
        cur=${COMP_WORDS[i]}$cur
    done
    local done=${cur%"$word"}
    [[ $word == [=:] ]] && done=$cur
    # Where the word stands: first, in switch form, after a command, or among the paths of the plain form.
    local context=project
    if ((i == 1)); then
        context=first
    else
        case $first in
        @EVAL@) context=eval ;;
        @TAGS@) context=files ;;
        @ALONE@) return 0 ;;
        -*) context=project ;;
        *) context=files ;;
        esac
    fi
    local -a found=()
    local values= value=$cur candidate
    case $context:$cur in
    eval:-*) ((i == 2)) && values=$(compgen -W '@KIND@' -- "$cur") ;;
    eval:*) return 0 ;;
    files:*) values=$(_tobrix_paths file "$cur"); compopt -o filenames 2>/dev/null ;;
@VALUE_CASES@    first:-*) values=$(compgen -W '@SWITCHES@ @COMMANDS@' -- "$cur") ;;
    project:-*) values=$(compgen -W '@SWITCHES@' -- "$cur") ;;
    first:*) values=$(_tobrix_paths file "$cur"); compopt -o filenames 2>/dev/null ;;
    *) values=$(_tobrix_paths project "$cur"); compopt -o filenames 2>/dev/null ;;
    esac
    [[ $context:$cur == *:-*=* ]] && value=${cur#*=}
    # One candidate a line, taken as it stands: a name may hold blanks or "*".
    local -a lines=()
    [[ -n $values ]] && mapfile -t lines <<<"$values"
    for candidate in "${lines[@]}"; do
        candidate=${cur%"$value"}$candidate
        found+=("${candidate#"$done"}")
        [[ $candidate == *[=:] ]] && compopt -o nospace 2>/dev/null
    done
    COMPREPLY=("${found[@]}")
}
complete -F _tobrix tobrix
)"),
        {{"@VALUE_CASES@", valueCases},
         {"@SWITCHES@", lists.Switches.join(u' ')},
         {"@COMMANDS@", lists.Commands.join(u' ')},
         {"@EVAL@", lists.Eval},
         {"@KIND@", lists.Kind},
         {"@TAGS@", lists.Tags},
         {"@ALONE@", CasePatterns(lists.CommandsAlone, QStringLiteral("|"), false)}});
}
// A zsh "case" branch per spelling, so compset takes exactly the switch and its "=".
QString ZshScript(const TLists& lists) {
    QString valueCases;
    for (const TCommandLineSwitch* row : lists.Valued) {
        const QStringList words = SwitchValueCandidates(row->Value);
        QString command;
        // Project files match .tbx in any letter case, and (-.) keeps only regular files,
        // following symbolic links.
        if (row->Value == TSwitchValue::File)
            command = QStringLiteral("_files");
        else if (row->Value == TSwitchValue::Folder)
            command = QStringLiteral("_files -/");
        else if (row->Value == TSwitchValue::ProjectFile)
            command = QStringLiteral("_files -g '*.(#i)tbx(-.)'");
        else if (!words.isEmpty()) {
            // Keywords that end in ":" take their value at once, without a space.
            const auto [joined, alone] = SplitBySuffix(words, u':');
            // When both groups exist, the two compadd calls are joined with "; " into one branch
            // command.
            if (!joined.isEmpty())
                command += QStringLiteral("compadd -S '' -- %1").arg(joined.join(u' '));
            if (!alone.isEmpty())
                command +=
                    QStringLiteral("%1compadd -- %2").arg(command.isEmpty() ? "" : "; ", alone.join(u' '));
        } else
            command = QStringLiteral("return 1");
        // One branch per spelling: a row spelled --log that takes a file gives "    --log=*)
        // compset -P '--log='; _files ;;".
        for (const QString& spelling : Spellings(*row))
            valueCases += QStringLiteral("    %1*) compset -P '%1'; %2 ;;\n").arg(spelling, command);
    }
    // Switches and commands ending in "=" are added with an empty suffix so typing goes on with
    // the value; the others get a space after them.
    const auto [joined, alone] = SplitBySuffix(lists.Switches, u'=');
    const auto [commandsJoined, commandsAlone] = SplitBySuffix(lists.Commands, u'=');
    return Fill(QStringLiteral(R"(#compdef tobrix
# Completion of tobrix's switches, their values and files for zsh; made by "tobrix --completions=zsh".

local cur=$PREFIX first=${words[2]}
if (( CURRENT > 2 )); then
    case $first in
    @EVAL@) (( CURRENT == 3 )) && [[ $cur == -* ]] && compadd -- @KIND@; return ;;
    @TAGS@) _files; return ;;
    @ALONE@) return 1 ;;
    -*) ;;
    *) _files; return ;;
    esac
fi
case $cur in
@VALUE_CASES@-*)
    compadd -S '' -- @JOINED@
    compadd -- @ALONE_SWITCHES@
    if (( CURRENT == 2 )); then
        compadd -S '' -- @COMMANDS_JOINED@
        compadd -- @COMMANDS_ALONE@
    fi
    ;;
*)
    if (( CURRENT == 2 )); then
        _files
    else
        _files -g '*.(#i)tbx(-.)'
    fi
    ;;
esac
)"),
                {{"@VALUE_CASES@", valueCases},
                 {"@JOINED@", joined.join(u' ')},
                 {"@ALONE_SWITCHES@", alone.join(u' ')},
                 {"@COMMANDS_JOINED@", commandsJoined.join(u' ')},
                 {"@COMMANDS_ALONE@", commandsAlone.join(u' ')},
                 {"@EVAL@", lists.Eval},
                 {"@KIND@", lists.Kind},
                 {"@TAGS@", lists.Tags},
                 {"@ALONE@", CasePatterns(lists.CommandsAlone, QStringLiteral("|"), false)}});
}

// fish's own options would take a value as the next argument too, which the program does not read; one
// function gives whole words instead, as bash's does.
QString FishScript(const TLists& lists) {
    // Each valued row gets a fish case that strips the switch up to "=" from the current word,
    // runs the row's command on the rest and puts the switch back before each candidate: with
    // "--log-type=x" and candidates text and xml, it prints "--log-type=text" and
    // "--log-type=xml".
    QString valueCases;
    for (const TCommandLineSwitch* row : lists.Valued) {
        const QString kind = PathKind(row->Value);
        const QStringList words = SwitchValueCandidates(row->Value);
        QString command;
        // Path kinds go through __tobrix_paths with the typed value, word lists are printed one a
        // line, and a value with neither prints nothing.
        if (!kind.isEmpty())
            command = QStringLiteral("__tobrix_paths %1 $value").arg(kind);
        else if (!words.isEmpty())
            command = QStringLiteral("printf '%s\\n' %1").arg(words.join(u' '));
        else
            command = QStringLiteral("return");
        QStringList patterns;
        // Patterns are quoted so fish matches them as globs in the case instead of expanding them
        // against file names.
        for (const QString& spelling : Spellings(*row))
            patterns.append(u'\'' + spelling + QStringLiteral("*'"));
        valueCases +=
            QStringLiteral(
                "        case %1\n            set -l value (string replace -r '^[^=]*=' '' -- $cur)\n"
                "            for candidate in (%2)\n"
                "                echo (string replace -r '=.*' '=' -- $cur)$candidate\n"
                "            end\n")
                .arg(patterns.join(u' '), command);
    }
    // @ALONE@ becomes quoted words separated by spaces, since one fish case line takes several
    // patterns.
    return Fill(
        QStringLiteral(
            R"(# Completion of tobrix's switches, their values and files for fish; made by "tobrix --completions=fish".

# Paths for a value: any file, folders only, or project files (and the folders that may hold them).
function __tobrix_paths --argument-names kind value
    for path in (complete -C"__tobrix_no_such_command $value" | string replace -r '\t.*' '')
        switch $kind
            case folder
                string match -q -- '*/' $path; and echo $path
            case project
                string match -q -r -i -- '(/|\.tbx)$' $path; and echo $path
            case '*'
                echo $path
        end
    end
end

function __tobrix_candidates
    set -l tokens (commandline -opc)
    set -l cur (commandline -ct)
    set -l position (count $tokens)
    set -l first $tokens[2]
    if test $position -gt 1
        switch $first
            case @EVAL@
                test $position -eq 2; and string match -q -- '-*' $cur; and echo @KIND@
                return
            case @TAGS@
                __tobrix_paths file $cur
                return
            case @ALONE@
                return
            case '-*'
            case '*'
                __tobrix_paths file $cur
                return
        end
    end
    switch $cur
@VALUE_CASES@        case '-*'
            printf '%s\n' @SWITCHES@
            test $position -eq 1; and printf '%s\n' @COMMANDS@
        case '*'
            if test $position -eq 1
                __tobrix_paths file $cur
            else
                __tobrix_paths project $cur
            end
    end
end

complete -c tobrix -f -a '(__tobrix_candidates)'
)"),
        {{"@VALUE_CASES@", valueCases},
         {"@SWITCHES@", lists.Switches.join(u' ')},
         {"@COMMANDS@", lists.Commands.join(u' ')},
         {"@EVAL@", lists.Eval},
         {"@KIND@", lists.Kind},
         {"@TAGS@", lists.Tags},
         {"@ALONE@", CasePatterns(lists.CommandsAlone, QStringLiteral(" "), true)}});
}
} // namespace

// The lists are rebuilt from the switch table on each call; the shell name must be exactly bash,
// zsh or fish, otherwise the result is empty.
std::optional<QString> CompletionScript(const QString& shell) {
    const TLists lists = MakeLists();
    if (shell == QLatin1String("bash"))
        return BashScript(lists);
    if (shell == QLatin1String("zsh"))
        return ZshScript(lists);
    if (shell == QLatin1String("fish"))
        return FishScript(lists);
    return std::nullopt;
}
