#include "core/ReviewSchedule.h"

#include "core/RunState.h"
#include "store/ErrorLog.h"
#include "store/StudyTables.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace {
std::function<qint64()>& clockFunction()
{
    static std::function<qint64()> clock;
    return clock;
}

bool fail(const QSqlQuery& query, QString* error)
{
    if (error)
        *error = query.lastError().text();
    return false;
}
}

qint64 reviewClock()
{
    const auto& clock = clockFunction();
    return clock ? clock() : QDateTime::currentSecsSinceEpoch();
}

void setReviewClock(std::function<qint64()> clock) { clockFunction() = std::move(clock); }

namespace {
// The stored state, the review table known to exist.
std::optional<FsrsCard> readReviewCard(const QSqlDatabase& db, const QString& bank, int questionId, QString* error)
{
    QSqlQuery query(db);
    query.prepare(sql::selectReviewState());
    query.addBindValue(bank);
    query.addBindValue(questionId);
    if (!query.exec()) {
        fail(query, error);
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    FsrsCard card;
    const int phase = query.value(0).toInt();
    card.phase = phase >= 0 && phase <= 3 ? static_cast<FsrsPhase>(phase) : FsrsPhase::New;
    card.stability = query.value(1).toDouble();
    card.difficulty = query.value(2).toDouble();
    card.reps = query.value(3).toInt();
    card.lapses = query.value(4).toInt();
    card.lastReview = query.value(5).toLongLong();
    card.due = query.value(6).toLongLong();
    // A row spoiled by hand (no stability) starts over rather than dividing by zero.
    if (card.phase != FsrsPhase::New && !(card.stability > 0))
        card = FsrsCard{};
    return card;
}
}

std::optional<FsrsCard> storedReviewCard(const QSqlDatabase& db, const QString& bank, int questionId, QString* error)
{
    if (!sql::hasReviewTable(db))
        return std::nullopt;
    return readReviewCard(db, bank, questionId, error);
}

bool recordReview(const QSqlDatabase& db, const QString& bank, int questionId, bool right, qint64 now, QString* error)
{
    if (!sql::ensureStudyTables(db, error))
        return false;
    QString readError;
    const std::optional<FsrsCard> stored = readReviewCard(db, bank, questionId, &readError);
    if (!readError.isEmpty()) {
        if (error)
            *error = readError;
        return false;
    }
    const FsrsCard card = reviewCard(stored.value_or(FsrsCard{}), right ? FsrsGrade::Good : FsrsGrade::Again, now);
    QSqlQuery save(db);
    save.prepare(sql::saveReviewState());
    save.addBindValue(bank);
    save.addBindValue(questionId);
    save.addBindValue(static_cast<int>(card.phase));
    save.addBindValue(card.stability);
    save.addBindValue(card.difficulty);
    save.addBindValue(card.reps);
    save.addBindValue(card.lapses);
    save.addBindValue(card.lastReview);
    save.addBindValue(card.due);
    return save.exec() || fail(save, error);
}

bool recordFirstJudgment(const QString& bank, int questionId, bool right)
{
    const QSqlDatabase& db = runState().QuestionDb;
    if (!db.isValid() || !db.isOpen())
        return false;
    QString error;
    if (recordReview(db, bank, questionId, right, reviewClock(), &error))
        return true;
    logUnexpectedError(QStringLiteral("review state of %1 id %2 not saved: %3").arg(bank).arg(questionId).arg(error));
    return false;
}

void forgetReview(const QSqlDatabase& db, const QString& bank, int questionId)
{
    if (!db.isValid() || !db.isOpen() || !sql::hasReviewTable(db))
        return;
    QSqlQuery query(db);
    query.prepare(sql::deleteReviewState());
    query.addBindValue(bank);
    query.addBindValue(questionId);
    if (!query.exec())
        logUnexpectedError(QStringLiteral("review state of %1 id %2 not cleared: %3").arg(bank).arg(questionId).arg(query.lastError().text()));
}

int countDueQuestions(const QSqlDatabase& db, const QString& bank, qint64 now, QString* error)
{
    if (!sql::hasReviewTable(db))
        return 0;
    QSqlQuery query(db);
    query.prepare(sql::countDue(bank));
    query.addBindValue(bank);
    query.addBindValue(now);
    if (!query.exec() || !query.next()) {
        fail(query, error);
        return 0;
    }
    return query.value(0).toInt();
}

QList<int> dueQuestionIds(const QSqlDatabase& db, const QString& bank, qint64 now, QString* error)
{
    QList<int> ids;
    if (!sql::hasReviewTable(db))
        return ids;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(sql::selectDueIds(bank));
    query.addBindValue(bank);
    query.addBindValue(now);
    if (!query.exec()) {
        fail(query, error);
        return ids;
    }
    while (query.next())
        ids << query.value(0).toInt();
    return ids;
}
