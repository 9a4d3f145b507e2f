#include "core/PracticeDisplayText.h"

#include "core/RunState.h"
#include "core/Answers.h"
#include "store/Codec.h"

QString headerSuffix(int id, int selnum, int rightnum)
{
    return QStringLiteral(" (试题号") + QString::number(id) + QStringLiteral("，已做") + QString::number(selnum - 1)
        + QStringLiteral("次，") + QStringLiteral("做对") + QString::number(rightnum - 1) + QStringLiteral("次)");
}

QString questionLine(int position, const QString& questionText)
{
    return QString::number(position) + QStringLiteral("、") + questionText;
}

QString optionRowText(int row, const QVariant& option)
{
    return QString(QChar(u'A' + row)) + QStringLiteral("、") + (option.isNull() ? QString() : option.toString());
}

bool hasOptionText(const QVariant& option) { return !option.isNull() && !option.toString().isEmpty(); }

QString decodedQuestionText(const QVariant& tm)
{
    return DecodeStoredText(tm.toString(), runState().QuestionKey, kQuestionDivisor);
}

QString decodedExplanation(const QVariant& jx)
{
    if (jx.isNull())
        return {};
    return DecodeStoredText(jx.toString(), runState().ExplanationKey, kQuestionDivisor);
}

QString explanationText(const QVariant& jx) { return CorrectAnswerTag() + decodedExplanation(jx); }
