#pragma once
#include <QDateTime>
#include <QString>

// Stores one result row in score.dat from the run state's result values (ModeName, SubjectName,
// ChapterText, FirstScore, CorrectedScore, QuestionCount, AnsweredCount, TimeUsedText) and the time
// of the hand-in, then sets AnsweredCount back to 0 whether or not the row could be stored. Every
// value is a bound parameter. Returns false with the reason when the row was not stored.
bool InsertScoreRecord(QString* error = nullptr);

// The hand-in time as stored in 交卷时间: ISO 8601 local time, which sorts by time.
QString handInTimeText(const QDateTime& when);
