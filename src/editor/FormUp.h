// Screen FormUp 「题目修改，添加解析」: the question editor; corrects the question a practice board shows and takes one's own explanation. See docs/screens.md.
#pragma once
#include "platform/Forms.h"
#include "core/QuestionEdit.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// The question editor: corrects the options, chapter and answer of the question a practice board
// shows (the current record of CurrentSet) and takes the learner's own explanation. "保存后返回"
// writes the record back and shows the corrected question on the board; "不保存返回" changes nothing.
class FormUp : public Form {
    Q_OBJECT
public:
    FormUp();

    // Fills the controls from the current record of CurrentSet.
    void FillEditor();
    // Label6 := the digits of the ticked boxes.
    void BuildAnswerDigits();
    // What the controls hold now, as it would be saved.
    EditedQuestion enteredQuestion() const;

    void onOptionClicked(int option);   // Option1(option): the answer is option + 1
    void onSaveClicked();               // 保存后返回
    void onBackClicked();               // 不保存返回

signals:
    // The editor has unloaded; questionChanged when the saved question is to be shown again.
    void finished(bool questionChanged);

public:
    QLabel* Label1 = nullptr;           // the record's position in the set
    QPlainTextEdit* Text2 = nullptr;    // question text, read only
    std::array<QRadioButton*, 5> Option1{};
    std::array<QCheckBox*, 5> Check1{};
    QPlainTextEdit* Text4 = nullptr;    // A
    QPlainTextEdit* Text5 = nullptr;    // B
    QPlainTextEdit* Text6 = nullptr;    // C
    QPlainTextEdit* Text7 = nullptr;    // D
    QPlainTextEdit* Text8 = nullptr;    // E
    QLabel* Label2 = nullptr;           // 答案
    QLabel* Label6 = nullptr;           // the answer digits
    QLabel* Label4 = nullptr;           // 章号
    QLineEdit* Text3 = nullptr;         // chapter number
    QLabel* Label5 = nullptr;           // 题型
    QLabel* Label7 = nullptr;           // the type code
    QLabel* Label3 = nullptr;           // 解析
    QPlainTextEdit* Text1 = nullptr;    // explanation
    QPushButton* Command1 = nullptr;    // 新增, never enabled
    QPushButton* Command6 = nullptr;    // 保存后返回
    QPushButton* Command9 = nullptr;    // 不保存返回

protected:
    bool mayCloseByFrame() override { return false; }

private:
    void buildControls();
    std::array<QPlainTextEdit*, 5> optionBoxes() const { return {Text4, Text5, Text6, Text7, Text8}; }
    void selectAnswerOption(int option);
    void returnToBoard(bool showQuestionAgain);
};
