// A general history of undoable commands: steps are command groups kept on an undo and a redo list.
#pragma once

#include <QChar>
#include <QString>

#include <memory>
#include <vector>

// A command of the history. Shared ownership: a command lives as long as a step or a caller holds it.
class IUndoRedoCommand {
public:
    virtual ~IUndoRedoCommand() = default;

    // Performs the command for the first time; the result means whatever the command says.
    virtual int Execute() = 0;
    // Performs it again after an Undo.
    virtual void Redo() = 0;
    virtual void Undo() = 0;
    // A short text that describes the command: name=value pairs separated by ";".
    virtual QString GetData() const = 0;
};

using TUndoRedoCommandRef = std::shared_ptr<IUndoRedoCommand>;
using TUndoRedoCommandList = std::vector<TUndoRedoCommandRef>;

class IUndoRedoCommandGroup : public IUndoRedoCommand {
public:
    virtual TUndoRedoCommandList& GetUndoRedoCommands() = 0;
};

// One step: its commands run first to last and are undone last to first.
class TUndoRedoCommandGroup final : public IUndoRedoCommandGroup {
public:
    // Executes every command and returns their number.
    int Execute() override;
    // Raises "Must call TUndoRedoCommandGroup.Undo before calling Redo." unless the group is undone.
    void Redo() override;
    // Raises "TUndoRedoCommandGroup.Undo already called" when the group is undone already.
    void Undo() override;
    // The commands' texts, trimmed, empty ones left out, joined by the delimiter.
    QString GetData() const override;
    TUndoRedoCommandList& GetUndoRedoCommands() override { return FList; }

    const TUndoRedoCommandList& UndoRedoCommands() const { return FList; }
    QChar DataDelimiter() const { return FDataDelimiter; }
    void SetDataDelimiter(QChar delimiter) { FDataDelimiter = delimiter; }

private:
    TUndoRedoCommandList FList;
    bool FCanRedo = false;
    QChar FDataDelimiter = QLatin1Char('|');
};

using TUndoRedoGroupRef = std::shared_ptr<IUndoRedoCommandGroup>;
using TUndoRedoGroupList = std::vector<TUndoRedoGroupRef>;

// The history. Unlimited steps; a new step empties the redo list. Errors are ETobrixError with fixed texts.
class TUndoRedoManager {
public:
    TUndoRedoManager() = default;
    TUndoRedoManager(const TUndoRedoManager&) = delete;
    TUndoRedoManager& operator=(const TUndoRedoManager&) = delete;

    // The steps that can be undone, newest last, and those that can be redone, the next one last.
    const TUndoRedoGroupList& UndoList() const { return FUndoList; }
    const TUndoRedoGroupList& RedoList() const { return FRedoList; }
    bool InTransaction() const { return FTransactLevel > 0; }

    // Drops every step and any open transaction.
    void Clear();
    // Transactions nest; the outermost EndTransaction records the collected commands as one step (if any).
    void BeginTransaction();
    // Raises "Unmatched TUndoRedoManager.BeginTransaction and EndTransaction" without an open transaction
    // (the manager is then idle).
    void EndTransaction();
    // Outside a transaction: records the command as a step of its own and executes it; the step stays
    // recorded when Execute raises, and the error goes on. Inside one: only collects it (see
    // ExecCommandGroup).
    void ExecCommand(const TUndoRedoCommandRef& command);
    // Collects a command into the open transaction without executing it.
    void AddCommand(const TUndoRedoCommandRef& command);
    // Executes the commands collected by the open transaction; returns their number.
    int ExecCommandGroup();
    // Undoes up to count steps, newest first. Raises "Cannot undo while in Transaction" in a transaction.
    // A step whose Undo raises is already on the redo list.
    void Undo(int count);
    // Redoes up to count steps. Raises "Cannot Redo while in Transaction" in a transaction.
    void Redo(int count);

private:
    void CheckOpenTransaction() const;
    static void MoveSteps(TUndoRedoGroupList& from, TUndoRedoGroupList& to, int count,
                          void (IUndoRedoCommandGroup::*operation)());

    TUndoRedoGroupList FRedoList;
    TUndoRedoGroupList FUndoList;
    int FTransactLevel = 0;
    TUndoRedoGroupRef FTransaction;
};
