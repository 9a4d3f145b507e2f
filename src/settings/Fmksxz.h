// Screen Fmksxz 「考生须知」: the exam notice before a mock exam; counts, marks and time, then the start. See docs/screens.md.
#pragma once
#include "core/RunState.h"
#include "platform/Forms.h"

class QLabel;
class QPushButton;

// The exam notice shown before a mock exam: the subject, the time, one line per question type with
// its count and marks, and the total, all from the run state (the counts first lowered to what the
// bank holds). "更改设置" opens the settings, "开始考试" draws the paper and opens the test board.
class Fmksxz : public Form {
    Q_OBJECT
public:
    Fmksxz();

    QLabel* Label1 = nullptr;    // heading
    QLabel* Label2 = nullptr;    // 一、考试科目
    QLabel* Label3 = nullptr;    // 二、考试时间
    QLabel* Label4 = nullptr;    // 三、考试内容
    QLabel* Label5 = nullptr;    // SetTitle
    QLabel* Label6 = nullptr;    // time line
    QLabel* Label7 = nullptr;    // type 1
    QLabel* Label8 = nullptr;    // type 2
    QLabel* Label9 = nullptr;    // type 3
    QLabel* Label10 = nullptr;   // type 5
    QLabel* Label14 = nullptr;   // type 6
    QLabel* Label13 = nullptr;   // total
    QLabel* Label15 = nullptr;   // the true/false deduction
    QLabel* Label11 = nullptr;   // 四、注意事项
    QLabel* Label12 = nullptr;   // the rules of conduct
    QPushButton* Command1 = nullptr;   // 更改设置
    QPushButton* Command2 = nullptr;   // 开始考试

    void onChangeSettingsClicked();
    void onStartClicked();

signals:
    // "更改设置": the exam settings come next (the notice is unloading).
    void settingsRequested();
    // "开始考试" with the selection of the exam (its SetTitle and QuestionCount): the navigator draws
    // the paper, shows the test board and unloads the notice, or tells the learner why not and
    // leaves the notice up.
    void startRequested(const SetSelection& start);

protected:
    // No control box: the notice is left through its two buttons.
    bool mayCloseByFrame() override { return false; }

private:
    void buildControls();
    void fillLines();
    void setLine(QLabel* label, const QString& text);
};
