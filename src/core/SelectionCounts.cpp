#include "core/SelectionCounts.h"

#include "core/RunState.h"
#include "store/Database.h"
#include "store/QuestionTypes.h"
#include "store/Statements.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// queryCount() into *count; false (count untouched) when the statement fails.
bool countInto(const QSqlDatabase& db, const QString& statement, int* count, QString* error)
{
    bool ok = false;
    const int value = queryCount(db, statement, error, &ok);
    if (ok)
        *count = value;
    return ok;
}
}

bool countBankTotals(const QSqlDatabase& db, const QString& table, BankTotals* totals, QString* error)
{
    return countInto(db, sql::countAll(table), &totals->total, error)
        && countInto(db, sql::countDone(table), &totals->done, error)
        && countInto(db, sql::countMastered(table), &totals->mastered, error);
}

bool countTypesOf(const QSqlDatabase& db, const QString& table, const QString& condition, const QString& filter,
                std::array<int, 5>* counts, QString* error)
{
    std::array<int, 5> result{};
    for (size_t slot = 0; slot < kCountedTypes.size(); ++slot)
        if (!countInto(db, sql::countType(table, kCountedTypes[slot], condition, filter), &result[slot], error))
            return false;
    *counts = result;
    return true;
}

bool CountBankTypes(QString* error)
{
    RunState& state = runState();
    return countTypesOf(state.QuestionDb, state.CurrentBankTable, state.ChapterCondition, state.HistoryFilter,
                      &state.BankTypeCounts, error);
}

bool readChapterCaptions(const QSqlDatabase& db, const QString& bankKey, QStringList* captions, QString* error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql::chapterList(bankKey))) {
        setError(error, query.lastError().text());
        return false;
    }
    captions->clear();
    while (query.next())
        *captions << query.value(0).toString();
    return true;
}
