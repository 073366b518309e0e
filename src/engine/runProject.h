// The execution run: every file of a project gets its new name and is copied or moved, logged and recorded.
#pragma once

#include "platform/localeInfo.h"

#include <QIODevice>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class TTobrixProject;

// Rows of five texts: "File no", "Source file name", "Action", "Target file name", "Error or warning".
using TPreviewRows = QList<QStringList>;

enum class TOverwriteAnswer {
    Yes,
    No,
    Cancel,
};

// What the caller of a run supplies besides the project.
struct TRunHooks {
    // Before each file whose new name was computed; setting Cancel ends the run.
    std::function<void(int Index, bool& Cancel, bool IsTest, const QString& DestFileName,
                       const QString& SrcFileName, int FileCount)>
        BeforeProcessingFile;
    // Asked only in an interactive run with OverwriteExisting and OverwritePrompt set.
    std::function<TOverwriteAnswer(const QString& Question)> AskOverwrite;
    // After each file that failed (an action, its target path, or its copy or move). Reason says why in
    // the operating system's words where the system refused; it is empty for the other failures.
    std::function<void(int Index, const QString& SourcePath, const QString& ErrorText, const QString& Reason)>
        FileFailed;
    // After each file skipped because its target exists.
    std::function<void(int Index)> FileSkipped;
    // After each file's group of records (and once before the first file): the screen log has grown from
    // line From on. The log file has been handed to the system by then.
    std::function<void(const QStringList& ScreenLog, qsizetype From)> LogWritten;
    // Clock of the run's start and finish records (local time); the current time when not set.
    std::function<double()> Now;
    TLocaleInfo Locale = TLocaleInfo::FromSystem();
};

// Runs the project. A test run fills PreviewRows (when given) and touches nothing on disk; a real run copies
// or moves the files, writes the records to ScreenLog and the log files, and fills the project's undo
// records. ErrorText ends up holding the error of the file at which the run ended. Returns the number of
// files copied or moved. A failure of the log file itself throws ETobrixError.
int RunProject(bool Interactive, bool IsTest, bool ScreenLogXml, QIODevice* LogStream,
               TPreviewRows* PreviewRows, QStringList* ScreenLog, QString& ErrorText, TTobrixProject& Project,
               const TRunHooks& Hooks);

// Where a file goes: the folder the user chose (TargetDir, else the source's own folder) and below it the
// new name, whose '\' and '/' name subfolders.
struct TTargetPath {
    QString Root;
    QString SubFolder; // '/'-separated, empty for the root itself
    QString Name;
    QString Path; // the full path; empty when the new name would leave the root

    bool IsValid() const { return !Path.isEmpty(); }
};

// The target of a file; blanks next to the separators of the new name are removed. Invalid when the new
// name would leave the folder (absolute, or an empty, "." or ".." part).
TTargetPath MakeTargetPath(const QString& SourcePath, const QString& TargetDir, const QString& NewName);
QString BuildTargetPath(const QString& SourcePath, const QString& TargetDir, const QString& NewName);

// Local date and time as the logs write them: short date, a blank, long time (no time at midnight).
QString LogTimeText(double DateTime, const TLocaleInfo& Locale);
