#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>

// The counts a selector shows and the lists it offers, read from the question database. Each
// function returns false with the database's message when a statement fails.

struct BankTotals {
    int total = 0;      // questions in the bank
    int done = 0;       // done at least once
    int mastered = 0;   // right in more than half of their judgments
};

bool countBankTotals(const QSqlDatabase& db, const QString& table, BankTotals* totals, QString* error = nullptr);

// The five per-type counts (types 1, 2, 3, 5, 6) under a chapter condition and a history filter,
// one statement per type in that order.
bool countTypesOf(const QSqlDatabase& db, const QString& table, const QString& condition, const QString& filter,
                std::array<int, 5>* counts, QString* error = nullptr);

// BankTypeCounts of the run state, counted over CurrentBankTable under its ChapterCondition and
// HistoryFilter.
bool CountBankTypes(QString* error = nullptr);

// The captions of a bank's chapters (or papers), in the order the chapter table returns them:
// the k-th caption is chapter k.
bool readChapterCaptions(const QSqlDatabase& db, const QString& bankKey, QStringList* captions, QString* error = nullptr);
