#pragma once
#include <QString>

// The result row of a finished practice: the run state's result values with the board's
// first-time-right rate as the first score, 0 as the corrected one, and TimeUsedText := the board's
// clock as H:MM:SS; the row is stored, AnsweredCount and both scores go back to 0. Returns false with the reason when the row could not be stored.
bool recordPracticeResult(int rate, qint64 elapsedSeconds, QString* error = nullptr);

// What the learner is told when the row could not be stored.
QString resultNotSavedText(const QString& reason);
