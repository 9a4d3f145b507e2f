#pragma once
#include "core/AnswerList.h"

#include <QStringList>

// The answer sheet's marks: one entry per position, the position followed by "√" when the answer
// equals the key and "×" otherwise ("1√", "2×", …), and the number of right positions.
struct AnswerSheetMarks {
    QStringList entries;
    int rightCount = 0;
};

AnswerSheetMarks answerSheetMarks(const AnswerList& answers, const AnswerList& keys, int size);
