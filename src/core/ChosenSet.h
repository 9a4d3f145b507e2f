#pragma once
#include "core/RunState.h"

#include <QList>
#include <QString>

// A practice of questions picked one by one (the questions due for review, the hits of a search).
// Their ids go into a temporary table of the QuestionDb connection, and the set is then built as
// every chapter practice is: the history filter of the start names that table, so flagging, the
// board, the redo and the result row work as for any other choice.

// The history filter that selects the picked questions.
QString chosenQuestionsFilter();

// Puts the ids into the picked questions of the run state's QuestionDb (replacing earlier ones).
bool pickQuestions(const QList<int>& ids, QString* error = nullptr);

// The start of a practice of the picked questions over the whole bank: every type that holds some,
// the mode "章节练习", `title` as the set's title and `label` as the chapter text of its result row.
// QuestionCount is 0 when none of the picked questions can be practised. The run state is not
// touched.
bool planPickedPractice(const QString& title, const QString& label, SetSelection* start, QString* error = nullptr);
