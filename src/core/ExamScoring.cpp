#include "core/ExamScoring.h"
#include "store/SingleNumber.h"

#include "core/RunState.h"
#include "core/Answers.h"
#include "core/ReviewSchedule.h"
#include "store/QuestionTypes.h"

int countRightAnswers(const AnswerList& answers, const AnswerList& keys, int size)
{
    int right = 0;
    for (int position = 1; position <= size; ++position)
        if (isRightAnswer(answers.at(position), keys.at(position)))
            ++right;
    return right;
}

int percentageScore(const AnswerList& answers, const AnswerList& keys, int size)
{
    if (size <= 0)
        return 0;
    // Whole numbers: dividing first in floating point would give 28 for 29 right of 100.
    return countRightAnswers(answers, keys, size) * 100 / size;
}

float markScore(const std::vector<int>& typeByPosition, const AnswerList& answers, const AnswerList& keys, int size,
                const std::array<float, 5>& marks, float deduction)
{
    auto typeAt = [&](int position) {
        return position < static_cast<int>(typeByPosition.size()) ? typeByPosition[static_cast<size_t>(position)] : 0;
    };
    // Added in double from the decimals of the marks: in float 3 × 0.3 would be 0.90000004.
    double total = 0;
    for (int type : {kSingleChoice, kMultipleChoice, kTrueFalse, kOldCaseAnalysis, kCaseAnalysis, kComposite}) {
        // An indefinite-choice sub-question of a paper is answered like a multiple-choice question and
        // earns its mark; it has no mark of its own among the settings.
        const int markedAs = type == kOldCaseAnalysis ? kMultipleChoice : type;
        const double mark = decimalOfSingle(marks[static_cast<size_t>(typeSlot(markedAs))]);
        const bool deducted = type == kTrueFalse && deduction != 0;
        double block = 0;
        for (int position = 1; position <= size; ++position) {
            if (typeAt(position) != type)
                continue;
            const QString answer = answers.at(position);
            const bool right = isRightAnswer(answer, keys.at(position));
            if (!deducted) {
                if (right)
                    total += mark;
            } else if (right) {
                block += mark;
            } else if (!answer.isEmpty()) {
                block -= decimalOfSingle(deduction);
            }
        }
        if (deducted && block > 0)
            total += block;
    }
    return singleOfMarks(total);
}

float ScoreByPercentage()
{
    const RunState& state = runState();
    return static_cast<float>(percentageScore(state.UserAnswerList, state.AnswerKeyList, state.SetSize));
}

namespace {
std::vector<int> typesOfCurrentSet()
{
    const RunState& state = runState();
    std::vector<int> types;
    if (state.CurrentSet && state.CurrentSet->isOpen()) {
        const std::vector<QVariant> column = state.CurrentSet->columnValues(QStringLiteral("tx"));
        types.reserve(column.size());
        for (const QVariant& value : column)
            types.push_back(value.isNull() ? 0 : value.toInt());
    }
    return types;
}
}

float ScoreByMarks()
{
    const RunState& state = runState();
    const std::vector<int> types = typesOfCurrentSet();
    return markScore(types, state.UserAnswerList, state.AnswerKeyList, state.SetSize, state.TypeMarks, state.WrongDeduction);
}

float FullMarks()
{
    const RunState& state = runState();
    const std::vector<int> types = typesOfCurrentSet();
    return markScore(types, state.AnswerKeyList, state.AnswerKeyList, state.SetSize, state.TypeMarks, state.WrongDeduction);
}

bool UpdateQuestionStats(QString* error)
{
    RunState& state = runState();
    if (!state.CurrentSet)
        return true;
    RecordSet& set = *state.CurrentSet;
    bool written = true;
    set.moveFirst();
    for (int position = 1; position <= state.SetSize && set.hasCurrent(); ++position) {
        const QString answer = state.UserAnswerList.at(position);
        if (!answer.isEmpty()) {
            set.setField(QStringLiteral("selnum"), set.field(QStringLiteral("selnum")).toInt() + 1);
            ++state.AnsweredCount;
            if (isRightAnswer(answer, state.AnswerKeyList.at(position)))
                set.setField(QStringLiteral("rightnum"), set.field(QStringLiteral("rightnum")).toInt() + 1);
            recordFirstJudgment(state.CurrentBankTable, set.field(QStringLiteral("id")).toInt(),
                                isRightAnswer(answer, state.AnswerKeyList.at(position)));
            // A refused row is told; the rows after it are still written.
            if (!set.update()) {
                if (written && error)
                    *error = set.lastError();
                written = false;
            }
        }
        set.moveNext();
    }
    set.moveFirst();
    return written;
}
