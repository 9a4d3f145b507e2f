#pragma once
#include <QString>
#include <QVariant>
#include <array>

// How the test board presents a question of each type.
enum class ExamLayout { Compact, CasePane };
enum class ExamRenderer { SingleChoice, MultipleChoice, TrueFalse, SelfAssessed };

struct ExamQuestionKind {
    QString typeName;
    ExamLayout layout = ExamLayout::Compact;
    ExamRenderer renderer = ExamRenderer::SingleChoice;
};

// From the table of question types: the board name and the controls on a board with the case pane
// (1 单项选择, 2 多项选择, 3 判断题, 5 案例分析 and 6 综合题 self-assessed under the case pane; 4, which
// only whole past papers hold, ticked under "案例分析"); any other code is ticked under no name.
ExamQuestionKind examQuestionKind(int tx);


// " (试题号" + id + "，已做" + (selnum − 1) + "次，做对" + (rightnum − 1) + "次)"
QString historySuffix(const QVariant& id, const QVariant& selnum, const QVariant& rightnum);

// The answer the controls hold: the digits of the ticked boxes in order, or the digit of the one
// selected button ("" when nothing is chosen).
QString answerFromControls(bool checkBoxes, const std::array<bool, 5>& ticked, const std::array<bool, 5>& selected);
