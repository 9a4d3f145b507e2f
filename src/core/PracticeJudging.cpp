#include "core/PracticeJudging.h"

#include "core/RunState.h"
#include "core/Answers.h"
#include "store/ProgramFolder.h"
#include "store/Database.h"
#include "store/Statements.h"

Judgment judgePracticeAnswer(const QString& answer)
{
    RunState& state = runState();
    const int position = state.CurrentPosition;
    state.AnsweredBefore = !state.UserAnswerList.at(position).isEmpty();
    state.UserAnswerList.set(position, answer);

    Judgment judgment;
    judgment.right = isRightAnswer(answer, state.AnswerKeyList.at(position));
    judgment.first = !state.AnsweredBefore;
    if (!judgment.first)
        return judgment;

    ++state.FirstAnswerCount;
    if (judgment.right)
        ++state.FirstRightCount;
    if (state.CurrentSet && state.CurrentSet->hasCurrent()) {
        RecordSet& set = *state.CurrentSet;
        set.setField(QStringLiteral("selnum"), set.field(QStringLiteral("selnum")).toInt() + 1);
        if (judgment.right)
            set.setField(QStringLiteral("rightnum"), set.field(QStringLiteral("rightnum")).toInt() + 1);
        judgment.rowSaved = set.update();
        if (!judgment.rowSaved)
            judgment.rowError = set.lastError();
        // A question answered right at first leaves the selection, so a redo offers only the rest.
        else if (judgment.right)
            judgment.rowSaved = execute(state.QuestionDb,
                                        sql::unselectQuestion(state.CurrentBankTable, set.field(QStringLiteral("id")).toLongLong()),
                                        &judgment.rowError);
    }
    ++state.AnsweredCount;
    return judgment;
}

int practiceRateOf(int firstRight, int firstAnswered)
{
    // Whole numbers: a floating-point quotient would show 29 of 100 as 28 %.
    if (firstAnswered <= 0)
        return 0;
    return static_cast<int>(static_cast<qint64>(firstRight) * 100 / firstAnswered);
}

QString rateText(int rate) { return QStringLiteral("首正率：") + QString::number(rate) + QStringLiteral("%"); }

QString answerOfTicked(const bool ticked[5])
{
    QString answer;
    for (int row = 0; row < 5; ++row)
        if (ticked[row])
            answer += QChar(u'1' + row);
    return answer;
}

QString rightSoundPath() { return dataFolder() + QStringLiteral("/mc2.wav"); }
QString wrongSoundPath() { return dataFolder() + QStringLiteral("/mc1.wav"); }
