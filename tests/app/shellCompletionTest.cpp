// The completion scripts as each shell runs them: switches, the values of the program's own tables, and the
// files, folders or projects a position takes; and the command that prints them.
#include "app/shellCompletion.h"
#include "tempFolder.h"

#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {
// Each shell is given a command line and prints the whole words it would complete the last word to, one a
// line, then "@@". bash is called as readline calls it: the last word split at "=" and ":" into words.
const char* const BashHarness = R"(
source "$1"; shift
for line in "$@"; do
    read -ra COMP_WORDS <<<"$line"
    last=
    [[ $line == *' ' ]] || { last=${COMP_WORDS[-1]}; unset 'COMP_WORDS[-1]'; }
    piece=
    for ((k = 0; k < ${#last}; k++)); do
        c=${last:k:1}
        if [[ $c == [=:] ]]; then
            [[ -n $piece ]] && COMP_WORDS+=("$piece")
            COMP_WORDS+=("$c")
            piece=
        fi
        [[ $c == [=:] ]] || piece+=$c
    done
    [[ -n $piece || $last != *[=:] ]] && COMP_WORDS+=("$piece")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _tobrix 2>/dev/null
    done_part=${last%"${last##*[=:]}"}
    for reply in "${COMPREPLY[@]}"; do printf '%s\n' "$done_part$reply"; done
    echo @@
done
)";

// zsh's completion builtins only work inside its line editor; here they print what they are given, matched
// against PREFIX as zsh matches, and _files lists what its options ask for.
const char* const ZshHarness = R"(
setopt extendedglob nullglob
compadd() {
    while [[ $1 != -- ]]; do shift; done
    shift
    local w
    for w in "$@"; do [[ $w == ${PREFIX}* ]] && print -r -- "$IPREFIX$w"; done
}
compset() { [[ $1 == -P && $PREFIX == ${2}* ]] || return 1; IPREFIX+=$2; PREFIX=${PREFIX#$2}; }
_files() {
    local -a found
    case $1 in
    -/) found=(${PREFIX}*(/)) ;;
    -g) found=(${PREFIX}*(/) ${PREFIX}${~2}) ;;
    *) found=(${PREFIX}*) ;;
    esac
    local w
    for w in $found; do print -r -- "$IPREFIX$w"; done
}
functions[_tobrix]=$(<$1)
shift
local line
for line in "$@"; do
    words=(${=line})
    [[ $line == *' ' ]] && words+=('')
    CURRENT=$#words PREFIX=$words[-1] IPREFIX=
    _tobrix
    print @@
done
)";

const char* const FishHarness = R"(
source $argv[1]
for line in $argv[2..]
    complete -C"$line" | string replace -r '\t.*' ''
    echo @@
end
)";

struct TShell {
    const char* Name;
    const char* Harness;
    QStringList Arguments; // before the harness
};

void PrintTo(const TShell& shell, std::ostream* out) {
    *out << shell.Name;
}

class ShellCompletion : public ::testing::TestWithParam<TShell>, protected TTempFolder {};

TEST_P(ShellCompletion, CompletesSwitchesValuesAndPaths) {
    const TShell& shell = GetParam();
    const QString program = QStandardPaths::findExecutable(QLatin1String(shell.Name));
    if (program.isEmpty())
        GTEST_SKIP() << shell.Name << " is not installed";
    Write("work/my trip.tbx"); // a blank in a name is no word break
    Write("work/notes.txt");
    Write("work/photos/a.jpg");
    const std::optional<QString> script = CompletionScript(QLatin1String(shell.Name));
    ASSERT_TRUE(script);
    const QString scriptFile = Write("script", script->toUtf8());

    struct TCase {
        const char* Line;
        QSet<QString> Candidates;
    };
    const TCase cases[] = {
        {"tobrix --lo", {"--log=", "--log-type="}},
        {"tobrix -s --sa", {"--save", "--saveas="}},
        {"tobrix --ev", {"--eval"}},
        // Commands stand first only.
        {"tobrix -s --ev", {}},
        {"tobrix --log-type=", {"--log-type=text", "--log-type=xml"}},
        {"tobrix -s --sort=na", {"--sort=natural", "--sort=name"}},
        // Keywords with parameters end in ":"; the extension list has its own keywords.
        {"tobrix --add-action=TO_U", {"--add-action=TO_UPPER"}},
        {"tobrix --add-action=ADD_P", {"--add-action=ADD_PREFIX:"}},
        {"tobrix --add-action=CHANGE", {}},
        {"tobrix --add-ext-action=CH", {"--add-ext-action=CHANGE_EXTENSION:"}},
        {"tobrix --completions=", {"--completions=bash", "--completions=zsh", "--completions=fish"}},
        {"tobrix --undo=", {}},
        {"tobrix --target=", {"--target=photos"}},
        {"tobrix --addfile=", {"--addfile=my trip.tbx", "--addfile=notes.txt", "--addfile=photos"}},
        {"tobrix --saveas=", {"--saveas=my trip.tbx", "--saveas=photos"}},
        // The project argument of the switch form; any path in the plain form and for --tags.
        {"tobrix -s ", {"my trip.tbx", "photos"}},
        {"tobrix ", {"my trip.tbx", "notes.txt", "photos"}},
        {"tobrix notes.txt ", {"my trip.tbx", "notes.txt", "photos"}},
        {"tobrix --tags ", {"my trip.tbx", "notes.txt", "photos"}},
        {"tobrix --eval -", {"--kind"}},
        {"tobrix --eval ", {}},
        {"tobrix --help ", {}},
    };
    QStringList arguments = shell.Arguments;
    arguments << QStringLiteral("-c") << QLatin1String(shell.Harness);
    if (QLatin1String(shell.Name) != QLatin1String("fish"))
        arguments << shell.Name;
    arguments << scriptFile;
    for (const TCase& c : cases)
        arguments << QLatin1String(c.Line);

    QProcess process;
    process.setWorkingDirectory(Path("work"));
    // Whatever a shell keeps of its own goes to a home of the test's.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), Path("home"));
    environment.remove(QStringLiteral("XDG_CONFIG_HOME"));
    environment.remove(QStringLiteral("XDG_DATA_HOME"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ASSERT_TRUE(process.waitForFinished(60000));
    const QString err = QString::fromUtf8(process.readAllStandardError());
    const QStringList blocks =
        QString::fromUtf8(process.readAllStandardOutput()).split(QStringLiteral("@@\n"));
    ASSERT_EQ(blocks.size(), qsizetype(std::size(cases)) + 1) << err.toStdString();
    for (size_t i = 0; i < std::size(cases); ++i) {
        QSet<QString> found;
        for (QString candidate : blocks.at(qsizetype(i)).split(u'\n', Qt::SkipEmptyParts)) {
            if (candidate.endsWith(u'/')) // fish and zsh mark folders, bash leaves that to readline
                candidate.chop(1);
            found.insert(candidate);
        }
        EXPECT_EQ(found, cases[i].Candidates) << shell.Name << ": " << cases[i].Line << "\n"
                                              << err.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Shells, ShellCompletion,
                         ::testing::Values(TShell{"bash", BashHarness, {"--norc", "--noprofile"}},
                                           TShell{"zsh", ZshHarness, {"-f"}},
                                           TShell{"fish", FishHarness, {"--no-config"}}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST(CompletionsCommand, PrintsTheScriptOrRejectsAnUnknownShell) {
    QProcess process;
    process.start(QStringLiteral(TOBRIX_EXECUTABLE), {QStringLiteral("--completions=bash")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()), *CompletionScript(QStringLiteral("bash")));

    process.start(QStringLiteral(TOBRIX_EXECUTABLE), {QStringLiteral("--completions=tcsh")});
    ASSERT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 2);
    EXPECT_TRUE(process.readAllStandardOutput().isEmpty());
    EXPECT_TRUE(process.readAllStandardError().contains("'tcsh'"));
}
} // namespace
