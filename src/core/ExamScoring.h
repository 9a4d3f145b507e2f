#pragma once
#include "core/AnswerList.h"

#include <array>
#include <vector>

// Marking a handed-in test. A position is right when the learner's answer equals its key as text
// (two empty texts are equal); there is no partial credit.

// Positions 1..size whose answer equals the key.
int countRightAnswers(const AnswerList& answers, const AnswerList& keys, int size);

// Whole percent of right positions, rounded down (2 of 3 gives 66, 29 of 100 gives 29); 0 for an
// empty test.
int percentageScore(const AnswerList& answers, const AnswerList& keys, int size);

// Marks by each position's own type (typeByPosition[p] is the tx of position p; index 0 unused):
// a right answer earns the mark of its type (marks indexed by typeSlot). With a deduction, every
// answered but wrong true/false question costs it, and the true/false questions together never
// give less than zero. Type 4 (an indefinite-choice sub-question) earns the multiple-choice mark;
// unknown codes earn nothing. The sums run type by type in the order 1, 2, 3, 4, 5, 6, as a paper
// ordered by type presents them.
float markScore(const std::vector<int>& typeByPosition, const AnswerList& answers, const AnswerList& keys, int size,
                const std::array<float, 5>& marks, float deduction);

// The same over the run state's test in progress (CurrentSet, the two answer lists, SetSize,
// TypeMarks and WrongDeduction).
float ScoreByPercentage();
float ScoreByMarks();
// The marks of the current test with every answer right.
float FullMarks();

// Adds this attempt to the counters of every answered question (selnum + 1, rightnum + 1 when
// right), counts them into AnsweredCount, and leaves CurrentSet on its first row. False, with the
// first refusal in error, when a row could not be written; the other rows are written all the same.
bool UpdateQuestionStats(QString* error = nullptr);
