// What the preview window of the action editor shows for one file: the actions before the edited one, then
// the edited one; and what a custom rule gives for a file while it is being written.
#pragma once

#include "platform/localeInfo.h"

#include <QString>
#include <QStringList>

// The name a file gets from the actions before `actionIndex` followed by `actionText` (no change when the
// text is empty or no known kind), or "ERROR: " and the message of the first action that failed. The
// filename list changes the base name and keeps the extension; the extension list the other way round.
// Relative table files of rules count from projectFolder (empty: the current folder), as in a run.
QString ActionPreviewTarget(const QString& sourcePath, int fileIndex, const QStringList& listActions,
                            int actionIndex, const QString& actionText, bool isExtension,
                            const TLocaleInfo& locale, const QString& projectFolder = QString());

// The line under a regular expression's pattern in the action editor: the pattern's error with its position,
// or how many times it matches the value the action gets for the file (after the actions before it). Empty
// for a valid pattern when there is no file to try it on.
QString RegexPatternStatus(const QString& pattern, bool caseSensitive, const QString& sourcePath,
                           int fileIndex, const QStringList& listActions, int actionIndex, bool isExtension,
                           const TLocaleInfo& locale, const QString& projectFolder = QString());

// Which of the preview window's navigation buttons are enabled for the file at `index` of `fileCount`.
struct TPreviewNavigation {
    bool First = false;
    bool Previous = false;
    bool Next = false;
    bool Last = false;

    bool operator==(const TPreviewNavigation&) const = default;
};
TPreviewNavigation PreviewNavigation(int fileCount, int index);

// A custom rule tried on one file while the user writes it, as a run would evaluate it there.
struct TExpressionTrialResult {
    QString Value;
    QString ErrorText; // empty when the rule gave a value
    bool Failed() const { return !ErrorText.isEmpty(); }
};

struct TExpressionTrial {
    QString SourcePath; // empty: there is no file to try the rule on
    int FileIndex = 0;
    QStringList PriorActions; // the actions of the list before the rule, applied first
    bool IsExtension = false;
    TLocaleInfo Locale;
    QString ProjectFolder; // where relative table files of the rule count from

    bool HasFile() const { return !SourcePath.isEmpty(); }
    // Safe on any thread: the trial holds copies of everything it reads.
    TExpressionTrialResult Evaluate(const QString& expression) const;
};
