// Texts of the run windows: the progress window and the undo of a run.
#pragma once

#include "base/translatable.h"

namespace RunStrings {
// QT_TRANSLATE_NOOP only marks the text for Qt's translation tools and leaves it as it is, so each
// entry keeps the "Run" context and the English text together, and the translated text is looked
// up later under that context.
inline constexpr TTranslatable ProgressCaption{"Run",
                                               QT_TRANSLATE_NOOP("Run", "Copying / Renaming in progress...")};
// Two placeholders, filled in the order %1 then %2; a translation may move them around but must
// keep both.
inline constexpr TTranslatable ProcessingFile{"Run", QT_TRANSLATE_NOOP("Run", "Processing file %1 of %2...")};
inline constexpr TTranslatable SourceLabel{"Run", QT_TRANSLATE_NOOP("Run", "Source:")};
inline constexpr TTranslatable TargetLabel{"Run", QT_TRANSLATE_NOOP("Run", "Target:")};
inline constexpr TTranslatable Cancel{"Run", QT_TRANSLATE_NOOP("Run", "Cancel")};
// This and the two texts after it take a count as %1; each sends the reader to the log for the
// names.
inline constexpr TTranslatable UndoIncomplete{
    "Run", QT_TRANSLATE_NOOP("Run", "%1 files of the last run could not be put back; the log lists them.")};
inline constexpr TTranslatable UndoMissing{
    "Run", QT_TRANSLATE_NOOP("Run", "%1 files of the last run could not be found as the run left them; they "
                                    "were left alone, and the log lists them.")};
inline constexpr TTranslatable UndoKeptCopies{
    "Run", QT_TRANSLATE_NOOP("Run", "%1 copies of the last run were changed since it made them and were left "
                                    "where they are; the log lists them.")};
// %1 comes after the colon, so whatever text fills it ends the sentence.
inline constexpr TTranslatable UndoNotMarked{
    "Run", QT_TRANSLATE_NOOP("Run", "The files are back, but the run could not be marked undone in its "
                                    "journal: %1")};
// A yes/no question: %1 and %2 fill the parentheses that name the interrupted run, and a Yes puts
// its files back.
inline constexpr TTranslatable InterruptedRun{
    "Run", QT_TRANSLATE_NOOP(
               "Run", "The last run (%1, %2) was interrupted before its end, and some of its files may "
                      "have new names. Do you want to put its files back where they were?")};
// %1 and %2 are joined by a dash inside the hint.
inline constexpr TTranslatable UndoHintOfJournal{"Run", QT_TRANSLATE_NOOP("Run", "Undo (%1 - %2)")};
} // namespace RunStrings
