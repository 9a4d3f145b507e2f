#include "core/QuestionEdit.h"

#include "core/RunState.h"
#include "core/QuestionSearch.h"
#include "core/ReviewSchedule.h"
#include "core/PracticeJudging.h"
#include "store/Codec.h"
#include "store/QuestionTypes.h"
#include "store/RecordSet.h"

namespace {
// Positions (0-based) of tm and of A to E in a bank table's field list.
constexpr int kQuestionField = 1;
constexpr int kFirstOptionField = 2;

QString unscrambled(const QVariant& stored, const QString& key)
{
    const QString text = stored.toString();
    return text.isEmpty() ? QString() : DecodeStoredText(text, key, kQuestionDivisor);
}

bool isBlank(const QString& text) { return text.trimmed().isEmpty(); }

QString unstorableMessage(const QString& what, const QString& character)
{
    return QStringLiteral("%1中的字符“%2”无法保存到题库中，请删除或换成其他字符！").arg(what, character);
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}
}

EditedQuestion readQuestionForEditing(const RecordSet& record)
{
    const RunState& state = runState();
    EditedQuestion edited;
    edited.question = unscrambled(record.field(kQuestionField), state.QuestionKey);
    for (int i = 0; i < 5; ++i)
        edited.options[static_cast<size_t>(i)] = record.field(kFirstOptionField + i).toString();
    edited.chapter = record.field(QStringLiteral("zh")).toString();
    edited.type = record.field(QStringLiteral("tx")).toString();
    edited.answer = record.field(QStringLiteral("da")).toString();
    edited.explanation = unscrambled(record.field(QStringLiteral("jx")), state.ExplanationKey);
    return edited;
}

bool isAnsweredWithCheckBoxes(int type) { return type == kMultipleChoice || type > kTrueFalse; }

QString BuildAnswerDigits(const std::array<bool, 5>& ticked) { return answerOfTicked(ticked.data()); }

QString editedQuestionProblem(const EditedQuestion& edited)
{
    if (isBlank(edited.question) || isBlank(edited.options[0]) || isBlank(edited.options[1]) || isBlank(edited.options[2])
        || isBlank(edited.options[3]))
        return QStringLiteral("题目和ABCD选项请填写完整！");
    if (edited.answer.isEmpty())
        return QStringLiteral("请选择正确答案！");
    // The selectors find a question by its chapter number; a question without one would be lost.
    if (edited.chapter.trimmed().isEmpty())
        return QStringLiteral("请填写章号！");
    if (const QString character = firstUnstorableCharacter(edited.question); !character.isEmpty())
        return unstorableMessage(QStringLiteral("题目"), character);
    if (const QString character = firstUnstorableCharacter(edited.explanation); !character.isEmpty())
        return unstorableMessage(QStringLiteral("解析"), character);
    return {};
}

bool SaveEditedQuestion(RecordSet& record, const EditedQuestion& edited, QString* error)
{
    if (!record.hasCurrent()) {
        setError(error, QStringLiteral("没有可保存的题目记录"));
        return false;
    }
    const RunState& state = runState();
    const QString question = EncodeStoredText(edited.question, state.QuestionKey);
    const QString explanation = EncodeStoredText(edited.explanation, state.ExplanationKey);
    // A text that does not scramble would be stored empty and lost.
    if ((question.isEmpty() && !edited.question.isEmpty()) || (explanation.isEmpty() && !edited.explanation.isEmpty())) {
        setError(error, QStringLiteral("题目或解析无法加密保存"));
        return false;
    }
    bool chapterIsNumber = false;
    const qlonglong chapter = edited.chapter.trimmed().toLongLong(&chapterIsNumber);

    record.setField(kQuestionField, question);
    for (int i = 0; i < 5; ++i)
        record.setField(kFirstOptionField + i, edited.options[static_cast<size_t>(i)]);
    record.setField(QStringLiteral("zh"), chapterIsNumber ? QVariant(chapter) : QVariant(edited.chapter));
    record.setField(QStringLiteral("tx"), edited.type.toInt());
    record.setField(QStringLiteral("da"), edited.answer);
    record.setField(QStringLiteral("jx"), explanation);
    record.setField(QStringLiteral("selnum"), 1);
    record.setField(QStringLiteral("rightnum"), 1);
    if (record.update()) {
        // Its history starts over, and so does its review.
        forgetReview(state.QuestionDb, state.CurrentBankTable, record.field(QStringLiteral("id")).toInt());
        noteBankTextsChanged();
        return true;
    }
    setError(error, record.lastError());
    return false;
}
