// Entry of the tobrix executable.
#include "app/appStrings.h"
#include "app/commandLine.h"
#include "app/commandLineSwitches.h"
#include "app/evalCommand.h"
#include "app/exitStatus.h"
#include "app/headlessCommand.h"
#include "app/journalCommand.h"
#include "app/shellCompletion.h"
#include "app/tagsCommand.h"
#include "app/uiTranslation.h"
#include "app/windowStart.h"
#include "engine/runJournal.h"
#include "platform/platformStrings.h"
#include "platform/terminal.h"
#include "platform/userSettings.h"
#include "platform/version.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <optional>

namespace {
// Only marked for translation here, in the context "App"; the text is looked up when Usage runs,
// so it follows the language InstallUiTranslation sets up, which a lookup during static
// initialisation could not.
const char* const UsageText = QT_TRANSLATE_NOOP(
    "App",
    "Usage: tobrix SWITCH... PROJECT.tbx      open a project and change, save or run it\n"
    "       tobrix PATH...                    show a project, or a new one holding these files and folders\n"
    "       tobrix --undo[=ID] | --journal [--json]\n"
    "       tobrix --eval [--kind] EXPRESSION | --tags FILE... | --help | --version\n"
    "Batch file renamer.\n"
    "\n"
    "Where a display is available, Tobrix opens its window and carries out the command line there; -s,\n"
    "--test, --eval, --tags, --undo and --journal always work in the terminal.\n"
    "\n"
    "Switches (the first argument must be a switch; the project file may stand anywhere after it):\n"
    "  /clearfiles, --clearfiles         remove all files from the project\n"
    "  /addfile=FILE, --addfile=FILE     add one file to the end of the project's file list\n"
    "  /addfilesfromfolder=DIR, --addfilesfromfolder=DIR\n"
    "                                    add every file below DIR, as a dropped folder would\n"
    "  --sort=KEY[:desc]                 sort the file list (after the switches above): natural (file\n"
    "                                    names, IMG_2 before IMG_10), name, path, modified, created,\n"
    "                                    size or type\n"
    "  /save, --save                     save the project under its own name\n"
    "  /saveas=FILE, --saveas=FILE       save the project as FILE\n"
    "  /e, /execute, -e, --execute       run the project: copy or move the files, write the logs\n"
    "  /test, -t, --test                 test run: print each file's steps and new name, change nothing\n"
    "  /s, /silent, -s, --silent         work in the terminal without a window; runs ask no questions\n"
    "  -q, --quiet, /quiet               a run prints no line per file on standard output; messages and\n"
    "                                    errors still go to standard error\n"
    "  /export=FILE, --export=FILE       write the project's file list (path, last modified, type,\n"
    "                                    size, created, read from the files) to FILE in the format its\n"
    "                                    extension names: .txt (tab-separated), .csv, .html or .htm,\n"
    "                                    .xml (data packet), .slk (SYLK), .xlsx or .json; with --test,\n"
    "                                    the rows of the test run instead of printing them\n"
    "\n"
    "Actions and options (applied after the file-list switches, before save and run; each as /x too):\n"
    "  --add-action=ACTION               append an action to the file-name actions (may repeat)\n"
    "  --add-ext-action=ACTION           append an action to the extension actions (may repeat)\n"
    "  --clear-actions, --clear-ext-actions\n"
    "                                    empty that list first\n"
    "  --copy, --move                    the main action: copy the files, or move (rename) them\n"
    "  --target=DIR                      the target folder (--target= : where each file is)\n"
    "  --overwrite, --no-overwrite       whether existing files are replaced\n"
    "  --break-on-error, --no-break-on-error\n"
    "                                    whether a failing file stops the run\n"
    "  --log=FILE                        the log file (--log= : none)\n"
    "  --log-type=text|xml               its form\n"
    "  --append-log, --no-append-log     whether a run adds to the log file or starts it anew\n"
    "  --nfc, --no-nfc                   whether every new name is written in Unicode normal form C\n"
    "ACTION is an action string: ADD_PREFIX:text;  ADD_SUFFIX:text;  CUT_PREFIX:count;  CUT_SUFFIX:count;\n"
    "  REPLACE_SUBSTRING:what;REPLACE_WITH:text;[CASE_SENSITIVE;]  TO_UPPER  TO_LOWER  FIRST_TO_UPPER\n"
    "  USE_NUMERIC_SCHEMA:0001;APPLYING:REPLACE|PREFIX|SUFFIX;SEPARATOR:text;  CYRILLIC_TO_TRANSLIT\n"
    "  EXPRESSION:rule;  and for extensions CHANGE_EXTENSION:ext;\n"
    "\n"
    "Example: number the photos of a trip by date into a new folder, look first, then do it:\n"
    "  tobrix -s --saveas=trip.tbx --addfilesfromfolder=$HOME/Photos/Trip \\\n"
    "         --add-action=\"EXPRESSION:format_date_time(file_last_modified(<FILE_PATH>), 'yyyy-mm-dd');\" "
    "\\\n"
    "         --add-action='USE_NUMERIC_SCHEMA:001;APPLYING:SUFFIX;SEPARATOR:_;' \\\n"
    "         --target=$HOME/Photos/Sorted --copy trip.tbx\n"
    "  tobrix --test trip.tbx\n"
    "  tobrix -s -e trip.tbx\n"
    "\n"
    "  --eval [--kind] EXPRESSION\n"
    "                  evaluate EXPRESSION as a custom rule does and print the result\n"
    "                  (with --kind, its kind code and a tab first); exit status 1 when it gives\n"
    "                  an error text, 3 when it cannot be read at all\n"
    "  --tags FILE...  show the audio tag values that custom rules see in each file, and the tag\n"
    "                  they come from (TagLib's for FLAC, Ogg, Opus, MP4 and the other containers)\n"
    "  /undo, --undo   put the files of the newest run that is not undone back where they were,\n"
    "                  also after a crash or a kill half-way; prints what happened to each file.\n"
    "                  Only what the run did: skipped files and copies changed since stay, and a\n"
    "                  file that is not the one the run moved is left alone. Files the run\n"
    "                  replaced cannot be restored. The run is then marked undone (with the files\n"
    "                  missing) and the next --undo takes the run before; a journal that cannot be\n"
    "                  read stops it (exit status 0 when every file is back, 1 otherwise)\n"
    "  /undo=ID, --undo=ID\n"
    "                  the same for the run --journal lists as ID\n"
    "  /journal, --journal\n"
    "                  list the runs that can be undone, newest first by the order they were\n"
    "                  written: id, start, project, files and whether each finished, was\n"
    "                  interrupted or is undone\n"
    "  --journal --json\n"
    "                  the same list as a JSON array of objects, for scripts\n"
    "  -h, --help      show this text and exit\n"
    "  --version       show the program's version and exit\n"
    "  --completions=SHELL\n"
    "                  print the completion script of SHELL (bash, zsh or fish) and exit\n"
    "\n"
    "A run prints its log on standard output and its messages on standard error.\n"
    "Ctrl+C or a closed terminal during a run finishes the file in hand and stops.\n"
    "\n"
    "Before it touches a file, every run writes its plan to a journal in $XDG_STATE_HOME/tobrix/journal\n"
    "(~/.local/state/tobrix/journal when XDG_STATE_HOME is not set); the last 20 runs are kept.\n"
    "\n");

// Translated at each call and followed by the text ExitStatusText gives; --help prints it on
// standard output with status 0, while an empty or misused command line prints it on standard
// error.
QString Usage() {
    return QCoreApplication::translate("App", UsageText) + ExitStatusText(104);
}
} // namespace

// The start mode is chosen from the raw arguments and the window tried before the core
// application, settings and translation exist; then the commands are tried in a fixed order
// (--eval, --version, --help, --completions, no arguments, --tags) before everything else goes to
// ParseCommandLine and RunHeadless.
int main(int argc, char* argv[]) {
    // The choice comes before any application object: a window platform that cannot start ends the process
    // that tries it, so a child tries it first.
    QStringList rawArgs;
    // No QCoreApplication exists yet to decode the arguments, so they are read from argv with the
    // local 8-bit encoding, and only to choose the start mode.
    for (int i = 1; i < argc; ++i)
        rawArgs.append(QString::fromLocal8Bit(argv[i]));
    std::optional<QString> windowProblem;
    // When the window module loads and its platform reports no problem, the window's Run takes the
    // rest of the process and its result is the exit status; in every other case the reason is
    // kept and the command line goes on in the terminal.
    if (ChooseStartMode(rawArgs, DisplayNamed()) == TStartMode::Window) {
        QString problem;
        // On failure LoadWindowModule returns null and leaves its reason in `problem`; a platform
        // problem overwrites it, so `windowProblem` holds the reason of whichever step failed.
        if (const IWindowModule* window = LoadWindowModule(&problem)) {
            const std::optional<QString> platformProblem = window->PlatformProblem(argc, argv);
            if (!platformProblem)
                return window->Run(argc, argv);
            problem = *platformProblem;
        }
        windowProblem = problem;
    }

    // Reached only when the window path did not return, so from here on every command runs without
    // a window.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(PlatformStrings::ProgramName);
    QCoreApplication::setOrganizationName(PlatformStrings::ProgramName);
    QCoreApplication::setApplicationVersion(QStringLiteral(TOBRIX_VERSION));
    // One settings object feeds both the translation and, further down, the headless options.
    const Platform::TUserSettings settings;
    InstallUiTranslation(settings);
    // Said once the translation is in place.
    if (windowProblem)
        QTextStream(stderr) << AppStrings::KindWarning << ": " << AppStrings::MsgNoWindow.arg(*windowProblem)
                            << Qt::endl;

    // Qt's decoded arguments without the program name; every check below uses these, not
    // `rawArgs`.
    const QStringList args = QCoreApplication::arguments().mid(1);
    // The streams gather what they write themselves and write it whole; a second buffer in the C library
    // would cut a block of log lines wherever its own buffer ends.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Only the first argument decides: an "--eval" or "--tags" further on is left to
    // ParseCommandLine.
    const bool evalOrTags = !args.isEmpty() && (args.first() == QLatin1String("--eval") ||
                                                args.first() == QLatin1String("--tags"));
    // The other commands warn from within RunHeadless.
    if (evalOrTags)
        WarnOfInterruptedRun(DefaultJournalFolder(), err);
    // Everything after --eval belongs to the evaluation, even --help or --version.
    if (!args.isEmpty() && args.first() == QLatin1String("--eval"))
        return RunEvalCommand(args.mid(1), out, err);
    // --version and --help count only as the sole argument; with anything beside them they fall
    // through to the parser like any other argument.
    if (args.size() == 1 && args.first() == QLatin1String("--version")) {
        out << "Tobrix " << TOBRIX_VERSION << Qt::endl;
        return 0;
    }
    if (args.size() == 1 &&
        (args.first() == QLatin1String("--help") || args.first() == QLatin1String("-h"))) {
        out << Usage();
        return 0;
    }
    // The shell name is whatever follows the spelling SwitchSpelling returns for the completions
    // switch, cut off by that spelling's length.
    const QString completions = SwitchSpelling(TSwitchId::Completions);
    if (args.size() == 1 && args.first().startsWith(completions)) {
        const QString shell = args.first().mid(completions.size());
        // CompletionScript returns nothing for a shell it does not know; the error then lists the
        // shells CompletionShells names and the status is Usage.
        if (const std::optional<QString> script = CompletionScript(shell)) {
            out << *script;
            return 0;
        }
        err << AppStrings::KindError << ": "
            << AppStrings::MsgUnknownShell.arg(shell, CompletionShells().join(QStringLiteral(", ")))
            << Qt::endl;
        return int(THeadlessStatus::Usage);
    }
    // No arguments at all is a misuse, not a request for help: the usage text goes to standard
    // error and the status is Usage.
    if (args.isEmpty()) {
        err << Usage();
        return int(THeadlessStatus::Usage);
    }

    // Read before --tags, whose command needs the locale's legacy code page from these options.
    THeadlessOptions options = HeadlessOptionsFromSettings(settings);
    if (!args.isEmpty() && args.first() == QLatin1String("--tags")) {
        const int status = RunTagsCommand(args.mid(1), out, err, options.Locale.LegacyCodePage);
        // A status of 2 from the tags command adds the usage text after its own messages; the
        // status is returned unchanged.
        if (status == 2)
            err << Usage();
        return status;
    }

    // Static storage keeps the flag alive to the end of the process, so the address handed to
    // CatchCancelSignals and stored in the options never points into a finished stack frame.
    static std::atomic<bool> cancelRequested{false};
    Platform::CatchCancelSignals(cancelRequested);
    // Progress goes to standard error, so it is shown only when that stream is a terminal; whether
    // standard output is one is passed on separately.
    options.ShowProgress = Platform::IsErrorStreamTerminal();
    options.OutputIsTerminal = Platform::IsOutputStreamTerminal();
    options.CancelRequested = &cancelRequested;
    // Qt has decoded the arguments already, replacing bytes that are not valid text; the bytes themselves
    // tell which arguments no longer name what the user meant.
    QList<QByteArray> nativeArgs;
    // The bytes as given, paired with `args` by position so the parser can tell which decoded
    // arguments lost bytes.
    for (int i = 1; i < argc; ++i)
        nativeArgs.append(QByteArray(argv[i]));
    // If Qt's list and argv differ in length, positions no longer pair up, so the byte list is
    // dropped rather than matched to the wrong arguments.
    if (nativeArgs.size() != args.size())
        nativeArgs.clear();
    const TCommandLineRequest request = ParseCommandLine(args, nativeArgs);
    // RunHeadless carries out the request, journal commands included, and warns of an interrupted
    // run itself, which is why only --eval and --tags warn above.
    const int status = int(RunHeadless(request, out, err, options));
    // A switch-form command line that names no project file, other than a journal command, gets
    // the usage text after whatever RunHeadless already wrote.
    const bool noProject =
        request.IsSwitchForm() && !request.IsJournalCommand() && request.ProjectFileName.isEmpty();
    // A journal command adds the usage text only when RunHeadless itself returned the Usage
    // status.
    const bool journalMisused = request.IsJournalCommand() && status == int(THeadlessStatus::Usage);
    // Unknown switches, a missing project or a misused journal command each add the usage text;
    // none of them changes the status.
    if (!request.UnknownOptions.isEmpty() || noProject || journalMisused)
        err << Usage();
    return status;
}
