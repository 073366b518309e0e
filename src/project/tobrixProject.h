// The renaming project: files, actions, execution options, its undoable history and its ".tbx" file.
#pragma once

#include "base/stringList.h"
#include "platform/codePage.h"
#include "project/projectFile.h"
#include "project/undoRedoManager.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <variant>

namespace ProjectFile {
struct TValue;
}

// The three lists that the list commands work on.
enum class TProjectListKind {
    FilenameActions,
    ExtensionActions,
    Files,
};

// One file of the last real run as undo needs it: the exact paths and whether the file was moved (a moved
// file is moved back, never deleted).
struct TUndoFileRecord {
    QString Source;
    QString Target;
    bool Moved = false;
};

// The values of a new project, in one place: the fields start with them, SetToDefaults restores them, and
// the project file leaves out every property that has its default. Texts and lists start empty, but for
// EngineVersion, which every file names and which the file therefore leaves out only when empty.
namespace ProjectDefaults {
inline const QString EngineVersion = QStringLiteral("1.0.0.0");
constexpr bool OverwritePrompt = true;
constexpr bool BreakOnError = true;
constexpr bool OverwriteExisting = false;
constexpr bool Renaming = false;
constexpr bool AppendLog = false;
constexpr int LogType = 0;
constexpr bool AppendExtendedLog = false;
constexpr bool NormalizeToNfc = false;
} // namespace ProjectDefaults

// What the settings summary holds and how it is written: "Name: value" lines or XML elements, with the action
// lists and the files or without them.
enum class TSettingsFormat { Text, Xml };
struct TSettingsOptions {
    TSettingsFormat Format = TSettingsFormat::Text;
    bool IncludeFiles = false;
    bool IncludeActions = false;
};

// A value of a property reached by name: a string, a Boolean or the one integer (LogType).
using TPropertyValue = std::variant<QString, bool, int>;

// Every change a user makes goes through a setter or an edit operation below, each of which records one
// step in the history. Used on one thread only; Lock/Unlock is a re-entrancy counter, not a thread lock.
// Its events are signals, so that a window and its pages can each listen.
//
// Invariant: FilesText() is the items of FileList() each followed by CR LF (an empty list gives an empty
// text); the same for the two action lists. Only LoadFromFile assigns the texts, and it then rebuilds the
// lists from them.
// A path found in a project as it is used: relative ones count from the folder of the project file; empty
// when the project has no file name to count from.
QString ResolveProjectPath(const QString& projectFileName, const QString& path);
// Whether the file at `path` is meant as a project: its name ends in ".tbx", or its text starts as a project
// file's does (a byte-order mark and blanks, then "object"). A photo or a song named alongside is not.
bool LooksLikeProjectFile(const QString& path);

class TTobrixProject : public QObject {
    Q_OBJECT

public:
    // Creates the lists and the history, then SetToDefaults (which leaves Modified True, since it sets the
    // EngineVersion through its setter).
    explicit TTobrixProject(QObject* parent = nullptr);
    ~TTobrixProject() override;

Q_SIGNALS:
    // Modified changed value.
    void OnChange();
    // After each recorded edit and after each undo or redo.
    void OnUndoRedoChange();
    // After each undo or redo, with the data text of the step (see undoRedoSteps.h).
    void OnUndoRedo(const QString& data);

public:
    // Resets files, actions, options and the history; keeps Description, Author and Modifier. Callers set
    // Modified themselves afterwards.
    void SetToDefaults();

    void Lock();
    void Unlock();
    bool IsLocked() const { return FLockCount > 0; }

    // Reads a project file: a UTF-8 or UTF-16 byte-order mark decides the encoding; without one, valid
    // UTF-8 is read as UTF-8, anything else in the legacy code page. Ends with an empty history, FileName
    // set (made absolute against the current folder) and Modified False. Raises ETobrixError for a file that
    // cannot be read (project unchanged), and ProjectFile::EProjectFileError, which tells the line, for a
    // syntax error, an unknown property or a value of the wrong kind. After a failure past the reading the
    // project has been reset and holds the properties read before the error; FileName is empty.
    void LoadFromFile(const QString& fileName, TLegacyCodePage codePage = TLegacyCodePage::Windows1252);
    // The same on bytes already read; fileName, made absolute, becomes FileName.
    void LoadFromData(const QByteArray& bytes, const QString& fileName,
                      TLegacyCodePage codePage = TLegacyCodePage::Windows1252);
    // Writes the file (replacing an existing one only once the whole file is written), then sets FileName
    // (made absolute) and Modified False; the history stays. Raises ETobrixError naming the file when it
    // cannot be written, and when SaveToData refuses.
    void SaveToFile(const QString& fileName);
    // The bytes SaveToFile writes: UTF-8 byte-order mark, header, non-default properties, "end". The three
    // lists are stored one item a line, so an item holding a carriage return or a line feed would read
    // back as other items: that raises ETobrixError instead.
    QByteArray SaveToData() const;

    // A path that the project holds (a listed file, the target folder, a log file) as the file system is to
    // be asked about it: an absolute path as it is; a relative one against the folder of the project file,
    // so that a project moved together with its files keeps working; empty when the path is empty, or
    // relative while the project has no file name, since no folder can be meant then.
    QString ResolvePath(const QString& path) const;

    // Appends the settings summary to settingList.
    void GetSettings(const TSettingsOptions& options, TStringList& settingList) const;

    // Empties UndoFileList and UndoFolderList.
    void ClearLogs();
    // Empties the file list without a history step.
    void ClearFiles();

    // Edit operations: each records one step, also when it changes nothing, then fires OnUndoRedoChange.
    // Index entries are "index=text" with the item's 0-based index in the list before the removal; a
    // malformed entry raises ETobrixError before anything is recorded. An index outside the list raises
    // from the command (the step stays recorded, the list unchanged).
    void ReplaceAction(const QString& action, int actionIndex);
    void SetActions(const QStringList& actions);
    void AddActions(const QStringList& actions);
    void RemoveActions(const QStringList& indexEntries);
    void RemoveAllActions();
    void ReplaceExtAction(const QString& action, int actionIndex);
    void SetExtActions(const QStringList& actions);
    void AddExtActions(const QStringList& actions);
    void RemoveExtActions(const QStringList& indexEntries);
    void RemoveAllExtActions();
    void SetFiles(const QStringList& files);
    void AddFiles(const QStringList& files);
    void RemoveFiles(const QStringList& indexEntries);
    void RemoveAllFiles();

    // Undo or redo one step, then OnUndoRedo with its data text and OnUndoRedoChange. Nothing happens when
    // there is no step to undo (redo).
    void Undo();
    void Redo();
    bool CanUndo() const { return !FUndoRedoManager.UndoList().empty(); }
    bool CanRedo() const { return !FUndoRedoManager.RedoList().empty(); }

    // Run-time properties. FileName is absolute, or empty for a project that was never loaded or saved.
    const QString& FileName() const { return FFileName; }
    bool Modified() const { return FModified; }
    void SetModified(bool value);

    // Recorded properties: assigning a different value records a step (or, when locked, only stores it)
    // and sets Modified; assigning the current value does nothing.
    const QString& EngineVersion() const { return FEngineVersion; }
    void SetEngineVersion(const QString& value);
    const QString& TargetDir() const { return FTargetDir; }
    void SetTargetDir(const QString& value);
    const QString& Description() const { return FDescription; }
    void SetDescription(const QString& value);
    const QString& Author() const { return FAuthor; }
    void SetAuthor(const QString& value);
    const QString& Modifier() const { return FModifier; }
    void SetModifier(const QString& value);
    bool OverwritePrompt() const { return FOverwritePrompt; }
    void SetOverwritePrompt(bool value);
    bool BreakOnError() const { return FBreakOnError; }
    void SetBreakOnError(bool value);
    bool OverwriteExisting() const { return FOverwriteExisting; }
    void SetOverwriteExisting(bool value);
    // False: copy the files under their new names; True: move (rename) them.
    bool Renaming() const { return FRenaming; }
    void SetRenaming(bool value);
    const QString& LogFile() const { return FLogFile; }
    void SetLogFile(const QString& value);
    bool AppendLog() const { return FAppendLog; }
    void SetAppendLog(bool value);
    // 0: text log, 1: XML log.
    int LogType() const { return FLogType; }
    void SetLogType(int value);
    const QString& ExtendedLogFile() const { return FExtendedLogFile; }
    void SetExtendedLogFile(const QString& value);
    bool AppendExtendedLog() const { return FAppendExtendedLog; }
    void SetAppendExtendedLog(bool value);
    // Every new name is written in Unicode normal form C, so names that came from macOS in form D meet the
    // names typed here.
    bool NormalizeToNfc() const { return FNormalizeToNfc; }
    void SetNormalizeToNfc(bool value);
    const QString& ExtendedLogScript() const { return FExtendedLogScript; }
    void SetExtendedLogScript(const QString& value);

    // Text forms of the lists (the stored properties Files, FilenameActions, ExtensionActions). Assigning
    // one touches neither the list nor the history; only loading does it.
    const QString& FilesText() const;
    void SetFilesText(const QString& value);
    const QString& FilenameActionsText() const;
    void SetFilenameActionsText(const QString& value);
    const QString& ExtensionActionsText() const;
    void SetExtensionActionsText(const QString& value);

    // By-name access of the stored properties (names as in the file, any letter case). An unknown name or
    // a value of the wrong kind raises ETobrixError.
    TPropertyValue Property(const QString& name) const;
    void SetProperty(const QString& name, const TPropertyValue& value);
    bool BooleanProperty(const QString& name) const;
    void SetBooleanProperty(const QString& name, bool value);
    int IntegerProperty(const QString& name) const;
    void SetIntegerProperty(const QString& name, int value);
    QString StringProperty(const QString& name) const;
    void SetStringProperty(const QString& name, const QString& value);

    // The owned lists. Changing one directly (not through an edit operation) keeps its text form in step
    // and sets Modified, but records nothing. The run fills the two undo lists: UndoFileList holds
    // "source*target" per file copied or moved, UndoFolderList the folders it created, outer ones first.
    TStringList& FileList() { return FFileList; }
    const TStringList& FileList() const { return FFileList; }
    TStringList& FilenameActionList() { return FFilenameActionList; }
    const TStringList& FilenameActionList() const { return FFilenameActionList; }
    TStringList& ExtensionActionList() { return FExtensionActionList; }
    const TStringList& ExtensionActionList() const { return FExtensionActionList; }
    TStringList& UndoFileList() { return FUndoFileList; }
    const TStringList& UndoFileList() const { return FUndoFileList; }
    TStringList& UndoFolderList() { return FUndoFolderList; }
    const TStringList& UndoFolderList() const { return FUndoFolderList; }
    // Kept in step with UndoFileList by the run, entry for entry; emptied with it by ClearLogs.
    QList<TUndoFileRecord>& UndoFileRecords() { return FUndoFileRecords; }
    const QList<TUndoFileRecord>& UndoFileRecords() const { return FUndoFileRecords; }
    TUndoRedoManager& UndoRedoManager() { return FUndoRedoManager; }
    const TUndoRedoManager& UndoRedoManager() const { return FUndoRedoManager; }

    // For the list commands: the list of a kind, and its change handler, which they call once after
    // changing the list with its notification switched off.
    TStringList& List(TProjectListKind kind);
    void ListChange(TProjectListKind kind);
    void FileListChange();
    void FilenameActionListChange();
    void ExtensionActionListChange();

private:
    // A text form that follows its list lazily, so that a change of 100,000 files costs no rebuild until
    // the text is read.
    struct TListText {
        QString Text;
        bool Stale = false;
    };

    void Record(const TUndoRedoCommandRef& command);
    void NotifyUndoRedoChange();
    void SetRecordedString(QString& field, const QString& name, const QString& value);
    void SetRecordedBoolean(bool& field, const QString& name, bool value);
    void AssignLoaded(const QString& name, int line, const ProjectFile::TValue& value);
    const QString& TextOf(TListText& text, const TStringList& list) const;
    // Raises what SaveToData raises for a list item that would read back as other items.
    void CheckListsStorable() const;
    // The bytes of SaveToData, handed to `drain` in blocks as they are written when it is given.
    void WriteProject(QByteArray& out, const ProjectFile::TDrain& drain) const;

    TUndoRedoManager FUndoRedoManager;
    bool FModified = false;
    QString FFileName;
    QString FTargetDir;
    QString FDescription;
    QString FAuthor;
    QString FModifier;
    QString FLogFile;
    bool FAppendLog = ProjectDefaults::AppendLog;
    int FLogType = ProjectDefaults::LogType;
    QString FExtendedLogFile;
    bool FAppendExtendedLog = ProjectDefaults::AppendExtendedLog;
    bool FNormalizeToNfc = ProjectDefaults::NormalizeToNfc;
    QString FExtendedLogScript;
    bool FOverwritePrompt = ProjectDefaults::OverwritePrompt;
    bool FBreakOnError = ProjectDefaults::BreakOnError;
    bool FOverwriteExisting = ProjectDefaults::OverwriteExisting;
    bool FRenaming = ProjectDefaults::Renaming;
    TStringList FFileList;
    mutable TListText FFiles;
    TStringList FFilenameActionList;
    mutable TListText FFilenameActions;
    TStringList FExtensionActionList;
    mutable TListText FExtensionActions;
    QString FEngineVersion;
    TStringList FUndoFileList;
    TStringList FUndoFolderList;
    QList<TUndoFileRecord> FUndoFileRecords;
    int FLockCount = 0;
};
