#include "store/StudyTables.h"

#include "store/Database.h"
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

bool hasReviewTable(const QSqlDatabase& db) { return hasTable(db, kReviewTable); }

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

QString createPickedQuestions() { return QStringLiteral("create temp table if not exists picked_questions (id INTEGER PRIMARY KEY)"); }
QString clearPickedQuestions() { return QStringLiteral("delete from temp.picked_questions"); }
QString insertPickedQuestion() { return QStringLiteral("insert or ignore into temp.picked_questions (id) values (?)"); }
QString pickedQuestionsFilter() { return QStringLiteral(" and id in (select id from temp.picked_questions) "); }

QString chapterFigures(const QString& table)
{
    return QStringLiteral("select zh, count(*), sum(selnum>1), sum(CAST(rightnum-1 AS REAL)/selnum*100>50), "
                          "sum(selnum-rightnum>0), sum(bz=true) from ")
        + quoteTable(table) + QStringLiteral(" group by zh");
}

QString storedResults() { return QStringLiteral("select 练习方式, 考试科目, 章节号, 交卷时间, 成绩, 已答 from score"); }

QString mockExamCountsAndMarks()
{
    return QStringLiteral("select MNdaixt, MNduoxt, MNpaixt, MNbudxt, MNalixt, DFdaixt, DFduoxt, DFpaixt, DFbudxt, DFalixt from regid");
}

QString paperTypeCounts(const QString& table)
{
    return QStringLiteral("select th, tx, count(*) from ") + quoteTable(table) + QStringLiteral(" group by th, tx");
}

QString searchableQuestions(const QString& table)
{
    return QStringLiteral("select id, zh, tx, tm, A, B, C, D, E, jx from ") + quoteTable(table);
}

QString deleteReviewState() { return QStringLiteral("delete from review_state where bank = ? and qid = ?"); }

QString countDue(const QString& table) { return QStringLiteral("select count(*)") + dueJoin(table); }

QString selectDueIds(const QString& table) { return QStringLiteral("select r.qid") + dueJoin(table) + QStringLiteral(" order by r.qid"); }

}  // namespace sql
