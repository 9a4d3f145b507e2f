#include "practice/PracticeBoard.h"

#include "platform/BoardKeys.h"
#include "platform/ClickableLabel.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

// Keys act through the same handlers as the mouse, and only on what the mouse could reach.
void PracticeBoard::installKeys()
{
    for (int row = 0; row < 5; ++row) {
        const QString hint = keyHint(BoardKeyAction::Row, row);
        Label3[row]->setToolTip(hint);
        Option1[row]->setToolTip(hint);
        Check1[row]->setToolTip(hint);
    }
    Command1->setToolTip(keyHint(BoardKeyAction::Previous));
    Command2->setToolTip(keyHint(BoardKeyAction::NextAfterJudgment));
    Command3->setToolTip(keyHint(BoardKeyAction::Confirm));
    new BoardKeyFilter(this, [this](const QKeyEvent& event) { return onBoardKey(event); });
}

bool PracticeBoard::onBoardKey(const QKeyEvent& event)
{
    const BoardKey key = boardKeyOf(event.key(), event.modifiers(), twoRowQuestion_);
    switch (key.action) {
    case BoardKeyAction::None: return false;
    case BoardKeyAction::Row: {
        // A held key would answer again and again.
        if (event.isAutoRepeat() || flow_.finished())
            return true;
        QWidget* control = twoRowQuestion_ || !Check1[key.row]->isVisible() ? static_cast<QWidget*>(Option1[key.row])
                                                                            : static_cast<QWidget*>(Check1[key.row]);
        if (reachableByKey(Label3[key.row]) && reachableByKey(control))
            onRowClicked(key.row);
        return true;
    }
    case BoardKeyAction::Confirm:
        if (event.isAutoRepeat())
            return true;
        if (reachableByKey(Command3))
            Command3->click();
        else if (reachableByKey(Command2))
            Command2->click();
        return true;
    case BoardKeyAction::Next:
        if (reachableByKey(Command2))
            Command2->click();
        return true;
    case BoardKeyAction::Previous:
        if (reachableByKey(Command1))
            Command1->click();
        return true;
    case BoardKeyAction::NextAfterJudgment:
        // Before a judgment the space bar keeps its usual meaning for the control that has the focus.
        if (flow_.finished() || flow_.givenAnswer().isEmpty())
            return false;
        if (!event.isAutoRepeat() && reachableByKey(Command2))
            Command2->click();
        return true;
    }
    return false;
}
