#include "core/ChosenSet.h"

#include "store/Database.h"
#include "store/QuestionTypes.h"
#include "store/Statements.h"
#include "store/StudyTables.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>

QString chosenQuestionsFilter() { return sql::pickedQuestionsFilter(); }

bool pickQuestions(const QList<int>& ids, QString* error)
{
    QSqlDatabase& db = runState().QuestionDb;
    QSqlQuery query(db);
    auto failed = [&] {
        if (error)
            *error = query.lastError().text();
        return false;
    };
    if (!query.exec(sql::createPickedQuestions()) || !query.exec(sql::clearPickedQuestions()))
        return failed();
    if (ids.isEmpty())
        return true;
    const bool inTransaction = db.transaction();
    query.prepare(sql::insertPickedQuestion());
    QVariantList values;
    values.reserve(ids.size());
    for (int id : ids)
        values << id;
    query.addBindValue(values);
    const bool ok = query.execBatch();
    if (inTransaction)
        ok ? db.commit() : db.rollback();
    return ok || failed();
}

bool planPickedPractice(const QString& title, const QString& label, SetSelection* start, QString* error)
{
    RunState& state = runState();
    SetSelection planned = state.selection();
    planned.ChapterCondition.clear();
    planned.HistoryFilter = chosenQuestionsFilter();
    planned.MarkScoring = false;
    planned.ModeName = QStringLiteral("章节练习");
    planned.SetTitle = title;
    planned.ChapterText = label;
    planned.QuestionCount = 0;
    for (size_t slot = 0; slot < kCountedTypes.size(); ++slot) {
        bool ok = true;
        const int count = queryCount(state.QuestionDb,
                                     sql::countType(planned.CurrentBankTable, kCountedTypes[slot], planned.ChapterCondition,
                                                    planned.HistoryFilter),
                                     error, &ok);
        if (!ok)
            return false;
        planned.BankTypeCounts[slot] = count;
        planned.TypeCounts[slot] = count;
        planned.QuestionCount += count;
    }
    *start = planned;
    return true;
}
