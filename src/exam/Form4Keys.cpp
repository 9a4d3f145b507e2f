#include "exam/Form4.h"

#include "platform/BoardKeys.h"

#include <QKeyEvent>
#include <QListWidget>
#include <algorithm>

// The arrows move through the positions as they stand on the sheet (down a column, then across the
// columns), Enter opens the question of the position chosen, as a click on it does.
void Form4::installKeys()
{
    List1->setSelectionMode(QAbstractItemView::SingleSelection);
    if (List1->count() > 0)
        List1->setCurrentRow(0);
    List1->setToolTip(QStringLiteral("方向键选择题号，Enter 打开这道题"));
    new BoardKeyFilter(this, [this](const QKeyEvent& event) { return onSheetKey(event); });
}

int Form4::rowsPerColumn() const
{
    const int rowHeight = std::max(1, List1->gridSize().height());
    return std::max(1, List1->viewport()->height() / rowHeight);
}

bool Form4::onSheetKey(const QKeyEvent& event)
{
    if (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const int count = List1->count();
    const int current = std::max(0, List1->currentRow());
    int step = 0;
    switch (event.key()) {
    case Qt::Key_Up: step = -1; break;
    case Qt::Key_Down: step = 1; break;
    case Qt::Key_Left: step = -rowsPerColumn(); break;
    case Qt::Key_Right: step = rowsPerColumn(); break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (!event.isAutoRepeat() && count > 0 && List1->currentRow() >= 0)
            onEntryChosen(List1->currentRow());
        return true;
    default: return false;
    }
    if (count == 0)
        return true;
    const int target = current + step;
    // A move across the columns that would leave the sheet stays where it is.
    if (target >= 0 && target < count)
        List1->setCurrentRow(target);
    return true;
}
