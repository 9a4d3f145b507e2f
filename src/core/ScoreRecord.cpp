#include "core/ScoreRecord.h"
#include "store/SingleNumber.h"

#include "core/AutomaticBackups.h"
#include "core/Connections.h"
#include "core/RunState.h"
#include "store/ErrorLog.h"
#include "store/Statements.h"

#include <QSqlError>
#include <QSqlQuery>

QString handInTimeText(const QDateTime& when) { return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")); }

ResultRow resultRowOfRunState()
{
    const RunState& state = runState();
    ResultRow row;
    row.modeName = state.ModeName;
    row.handedIn = QDateTime::currentDateTime();
    row.subjectName = state.SubjectName;
    row.chapterText = state.ChapterText;
    row.firstScore = state.FirstScore;
    row.correctedScore = state.CorrectedScore;
    row.questionCount = state.QuestionCount;
    row.answeredCount = state.AnsweredCount;
    row.timeUsedText = state.TimeUsedText;
    return row;
}

bool InsertScoreRecord(const ResultRow& row, QString* error)
{
    bool stored = false;
    QString reason;
    if (OpenScoreDb(&reason)) {
        QSqlQuery insert(runState().ScoreDb);
        insert.prepare(sql::insertScore());
        insert.addBindValue(row.modeName);
        insert.addBindValue(handInTimeText(row.handedIn));
        insert.addBindValue(row.subjectName);
        insert.addBindValue(row.chapterText);
        insert.addBindValue(decimalOfSingle(row.firstScore));
        insert.addBindValue(decimalOfSingle(row.correctedScore));
        insert.addBindValue(row.questionCount);
        insert.addBindValue(row.answeredCount);
        insert.addBindValue(row.timeUsedText);
        stored = insert.exec();
        if (!stored) {
            reason = insert.lastError().text();
            logUnexpectedError(QStringLiteral("score.dat: ") + reason);
        }
        insert.finish();
    }
    CloseScoreDb();
    if (stored)
        backupAfterResult();
    if (error)
        *error = reason;
    return stored;
}

bool recordRunStateResult(QString* error)
{
    const bool stored = InsertScoreRecord(resultRowOfRunState(), error);
    runState().AnsweredCount = 0;
    return stored;
}
