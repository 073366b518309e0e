// The renaming project, its recorded setters, edit operations, settings summary and file.
#include "project/tobrixProject.h"

#include "base/pathParts.h"
#include "base/textCase.h"
#include "base/tobrixError.h"
#include "platform/fileOpen.h"
#include "platform/pathNames.h"
#include "platform/platformStrings.h"
#include "project/projectCommands.h"
#include "project/projectFile.h"
#include "project/projectStrings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <limits>

namespace {
// The three kinds match the alternatives of TPropertyValue one to one: String holds a QString,
// Boolean a bool and Integer an int, as MatchesKind checks.
enum class TPropertyKind {
    String,
    Boolean,
    Integer,
};

// One stored property: its name, kind, the value at which the file leaves it out (its default but for
// EngineVersion), and its accessors.
struct TPropertyInfo {
    // A reference to the ProjectStrings name, not a copy, because WriteProject recognises the
    // three list properties by the address of this name.
    const QString& Name;
    TPropertyKind Kind;
    // WriteProject leaves an entry out when its value equals this. For the list and text
    // properties it is the empty string, so an empty text is never written.
    TPropertyValue OmittedValue;
    // Get and Set are instances of GetValue and SetValue below, each bound at compile time to one
    // member function.
    TPropertyValue (*Get)(const TTobrixProject&);
    void (*Set)(TTobrixProject&, const TPropertyValue&);
};

// Wraps the member getter's result in a TPropertyValue. For the list properties, the getter first
// rebuilds a stale text from its list.
template <auto Getter> TPropertyValue GetValue(const TTobrixProject& project) {
    return TPropertyValue((project.*Getter)());
}

// std::get<T> throws std::bad_variant_access when the value holds another alternative, so callers
// check the kind first: SetProperty through MatchesKind, the typed setters through PropertyOfKind,
// and AssignLoaded through its own switch.
template <auto Setter, typename T> void SetValue(TTobrixProject& project, const TPropertyValue& value) {
    (project.*Setter)(std::get<T>(value));
}

// The stored properties in the order of the file. EngineVersion is left out only when empty.
const std::array<TPropertyInfo, 19>& PropertyTable() {
    using P = TTobrixProject;
    namespace S = ProjectStrings;
    namespace D = ProjectDefaults;
    constexpr auto Str = TPropertyKind::String;
    constexpr auto Bool = TPropertyKind::Boolean;
    // The table is built once, on the first call; a function-local static is initialised exactly
    // once even with several threads. The array size must equal the number of entries, 19, and
    // their order is the order of entries in a written file.
    static const std::array<TPropertyInfo, 19> table{{
        {S::PropEngineVersion, Str, QString(), GetValue<&P::EngineVersion>,
         SetValue<&P::SetEngineVersion, QString>},
        {S::PropFiles, Str, QString(), GetValue<&P::FilesText>, SetValue<&P::SetFilesText, QString>},
        {S::PropFilenameActions, Str, QString(), GetValue<&P::FilenameActionsText>,
         SetValue<&P::SetFilenameActionsText, QString>},
        {S::PropExtensionActions, Str, QString(), GetValue<&P::ExtensionActionsText>,
         SetValue<&P::SetExtensionActionsText, QString>},
        {S::PropTargetDir, Str, QString(), GetValue<&P::TargetDir>, SetValue<&P::SetTargetDir, QString>},
        {S::PropDescription, Str, QString(), GetValue<&P::Description>,
         SetValue<&P::SetDescription, QString>},
        {S::PropAuthor, Str, QString(), GetValue<&P::Author>, SetValue<&P::SetAuthor, QString>},
        {S::PropModifier, Str, QString(), GetValue<&P::Modifier>, SetValue<&P::SetModifier, QString>},
        {S::PropOverwritePrompt, Bool, D::OverwritePrompt, GetValue<&P::OverwritePrompt>,
         SetValue<&P::SetOverwritePrompt, bool>},
        {S::PropBreakOnError, Bool, D::BreakOnError, GetValue<&P::BreakOnError>,
         SetValue<&P::SetBreakOnError, bool>},
        {S::PropOverwriteExisting, Bool, D::OverwriteExisting, GetValue<&P::OverwriteExisting>,
         SetValue<&P::SetOverwriteExisting, bool>},
        {S::PropRenaming, Bool, D::Renaming, GetValue<&P::Renaming>, SetValue<&P::SetRenaming, bool>},
        {S::PropLogFile, Str, QString(), GetValue<&P::LogFile>, SetValue<&P::SetLogFile, QString>},
        {S::PropAppendLog, Bool, D::AppendLog, GetValue<&P::AppendLog>, SetValue<&P::SetAppendLog, bool>},
        {S::PropLogType, TPropertyKind::Integer, D::LogType, GetValue<&P::LogType>,
         SetValue<&P::SetLogType, int>},
        {S::PropExtendedLogFile, Str, QString(), GetValue<&P::ExtendedLogFile>,
         SetValue<&P::SetExtendedLogFile, QString>},
        {S::PropAppendExtendedLog, Bool, D::AppendExtendedLog, GetValue<&P::AppendExtendedLog>,
         SetValue<&P::SetAppendExtendedLog, bool>},
        {S::PropExtendedLogScript, Str, QString(), GetValue<&P::ExtendedLogScript>,
         SetValue<&P::SetExtendedLogScript, QString>},
        {S::PropNormalizeToNfc, Bool, D::NormalizeToNfc, GetValue<&P::NormalizeToNfc>,
         SetValue<&P::SetNormalizeToNfc, bool>},
    }};
    return table;
}

// A linear search that compares both names after Base::AsciiUpper, so "targetdir" and "TARGETDIR"
// both find TargetDir. The pointer refers into the static table and stays valid for the program's
// life; nullptr means there is no such property.
const TPropertyInfo* FindProperty(const QString& name) {
    const QString key = Base::AsciiUpper(name);
    for (const TPropertyInfo& info : PropertyTable()) {
        if (Base::AsciiUpper(info.Name) == key)
            return &info;
    }
    return nullptr;
}

// Raises ETobrixError, which carries no line. AssignLoaded does its own lookup so that an unknown
// property in a file can be reported with its line.
const TPropertyInfo& PropertyOrThrow(const QString& name) {
    const TPropertyInfo* info = FindProperty(name);
    if (!info)
        throw ETobrixError(ProjectStrings::MsgUnknownProperty.arg(name));
    return *info;
}

// Integer leaves the switch so that every path ends in a return. The message tells what the
// property takes, not what it was given.
const TTranslatable& WrongKindMessage(TPropertyKind kind) {
    switch (kind) {
    case TPropertyKind::String:
        return ProjectStrings::MsgPropertyNotString;
    case TPropertyKind::Boolean:
        return ProjectStrings::MsgPropertyNotBoolean;
    case TPropertyKind::Integer:
        break;
    }
    return ProjectStrings::MsgPropertyNotInteger;
}

// Checks the name first, then the kind. For example, IntegerProperty("Renaming") raises "Property
// Renaming takes the value True or False", naming the kind Renaming has.
const TPropertyInfo& PropertyOfKind(const QString& name, TPropertyKind kind) {
    const TPropertyInfo& info = PropertyOrThrow(name);
    if (info.Kind != kind)
        throw ETobrixError(WrongKindMessage(info.Kind).arg(info.Name));
    return info;
}

bool MatchesKind(const TPropertyValue& value, TPropertyKind kind) {
    switch (kind) {
    case TPropertyKind::String:
        return std::holds_alternative<QString>(value);
    case TPropertyKind::Boolean:
        return std::holds_alternative<bool>(value);
    case TPropertyKind::Integer:
        break;
    }
    return std::holds_alternative<int>(value);
}

// Strings go through AppendString, which writes the quoted runs and #codes. Booleans and integers
// are formatted as text and added as Latin-1 bytes.
void AppendValue(QByteArray& out, const TPropertyValue& value) {
    if (const QString* text = std::get_if<QString>(&value))
        ProjectFile::AppendString(out, *text);
    else if (const bool* flag = std::get_if<bool>(&value))
        out += ProjectFile::FormatBoolean(*flag).toLatin1();
    else
        out += ProjectFile::FormatInteger(std::get<int>(value)).toLatin1();
}

// One item of the settings summary.
void AddSetting(TStringList& list, bool isXml, const QString& name, const QString& value) {
    // The plain form is one line "Name: value", such as "LogType: 2".
    if (!isXml) {
        list.Add(name + QStringLiteral(": ") + value);
        return;
    }
    const QString tag = Base::TrimControl(name);
    // An empty value gives an empty element, such as "<Description />".
    if (value.isEmpty()) {
        list.Add(QLatin1Char('<') + tag + QStringLiteral(" />"));
        return;
    }
    // Ampersands in the value become &amp;, so a description "A & B" gives "<Description>A &amp;
    // B</Description>".
    QString escaped = value;
    escaped.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    list.Add(QLatin1Char('<') + tag + QLatin1Char('>') + escaped + QStringLiteral("</") + tag +
             QLatin1Char('>'));
}

// The project's own file name as FileName keeps it: absolute, so that the project knows its folder
// wherever it is run from later. Empty stays empty.
QString ProjectFilePath(const QString& fileName) {
    if (fileName.isEmpty())
        return {};
    // An empty result from Platform::AbsolutePath for a non-empty name means it could not be made
    // absolute. It is turned into an error rather than kept as a file name.
    const QString absolute = Platform::AbsolutePath(fileName);
    if (absolute.isEmpty())
        throw ETobrixError(ProjectStrings::MsgNoCurrentFolder.arg(fileName));
    return absolute;
}

// The lists are written one item a line, so a line break inside an item would split it on reading.
void CheckStoredAsLines(const TStringList& list, const QString& listName) {
    // Every item is checked. i + 1 gives the 1-based position used in the message, so the first
    // item of the list is reported as item 1, not 0.
    const QStringList& items = list.Items();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (Base::HasLineBreak(items.at(i)))
            throw ETobrixError(ProjectStrings::MsgLineBreakInList.arg(i + 1).arg(
                listName, Base::PrintableName(items.at(i))));
    }
}

QString YesNo(bool value) {
    return value ? ProjectStrings::SetYes : ProjectStrings::SetNo;
}

// Writes a heading, then the items numbered from 1 with itemName as their prefix, and in the XML
// form a closing tag. For example, two actions give "FilenameActions:", "  Action1: value", "
// Action2: value". An empty list gives the heading alone.
void AddSettingGroup(TStringList& list, bool isXml, const QString& group, const QString& itemName,
                     const QStringList& items) {
    list.Add(isXml ? QString(QLatin1Char('<') + group + QLatin1Char('>'))
                   : QString(group + QLatin1Char(':')));
    for (qsizetype i = 0; i < items.size(); ++i)
        AddSetting(list, isXml, itemName + QString::number(i + 1), items.at(i));
    if (isXml)
        list.Add(QStringLiteral("</") + group + QLatin1Char('>'));
}
} // namespace

// Each list's change handler marks that list's text stale and the project modified, so the texts
// follow the lists without being rebuilt on every edit. SetToDefaults runs only after the handlers
// are in place.
TTobrixProject::TTobrixProject(QObject* parent)
    : QObject(parent) {
    FFileList.OnChange = [this](TStringList&) { FileListChange(); };
    FFilenameActionList.OnChange = [this](TStringList&) { FilenameActionListChange(); };
    FExtensionActionList.OnChange = [this](TStringList&) { ExtensionActionListChange(); };
    SetToDefaults();
}

TTobrixProject::~TTobrixProject() = default;

// Resets the fields to ProjectDefaults or empty, and clears the lists, the history and the logs.
void TTobrixProject::SetToDefaults() {
    FFiles = {};
    FFilenameActions = {};
    FExtensionActions = {};
    FFileName.clear();
    FTargetDir.clear();
    FRenaming = ProjectDefaults::Renaming;
    FOverwritePrompt = ProjectDefaults::OverwritePrompt;
    FBreakOnError = ProjectDefaults::BreakOnError;
    FOverwriteExisting = ProjectDefaults::OverwriteExisting;
    // SetEngineVersion records a step when the project is unlocked. The history is cleared below
    // for that reason.
    SetEngineVersion(ProjectDefaults::EngineVersion);
    FFileList.Clear();
    FFilenameActionList.Clear();
    FExtensionActionList.Clear();
    // The list texts are set empty again after the lists are cleared, so whatever the lists'
    // change handlers did to them during clearing is undone.
    FFiles = {};
    FFilenameActions = {};
    FExtensionActions = {};
    FLogFile.clear();
    FExtendedLogFile.clear();
    FExtendedLogScript.clear();
    FAppendLog = ProjectDefaults::AppendLog;
    FLogType = ProjectDefaults::LogType;
    FAppendExtendedLog = ProjectDefaults::AppendExtendedLog;
    FNormalizeToNfc = ProjectDefaults::NormalizeToNfc;
    // Cleared after every setter above, so that no step recorded by the reset stays in the
    // history.
    FUndoRedoManager.Clear();
    ClearLogs();
}

// While FLockCount is 1 or more, the recorded setters assign their fields directly and record
// nothing. Calls nest, so each Lock needs its own Unlock.
void TTobrixProject::Lock() {
    ++FLockCount;
}

void TTobrixProject::Unlock() {
    --FLockCount;
}

// Reads the whole file into memory and leaves decoding and parsing to LoadFromData. A folder is
// refused before opening so that the message gives a reason of its own. The error check after
// readAll catches a read that failed part-way, since readAll returns whatever it got.
void TTobrixProject::LoadFromFile(const QString& fileName, TLegacyCodePage codePage) {
    const QString path = ProjectFilePath(fileName);
    QFile file(path);
    if (QFileInfo(path).isDir())
        throw ETobrixError(PlatformStrings::MsgCannotOpenFile.arg(fileName, ProjectStrings::ReasonIsFolder));
    if (!file.open(QIODevice::ReadOnly))
        throw ETobrixError(PlatformStrings::MsgCannotOpenFile.arg(fileName, file.errorString()));
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw ETobrixError(PlatformStrings::MsgCannotOpenFile.arg(fileName, file.errorString()));
    file.close();
    LoadFromData(bytes, path, codePage);
}

// Decodes the bytes with codePage, resets the project to defaults, then assigns each entry as the
// reader hands it over, so properties absent from the file keep their defaults. The lists are
// filled from their texts only after the whole file has been read. On an error the exception
// passes on, with FileName left empty by the reset.
void TTobrixProject::LoadFromData(const QByteArray& bytes, const QString& fileName,
                                  TLegacyCodePage codePage) {
    const QString path = ProjectFilePath(fileName);
    const QString text = Platform::DecodeTextFile(bytes, codePage);
    SetToDefaults();
    try {
        ProjectFile::ReadObject(text,
                                [this](const QString& name, int line, const ProjectFile::TValue& value) {
                                    AssignLoaded(name, line, value);
                                });
    } catch (...) {
        // The lists were reset but not rebuilt: their texts follow them again, so that nothing read
        // half-way is shown or saved as if it were the project's.
        FFiles.Stale = FFilenameActions.Stale = FExtensionActions.Stale = true;
        throw;
    }
    // FileName is set only on success. The history and the modified flag are cleared last, after
    // the lists are refilled. This drops the steps recorded by setters during reading and any
    // change marks from filling the lists.
    FFileName = path;
    FFileList.SetText(FFiles.Text);
    FFilenameActionList.SetText(FFilenameActions.Text);
    FExtensionActionList.SetText(FExtensionActions.Text);
    FUndoRedoManager.Clear();
    SetModified(false);
}

void TTobrixProject::AssignLoaded(const QString& name, int line, const ProjectFile::TValue& value) {
    const auto onLine = [line](const QString& message) {
        return ProjectFile::EProjectFileError(ProjectStrings::MsgOnLine.arg(message).arg(line), line);
    };
    const TPropertyInfo* info = FindProperty(name);
    if (!info)
        throw onLine(ProjectStrings::MsgUnknownProperty.arg(name));
    // Built before the switch so that all three kinds share it. It is thrown only when the value
    // does not fit.
    const ProjectFile::EProjectFileError wrongKind = onLine(WrongKindMessage(info->Kind).arg(info->Name));
    switch (info->Kind) {
    case TPropertyKind::String:
        if (value.Kind != ProjectFile::TValueKind::String)
            throw wrongKind;
        // For the list properties, the setter stores only the text, marked fresh. The list is
        // filled from it after reading ends.
        info->Set(*this, value.Text);
        break;
    case TPropertyKind::Boolean: {
        // The word is upper-cased before matching, so true, True and TRUE are all accepted. A
        // quoted string is rejected even when its text is True, because only an identifier passes.
        const QString word = Base::AsciiUpper(value.Text);
        if (value.Kind != ProjectFile::TValueKind::Identifier ||
            (word != ProjectStrings::KwTrue && word != ProjectStrings::KwFalse))
            throw wrongKind;
        info->Set(*this, word == ProjectStrings::KwTrue);
        break;
    }
    case TPropertyKind::Integer:
        // The reader gives a 64-bit integer. Anything outside the range of int, such as
        // 3000000000, is reported as the wrong kind rather than cut down.
        if (value.Kind != ProjectFile::TValueKind::Integer ||
            value.Integer < std::numeric_limits<int>::min() ||
            value.Integer > std::numeric_limits<int>::max())
            throw wrongKind;
        info->Set(*this, int(value.Integer));
        break;
    }
}

// This runs before any byte is produced, so a list item with a line break stops a save before the
// file is touched.
void TTobrixProject::CheckListsStorable() const {
    CheckStoredAsLines(FFileList, ProjectStrings::ListFiles);
    CheckStoredAsLines(FFilenameActionList, ProjectStrings::ListFilenameActions);
    CheckStoredAsLines(FExtensionActionList, ProjectStrings::ListExtensionActions);
}

// Builds the whole file in memory: with no drain, AppendLines keeps every byte in out.
QByteArray TTobrixProject::SaveToData() const {
    CheckListsStorable();
    QByteArray out;
    WriteProject(out, {});
    return out;
}

// Writes the UTF-8 byte order mark, the line "object TTobrixProject", one "  Name = value" entry
// per stored property in table order, and then "end", each line ended by CR LF. With a drain, the
// bytes gathered so far may leave out while a long list is written, so out then holds only what
// follows.
void TTobrixProject::WriteProject(QByteArray& out, const ProjectFile::TDrain& drain) const {
    // The values are written as ASCII (other units as #codes), so the text is built as bytes at once.
    out += "\xEF\xBB\xBF";
    out += (ProjectStrings::WriteObject + QLatin1Char(' ') + ProjectStrings::FileClassName).toUtf8();
    out += "\r\n";
    // A changed list is written from its items: its text, 100,000 paths long, is never put together.
    const struct {
        const QString& Name;
        const TListText& Text;
        const TStringList& List;
    } lists[] = {
        {ProjectStrings::PropFiles, FFiles, FFileList},
        {ProjectStrings::PropFilenameActions, FFilenameActions, FFilenameActionList},
        {ProjectStrings::PropExtensionActions, FExtensionActions, FExtensionActionList},
    };
    const auto startEntry = [&out](const QString& name) {
        out += "  ";
        out += name.toUtf8();
        out += " = ";
    };
    // A list whose text is stale is written from its items, and left out when it has none, just as
    // an empty text would be. Every other entry, including a list with a fresh text, goes through
    // its getter and is left out when it equals OmittedValue.
    for (const TPropertyInfo& info : PropertyTable()) {
        // Matched by address, since lists refers to the same ProjectStrings objects as the table.
        // For the 16 other properties no entry matches.
        const auto list = std::find_if(std::begin(lists), std::end(lists),
                                       [&info](const auto& entry) { return &entry.Name == &info.Name; });
        if (list != std::end(lists) && list->Text.Stale) {
            if (list->List.Items().isEmpty())
                continue;
            startEntry(info.Name);
            ProjectFile::AppendLines(out, list->List.Items(), drain);
        } else {
            const TPropertyValue value = info.Get(*this);
            if (value == info.OmittedValue)
                continue;
            startEntry(info.Name);
            AppendValue(out, value);
        }
        out += "\r\n";
    }
    out += ProjectStrings::WriteEnd.toUtf8();
    out += "\r\n";
}

// Makes the name absolute and checks the lists before touching the disk. The save file writes to a
// new file and replaces the target on commit; with the direct-write fallback, it writes the target
// itself when no new file can be made beside it. FileName changes and Modified clears only after
// the commit succeeds.
void TTobrixProject::SaveToFile(const QString& fileName) {
    const QString path = ProjectFilePath(fileName);
    CheckListsStorable();
    // Through a symbolic link the project it leads to is saved and the link kept; a device or FIFO is
    // refused.
    Platform::TFileError error;
    const std::optional<QString> target = Platform::RegularFileToWrite(path, &error);
    if (!target)
        throw ETobrixError(ProjectStrings::MsgCannotCreateFile.arg(fileName, error.Reason));
    QSaveFile file(*target);
    // A folder that refuses new files still lets an existing project be rewritten in place.
    file.setDirectWriteFallback(true);
    if (!file.open(QIODevice::WriteOnly))
        throw ETobrixError(ProjectStrings::MsgCannotCreateFile.arg(fileName, file.errorString()));
    // A long file list goes to the file in blocks as it is written. A failed write leaves the file as it was:
    // the save file then refuses to commit.
    bool written = true;
    QByteArray bytes;
    // Once a write has failed, later blocks are no longer written, because the && stops at
    // written. Each block is still emptied, so memory stays bounded.
    WriteProject(bytes, [&](QByteArray& block) {
        written = written && file.write(block) == block.size();
        block.resize(0);
    });
    // Evaluated left to right and stopped at the first failure, so commit runs only when every
    // block and the remaining bytes were written in full. An uncommitted save file is discarded
    // when it goes out of scope.
    if (!written || file.write(bytes) != bytes.size() || !file.commit())
        throw ETobrixError(ProjectStrings::MsgCannotCreateFile.arg(fileName, file.errorString()));
    FFileName = path;
    SetModified(false);
}

// An absolute path comes back unchanged. A relative one is resolved against the project's folder
// without touching the disk: project "/data/p/a.tbx" and path "../x" give
// LexicalAbsolutePath("../x", "/data/p"). An empty path, or a project without an absolute name
// (one never loaded or saved), gives an empty result.
QString ResolveProjectPath(const QString& projectFileName, const QString& path) {
    if (path.startsWith(u'/'))
        return path;
    if (path.isEmpty() || !projectFileName.startsWith(u'/'))
        return {};
    return Platform::LexicalAbsolutePath(path, Base::FolderOfPath(projectFileName).toString());
}

// A name ending in .tbx, in any case, is accepted without opening the file. Otherwise the first
// 256 bytes must hold, after an optional UTF-8 byte order mark and any bytes up to 32, the word
// OBJECT in any ASCII case followed by one more byte up to 32. "\r\n  object TTobrixProject"
// passes; "objects" and a file holding just "object" do not. A file that cannot be opened fails.
bool LooksLikeProjectFile(const QString& path) {
    if (path.endsWith(QStringLiteral(".tbx"), Qt::CaseInsensitive))
        return true;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QByteArray head = file.read(256);
    if (head.startsWith("\xEF\xBB\xBF"))
        head.remove(0, 3);
    qsizetype start = 0;
    while (start < head.size() && quint8(head.at(start)) <= 32)
        ++start;
    const QByteArray keyword = ProjectStrings::KwObject.toLatin1();
    // Takes one byte more than the keyword. A shorter result means the file ended too soon.
    const QByteArray word = head.mid(start, keyword.size() + 1);
    return word.size() == keyword.size() + 1 && word.first(keyword.size()).toUpper() == keyword &&
           quint8(word.back()) <= 32;
}

QString TTobrixProject::ResolvePath(const QString& path) const {
    return ResolveProjectPath(FFileName, path);
}

// Appends the summary to settingList without clearing it, bracketed by BeginUpdate and EndUpdate.
// The fixed settings come first, in a set order. The action groups follow only with
// IncludeActions, and the file group only with IncludeFiles. In the XML form all items sit inside
// one ProjectSettings element. The groups are read from the lists' items, so a stale text does not
// matter here.
void TTobrixProject::GetSettings(const TSettingsOptions& options, TStringList& settingList) const {
    namespace S = ProjectStrings;
    const bool isXml = options.Format == TSettingsFormat::Xml;
    settingList.BeginUpdate();
    if (isXml)
        settingList.Add(QLatin1Char('<') + S::SetProjectSettings + QLatin1Char('>'));
    AddSetting(settingList, isXml, S::SetProject, FFileName);
    AddSetting(settingList, isXml, S::SetDescription, FDescription);
    AddSetting(settingList, isXml, S::SetTargetLocation, FTargetDir);
    AddSetting(settingList, isXml, S::SetLogFile, FLogFile);
    AddSetting(settingList, isXml, S::SetLogType, QString::number(FLogType));
    AddSetting(settingList, isXml, S::SetAppendLog, YesNo(FAppendLog));
    AddSetting(settingList, isXml, S::SetMainAction, FRenaming ? S::SetMove : S::SetCopy);
    AddSetting(settingList, isXml, S::SetOverwriteExisting, YesNo(FOverwriteExisting));
    AddSetting(settingList, isXml, S::SetOverwritePrompt, YesNo(FOverwritePrompt));
    AddSetting(settingList, isXml, S::SetBreakOnError, YesNo(FBreakOnError));
    if (options.IncludeActions) {
        AddSettingGroup(settingList, isXml, S::SetFilenameActions, S::SetActionItem,
                        FFilenameActionList.Items());
        AddSettingGroup(settingList, isXml, S::SetExtensionActions, S::SetActionItem,
                        FExtensionActionList.Items());
    }
    if (options.IncludeFiles)
        AddSettingGroup(settingList, isXml, S::SetFiles, S::SetFileItem, FFileList.Items());
    if (isXml)
        settingList.Add(QStringLiteral("</") + S::SetProjectSettings + QLatin1Char('>'));
    settingList.EndUpdate();
}

void TTobrixProject::ClearLogs() {
    FUndoFileList.Clear();
    FUndoFolderList.Clear();
    FUndoFileRecords.clear();
}

// Clears the list directly, not through Record, so unlike RemoveAllFiles it leaves no step in the
// history.
void TTobrixProject::ClearFiles() {
    FFileList.Clear();
}

// The manager runs the command, which makes the change; Record then tells listeners that the
// history changed. Each edit operation below builds one command and passes it here.
void TTobrixProject::Record(const TUndoRedoCommandRef& command) {
    FUndoRedoManager.ExecCommand(command);
    NotifyUndoRedoChange();
}

void TTobrixProject::NotifyUndoRedoChange() {
    Q_EMIT OnUndoRedoChange();
}

void TTobrixProject::ReplaceAction(const QString& action, int actionIndex) {
    Record(std::make_shared<TReplaceActionCommand>(this, action, actionIndex));
}

void TTobrixProject::SetActions(const QStringList& actions) {
    Record(std::make_shared<TSetActionsCommand>(this, actions));
}

void TTobrixProject::AddActions(const QStringList& actions) {
    Record(std::make_shared<TAddActionsCommand>(this, actions));
}

void TTobrixProject::RemoveActions(const QStringList& indexEntries) {
    Record(std::make_shared<TRemoveActionsCommand>(this, indexEntries));
}

void TTobrixProject::RemoveAllActions() {
    Record(std::make_shared<TRemoveAllActionsCommand>(this));
}

void TTobrixProject::ReplaceExtAction(const QString& action, int actionIndex) {
    Record(std::make_shared<TReplaceExtActionCommand>(this, action, actionIndex));
}

void TTobrixProject::SetExtActions(const QStringList& actions) {
    Record(std::make_shared<TSetExtActionsCommand>(this, actions));
}

void TTobrixProject::AddExtActions(const QStringList& actions) {
    Record(std::make_shared<TAddExtActionsCommand>(this, actions));
}

void TTobrixProject::RemoveExtActions(const QStringList& indexEntries) {
    Record(std::make_shared<TRemoveExtActionsCommand>(this, indexEntries));
}

void TTobrixProject::RemoveAllExtActions() {
    Record(std::make_shared<TRemoveAllExtActionsCommand>(this));
}

void TTobrixProject::SetFiles(const QStringList& files) {
    Record(std::make_shared<TSetFilesCommand>(this, files));
}

void TTobrixProject::AddFiles(const QStringList& files) {
    Record(std::make_shared<TAddFilesCommand>(this, files));
}

void TTobrixProject::RemoveFiles(const QStringList& indexEntries) {
    Record(std::make_shared<TRemoveFilesCommand>(this, indexEntries));
}

void TTobrixProject::RemoveAllFiles() {
    Record(std::make_shared<TRemoveAllFilesCommand>(this));
}

// The step is taken before Undo(1) moves it off the undo list, so its data can still be handed to
// OnUndoRedo listeners. Nothing happens when there is nothing to undo.
void TTobrixProject::Undo() {
    if (!CanUndo())
        return;
    const TUndoRedoGroupRef step = FUndoRedoManager.UndoList().back();
    FUndoRedoManager.Undo(1);
    Q_EMIT OnUndoRedo(step->GetData());
    NotifyUndoRedoChange();
}

// Mirrors Undo: the step is taken from the redo list before Redo(1) moves it back.
void TTobrixProject::Redo() {
    if (!CanRedo())
        return;
    const TUndoRedoGroupRef step = FUndoRedoManager.RedoList().back();
    FUndoRedoManager.Redo(1);
    Q_EMIT OnUndoRedo(step->GetData());
    NotifyUndoRedoChange();
}

// OnChange fires only when the flag actually changes, so marking an already modified project again
// emits nothing.
void TTobrixProject::SetModified(bool value) {
    if (FModified == value)
        return;
    FModified = value;
    Q_EMIT OnChange();
}

// Equal values change nothing and record nothing. When unlocked, the field is not assigned here:
// the command, carrying the name and the new value, is run by the manager and becomes a step. When
// locked, the field is assigned directly. Either way the project is marked modified.
void TTobrixProject::SetRecordedString(QString& field, const QString& name, const QString& value) {
    if (field == value)
        return;
    if (FLockCount < 1) {
        FUndoRedoManager.ExecCommand(std::make_shared<TChangeStringPropertyCommand>(this, name, value));
        NotifyUndoRedoChange();
    } else {
        field = value;
    }
    SetModified(true);
}

// The command gets only the name and inverts the value. That sets it to value, because the early
// return leaves only the case where field differs from value.
void TTobrixProject::SetRecordedBoolean(bool& field, const QString& name, bool value) {
    if (field == value)
        return;
    if (FLockCount < 1) {
        FUndoRedoManager.ExecCommand(std::make_shared<TInvertBooleanPropertyCommand>(this, name));
        NotifyUndoRedoChange();
    } else {
        field = value;
    }
    SetModified(true);
}

void TTobrixProject::SetEngineVersion(const QString& value) {
    SetRecordedString(FEngineVersion, ProjectStrings::PropEngineVersion, value);
}

void TTobrixProject::SetTargetDir(const QString& value) {
    SetRecordedString(FTargetDir, ProjectStrings::PropTargetDir, value);
}

void TTobrixProject::SetDescription(const QString& value) {
    SetRecordedString(FDescription, ProjectStrings::PropDescription, value);
}

void TTobrixProject::SetAuthor(const QString& value) {
    SetRecordedString(FAuthor, ProjectStrings::PropAuthor, value);
}

void TTobrixProject::SetModifier(const QString& value) {
    SetRecordedString(FModifier, ProjectStrings::PropModifier, value);
}

void TTobrixProject::SetOverwritePrompt(bool value) {
    SetRecordedBoolean(FOverwritePrompt, ProjectStrings::PropOverwritePrompt, value);
}

void TTobrixProject::SetBreakOnError(bool value) {
    SetRecordedBoolean(FBreakOnError, ProjectStrings::PropBreakOnError, value);
}

void TTobrixProject::SetOverwriteExisting(bool value) {
    SetRecordedBoolean(FOverwriteExisting, ProjectStrings::PropOverwriteExisting, value);
}

void TTobrixProject::SetRenaming(bool value) {
    SetRecordedBoolean(FRenaming, ProjectStrings::PropRenaming, value);
}

void TTobrixProject::SetLogFile(const QString& value) {
    SetRecordedString(FLogFile, ProjectStrings::PropLogFile, value);
}

void TTobrixProject::SetAppendLog(bool value) {
    SetRecordedBoolean(FAppendLog, ProjectStrings::PropAppendLog, value);
}

// Follows the same pattern as SetRecordedString, for the one integer property.
void TTobrixProject::SetLogType(int value) {
    if (FLogType == value)
        return;
    if (FLockCount < 1) {
        FUndoRedoManager.ExecCommand(
            std::make_shared<TChangeIntegerPropertyCommand>(this, ProjectStrings::PropLogType, value));
        NotifyUndoRedoChange();
    } else {
        FLogType = value;
    }
    SetModified(true);
}

void TTobrixProject::SetExtendedLogFile(const QString& value) {
    SetRecordedString(FExtendedLogFile, ProjectStrings::PropExtendedLogFile, value);
}

void TTobrixProject::SetAppendExtendedLog(bool value) {
    SetRecordedBoolean(FAppendExtendedLog, ProjectStrings::PropAppendExtendedLog, value);
}

void TTobrixProject::SetNormalizeToNfc(bool value) {
    SetRecordedBoolean(FNormalizeToNfc, ProjectStrings::PropNormalizeToNfc, value);
}

void TTobrixProject::SetExtendedLogScript(const QString& value) {
    SetRecordedString(FExtendedLogScript, ProjectStrings::PropExtendedLogScript, value);
}

// Joins the list's items into the text only when the list has changed since the last join, so
// repeated reads of a long list cost one join. It changes the text from a const method, so the
// three text members are mutable. The returned reference stays valid until the text is next set.
const QString& TTobrixProject::TextOf(TListText& text, const TStringList& list) const {
    if (text.Stale) {
        text.Text = list.Text();
        text.Stale = false;
    }
    return text.Text;
}

const QString& TTobrixProject::FilesText() const {
    return TextOf(FFiles, FFileList);
}

// Stores the text as fresh without touching the list, recording nothing and leaving Modified as it
// is. LoadFromData fills the list from it after reading.
void TTobrixProject::SetFilesText(const QString& value) {
    FFiles = {value, false};
}

const QString& TTobrixProject::FilenameActionsText() const {
    return TextOf(FFilenameActions, FFilenameActionList);
}

void TTobrixProject::SetFilenameActionsText(const QString& value) {
    FFilenameActions = {value, false};
}

const QString& TTobrixProject::ExtensionActionsText() const {
    return TextOf(FExtensionActions, FExtensionActionList);
}

void TTobrixProject::SetExtensionActionsText(const QString& value) {
    FExtensionActions = {value, false};
}

// Works for any kind of property. An unknown name raises MsgUnknownProperty.
TPropertyValue TTobrixProject::Property(const QString& name) const {
    return PropertyOrThrow(name).Get(*this);
}

// The kind is checked before Set so that SetValue's std::get cannot fail; for example,
// SetProperty("LogType", true) raises "Property LogType takes an integer value". The value then
// goes through the property's own setter and is recorded like any other change.
void TTobrixProject::SetProperty(const QString& name, const TPropertyValue& value) {
    const TPropertyInfo& info = PropertyOrThrow(name);
    if (!MatchesKind(value, info.Kind))
        throw ETobrixError(WrongKindMessage(info.Kind).arg(info.Name));
    info.Set(*this, value);
}

// The typed getters and setters raise the wrong-kind message when the name belongs to a property
// of another kind.
bool TTobrixProject::BooleanProperty(const QString& name) const {
    return std::get<bool>(PropertyOfKind(name, TPropertyKind::Boolean).Get(*this));
}

void TTobrixProject::SetBooleanProperty(const QString& name, bool value) {
    PropertyOfKind(name, TPropertyKind::Boolean).Set(*this, value);
}

int TTobrixProject::IntegerProperty(const QString& name) const {
    return std::get<int>(PropertyOfKind(name, TPropertyKind::Integer).Get(*this));
}

void TTobrixProject::SetIntegerProperty(const QString& name, int value) {
    PropertyOfKind(name, TPropertyKind::Integer).Set(*this, value);
}

QString TTobrixProject::StringProperty(const QString& name) const {
    return std::get<QString>(PropertyOfKind(name, TPropertyKind::String).Get(*this));
}

void TTobrixProject::SetStringProperty(const QString& name, const QString& value) {
    PropertyOfKind(name, TPropertyKind::String).Set(*this, value);
}

// Files is reached by leaving the switch, so every path returns a list.
TStringList& TTobrixProject::List(TProjectListKind kind) {
    switch (kind) {
    case TProjectListKind::FilenameActions:
        return FFilenameActionList;
    case TProjectListKind::ExtensionActions:
        return FExtensionActionList;
    case TProjectListKind::Files:
        break;
    }
    return FFileList;
}

// Runs the same handler as the list's OnChange. Code that changed a list obtained from List can
// use it to mark that list's text stale and the project modified.
void TTobrixProject::ListChange(TProjectListKind kind) {
    switch (kind) {
    case TProjectListKind::FilenameActions:
        FilenameActionListChange();
        return;
    case TProjectListKind::ExtensionActions:
        ExtensionActionListChange();
        return;
    case TProjectListKind::Files:
        FileListChange();
        return;
    }
}

// Only marks the text stale. The text is rebuilt when next read, or the list is written from its
// items on saving.
void TTobrixProject::FileListChange() {
    FFiles.Stale = true;
    SetModified(true);
}

void TTobrixProject::FilenameActionListChange() {
    FFilenameActions.Stale = true;
    SetModified(true);
}

void TTobrixProject::ExtensionActionListChange() {
    FExtensionActions.Stale = true;
    SetModified(true);
}
