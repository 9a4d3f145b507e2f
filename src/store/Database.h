#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Opening the two SQLite files. A file is opened only when it exists (SQLite's mode=rw), so a
// missing file is reported and never created; connections use WAL journaling so that a killed
// program loses at most the write in progress.

// Opens an existing database file on a connection of its own. On failure returns an invalid
// database and sets *error to a message that names the file.
QSqlDatabase openDatabaseFile(const QString& path, QString* error = nullptr);

// Opens an existing database file only to look at it: the file must be a database that this
// program can read and write, and its journal mode is left as it is, so that a file refused by the
// start-up check is not changed at all.
QSqlDatabase openDatabaseForCheck(const QString& path, QString* error = nullptr);

// Closes the connection and releases its name. The handle passed in is reset.
void closeDatabase(QSqlDatabase& db);

// Checks that an opened file holds the tables a program file must have; returns the empty text
// when it does, else a message naming the file and what is missing.
QString checkTables(const QSqlDatabase& db, const QStringList& tables);

// The tables every score.dat must hold, and the chapter table every test.dat must hold.
QStringList requiredScoreTables();
QStringList requiredQuestionTables();

// Whether the file holds a table of that name (compared without regard to case, as SQLite does).
bool hasTable(const QSqlDatabase& db, const QString& name);

// Runs a statement and returns its first field as an integer (the count statements).
// On failure returns 0, sets *error and *ok := false.
int queryCount(const QSqlDatabase& db, const QString& statement, QString* error = nullptr, bool* ok = nullptr);

// Runs a statement that returns no rows; false and *error on failure.
bool execute(const QSqlDatabase& db, const QString& statement, QString* error = nullptr);
