// Texts of the application shell: command-line usage and messages.
#pragma once

#include "base/translatable.h"
#include "platform/platformStrings.h"

#include <QString>

namespace AppStrings {
// The name the application gives Qt, the same as the settings store's.
inline const QString MutexName = QStringLiteral("TobrixKX");
// The name of the desktop entry, icon and AppStream component that packaging/ installs.
inline const QString DesktopFileName = QStringLiteral("org.tobrix.Tobrix");
// QT_TRANSLATE_NOOP only marks the text for Qt's translation tools under the context "App" and
// yields the text itself, so each constant holds a context and a source text. The context given
// first must stay equal to the macro's, because a Qt translation is looked up by context and
// source text together.
inline constexpr TTranslatable MsgUnknownOption{"App", QT_TRANSLATE_NOOP("App", "unknown option '%1'")};
// "%1" appears twice, so both places show the same option name, as in "option '--x' needs a value
// (--x=VALUE)".
inline constexpr TTranslatable MsgOptionNeedsValue{
    "App", QT_TRANSLATE_NOOP("App", "option '%1' needs a value (%1=VALUE)")};
inline constexpr TTranslatable MsgAlreadyListed{
    "App", QT_TRANSLATE_NOOP("App", "File '%1' is already in the project.")};
inline constexpr TTranslatable MsgNoProjectNamed{
    "App", QT_TRANSLATE_NOOP("App", "no project file is named on the command line")};
// The failed count goes into %1 and the skipped count into %2, so the two numbers must be given in
// that order.
inline constexpr TTranslatable MsgRunCounts{
    "App", QT_TRANSLATE_NOOP("App", "Files failed: %1, skipped because the target exists: %2.")};
// This is for the case where every argument came out unreadable; single unreadable paths are kept
// apart by the command-line parser.
inline constexpr TTranslatable MsgNoReadablePath{
    "App", QT_TRANSLATE_NOOP(
               "App", "None of the paths on the command line is valid text in this system's encoding.")};
inline constexpr TTranslatable MsgNothingToUndo{"App",
                                                QT_TRANSLATE_NOOP("App", "There is no run to undo in %1.")};
inline constexpr TTranslatable MsgUndoIncomplete{
    "App", QT_TRANSLATE_NOOP("App", "Not every file is back: %1 could not be put back (see above).")};
// The text names the switches '--undo=ID' and '--journal' literally, so it must change whenever
// those switch names change.
inline constexpr TTranslatable MsgJournalUnreadable{
    "App",
    QT_TRANSLATE_NOOP("App", "The journal %1 cannot be read, so its run cannot be undone; nothing was "
                             "changed. 'tobrix --undo=ID' undoes another run ('tobrix --journal' lists "
                             "them).")};
// %1 takes the run's name as given and %2 the place that was searched; this text also names
// '--journal' literally.
inline constexpr TTranslatable MsgNoSuchRun{
    "App", QT_TRANSLATE_NOOP("App", "There is no run '%1' in %2 ('tobrix --journal' lists them).")};
inline constexpr TTranslatable MsgRunAlreadyUndone{
    "App", QT_TRANSLATE_NOOP("App", "The run '%1' is already undone.")};
// Unlike MsgUndoIncomplete, this case still marks the run undone, so the text tells the user that
// the next undo moves on to an earlier run.
inline constexpr TTranslatable MsgUndoMissing{
    "App", QT_TRANSLATE_NOOP("App", "Not every file is back: %1 could not be found as the run left it (see "
                                    "above); the run is marked undone, and the next undo goes on to the run "
                                    "before it.")};
inline constexpr TTranslatable MsgUndoLost{
    "App",
    QT_TRANSLATE_NOOP("App", "The run replaced files that were at its targets; they cannot be restored "
                             "(see above). Everything else that could be put back is back.")};
// The opposite case: the files are back but the mark failed, so %1 takes the reason and the run
// stays eligible for the next undo.
inline constexpr TTranslatable MsgUndoNotMarked{
    "App",
    QT_TRANSLATE_NOOP("App", "The files are back, but the journal could not be marked undone (%1): the "
                             "next 'tobrix --undo' takes this run again.")};
inline constexpr TTranslatable MsgRunChangedNothing{
    "App", QT_TRANSLATE_NOOP("App", "The run '%1' copied or moved no file; it is marked undone.")};
inline constexpr TTranslatable MsgNoRunsKept{"App", QT_TRANSLATE_NOOP("App", "No runs are kept in %1.")};
inline constexpr TTranslatable MsgInterruptedRun{
    "App",
    QT_TRANSLATE_NOOP("App", "The last run (%1, %2) was interrupted; 'tobrix --undo' puts its files back.")};
// %1 takes the switch that must be used alone.
inline constexpr TTranslatable MsgStandsAlone{
    "App", QT_TRANSLATE_NOOP("App", "'%1' stands alone: no project file and no other switch go with it")};
inline constexpr TTranslatable MsgJsonOnlyWithJournal{
    "App", QT_TRANSLATE_NOOP("App", "'--json' goes only with '--journal'")};
inline constexpr TTranslatable MsgUnknownShell{
    "App", QT_TRANSLATE_NOOP("App", "no completions for the shell '%1' (there are for %2)")};
inline constexpr TTranslatable MsgNoWindow{
    "App", QT_TRANSLATE_NOOP("App", "no window can be opened (%1); running without one")};
inline constexpr TTranslatable MsgWindowSystemSilent{
    "App", QT_TRANSLATE_NOOP("App", "the window system does not answer")};
inline constexpr TTranslatable MsgWindowSystemFailed{
    "App", QT_TRANSLATE_NOOP("App", "the window system could not be started")};
// These three states, and RunUnreadable below, are translated texts for people; the matching Json
// states further down stay fixed in every language.
inline constexpr TTranslatable RunFinished{"App", QT_TRANSLATE_NOOP("App", "finished")};
inline constexpr TTranslatable RunInterrupted{"App", QT_TRANSLATE_NOOP("App", "interrupted")};
inline constexpr TTranslatable RunUndone{"App", QT_TRANSLATE_NOOP("App", "undone")};
// Holds a singular text and a plural one. QT_TRANSLATE_N_NOOP marks the second so that translators
// supply every plural form of their language for %n.
inline constexpr TCountText RunUndoneMissing{{"App", QT_TRANSLATE_NOOP("App", "undone, 1 file missing")},
                                             {"App", QT_TRANSLATE_N_NOOP("App", "undone, %n files missing")}};
inline constexpr TTranslatable RunUnreadable{"App", QT_TRANSLATE_NOOP("App", "cannot be read")};
inline constexpr TTranslatable NoProjectFile{"App", QT_TRANSLATE_NOOP("App", "(no project file)")};
// Built the same way as RunUndoneMissing: a singular text and a plural text with %n.
inline constexpr TCountText FileCount{{"App", QT_TRANSLATE_NOOP("App", "1 file")},
                                      {"App", QT_TRANSLATE_N_NOOP("App", "%n files")}};
// The keys and states of the journal listing as JSON, read by scripts.
inline const QString JsonKeyId = QStringLiteral("id");
// These are plain QStrings, not translatables, so scripts see the same keys in every language;
// renaming any of them breaks the scripts that read them.
inline const QString JsonKeyStart = QStringLiteral("start");
inline const QString JsonKeyProject = QStringLiteral("project");
inline const QString JsonKeyFiles = QStringLiteral("files");
inline const QString JsonKeyState = QStringLiteral("state");
inline const QString JsonKeyMissing = QStringLiteral("missing");
// These are the untranslated twins of RunFinished, RunInterrupted, RunUndone and RunUnreadable.
inline const QString JsonStateFinished = QStringLiteral("finished");
inline const QString JsonStateInterrupted = QStringLiteral("interrupted");
inline const QString JsonStateUndone = QStringLiteral("undone");
inline const QString JsonStateUnreadable = QStringLiteral("unreadable");
// Untranslated words for the three kinds of message.
inline const QString KindError = QStringLiteral("error");
inline const QString KindWarning = QStringLiteral("warning");
inline const QString KindInformation = QStringLiteral("information");
// The two blanks before %3 are part of the text that translators receive.
inline constexpr TTranslatable Progress{"App", QT_TRANSLATE_NOOP("App", "%1 of %2  %3")};
} // namespace AppStrings
