#pragma once
#include <QString>

// Judging of a practice answer against the key at the run state's CurrentPosition. The statistics of
// a question change only at its first judgment in a pass (its entry in UserAnswerList still empty):
// selnum + 1, and when right also rightnum + 1 and havesel := 0, written to the row at once; the
// practice counters FirstAnswerCount, FirstRightCount and AnsweredCount move with them.

struct Judgment {
    bool right = false;
    bool first = false;        // the first judgment of the question in this pass
    bool rowSaved = true;      // false when the database refused the row's new statistics
    QString rowError;
};

// Stores the answer at CurrentPosition (setting AnsweredBefore), judges it and, at a first
// judgment, counts it and writes the current row of CurrentSet.
Judgment judgePracticeAnswer(const QString& answer);

// The first-time-right rate in whole percent, truncated: 2 of 3 gives 66, 9 of 13 gives 69.
int practiceRateOf(int firstRight, int firstAnswered);
QString rateText(int rate);   // "首正率：" + rate + "%"

// The digits "1" to "5" of the ticked rows, in ascending order.
QString answerOfTicked(const bool ticked[5]);

// The wave files of a right and a wrong answer, below the program's folder.
QString rightSoundPath();
QString wrongSoundPath();
