#pragma once
#include <QSqlDatabase>
#include <QString>

// Side tables of test.dat that keep what the bank tables do not: the review state of each question
// a learner has answered (its memory model values and when it is due). They are created when first
// needed, so files made before them keep working, and the bank tables' columns never change.
// Every value reaches these statements as a bound parameter.
namespace sql {

// True for a table of test.dat that is not a question bank (the chapter list, the side tables).
bool isSideTable(const QString& name);

// Creates the side tables and their indexes when they are missing (once per connection).
bool ensureStudyTables(const QSqlDatabase& db, QString* error = nullptr);
// True when the review table exists (readers give empty figures on an older file).
bool hasReviewTable(const QSqlDatabase& db);

// review_state: bank, qid, phase, stability, difficulty, reps, lapses, last_review, due (seconds).
QString selectReviewState();     // binds bank, qid
QString saveReviewState();       // binds the nine columns in that order
// The due questions of bank T among the counted types, by id; binds bank and the time.
QString countDue(const QString& table);
QString selectDueIds(const QString& table);

}  // namespace sql
