#include "core/PracticeFlow.h"

#include "core/Answers.h"
#include "core/Connections.h"
#include "core/PracticeResult.h"
#include "core/RunState.h"

#include <climits>
#include <cmath>

namespace {
RecordSet* openSet()
{
    RecordSet* set = runState().CurrentSet.get();
    return set && set->isOpen() ? set : nullptr;
}

RecordSet* currentRecord()
{
    RecordSet* set = openSet();
    return set && set->hasCurrent() ? set : nullptr;
}
}

PracticeFlow::Move PracticeFlow::previous()
{
    RecordSet* set = openSet();
    if (!set)
        return Move::Nothing;
    if (!set->bof())
        set->movePrevious();
    if (set->bof() && set->recordCount() > 0)
        set->moveFirst();
    return set->hasCurrent() ? Move::Question : Move::Nothing;
}

PracticeFlow::Move PracticeFlow::next()
{
    RecordSet* set = openSet();
    if (!set)
        return Move::Nothing;
    if (!set->eof())
        set->moveNext();
    if (!set->eof())
        return Move::Question;
    return set->recordCount() == 0 ? Move::Nothing : Move::EndOfPass;
}

PracticeFlow::PassEnd PracticeFlow::passEnd() const
{
    const RunState& state = runState();
    return state.FirstRightCount >= state.SetSize ? PassEnd::AllRight : PassEnd::SomeLeft;
}

SetOpening PracticeFlow::redo(QString* error)
{
    closeCurrentSet();
    const SetOpening opening = reopenRedoSet(error);
    if (opening == SetOpening::Opened)
        runState().CurrentSet->moveFirst();
    return opening;
}

int PracticeFlow::enterCurrentQuestion()
{
    RunState& state = runState();
    const RecordSet* set = currentRecord();
    state.CurrentPosition = set ? set->absolutePosition() : 0;
    return state.CurrentPosition;
}

QString PracticeFlow::givenAnswer() const
{
    const RunState& state = runState();
    return state.UserAnswerList.at(state.CurrentPosition);
}

QString PracticeFlow::key() const
{
    const RunState& state = runState();
    return state.AnswerKeyList.at(state.CurrentPosition);
}

Judgment PracticeFlow::judge(const QString& answer)
{
    const Judgment judgment = judgePracticeAnswer(answer);
    const RunState& state = runState();
    rate_ = practiceRateOf(state.FirstRightCount, state.FirstAnswerCount);
    return judgment;
}

Judgment PracticeFlow::judgeRow(int row)
{
    enterCurrentQuestion();
    return judge(QString::number(row + 1));
}

std::optional<Judgment> PracticeFlow::judgeAnswer(const QString& answer)
{
    enterCurrentQuestion();
    if (answer.isEmpty())
        return std::nullopt;
    return judge(answer);
}

QString PracticeFlow::elapsedText() const { return QStringLiteral("已用时间 ") + formatHms(elapsedSeconds_); }

bool PracticeFlow::finish(QString* reason)
{
    if (finished_)
        return true;
    finished_ = true;
    const bool stored = recordPracticeResult(rate_, elapsedSeconds_, reason);
    closeCurrentSet();
    CloseQuestionDb();
    return stored;
}

std::optional<int> PracticeFlow::intervalOfSeconds(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    const double ms = std::round(value * 1000.0);
    if (!(ms >= 1.0 && ms <= static_cast<double>(INT_MAX)))
        return std::nullopt;
    return static_cast<int>(ms);
}
