#pragma once
#include "core/FsrsScheduler.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

// Spaced review of the questions a learner has answered: every first judgment of a question (in a
// practice pass or at a test's hand-in) is a review of the FSRS model, a wrong answer graded
// "again" and a right one "good", kept per bank and question in the review table of test.dat. A
// question is due once its due time has come; one never answered is never due.

// The time the review uses, in seconds since the epoch (tests set their own clock; an empty
// function puts the real one back).
qint64 reviewClock();
void setReviewClock(std::function<qint64()> clock);

// The stored state of a question, if it has been reviewed.
std::optional<FsrsCard> storedReviewCard(const QSqlDatabase& db, const QString& bank, int questionId,
                                         QString* error = nullptr);

// Records the first judgment of a question on the run state's QuestionDb. A refusal is logged and
// leaves the judgment itself as it was: the review state is an extra, never a reason to stop.
bool recordFirstJudgment(const QString& bank, int questionId, bool right);
// The same on any connection at any time.
bool recordReview(const QSqlDatabase& db, const QString& bank, int questionId, bool right, qint64 now,
                  QString* error = nullptr);

// Forgets the review of a question (the editor's save starts its history over); a refusal is
// logged.
void forgetReview(const QSqlDatabase& db, const QString& bank, int questionId);

// The questions of the bank due at `now` among the types a set can hold (0 and no ids on a file
// without review table).
int countDueQuestions(const QSqlDatabase& db, const QString& bank, qint64 now, QString* error = nullptr);
QList<int> dueQuestionIds(const QSqlDatabase& db, const QString& bank, qint64 now, QString* error = nullptr);
