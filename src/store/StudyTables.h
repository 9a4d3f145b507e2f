#pragma once
#include <QSqlDatabase>
#include <QString>

// Side tables of test.dat that keep what the bank tables do not: the review state of each question
// a learner has answered (its memory model values and when it is due). They are created when first
// needed, so files made before them keep working, and the bank tables' columns never change.
// Beside them, the statements of the statistics, the review set and the search. Every value reaches
// these statements as a bound parameter; only table names and fixed fragments enter their text.
namespace sql {

// Creates the side tables and their indexes when they are missing (once per connection).
bool ensureStudyTables(const QSqlDatabase& db, QString* error = nullptr);
// True when the review table exists (readers give empty figures on an older file).
bool hasReviewTable(const QSqlDatabase& db);

// review_state: bank, qid, phase, stability, difficulty, reps, lapses, last_review, due (seconds).
QString selectReviewState();     // binds bank, qid
QString saveReviewState();       // binds the nine columns in that order
QString deleteReviewState();     // binds bank, qid
// The due questions of bank T among the counted types, by id; binds bank and the time.
QString countDue(const QString& table);
QString selectDueIds(const QString& table);

// The questions picked one by one for a set (the due ones, the hits of a search): a temporary
// table of the connection, and the history filter that selects its questions.
QString createPickedQuestions();
QString clearPickedQuestions();
QString insertPickedQuestion();   // binds the id
QString pickedQuestionsFilter();

// Statistics: per chapter (zh) the questions, done, mastered, wrong once and marked, with the
// selectors' expressions; the results as the statistics read them; the mock-exam counts and marks
// of the settings row; the questions of each paper by type.
QString chapterFigures(const QString& table);
QString storedResults();
QString mockExamCountsAndMarks();
QString paperTypeCounts(const QString& table);

// Search: every question's id, chapter, type and texts.
QString searchableQuestions(const QString& table);

}  // namespace sql
