#include "exam/Formcsdt.h"

#include "platform/BoardKeys.h"
#include "platform/ClickableLabel.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

// The test board judges nothing while the test runs: Enter is the next question and the space bar
// keeps its usual meaning. Keys act through the mouse's handlers, on what the mouse could reach.
void Formcsdt::installKeys()
{
    for (int row = 0; row < 5; ++row) {
        const QString hint = keyHint(BoardKeyAction::Row, row);
        Label3[static_cast<size_t>(row)]->setToolTip(hint);
        Option1[static_cast<size_t>(row)]->setToolTip(hint);
        Check1[static_cast<size_t>(row)]->setToolTip(hint);
    }
    Command1->setToolTip(keyHint(BoardKeyAction::Previous));
    Command2->setToolTip(QStringLiteral("快捷键：→、PageDown 或 Enter"));
    new BoardKeyFilter(this, [this](const QKeyEvent& event) { return onBoardKey(event); });
}

bool Formcsdt::onBoardKey(const QKeyEvent& event)
{
    const BoardKey key = boardKeyOf(event.key(), event.modifiers(), twoRowQuestion_);
    switch (key.action) {
    case BoardKeyAction::None:
    case BoardKeyAction::NextAfterJudgment: return false;
    case BoardKeyAction::Row: {
        if (event.isAutoRepeat())
            return true;
        const auto row = static_cast<size_t>(key.row);
        if (reachableByKey(Label3[row]) && (reachableByKey(Option1[row]) || reachableByKey(Check1[row])))
            onOptionTextClicked(key.row);
        return true;
    }
    case BoardKeyAction::Confirm:
    case BoardKeyAction::Next:
        if (reachableByKey(Command2))
            Command2->click();
        return true;
    case BoardKeyAction::Previous:
        if (reachableByKey(Command1))
            Command1->click();
        return true;
    }
    return false;
}
