#include "core/ScoreRecord.h"

#include "core/Connections.h"
#include "core/RunState.h"
#include "store/Statements.h"

#include <QSqlError>
#include <QSqlQuery>

QString handInTimeText(const QDateTime& when) { return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

bool InsertScoreRecord(QString* error)
{
    RunState& state = runState();
    bool stored = false;
    QString reason;
    if (OpenScoreDb(&reason)) {
        QSqlQuery insert(state.ScoreDb);
        insert.prepare(sql::insertScore());
        insert.addBindValue(state.ModeName);
        insert.addBindValue(handInTimeText(QDateTime::currentDateTime()));
        insert.addBindValue(state.SubjectName);
        insert.addBindValue(state.ChapterText);
        insert.addBindValue(static_cast<double>(state.FirstScore));
        insert.addBindValue(static_cast<double>(state.CorrectedScore));
        insert.addBindValue(state.QuestionCount);
        insert.addBindValue(state.AnsweredCount);
        insert.addBindValue(state.TimeUsedText);
        stored = insert.exec();
        if (!stored)
            reason = insert.lastError().text();
        insert.finish();
    }
    CloseScoreDb();
    state.AnsweredCount = 0;
    if (error)
        *error = reason;
    return stored;
}
