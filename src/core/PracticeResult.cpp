#include "core/PracticeResult.h"

#include "core/RunState.h"
#include "core/Answers.h"
#include "core/ScoreRecord.h"

bool recordPracticeResult(int rate, qint64 elapsedSeconds, QString* error)
{
    RunState& state = runState();
    state.TimeUsedText = formatHms(elapsedSeconds);
    ResultRow row = resultRowOfRunState();
    row.firstScore = static_cast<float>(rate);
    row.correctedScore = 0;
    const bool stored = InsertScoreRecord(row, error);
    state.AnsweredCount = 0;
    state.FirstScore = 0;
    state.CorrectedScore = 0;
    return stored;
}

QString resultNotSavedText(const QString& reason)
{
    QString text = QStringLiteral("本次练习已经结束，但成绩没有保存，成绩记录中不会有这次练习。");
    if (!reason.isEmpty())
        text += QLatin1Char('\n') + QStringLiteral("原因：") + reason;
    return text;
}
