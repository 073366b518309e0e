// The history of undoable commands.
#include "project/undoRedoManager.h"

#include "base/textCase.h"
#include "base/tobrixError.h"
#include "project/projectStrings.h"

int TUndoRedoCommandGroup::Execute() {
    for (const TUndoRedoCommandRef& command : FList)
        command->Execute();
    return static_cast<int>(FList.size());
}

void TUndoRedoCommandGroup::Redo() {
    // FCanRedo is set only by Undo and cleared here, so a group must alternate Undo, Redo, Undo; a
    // second Redo in a row raises.
    if (!FCanRedo)
        throw ETobrixError(ProjectStrings::MsgGroupRedoBeforeUndo);
    for (const TUndoRedoCommandRef& command : FList)
        command->Redo();
    FCanRedo = false;
}

void TUndoRedoCommandGroup::Undo() {
    if (FCanRedo)
        throw ETobrixError(ProjectStrings::MsgGroupUndoAlreadyCalled);
    // Undo walks the list backwards, so that each command is undone against the state its later
    // commands left.
    for (auto it = FList.rbegin(); it != FList.rend(); ++it)
        (*it)->Undo();
    FCanRedo = true;
}

QString TUndoRedoCommandGroup::GetData() const {
    QString data;
    for (const TUndoRedoCommandRef& command : FList) {
        // With the default delimiter, command texts "a=1", "" and "b=2" give "a=1|b=2"; an empty
        // text adds no stray delimiter.
        const QString text = Base::TrimControl(command->GetData());
        if (text.isEmpty())
            continue;
        if (!data.isEmpty())
            data += FDataDelimiter;
        data += text;
    }
    return data;
}

void TUndoRedoManager::Clear() {
    FTransactLevel = 0;
    FTransaction.reset();
    FUndoList.clear();
    FRedoList.clear();
}

void TUndoRedoManager::BeginTransaction() {
    // Only the outermost Begin creates the group; nested levels add to that same group, so Begin,
    // Begin, End, End records one step, at the second End.
    if (++FTransactLevel == 1)
        FTransaction = std::make_shared<TUndoRedoCommandGroup>();
}

void TUndoRedoManager::EndTransaction() {
    --FTransactLevel;
    // The level is put back to zero, so an unmatched End leaves the manager idle instead of
    // negative.
    if (FTransactLevel < 0) {
        FTransactLevel = 0;
        throw ETobrixError(ProjectStrings::MsgUnmatchedTransaction);
    }
    if (FTransactLevel > 0)
        return;
    // An empty group is dropped and leaves the redo list as it was; only a real step empties it.
    TUndoRedoGroupRef group = std::move(FTransaction);
    FTransaction.reset();
    if (group && !group->GetUndoRedoCommands().empty()) {
        FRedoList.clear();
        FUndoList.push_back(std::move(group));
    }
}

void TUndoRedoManager::ExecCommand(const TUndoRedoCommandRef& command) {
    if (InTransaction()) {
        AddCommand(command);
        return;
    }
    BeginTransaction();
    // The command is added before it runs, so the step stays recorded when Execute raises; the
    // catch closes the transaction before rethrowing, which brings the level back to zero.
    try {
        AddCommand(command);
        command->Execute();
    } catch (...) {
        EndTransaction();
        throw;
    }
    EndTransaction();
}

void TUndoRedoManager::AddCommand(const TUndoRedoCommandRef& command) {
    CheckOpenTransaction();
    FTransaction->GetUndoRedoCommands().push_back(command);
}

int TUndoRedoManager::ExecCommandGroup() {
    CheckOpenTransaction();
    return FTransaction->Execute();
}

void TUndoRedoManager::Undo(int count) {
    if (FTransactLevel != 0)
        throw ETobrixError(ProjectStrings::MsgUndoInTransaction);
    MoveSteps(FUndoList, FRedoList, count, &IUndoRedoCommandGroup::Undo);
}

void TUndoRedoManager::Redo(int count) {
    if (FTransactLevel != 0)
        throw ETobrixError(ProjectStrings::MsgRedoInTransaction);
    MoveSteps(FRedoList, FUndoList, count, &IUndoRedoCommandGroup::Redo);
}

void TUndoRedoManager::MoveSteps(TUndoRedoGroupList& from, TUndoRedoGroupList& to, int count,
                                 void (IUndoRedoCommandGroup::*operation)()) {
    // A step moves before it runs, so a step that fails is already on the other list.
    for (int i = 0; i < count && !from.empty(); ++i) {
        TUndoRedoGroupRef step = from.back();
        from.pop_back();
        to.push_back(step);
        ((*step).*operation)();
    }
}

void TUndoRedoManager::CheckOpenTransaction() const {
    if (!FTransaction)
        throw ETobrixError(ProjectStrings::MsgNoOpenTransaction);
}
