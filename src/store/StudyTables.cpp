#include "store/StudyTables.h"

#include "store/Statements.h"

#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>

namespace sql {

namespace {
const QString kReviewTable = QStringLiteral("review_state");

// The types a set can be built of (1, 2, 3, 5, 6): a due question of another type could never be
// practised, so it is not counted either.
const QString kCountedTypesCondition = QStringLiteral(" and q.tx in (1,2,3,5,6) ");

QString dueJoin(const QString& table)
{
    return QStringLiteral(" from review_state r join ") + quoteTable(table)
        + QStringLiteral(" q on q.id = r.qid where r.bank = ? and r.due <= ?") + kCountedTypesCondition;
}
}

bool isSideTable(const QString& name)
{
    const QString lower = name.toLower();
    return lower == QLatin1String("zhang") || lower == kReviewTable || lower.startsWith(QLatin1String("sqlite"));
}

bool ensureStudyTables(const QSqlDatabase& db, QString* error)
{
    // Connection names are never reused, so a name seen once is a connection already prepared.
    static QMutex mutex;
    static QSet<QString> prepared;
    {
        QMutexLocker lock(&mutex);
        if (prepared.contains(db.connectionName()))
            return true;
    }
    QSqlQuery query(db);
    const bool ok = query.exec(QStringLiteral("create table if not exists review_state (bank TEXT NOT NULL, "
                                              "qid INTEGER NOT NULL, phase INTEGER NOT NULL, stability REAL NOT NULL, "
                                              "difficulty REAL NOT NULL, reps INTEGER NOT NULL, lapses INTEGER NOT NULL, "
                                              "last_review INTEGER NOT NULL, due INTEGER NOT NULL, PRIMARY KEY (bank, qid))"))
        && query.exec(QStringLiteral("create index if not exists review_state_due on review_state (bank, due)"));
    if (!ok) {
        if (error)
            *error = query.lastError().text();
        return false;
    }
    QMutexLocker lock(&mutex);
    prepared.insert(db.connectionName());
    return true;
}

bool hasReviewTable(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select count(*) from sqlite_master where type = 'table' and name = ?"));
    query.addBindValue(kReviewTable);
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

QString selectReviewState()
{
    return QStringLiteral("select phase, stability, difficulty, reps, lapses, last_review, due from review_state "
                          "where bank = ? and qid = ?");
}

QString saveReviewState()
{
    return QStringLiteral("insert or replace into review_state (bank, qid, phase, stability, difficulty, reps, lapses, "
                          "last_review, due) values (?, ?, ?, ?, ?, ?, ?, ?, ?)");
}

QString countDue(const QString& table) { return QStringLiteral("select count(*)") + dueJoin(table); }

QString selectDueIds(const QString& table) { return QStringLiteral("select r.qid") + dueJoin(table) + QStringLiteral(" order by r.qid"); }

}  // namespace sql
