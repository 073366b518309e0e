// The history: steps, transactions, the order of undo and redo, failing commands and the fixed messages.
#include "project/undoRedoManager.h"
#include "base/tobrixError.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {
using TCallLog = std::vector<std::string>;

// Writes every call into a shared log; can be told to fail in Execute or Undo.
class TLoggingCommand : public IUndoRedoCommand {
public:
    // The command keeps a reference to the log, so the log must outlive it; data is what GetData
    // returns and what a group joins into its own data.
    TLoggingCommand(TCallLog& log, std::string name, QString data = {})
        : FLog(log)
        , FName(std::move(name))
        , FData(std::move(data)) {}

    // Both switches are read only when Execute or Undo runs; each call writes its log entry before
    // it throws, so a failing call still shows in the log.
    bool FailExecute = false;
    bool FailUndo = false;

    int Execute() override {
        FLog.push_back("execute " + FName);
        if (FailExecute)
            throw ETobrixError("execute failed");
        return 7;
    }
    // Redo only logs and never throws, so a log entry "redo x" rather than "execute x" shows that
    // the manager redid a step without executing it again.
    void Redo() override { FLog.push_back("redo " + FName); }
    void Undo() override {
        FLog.push_back("undo " + FName);
        if (FailUndo)
            throw ETobrixError("undo failed");
    }
    QString GetData() const override { return FData; }

private:
    TCallLog& FLog;
    std::string FName;
    QString FData;
};

// Returns the concrete type, not the interface, so a test can set the fail switches and watch the
// command through a weak_ptr.
std::shared_ptr<TLoggingCommand> Command(TCallLog& log, const std::string& name, const QString& data = {}) {
    return std::make_shared<TLoggingCommand>(log, name, data);
}

// If call returns normally, the test fails. Any exception other than ETobrixError escapes to
// GoogleTest, which also fails the test.
void ExpectError(const std::function<void()>& call, const QString& message) {
    try {
        call();
        ADD_FAILURE() << "no error, expected " << message.toStdString();
    } catch (const ETobrixError& e) {
        EXPECT_EQ(e.Message(), message);
    }
}

TEST(UndoRedoManager, ExecCommandRecordsOneStepAndUndoRedoNeverExecutesAgain) {
    TCallLog log;
    TUndoRedoManager manager;
    manager.ExecCommand(Command(log, "a"));
    EXPECT_EQ(log, TCallLog({"execute a"}));
    ASSERT_EQ(manager.UndoList().size(), 1u);
    EXPECT_TRUE(manager.RedoList().empty());
    EXPECT_FALSE(manager.InTransaction());

    manager.Undo(1);
    EXPECT_TRUE(manager.UndoList().empty());
    EXPECT_EQ(manager.RedoList().size(), 1u);
    manager.Redo(1);
    EXPECT_EQ(log, TCallLog({"execute a", "undo a", "redo a"}));
    EXPECT_EQ(manager.UndoList().size(), 1u);
    EXPECT_TRUE(manager.RedoList().empty());
}

// With steps a and b, Undo(0) does nothing, and Redo(3) does nothing on an empty redo list.
// Undo(5) undoes b, then a, and stops at the end. Redo(1) then restores a, the last step undone,
// so each list holds one step.
TEST(UndoRedoManager, UndoCountTakesNewestStepsFirstAndStopsAtTheEnd) {
    TCallLog log;
    TUndoRedoManager manager;
    manager.ExecCommand(Command(log, "a"));
    manager.ExecCommand(Command(log, "b"));
    log.clear();
    manager.Undo(0);
    manager.Redo(3);
    EXPECT_TRUE(log.empty());
    manager.Undo(5);
    EXPECT_EQ(log, TCallLog({"undo b", "undo a"}));
    log.clear();
    manager.Redo(1);
    EXPECT_EQ(log, TCallLog({"redo a"}));
    EXPECT_EQ(manager.UndoList().size(), 1u);
    EXPECT_EQ(manager.RedoList().size(), 1u);
}

// Each BeginTransaction needs its own EndTransaction. Commands are only collected while the
// transaction is open, and ExecCommandGroup counts them. One step appears at the outermost end; it
// executes a then b, joins their data as "A|B" and undoes them in reverse.
TEST(UndoRedoManager, NestedTransactionCollectsOneStep) {
    TCallLog log;
    TUndoRedoManager manager;
    manager.BeginTransaction();
    manager.BeginTransaction();
    EXPECT_TRUE(manager.InTransaction());
    manager.ExecCommand(Command(log, "a", "A"));
    manager.ExecCommand(Command(log, "b", "B"));
    EXPECT_TRUE(log.empty()); // collected, not executed
    EXPECT_EQ(manager.ExecCommandGroup(), 2);
    manager.EndTransaction();
    EXPECT_TRUE(manager.UndoList().empty());
    manager.EndTransaction();
    ASSERT_EQ(manager.UndoList().size(), 1u);
    EXPECT_EQ(manager.UndoList().back()->GetData(), "A|B");
    manager.Undo(1);
    EXPECT_EQ(log, TCallLog({"execute a", "execute b", "undo b", "undo a"}));
}

// An empty transaction adds no step, so the redo list survives; only a real new step clears it.
TEST(UndoRedoManager, EmptyTransactionRecordsNothingAndKeepsRedo) {
    TCallLog log;
    TUndoRedoManager manager;
    manager.ExecCommand(Command(log, "a"));
    manager.Undo(1);
    manager.BeginTransaction();
    manager.EndTransaction();
    EXPECT_TRUE(manager.UndoList().empty());
    EXPECT_EQ(manager.RedoList().size(), 1u);

    manager.ExecCommand(Command(log, "b")); // a new step empties the redo list
    EXPECT_TRUE(manager.RedoList().empty());
    EXPECT_EQ(manager.UndoList().size(), 1u);
}

// The step is recorded even though Execute threw, and the manager is left outside any transaction.
TEST(UndoRedoManager, FailingExecuteIsStillRecordedAndTheManagerIdle) {
    TCallLog log;
    TUndoRedoManager manager;
    auto failing = Command(log, "f");
    failing->FailExecute = true;
    ExpectError([&] { manager.ExecCommand(failing); }, "execute failed");
    EXPECT_FALSE(manager.InTransaction());
    ASSERT_EQ(manager.UndoList().size(), 1u);
    manager.Undo(1);
    EXPECT_EQ(log, TCallLog({"execute f", "undo f"}));
}

// Undo(2) works from the newest step: f throws, yet it has already moved to the redo list.
TEST(UndoRedoManager, FailingUndoLeavesTheStepOnTheRedoList) {
    TCallLog log;
    TUndoRedoManager manager;
    manager.ExecCommand(Command(log, "a"));
    auto failing = Command(log, "f");
    failing->FailUndo = true;
    manager.ExecCommand(failing);
    ExpectError([&] { manager.Undo(2); }, "undo failed");
    EXPECT_EQ(manager.UndoList().size(), 1u); // "a" was not reached
    EXPECT_EQ(manager.RedoList().size(), 1u);
}

// The messages are compared word for word, so their capitalisation must stay exactly as thrown.
TEST(UndoRedoManager, FixedErrorMessages) {
    TCallLog log;
    TUndoRedoManager manager;
    ExpectError([&] { manager.EndTransaction(); },
                "Unmatched TUndoRedoManager.BeginTransaction and EndTransaction");
    EXPECT_FALSE(manager.InTransaction());
    manager.BeginTransaction();
    ExpectError([&] { manager.Undo(1); }, "Cannot undo while in Transaction");
    ExpectError([&] { manager.Redo(1); }, "Cannot Redo while in Transaction");
    manager.EndTransaction();

    // A standalone group must alternate, starting with Undo: Redo first fails, and so does a
    // second Undo in a row.
    TUndoRedoCommandGroup group;
    group.GetUndoRedoCommands().push_back(Command(log, "a"));
    ExpectError([&] { group.Redo(); }, "Must call TUndoRedoCommandGroup.Undo before calling Redo.");
    group.Undo();
    ExpectError([&] { group.Undo(); }, "TUndoRedoCommandGroup.Undo already called");
    group.Redo();
    EXPECT_EQ(log, TCallLog({"undo a", "redo a"}));

    // The transaction opened above was closed, so AddCommand has no transaction to add to.
    ExpectError([&] { manager.AddCommand(Command(log, "b")); }, "No TUndoRedoManager transaction is open");
}

// The group trims each command's text, drops empty ones and joins the rest with '|' unless another
// delimiter is set.
TEST(UndoRedoManager, GroupDataSkipsEmptyTextsAndTrims) {
    TCallLog log;
    TUndoRedoCommandGroup group;
    group.GetUndoRedoCommands().push_back(Command(log, "a", ""));
    group.GetUndoRedoCommands().push_back(Command(log, "b", " Type=SetFiles\r\n"));
    EXPECT_EQ(group.GetData(), "Type=SetFiles");
    group.GetUndoRedoCommands().push_back(Command(log, "c", "Type=AddFiles"));
    EXPECT_EQ(group.GetData(), "Type=SetFiles|Type=AddFiles");
    group.SetDataDelimiter(QLatin1Char('#'));
    EXPECT_EQ(group.GetData(), "Type=SetFiles#Type=AddFiles");
}

// The weak_ptr expiring shows that Clear released the manager's last reference to the step; the
// test's own reference ended with the inner scope.
TEST(UndoRedoManager, ClearReleasesStepsAndOpenTransaction) {
    TCallLog log;
    TUndoRedoManager manager;
    std::weak_ptr<TLoggingCommand> watched;
    {
        auto command = Command(log, "a");
        watched = command;
        manager.ExecCommand(command);
    }
    manager.BeginTransaction();
    manager.Clear();
    EXPECT_FALSE(manager.InTransaction());
    EXPECT_TRUE(manager.UndoList().empty());
    EXPECT_TRUE(watched.expired());
}
} // namespace
