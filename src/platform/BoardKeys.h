#pragma once
#include <QObject>
#include <QString>
#include <functional>

class QKeyEvent;
class QWidget;

// Answering by keyboard on the practice and test boards. The keys:
//   A–E or 1–5        the option row A to E (chooses it, or ticks its box on a multiple-choice question)
//   Y / N             on a question answered with two rows (判断: 正确 / 错误; a case: 会做 / 不会),
//                     the first or the second row, as A / B and 1 / 2 do
//   Enter             "确定" where that button shows, else the next question
//   → or PageDown     the next question
//   ← or PageUp       the previous question
//   Space             the next question, once the question on display has been judged
// Keys held with Ctrl, Alt or Meta are left alone (copying and the like).
enum class BoardKeyAction { None, Row, Confirm, Next, Previous, NextAfterJudgment };

struct BoardKey {
    BoardKeyAction action = BoardKeyAction::None;
    int row = -1;   // 0 to 4 for Row
};

BoardKey boardKeyOf(int key, Qt::KeyboardModifiers modifiers, bool twoRowQuestion);

// The key a button's tooltip names, e.g. "快捷键：→ 或 PageDown".
QString keyHint(BoardKeyAction action, int row = -1);

// A control a key may act on: shown and enabled.
bool reachableByKey(const QWidget* control);

// Hands the key presses of a screen and of every control on it to handler before the control sees
// them; the handler returns true for a key it has used. Keys typed into a text box (the seconds
// boxes, a line edit) stay with the box, and nothing is handed over while a modal window other than
// the screen is up. Install it after the screen's controls exist.
class BoardKeyFilter : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<bool(const QKeyEvent&)>;
    BoardKeyFilter(QWidget* screen, Handler handler);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* screen_;
    Handler handler_;
};
