// Screen Formcsdt 「（标题）——共 n 题」: the test board; a timed chapter test, mock exam or past paper, handed in to the answer sheet. See docs/screens.md.
#pragma once
#include "platform/Forms.h"
#include "core/Countdown.h"
#include "core/ExamQuestionRules.h"

#include <array>

class ClickableLabel;
class HtmlView;
class QCheckBox;
class QComboBox;
class QKeyEvent;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;

// The test board: one question of CurrentSet at a time with its picture, answered freely and never
// judged while the test runs; a countdown that allows handing in after the minimum time and hands
// in by itself when the time is up. Handing in marks the test once, hides the board and shows the
// answer sheet, which brings the learner back here to review ("显答案") and correct answers.
class Formcsdt : public Form {
    Q_OBJECT
public:
    Formcsdt();

    HtmlView* WebBrowser1 = nullptr;
    QLabel* Label14 = nullptr;   // AppTitle, behind the view
    QLabel* Label6 = nullptr;    // type header
    QLabel* Label5 = nullptr;    // countdown
    QCheckBox* Check4 = nullptr; // 标记本题
    QLabel* Label8 = nullptr;    // frame behind the question
    QLabel* Label2 = nullptr;    // question text
    std::array<QRadioButton*, 5> Option1{};
    std::array<QCheckBox*, 5> Check1{};
    std::array<ClickableLabel*, 5> Label3{};
    QCheckBox* Check3 = nullptr; // 显答案
    QCheckBox* Check2 = nullptr; // 自翻页
    QPushButton* Command6 = nullptr;   // 第一题
    QPushButton* Command1 = nullptr;   // 上一题
    QPushButton* Command2 = nullptr;   // 下一题
    QPushButton* Command5 = nullptr;   // 最末题
    QPushButton* Command3 = nullptr;   // 交卷
    QCheckBox* Check6 = nullptr; // 文字加粗
    QComboBox* Combo3 = nullptr; // font size
    ClickableLabel* Image1 = nullptr;  // calculator
    QLabel* Label4 = nullptr;    // key and explanation
    QTimer* Timer1 = nullptr;    // countdown, 1000 ms
    QTimer* Timer2 = nullptr;    // auto-advance

    // Shows CurrentSet's current question, its picture included; RedrawTestQuestion keeps the picture.
    void ShowTestQuestion();
    void RedrawTestQuestion();
    // Copies the controls into UserAnswerList at the position of the question on display.
    void SaveTestAnswer();
    // "交卷": scores the test at its first hand-in only, hides the board and shows the answer sheet.
    void SubmitTest();
    // TimeUsedText := the elapsed time as H:MM:SS.
    void FormatTimeUsed();

    // Handlers (tests call them as the controls and timers do).
    void onCountdownTick();
    void onAutoAdvanceTick();
    void onFirstClicked();
    void onPreviousClicked();
    void onNextClicked();
    void onLastClicked();
    void onOptionClicked(int index);
    void onCheckClicked(int index);
    void onOptionTextClicked(int index);
    void onShowAnswerClicked();
    void onMarkClicked();
    void onFontSizeChosen();
    void onBoldClicked();
    void onCalculatorClicked();
    // A key pressed on the board (see platform/BoardKeys.h); true when the key was the board's.
    bool onBoardKey(const QKeyEvent& event);

    bool isSubmitted() const { return submitted_; }
    const Countdown& countdown() const { return countdown_; }
    ExamLayout currentLayout() const { return layout_; }

signals:
    // Handed in and marked: the answer sheet comes next (unless it is on screen already).
    void handedIn();

protected:
    bool mayCloseByFrame() override;
    // The clocks stop at once: a tick between unloading and deletion must not hand in again.
    void onUnload() override;

private:
    void buildControls();
    void installKeys();
    void applyColours();
    void showQuestion(bool withPicture);
    void useLayout(ExamLayout layout);
    void render(const ExamQuestionKind& kind, int tx);
    void setMark(bool marked);
    void clearOptionButtons();
    void paintRow(int index, quint32 colour);
    void applyTextFont();
    template <class Move>
    void navigate(Move move);

    Countdown countdown_;
    bool submitted_ = false;
    int displayedType_ = 0;
    bool twoRowQuestion_ = false;   // 判断 or a self-assessed case: Y and N answer too
    ExamLayout layout_ = ExamLayout::Compact;
};
