#pragma once
#include <QString>
#include <QStringList>
#include <QList>

// Every stored result, newest hand-in first: the field names of the results table in its own order,
// and each row's values as text.
struct ScoreHistory {
    QStringList headers;
    QList<QStringList> rows;
};

// Reads the results through ScoreDb (opened and closed here). False with a message when score.dat
// cannot be read.
bool readScoreHistory(ScoreHistory* history, QString* error);

// Widths (twips) and alignments of the history's columns, by position; positions past the table's
// end take the last entry.
int historyColumnWidth(int position);              // 1-based
Qt::Alignment historyColumnAlignment(int position);
