#pragma once
#include <QString>
#include <array>

// Question type codes (field tx). The selectors, builders and settings count five of them, always in
// this order; the five-entry groups of the run state are indexed by typeSlot().
inline constexpr int kSingleChoice = 1;
inline constexpr int kMultipleChoice = 2;
inline constexpr int kTrueFalse = 3;
inline constexpr int kOldCaseAnalysis = 4;   // only whole past papers can hold it
inline constexpr int kCaseAnalysis = 5;
inline constexpr int kComposite = 6;

inline constexpr std::array<int, 5> kCountedTypes{kSingleChoice, kMultipleChoice, kTrueFalse, kCaseAnalysis, kComposite};

// 0..4 for the types 1, 2, 3, 5, 6; -1 for any other code.
constexpr int typeSlot(int typeCode)
{
    switch (typeCode) {
    case 1: return 0;
    case 2: return 1;
    case 3: return 2;
    case 5: return 3;
    case 6: return 4;
    default: return -1;
    }
}

// How a question of a type is answered on the boards.
enum class AnswerControls {
    OptionButtons,    // one of the option rows A to E
    CheckBoxes,       // any of the option rows, ticked, then "确定"
    TrueFalse,        // A 正确 or B 错误
    SelfAssessment,   // A 会做 or B 不会, beside the case pane
};

// Everything the program says about one question type, in one place.
struct QuestionType {
    int code = 0;              // tx
    const char* sourceName;    // written in the readable sources and CSV: "单选", "多选", …
    const char* longName;      // also read there: "单项选择", …, "判断题", "不定项选择", …
    const char* boxName;       // the selectors' type boxes and the exam notice: "单项选择", …, "判断选择"
    const char* boardName;     // the boards' header line: "单项选择", …, "判断题"
    AnswerControls controls;   // on a board with the case pane (the case board, the test board)
    const char* markField;     // the settings row's field of the mark per question; null when not set
};

// The six types, in the order of their codes.
inline constexpr std::array<QuestionType, 6> kQuestionTypes{{
    {kSingleChoice, "单选", "单项选择", "单项选择", "单项选择", AnswerControls::OptionButtons, "dfdaixt"},
    {kMultipleChoice, "多选", "多项选择", "多项选择", "多项选择", AnswerControls::CheckBoxes, "dfduoxt"},
    {kTrueFalse, "判断", "判断题", "判断选择", "判断题", AnswerControls::TrueFalse, "dfpaixt"},
    {kOldCaseAnalysis, "不定项", "不定项选择", "不定项选择", "案例分析", AnswerControls::CheckBoxes, nullptr},
    {kCaseAnalysis, "案例", "案例分析", "案例分析", "案例分析", AnswerControls::SelfAssessment, "dfbudxt"},
    {kComposite, "综合", "综合题", "综合题", "综合题", AnswerControls::SelfAssessment, "dfalixt"},
}};

// The type of a code; null for a code outside the table.
constexpr const QuestionType* questionType(int code)
{
    for (const QuestionType& type : kQuestionTypes)
        if (type.code == code)
            return &type;
    return nullptr;
}

// The type counted in slot 0..4 (see typeSlot()).
constexpr const QuestionType& countedType(int slot) { return *questionType(kCountedTypes[static_cast<size_t>(slot)]); }

// How a question of type tx is answered: on a board without the case pane the self-assessed types
// are ticked like a multiple choice. A code outside the table is answered with check boxes.
constexpr AnswerControls answerControls(int tx, bool casePane)
{
    const QuestionType* type = questionType(tx);
    if (!type)
        return AnswerControls::CheckBoxes;
    if (type->controls == AnswerControls::SelfAssessment && !casePane)
        return AnswerControls::CheckBoxes;
    return type->controls;
}

// The one rule of which questions are answered by ticking check boxes: a click on an option row
// ticks its box, and the answer is read from the boxes rather than the option buttons.
constexpr bool ticksCheckBoxes(int tx, bool casePane)
{
    return answerControls(tx, casePane) == AnswerControls::CheckBoxes;
}
