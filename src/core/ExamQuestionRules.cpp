#include "core/ExamQuestionRules.h"

#include "store/QuestionTypes.h"

ExamQuestionKind examQuestionKind(int tx)
{
    const QuestionType* type = questionType(tx);
    ExamQuestionKind kind;
    kind.typeName = type ? QString::fromUtf8(type->boardName) : QString();
    switch (answerControls(tx, true)) {
    case AnswerControls::OptionButtons: kind.renderer = ExamRenderer::SingleChoice; break;
    case AnswerControls::CheckBoxes: kind.renderer = ExamRenderer::MultipleChoice; break;
    case AnswerControls::TrueFalse: kind.renderer = ExamRenderer::TrueFalse; break;
    case AnswerControls::SelfAssessment:
        kind.renderer = ExamRenderer::SelfAssessed;
        kind.layout = ExamLayout::CasePane;
        break;
    }
    return kind;
}

QString historySuffix(const QVariant& id, const QVariant& selnum, const QVariant& rightnum)
{
    return QStringLiteral(" (试题号") + QString::number(id.toLongLong()) + QStringLiteral("，已做")
        + QString::number(selnum.toLongLong() - 1) + QStringLiteral("次，") + QStringLiteral("做对")
        + QString::number(rightnum.toLongLong() - 1) + QStringLiteral("次)");
}

QString answerFromControls(bool checkBoxes, const std::array<bool, 5>& ticked, const std::array<bool, 5>& selected)
{
    QString answer;
    for (int i = 0; i < 5; ++i) {
        const QString digit = QString::number(i + 1);
        if (checkBoxes && ticked[static_cast<size_t>(i)])
            answer += digit;
        else if (!checkBoxes && selected[static_cast<size_t>(i)])
            answer = digit;
    }
    return answer;
}
