// The recorded edits of an action list: steps, undo, block moves, button enabling and the count text.
#include "engine/actionListEdit.h"
#include "project/tobrixProject.h"
#include "project/undoRedoSteps.h"

#include <gtest/gtest.h>

namespace {
// Every test starts from these five rows, added one by one in SetUp, so row 1 is the first
// ADD_PREFIX and row 4 is the CUT_SUFFIX.
const QStringList Five{"TO_UPPER", "ADD_PREFIX:a;", "ADD_PREFIX:b;", "ADD_PREFIX:c;", "CUT_SUFFIX:1;"};

// The bool parameter picks the list: true edits the project's extension action list and false its
// filename action list, as the check on the other list in the first test shows.
class ActionListEdit : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // Project is declared before Edit, so the edit object is destroyed first.
        Edit.emplace(Project, GetParam());
        for (const QString& action : Five)
            Edit->Add(action);
    }
    // The caption of the project's next undo step, which names the last recorded edit.
    QString LastStep() const { return UndoCaption(Project); }
    // The extension list's steps name it.
    QString Ext() const { return GetParam() ? QStringLiteral("Extension ") : QString(); }

    TTobrixProject Project;
    std::optional<TActionListEdit> Edit;
};

TEST_P(ActionListEdit, AddAndReplaceAreOneStepEach) {
    EXPECT_EQ(Edit->Actions(), Five);
    EXPECT_EQ(LastStep(), "Undo (Specify " + Ext() + "Actions)");
    // Replacing row 2 is recorded as a step of its own, so the single Undo below brings back the
    // list as SetUp left it.
    Edit->Replace(2, "ADD_SUFFIX:z;");
    EXPECT_EQ(Edit->Actions().at(2), "ADD_SUFFIX:z;");
    EXPECT_EQ(LastStep(), GetParam() ? "Undo (Replace Extension Action)" : "Undo (Replace Action)");
    Project.Undo();
    EXPECT_EQ(Edit->Actions(), Five);
    // The other list is untouched.
    EXPECT_TRUE((GetParam() ? Project.FilenameActionList() : Project.ExtensionActionList()).IsEmpty());
}

TEST_P(ActionListEdit, MovingTheSecondUpAndUndoing) {
    // MoveUp returns the block's new rows: the one-row block {1, 1} becomes {0, 0}, which swaps
    // the first two actions.
    EXPECT_EQ(Edit->MoveUp({1, 1}), (TRowBlock{0, 0}));
    EXPECT_EQ(Edit->Actions().mid(0, 2), (QStringList{"ADD_PREFIX:a;", "TO_UPPER"}));
    EXPECT_EQ(LastStep(), "Undo (Specify " + Ext() + "Actions)");
    Project.Undo();
    EXPECT_EQ(Edit->Actions(), Five);
}

TEST_P(ActionListEdit, BlocksMoveAsAWholeAndStopAtTheEnds) {
    // Rows 1 to 3 move down together to rows 2 to 4, and CUT_SUFFIX, the row below them, takes row
    // 1.
    EXPECT_EQ(Edit->MoveDown({1, 3}), (TRowBlock{2, 4}));
    EXPECT_EQ(Edit->Actions(),
              (QStringList{"TO_UPPER", "CUT_SUFFIX:1;", "ADD_PREFIX:a;", "ADD_PREFIX:b;", "ADD_PREFIX:c;"}));
    // A block that already touches the last row, or row 0 on the next line, cannot move and gives
    // no block.
    EXPECT_FALSE(Edit->MoveDown({2, 4}).has_value());
    EXPECT_FALSE(Edit->MoveUp({0, 1}).has_value());
    EXPECT_EQ(Edit->MoveUp({2, 4}), (TRowBlock{1, 3}));
    EXPECT_EQ(Edit->Actions(), Five);
}

TEST_P(ActionListEdit, RemovingTwoToFourAndUndoing) {
    // Remove returns the row to make current: once rows 1 to 3 are gone, the former row 4 sits at
    // row 1.
    EXPECT_EQ(Edit->Remove({1, 3}), 1);
    EXPECT_EQ(Edit->Actions(), (QStringList{"TO_UPPER", "CUT_SUFFIX:1;"}));
    EXPECT_EQ(LastStep(), "Undo (Remove " + Ext() + "Actions)");
    Project.Undo();
    EXPECT_EQ(Edit->Actions(), Five);
    // The last rows: the new last row becomes current; all of them: none.
    EXPECT_EQ(Edit->Remove({3, 4}), 2);
    EXPECT_EQ(Edit->Remove({0, 2}), -1);
    EXPECT_EQ(Edit->Count(), 0);
}

TEST_P(ActionListEdit, RemoveAllAndUndo) {
    Edit->RemoveAll();
    EXPECT_EQ(Edit->Count(), 0);
    EXPECT_EQ(LastStep(), "Undo (Remove All " + Ext() + "Actions)");
    Project.Undo();
    EXPECT_EQ(Edit->Actions(), Five);
}

TEST_P(ActionListEdit, ButtonStates) {
    // The first flag is false when the block starts at row 0 and the second when it ends at row 4,
    // the last row; with no selection both are false, and the other three stay true while the list
    // has rows.
    EXPECT_EQ(Edit->ButtonStates(TRowBlock{0, 0}), (TActionButtonStates{false, true, true, true, true}));
    EXPECT_EQ(Edit->ButtonStates(TRowBlock{1, 3}), (TActionButtonStates{true, true, true, true, true}));
    EXPECT_EQ(Edit->ButtonStates(TRowBlock{2, 4}), (TActionButtonStates{true, false, true, true, true}));
    EXPECT_EQ(Edit->ButtonStates(std::nullopt), (TActionButtonStates{false, false, true, true, true}));
    Edit->RemoveAll();
    // On an empty list every flag equals a default-constructed TActionButtonStates.
    EXPECT_EQ(Edit->ButtonStates(std::nullopt), TActionButtonStates{});
}

// Each test runs twice, once for each list, and is named after the list it edits.
INSTANTIATE_TEST_SUITE_P(BothLists, ActionListEdit, ::testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ExtensionActions" : "FilenameActions");
                         });

TEST(ActionListEditKinds, RowsOpenAsTheirKind) {
    TTobrixProject project;
    TActionListEdit edit(project, false);
    edit.Add("CUT_PREFIX:3;");
    // Kinds are read whatever their letter case, and text of no known kind opens as
    // ChangeExtension.
    edit.Add("cut_suffix:2;");
    edit.Add("SOMETHING:x;");
    EXPECT_EQ(edit.KindAt(0), TActionKind::CutPrefix);
    EXPECT_EQ(edit.KindAt(1), TActionKind::CutSuffix);
    EXPECT_EQ(edit.KindAt(2), TActionKind::ChangeExtension);
    // The first choice depends on the list: the extension list offers ChangeExtension first.
    EXPECT_EQ(edit.Choices().first(), TActionKind::UseNumericSchema);
    EXPECT_EQ(TActionListEdit(project, true).Choices().first(), TActionKind::ChangeExtension);
}

TEST(ActionCountText, RowOfCount) {
    // The zero-based row 2 is shown as 3 of 5; with no row, or with no actions at all, only the
    // count is shown, after the same leading space.
    EXPECT_EQ(ActionCountText(2, 5), " 3/5");
    EXPECT_EQ(ActionCountText(std::nullopt, 5), " 5");
    EXPECT_EQ(ActionCountText(std::nullopt, 0), " 0");
    EXPECT_EQ(ActionCountText(0, 0), " 0");
}
} // namespace
