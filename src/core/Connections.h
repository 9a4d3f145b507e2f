#pragma once
#include <QString>

// The connection routines of the run state. Each open makes a new connection and replaces the one
// held; a failure leaves no connection and returns false with a message naming the file.
bool OpenQuestionDb(QString* error = nullptr);
void CloseQuestionDb();
bool OpenScoreDb(QString* error = nullptr);
void CloseScoreDb();

// Closes and releases CurrentSet (writing back a pending change).
void closeCurrentSet();

// Closes CurrentSet and opens a new one on QuestionDb with the statement, kept in SqlText. On
// failure nothing is left open and *error tells why.
bool openCurrentSet(const QString& statement, QString* error = nullptr);
