// The edits of one of the project's two action lists as the "Specify renaming actions (rules)" page makes
// them: add, replace, remove a block, remove all, move a block, each one recorded step of the project.
#pragma once

#include "engine/actionStrings.h"

#include <QString>
#include <QStringList>
#include <optional>

class TTobrixProject;

// A contiguous run of rows, 0-based and inclusive.
struct TRowBlock {
    int First = 0;
    int Last = 0;

    bool operator==(const TRowBlock&) const = default;
};

// Which of the list's buttons are enabled.
struct TActionButtonStates {
    bool MoveUp = false;
    bool MoveDown = false;
    bool Edit = false;
    bool Remove = false;
    bool RemoveAll = false;

    bool operator==(const TActionButtonStates&) const = default;
};

class TActionListEdit {
public:
    TActionListEdit(TTobrixProject& project, bool isExtension);

    bool IsExtension() const { return FIsExtension; }
    const QStringList& Actions() const;
    int Count() const;

    // The kinds the list's choice box offers, in its order.
    QList<TActionKind> Choices() const { return ActionChoices(FIsExtension); }
    // The kind of a listed action as the editor opens it (unknown types open as kind 0).
    TActionKind KindAt(int index) const;

    // Appends and hands the whole list over as one step ("Specify Actions").
    void Add(const QString& action);
    // One step "Replace Action".
    void Replace(int index, const QString& action);
    // Removes the block as one step ("Remove Actions"); answers the row to make current afterwards, -1 when
    // the list is empty.
    int Remove(TRowBlock block);
    void RemoveAll();
    // The row above (below) the block moves to just below (above) it; the whole list goes over as one step.
    // Answers where the block is now, or nothing when it cannot move.
    std::optional<TRowBlock> MoveUp(TRowBlock block);
    std::optional<TRowBlock> MoveDown(TRowBlock block);

    // Enabling for the block selected (or the current row, as a block of one).
    TActionButtonStates ButtonStates(std::optional<TRowBlock> block) const;

private:
    void SetAll(const QStringList& actions);

    TTobrixProject& FProject;
    bool FIsExtension;
};

// The status bar's count of an action list: " row/count", " count" with no current row, " 0" when empty.
QString ActionCountText(std::optional<int> currentRow, int count);
