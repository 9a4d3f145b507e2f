#pragma once
#include "core/PracticeFlow.h"
#include "store/QuestionTypes.h"
#include "platform/Forms.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>

class ClickableLabel;
class QKeyEvent;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class ScrollingText;

// A chapter-practice board: shows one question of CurrentSet at a time, judges every answer the
// moment it is given, keeps the clock and the first-time-right rate, offers the redo at the end of
// a pass and ends the practice with exactly one result row, whichever way it ends.
//
// The boards differ only in what a board supplies below: the geometry and the captions that differ
// (set in its constructor, which then calls completeLoad), the type table of the display, the rows
// answered with check boxes and the font sizes offered.
class PracticeBoard : public Form {
    Q_OBJECT
public:
    ~PracticeBoard() override;

    // Shows the current record of CurrentSet; the caller guarantees that there is one.
    void ShowPracticeQuestion();
    // Repaints the board's own colours from the run state (background, question block, the
    // backgrounds of the option check boxes); the option rows follow at the next question shown.
    void applyColours();
    // Ends the practice: stores its result row once, closes the set and the question database,
    // unloads the board and reports finished(). Tells the learner when the row was not saved.
    void FinishPractice();
    // The board goes behind a screen opened over it (editor, colour scheme): a pending auto-advance
    // or delayed judging would move or judge the set behind that screen, so they are called off.
    void stepAside();

    bool practiceFinished() const { return flow_.finished(); }
    int practiceRate() const { return flow_.rate(); }
    qint64 elapsedSeconds() const { return flow_.elapsedSeconds(); }

    // The digits of the ticked rows; colours each ticked row right or wrong against the key and sets
    // CurrentPosition.
    QString ReadTickedAnswer();

    // Handlers (tests call them directly, the controls call them on clicks and ticks).
    void onOptionClicked(int row);        // judges the single answer row + 1
    void onRowClicked(int row);           // a click on an option row's text
    void onTickBoxClicked(int row);       // colours a ticked or cleared row
    void onConfirmClicked();              // "确定": judges the ticked boxes
    void onPreviousClicked();             // "上一题"
    void onNextClicked();                 // "下一题"
    void onHandInClicked();               // "交卷"
    void onClockTick();                   // Timer1
    void onAutoAdvanceTick();             // Timer2
    void onDelayedJudgingTick();          // Timer3
    void onAutoAdvanceSecondsChanged();   // Combo1 edited
    void onJudgingDelaySecondsChanged();  // Combo2 edited
    void onFontSizeChosen();              // Combo3
    void onBoldClicked();                 // Check6
    void onMarkClicked();                 // Check4
    void onEditorLinkClicked();           // Label9
    void onColourLinkClicked();           // Label13
    void onCalculatorClicked();           // Image1
    // A key pressed on the board (see platform/BoardKeys.h); true when the key was the board's.
    bool onBoardKey(const QKeyEvent& event);

    // Top line.
    QLabel* Label6 = nullptr;              // header: type name and history
    QLabel* Label10 = nullptr;             // the rate
    QLabel* Label5 = nullptr;              // time used
    QCheckBox* Check4 = nullptr;           // 标记本题
    // Question block.
    QLabel* Label8 = nullptr;              // frame behind the question
    ScrollingText* Label2Area = nullptr;
    QLabel* Label2 = nullptr;              // the numbered question text
    QLabel* Label11 = nullptr;             // √
    QLabel* Label12 = nullptr;             // ×
    // Option rows A to E.
    std::array<ClickableLabel*, 5> Label3{};
    std::array<QRadioButton*, 5> Option1{};
    std::array<QCheckBox*, 5> Check1{};
    // Buttons and options.
    QCheckBox* Check2 = nullptr;           // 自动翻页
    QComboBox* Combo1 = nullptr;           // its seconds
    QCheckBox* Check3 = nullptr;           // 多选判断
    QComboBox* Combo2 = nullptr;           // its seconds
    QPushButton* Command1 = nullptr;       // 上一题
    QPushButton* Command2 = nullptr;       // 下一题
    QPushButton* Command3 = nullptr;       // 确定
    QPushButton* Command4 = nullptr;       // 交卷
    QCheckBox* Check6 = nullptr;           // 文字加粗
    QComboBox* Combo3 = nullptr;           // font size
    ClickableLabel* Image1 = nullptr;      // calculator
    QCheckBox* Check5 = nullptr;           // sounds
    ClickableLabel* Label13 = nullptr;     // colour link
    ClickableLabel* Label9 = nullptr;      // editor link
    // Explanation.
    ScrollingText* Label4Area = nullptr;
    QLabel* Label4 = nullptr;
    QTimer* Timer1 = nullptr;              // clock
    QTimer* Timer2 = nullptr;              // auto-advance
    QTimer* Timer3 = nullptr;              // delayed judging

signals:
    // The learner asked for the question editor ("我来写解析或改错") or the colour scheme; the board
    // stays until the screen has opened (then stepAside()).
    void editorRequested();
    void colourSchemeRequested();
    // The redo of the pass is open as CurrentSet, to be shown from its first question.
    void redoSetOpened();
    // The practice has ended and the board is unloading.
    void finished();

protected:
    PracticeBoard();

    enum class Renderer { SingleChoice, MultipleChoice, TrueFalse, SelfAssessment };
    struct DisplayRule {
        QString typeName;
        Renderer renderer = Renderer::SingleChoice;
        bool confirmShown = false;   // "确定"
    };
    // The board's type table; nothing for a type it does not show (the question shown before then
    // stays on the board).
    virtual std::optional<DisplayRule> displayRuleFor(int tx) const = 0;
    // A type as the table of question types has it, on a board with or without the case pane.
    static DisplayRule displayRuleOf(const QuestionType& type, bool casePane);
    // Whether a click on an option row of this type ticks its check box (else it chooses the row).
    virtual bool isCheckBoxRow(int tx) const = 0;
    // The board with the case pane; its links set CaseBoardActive so the screens they open return to it.
    virtual bool isCaseBoard() const = 0;
    // Before the type table is consulted (the case board shows the question's picture here).
    virtual void beforeQuestionShown() {}
    // Once the type table has given a rule (the case board chooses its layout here).
    virtual void applyLayoutFor(int tx) { Q_UNUSED(tx); }

    // The end of a board's constructor, once every control is placed: caption, clock, colours and
    // the font sizes offered ("12" chosen).
    void completeLoad(const QStringList& fontSizes);

    void onUnload() override;

private:
    void buildControls();
    void connectControls();
    void installKeys();

    void beginRender();
    void setQuestionLine();
    void setOptionRows(int rows);
    void renderSingleChoice();
    void renderMultipleChoice();
    void renderTwoRows(const QString& first, const QString& second);

    void selectOption(int row);
    void setRowColour(int row, quint32 colour);
    void showMarks(bool right);
    void showRateAndExplanation();
    void playJudgmentSound(bool right);
    void reportRowNotSaved(const QString& reason);
    void armTimer(QTimer* timer, QComboBox* seconds);
    void endOfSet();
    void stopDelays();
    std::array<QLabel*, 7> textLabels() const;

    PracticeFlow flow_;
    bool twoRowQuestion_ = false;   // 判断 or a self-assessed case: Y and N answer too
};
