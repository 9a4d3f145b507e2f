// Screen Form4 「（标题）--评分」: the answer sheet after each hand-in; review, correction and the stored result. See docs/screens.md.
#pragma once
#include "platform/Forms.h"

#include <array>

class QKeyEvent;
class QLabel;
class QListWidget;
class QPushButton;

// The answer sheet shown after each hand-in: every position with its right or wrong mark, the
// number right now and the first score. A position takes the learner back to that question on the
// test board; "结束考试" works out the corrected score, stores the result and returns to the main
// board. It has no close button: those are the only ways out.
class Form4 : public Form {
    Q_OBJECT
public:
    Form4();

    std::array<QLabel*, 7> Label1{};   // "共", "题", "您目前做对", "题", "您的最初得分是", "分", the first score
    QLabel* Label2 = nullptr;          // SetSize
    QLabel* Label3 = nullptr;          // right count
    QListWidget* List1 = nullptr;      // 15 columns, filled column by column
    QPushButton* Command2 = nullptr;   // 结束考试

    int rightCount() const { return rightCount_; }

    void onEntryChosen(int index);
    void onEndTestClicked();
    // Arrows and Enter on the sheet; true when the key was the sheet's.
    bool onSheetKey(const QKeyEvent& event);

signals:
    // A position was chosen: CurrentSet is on it and the test board shows it next (the sheet is
    // unloading).
    void questionChosen();
    // "结束考试": the result is stored, the set closed; the answer sheet and the test board unload.
    void finished();

protected:
    bool mayCloseByFrame() override { return false; }

private:
    void buildControls();
    void fillList();
    void installKeys();
    int rowsPerColumn() const;
    int rightCount_ = 0;
};
