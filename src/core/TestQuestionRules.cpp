#include "core/TestQuestionRules.h"

#include "store/QuestionTypes.h"

TestQuestionKind testQuestionKind(int tx)
{
    switch (tx) {
    case kSingleChoice: return {QStringLiteral("单项选择"), TestLayout::Compact, TestRenderer::SingleChoice};
    case kMultipleChoice: return {QStringLiteral("多项选择"), TestLayout::Compact, TestRenderer::MultipleChoice};
    case kTrueFalse: return {QStringLiteral("判断题"), TestLayout::Compact, TestRenderer::TrueFalse};
    case kCaseAnalysis: return {QStringLiteral("案例分析"), TestLayout::CasePane, TestRenderer::SelfAssessed};
    case kComposite: return {QStringLiteral("综合题"), TestLayout::CasePane, TestRenderer::SelfAssessed};
    case kOldCaseAnalysis: return {QStringLiteral("案例分析"), TestLayout::Compact, TestRenderer::MultipleChoice};
    default: return {QString(), TestLayout::Compact, TestRenderer::MultipleChoice};
    }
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
