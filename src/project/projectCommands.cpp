// The edit commands of a project.
#include "project/projectCommands.h"

#include "base/tobrixError.h"
#include "platform/pathCompare.h"
#include "project/projectStrings.h"

#include <QHash>

#include <algorithm>
#include <utility>

namespace {
// Builds the first key=value pair of every GetData result, the DataType key joined by '=' to the
// command's type; the commands that add pairs put ';' between them.
QString DataOfType(const QString& type) {
    return ProjectStrings::DataType + QLatin1Char('=') + type;
}

// Changes a list with its notification off, then calls its change handler once; the notification comes
// back in every case.
template <typename Change>
void ChangeQuietly(TTobrixProject& project, TProjectListKind kind, Change&& change) {
    TStringList& list = project.List(kind);
    struct TRestore {
        TStringList& List;
        TStringList::TChangeEvent Saved;
        ~TRestore() { List.OnChange = std::move(Saved); }
    } restore{list, std::exchange(list.OnChange, nullptr)};
    change(list);
    // While OnChange is cleared, the edits made inside `change` reach no handler. This single
    // ListChange call then reports all of them, and it runs even when the lambda returned early
    // and changed nothing.
    project.ListChange(kind);
}

// Ties Lock to Unlock for one scope, so Unlock also runs if the setter throws. Copying is deleted
// so that each Lock gets exactly one Unlock.
class TProjectLockGuard {
public:
    explicit TProjectLockGuard(TTobrixProject& project)
        : FProject(project) {
        FProject.Lock();
    }
    ~TProjectLockGuard() { FProject.Unlock(); }
    TProjectLockGuard(const TProjectLockGuard&) = delete;
    TProjectLockGuard& operator=(const TProjectLockGuard&) = delete;

private:
    TTobrixProject& FProject;
};

// Equal items for the undo of an append: paths by the file system's rule, actions without letter case.
QString AddedItemKey(TProjectListKind kind, const QString& item) {
    // For example, the actions "Copy" and "COPY" give the same key here. File paths go through
    // Platform::PathKey instead.
    return kind == TProjectListKind::Files ? Platform::PathKey(item) : item.toCaseFolded();
}
} // namespace

TReplaceListItemCommand::TReplaceListItemCommand(TTobrixProject* project, TProjectListKind list,
                                                 const QString& type, const QString& action, int actionIndex)
    : TProjectCommand(project)
    , FListKind(list)
    , FType(type)
    , FAction(action)
    , FActionIndex(actionIndex) {}

// Execute swaps the text at FActionIndex with FAction, so a second call undoes the first. For
// example, with list [a, b], index 1 and FAction "x", the list becomes [a, x] and FAction holds
// "b". Running it again gives back [a, b].
int TReplaceListItemCommand::Execute() {
    if (!FProject)
        return 0;
    ChangeQuietly(*FProject, FListKind, [this](TStringList& list) {
        QString previous = list.At(FActionIndex);
        list.Put(FActionIndex, FAction);
        FAction = std::move(previous);
    });
    return 0;
}

// Produces the type pair, then ';', then the DataActionIndex key, '=' and the index in decimal.
QString TReplaceListItemCommand::GetData() const {
    return DataOfType(FType) + QLatin1Char(';') + ProjectStrings::DataActionIndex + QLatin1Char('=') +
           QString::number(FActionIndex);
}

TSetListCommand::TSetListCommand(TTobrixProject* project, TProjectListKind list, const QString& type,
                                 const QStringList& items)
    : TProjectCommand(project)
    , FListKind(list)
    , FType(type)
    , FItems(items)
    , FIgnored(items.isEmpty()) {}

int TSetListCommand::Execute() {
    // Emptying goes through the remove-all commands; an empty list given here must leave the list alone.
    // The list held after the first exchange may well be empty: the list was empty before, and undoing
    // gives that back.
    if (!FProject || FIgnored)
        return 0;
    // Swap leaves the command holding the list it replaced, which makes the command its own
    // inverse. For example, list [a] with FItems [b, c] becomes [b, c], and FItems becomes [a].
    ChangeQuietly(*FProject, FListKind, [this](TStringList& list) { list.Swap(FItems); });
    return 0;
}

QString TSetListCommand::GetData() const {
    return DataOfType(FType);
}

TAddListCommand::TAddListCommand(TTobrixProject* project, TProjectListKind list, const QString& type,
                                 const QStringList& items)
    : TProjectCommand(project)
    , FListKind(list)
    , FType(type)
    , FItems(items) {}

int TAddListCommand::Execute() {
    if (!FProject)
        return 0;
    // FItems is never changed, so Redo appends the same items again.
    ChangeQuietly(*FProject, FListKind, [this](TStringList& list) {
        // An empty list shares the added items instead of copying 100,000 of them.
        if (list.IsEmpty())
            list.Assign(FItems);
        else
            list.AddStrings(FItems);
    });
    return 0;
}

void TAddListCommand::Undo() {
    if (!FProject)
        return;
    ChangeQuietly(*FProject, FListKind, [this](TStringList& list) {
        // Nothing was added, so the list stays as it is. ListChange still runs, because it is
        // called after the lambda returns.
        if (FItems.isEmpty())
            return;
        // Deleting "the first equal item" once per added item deletes, for every key, its first
        // occurrences as often as the key was added: one pass with a count per key gives the same list.
        QHash<QString, qsizetype> pending;
        // The table counts how many times each key still has to be deleted. For example, list [a,
        // b, a, c] with FItems [a, c] gives {a:1, c:1}. The first "a" and the "c" are deleted, and
        // [b, a] is kept.
        pending.reserve(FItems.size());
        for (const QString& item : FItems)
            ++pending[AddedItemKey(FListKind, item)];
        const QStringList& items = list.Items();
        QStringList kept;
        kept.reserve(items.size());
        // Once every added item has been matched, the remaining items are kept without a hash
        // lookup.
        qsizetype remaining = FItems.size();
        for (const QString& item : items) {
            if (remaining > 0) {
                const auto it = pending.find(AddedItemKey(FListKind, item));
                if (it != pending.end() && it.value() > 0) {
                    --it.value();
                    --remaining;
                    continue;
                }
            }
            kept.append(item);
        }
        list.Swap(kept);
    });
}

QString TAddListCommand::GetData() const {
    return DataOfType(FType);
}

TRemoveListCommand::TRemoveListCommand(TTobrixProject* project, TProjectListKind list, const QString& type,
                                       const QStringList& indexEntries)
    : TProjectCommand(project)
    , FListKind(list)
    , FType(type) {
    FEntries.reserve(indexEntries.size());
    for (const QString& entry : indexEntries) {
        const qsizetype eq = entry.indexOf(QLatin1Char('='));
        bool ok = false;
        const qsizetype index = eq < 0 ? 0 : QStringView(entry).left(eq).toLongLong(&ok, 10);
        if (!ok)
            throw ETobrixError(ProjectStrings::MsgInvalidIndexEntry.arg(entry));
        // The text is everything after the first '='. For example, "3=a=b" gives index 3 and text
        // "a=b".
        FEntries.push_back({index, entry.mid(eq + 1)});
    }
    // The sort is stable, so entries with the same index keep the order they were given in.
    // Execute deletes them in reverse of that order, and Undo inserts them in that order.
    std::stable_sort(FEntries.begin(), FEntries.end(),
                     [](const TEntry& a, const TEntry& b) { return a.Index < b.Index; });
    // True when no two entries share an index, which includes the case of no entries. Only then do
    // Execute and Undo use the single-pass merge.
    FDistinct = std::adjacent_find(FEntries.begin(), FEntries.end(), [](const TEntry& a, const TEntry& b) {
                    return a.Index == b.Index;
                }) == FEntries.end();
}

// Deletes from the last entry to the first. The bounds are checked first as that sequence would meet them,
// so a bad index changes nothing; distinct indices then need a single pass instead of one shift each.
int TRemoveListCommand::Execute() {
    if (!FProject)
        return 0;
    ChangeQuietly(*FProject, FListKind, [this](TStringList& list) {
        const qsizetype count = list.Count();
        const qsizetype entries = qsizetype(FEntries.size());
        for (qsizetype j = entries - 1; j >= 0; --j) {
            const qsizetype index = FEntries[j].Index;
            // Entries after j have already been deleted by the time j is deleted, so the list then
            // has count-(entries-1-j) items. For example, with count 5, indices [1, 4] pass, but
            // [4, 4] fail at j=0 because 4 is not below 4.
            if (index < 0 || index >= count - (entries - 1 - j))
                TStringList::RaiseIndexError(index);
        }
        // With no entries the list stays as it is, but ListChange still reports a change.
        if (entries == 0)
            return;
        // Repeated indices depend on the shifts between deletions. For example, [2, 2] deletes the
        // original items at 2 and 3, which the merge below cannot express.
        if (!FDistinct) {
            for (qsizetype j = entries - 1; j >= 0; --j)
                list.Delete(FEntries[j].Index);
            return;
        }
        const QStringList& items = list.Items();
        QStringList kept;
        kept.reserve(count - entries);
        qsizetype next = 0;
        // Entries are sorted and distinct, so `next` advances at most once per position. For
        // example, count 5 with indices [1, 3] keeps items 0, 2 and 4.
        for (qsizetype i = 0; i < count; ++i) {
            if (next < entries && FEntries[next].Index == i)
                ++next;
            else
                kept.append(items.at(i));
        }
        list.Swap(kept);
    });
    return 0;
}

// Inserts from the first entry to the last, checked and merged the same way.
void TRemoveListCommand::Undo() {
    if (!FProject)
        return;
    ChangeQuietly(*FProject, FListKind, [this](TStringList& list) {
        const qsizetype count = list.Count();
        const qsizetype entries = qsizetype(FEntries.size());
        for (qsizetype j = 0; j < entries; ++j) {
            const qsizetype index = FEntries[j].Index;
            // Before entry j is inserted, j texts are already in, so the list has count+j items.
            // An index equal to that length appends. For example, with count 3, indices [1, 4]
            // pass.
            if (index < 0 || index > count + j)
                TStringList::RaiseIndexError(index);
        }
        if (entries == 0)
            return;
        if (!FDistinct) {
            for (const TEntry& entry : FEntries)
                list.Insert(entry.Index, entry.Text);
            return;
        }
        const QStringList& items = list.Items();
        QStringList merged;
        merged.reserve(count + entries);
        qsizetype next = 0;
        qsizetype from = 0;
        // Each position of the final list takes the next entry's text when the index matches,
        // otherwise the next old item. For example, [x, y] with (0, a) and (3, b) becomes [a, x,
        // y, b]. The bound check keeps `from` below count.
        for (qsizetype i = 0; i < count + entries; ++i) {
            if (next < entries && FEntries[next].Index == i)
                merged.append(FEntries[next++].Text);
            else
                merged.append(items.at(from++));
        }
        list.Swap(merged);
    });
}

QString TRemoveListCommand::GetData() const {
    return DataOfType(FType);
}

TRemoveAllListCommand::TRemoveAllListCommand(TTobrixProject* project, TProjectListKind list,
                                             const QString& type)
    : TProjectCommand(project)
    , FListKind(list)
    , FType(type) {}

int TRemoveAllListCommand::Execute() {
    if (!FProject)
        return 0;
    // This command does not use ChangeQuietly, so Clear runs with the list's OnChange in place
    // before ListChange is called.
    TStringList& list = FProject->List(FListKind);
    // The items are read at each Execute, so a Redo saves whatever the list holds at that time.
    FItems = list.Items();
    list.Clear();
    FProject->ListChange(FListKind);
    return 0;
}

void TRemoveAllListCommand::Undo() {
    if (!FProject)
        return;
    FProject->List(FListKind).Assign(FItems);
    // Once the items have been given back, the command keeps no copy until the next Execute fills
    // it again.
    FItems.clear();
}

QString TRemoveAllListCommand::GetData() const {
    return DataOfType(FType);
}

// These constructors only fix the list kind and the type string. The actions, extension-actions
// and files families share the five base classes, and the files family has no replace command.
TReplaceActionCommand::TReplaceActionCommand(TTobrixProject* project, const QString& action, int actionIndex)
    : TReplaceListItemCommand(project, TProjectListKind::FilenameActions, ProjectStrings::TypeReplaceAction,
                              action, actionIndex) {}

TSetActionsCommand::TSetActionsCommand(TTobrixProject* project, const QStringList& actions)
    : TSetListCommand(project, TProjectListKind::FilenameActions, ProjectStrings::TypeSetActions, actions) {}

TAddActionsCommand::TAddActionsCommand(TTobrixProject* project, const QStringList& actions)
    : TAddListCommand(project, TProjectListKind::FilenameActions, ProjectStrings::TypeAddActions, actions) {}

TRemoveActionsCommand::TRemoveActionsCommand(TTobrixProject* project, const QStringList& indexEntries)
    : TRemoveListCommand(project, TProjectListKind::FilenameActions, ProjectStrings::TypeRemoveActions,
                         indexEntries) {}

TRemoveAllActionsCommand::TRemoveAllActionsCommand(TTobrixProject* project)
    : TRemoveAllListCommand(project, TProjectListKind::FilenameActions,
                            ProjectStrings::TypeRemoveAllActions) {}

TReplaceExtActionCommand::TReplaceExtActionCommand(TTobrixProject* project, const QString& action,
                                                   int actionIndex)
    : TReplaceListItemCommand(project, TProjectListKind::ExtensionActions,
                              ProjectStrings::TypeReplaceExtAction, action, actionIndex) {}

TSetExtActionsCommand::TSetExtActionsCommand(TTobrixProject* project, const QStringList& actions)
    : TSetListCommand(project, TProjectListKind::ExtensionActions, ProjectStrings::TypeSetExtActions,
                      actions) {}

TAddExtActionsCommand::TAddExtActionsCommand(TTobrixProject* project, const QStringList& actions)
    : TAddListCommand(project, TProjectListKind::ExtensionActions, ProjectStrings::TypeAddExtActions,
                      actions) {}

TRemoveExtActionsCommand::TRemoveExtActionsCommand(TTobrixProject* project, const QStringList& indexEntries)
    : TRemoveListCommand(project, TProjectListKind::ExtensionActions, ProjectStrings::TypeRemoveExtActions,
                         indexEntries) {}

TRemoveAllExtActionsCommand::TRemoveAllExtActionsCommand(TTobrixProject* project)
    : TRemoveAllListCommand(project, TProjectListKind::ExtensionActions,
                            ProjectStrings::TypeRemoveAllExtActions) {}

TSetFilesCommand::TSetFilesCommand(TTobrixProject* project, const QStringList& fileNames)
    : TSetListCommand(project, TProjectListKind::Files, ProjectStrings::TypeSetFiles, fileNames) {}

TAddFilesCommand::TAddFilesCommand(TTobrixProject* project, const QStringList& fileNames)
    : TAddListCommand(project, TProjectListKind::Files, ProjectStrings::TypeAddFiles, fileNames) {}

TRemoveFilesCommand::TRemoveFilesCommand(TTobrixProject* project, const QStringList& indexEntries)
    : TRemoveListCommand(project, TProjectListKind::Files, ProjectStrings::TypeRemoveFiles, indexEntries) {}

TRemoveAllFilesCommand::TRemoveAllFilesCommand(TTobrixProject* project)
    : TRemoveAllListCommand(project, TProjectListKind::Files, ProjectStrings::TypeRemoveAllFiles) {}

TInvertBooleanPropertyCommand::TInvertBooleanPropertyCommand(TTobrixProject* project,
                                                             const QString& propertyName)
    : TProjectCommand(project)
    , FPropertyName(propertyName) {}

int TInvertBooleanPropertyCommand::Execute() {
    if (!FProject)
        return 0;
    // The current value is read before locking, and the lock covers only the write. Each call
    // stores the negation, so Execute, Undo and Redo all toggle.
    const bool current = FProject->BooleanProperty(FPropertyName);
    TProjectLockGuard lock(*FProject);
    FProject->SetBooleanProperty(FPropertyName, !current);
    return 0;
}

QString TInvertBooleanPropertyCommand::GetData() const {
    // Produces the type pair, then ';', then the DataPropertyName key, '=' and the name. No value
    // appears in it.
    return DataOfType(ProjectStrings::TypeInvertBooleanProperty) + QLatin1Char(';') +
           ProjectStrings::DataPropertyName + QLatin1Char('=') + FPropertyName;
}

TChangeIntegerPropertyCommand::TChangeIntegerPropertyCommand(TTobrixProject* project,
                                                             const QString& propertyName, int value)
    : TProjectCommand(project)
    , FPropertyName(propertyName)
    , FValue(value) {}

int TChangeIntegerPropertyCommand::Execute() {
    if (!FProject)
        return 0;
    // Execute swaps the property's value with FValue. For example, property 5 and FValue 8 become
    // property 8 and FValue 5, so the next call restores 5.
    const int previous = FProject->IntegerProperty(FPropertyName);
    TProjectLockGuard lock(*FProject);
    FProject->SetIntegerProperty(FPropertyName, FValue);
    FValue = previous;
    return 0;
}

QString TChangeIntegerPropertyCommand::GetData() const {
    // Same form as the Boolean command's data, with its own type string.
    return DataOfType(ProjectStrings::TypeChangeIntegerProperty) + QLatin1Char(';') +
           ProjectStrings::DataPropertyName + QLatin1Char('=') + FPropertyName;
}

TChangeStringPropertyCommand::TChangeStringPropertyCommand(TTobrixProject* project,
                                                           const QString& propertyName, const QString& value)
    : TProjectCommand(project)
    , FPropertyName(propertyName)
    , FValue(value) {}

int TChangeStringPropertyCommand::Execute() {
    if (!FProject)
        return 0;
    // Same swap as the integer command. The previous string is moved into FValue rather than
    // copied.
    QString previous = FProject->StringProperty(FPropertyName);
    TProjectLockGuard lock(*FProject);
    FProject->SetStringProperty(FPropertyName, FValue);
    FValue = std::move(previous);
    return 0;
}

QString TChangeStringPropertyCommand::GetData() const {
    // The string value itself is left out of the data.
    return DataOfType(ProjectStrings::TypeChangeStringProperty) + QLatin1Char(';') +
           ProjectStrings::DataPropertyName + QLatin1Char('=') + FPropertyName;
}
