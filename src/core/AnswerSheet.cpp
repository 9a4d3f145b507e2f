#include "core/AnswerSheet.h"

#include "core/Answers.h"

AnswerSheetMarks answerSheetMarks(const AnswerList& answers, const AnswerList& keys, int size)
{
    AnswerSheetMarks marks;
    for (int position = 1; position <= size; ++position) {
        const bool right = isRightAnswer(answers.at(position), keys.at(position));
        marks.entries << QString::number(position) + (right ? QStringLiteral("√") : QStringLiteral("×"));
        if (right)
            ++marks.rightCount;
    }
    return marks;
}
