// The recorded edits of an action list and the enabling of its buttons.
#include "engine/actionListEdit.h"

#include "project/tobrixProject.h"

// Every method works on the project's extension action list when isExtension is set, and on the
// filename action list otherwise.
TActionListEdit::TActionListEdit(TTobrixProject& project, bool isExtension)
    : FProject(project)
    , FIsExtension(isExtension) {}

const QStringList& TActionListEdit::Actions() const {
    return FIsExtension ? FProject.ExtensionActionList().Items() : FProject.FilenameActionList().Items();
}

int TActionListEdit::Count() const {
    return int(Actions().size());
}

TActionKind TActionListEdit::KindAt(int index) const {
    return ActionRowKind(SplitActionRow(Actions().at(index)));
}

void TActionListEdit::SetAll(const QStringList& actions) {
    if (FIsExtension)
        FProject.SetExtActions(actions);
    else
        FProject.SetActions(actions);
}

// Adding writes the whole list back through SetAll.
void TActionListEdit::Add(const QString& action) {
    QStringList actions = Actions();
    actions.append(action);
    SetAll(actions);
}

void TActionListEdit::Replace(int index, const QString& action) {
    if (FIsExtension)
        FProject.ReplaceExtAction(action, index);
    else
        FProject.ReplaceAction(action, index);
}

// The block is clamped to the list. The rows are passed as "row=action" entries, for example
// "2=...". The row to select comes back, or -1 when the list is left empty. For example, removing
// rows 3 to 4 from 5 rows leaves 3 rows and returns min(3, 2) = 2.
int TActionListEdit::Remove(TRowBlock block) {
    const QStringList& actions = Actions();
    const int first = qMax(0, block.First);
    const int last = qMin(int(actions.size()) - 1, block.Last);
    if (first > last)
        return actions.isEmpty() ? -1 : qMin(block.First, int(actions.size()) - 1);
    QStringList entries;
    for (int row = first; row <= last; ++row)
        entries.append(QString::number(row) + u'=' + actions.at(row));
    if (FIsExtension)
        FProject.RemoveExtActions(entries);
    else
        FProject.RemoveActions(entries);
    const int count = Count();
    return count == 0 ? -1 : qMin(first, count - 1);
}

void TActionListEdit::RemoveAll() {
    if (FIsExtension)
        FProject.RemoveAllExtActions();
    else
        FProject.RemoveAllActions();
}

std::optional<TRowBlock> TActionListEdit::MoveUp(TRowBlock block) {
    QStringList actions = Actions();
    if (block.First < 1 || block.Last >= actions.size() || block.First > block.Last)
        return std::nullopt;
    // The row above the block moves to the block's last place. For block 2 to 3, move(1, 3) shifts
    // the block to rows 1 to 2.
    actions.move(block.First - 1, block.Last);
    SetAll(actions);
    return TRowBlock{block.First - 1, block.Last - 1};
}

std::optional<TRowBlock> TActionListEdit::MoveDown(TRowBlock block) {
    QStringList actions = Actions();
    if (block.First < 0 || block.Last + 1 >= actions.size() || block.First > block.Last)
        return std::nullopt;
    // The row below the block moves to the block's first place, shifting the block down by one.
    actions.move(block.Last + 1, block.First);
    SetAll(actions);
    return TRowBlock{block.First + 1, block.Last + 1};
}

TActionButtonStates TActionListEdit::ButtonStates(std::optional<TRowBlock> block) const {
    const int count = Count();
    TActionButtonStates states;
    // Editing and removing need a non-empty list. Moving also needs a selected block that is not
    // already at the edge.
    states.Edit = states.Remove = states.RemoveAll = count > 0;
    if (block && count > 0) {
        states.MoveUp = block->First > 0;
        states.MoveDown = block->Last < count - 1;
    }
    return states;
}

QString ActionCountText(std::optional<int> currentRow, int count) {
    if (count == 0)
        return QStringLiteral(" 0");
    if (!currentRow || *currentRow < 0 || *currentRow >= count)
        return u' ' + QString::number(count);
    // With a valid current row this gives, for example, " 3/7". Without one it gives " 7", and an
    // empty list gives " 0".
    return u' ' + QString::number(*currentRow + 1) + u'/' + QString::number(count);
}
