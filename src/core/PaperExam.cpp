#include "core/PaperExam.h"

#include "core/Connections.h"
#include "core/RunState.h"
#include "core/AnswerCache.h"
#include "core/TypeSelection.h"
#include "store/QuestionTypes.h"
#include "store/RecordSet.h"
#include "store/Statements.h"

SetOpening openWholePaper(int paper, QString* error)
{
    RunState& state = runState();
    if (!openCurrentSet(sql::selectWholePaper(state.CurrentBankTable, paper), error))
        return SetOpening::Failed;
    if (state.CurrentSet->recordCount() == 0) {
        closeCurrentSet();
        return SetOpening::Empty;
    }
    std::array<int, 5> counts{};
    for (const QVariant& type : state.CurrentSet->columnValues(QStringLiteral("tx"))) {
        const int slot = type.isNull() ? -1 : typeSlot(type.toInt());
        if (slot >= 0)
            ++counts[static_cast<size_t>(slot)];
    }
    state.TypeCounts = counts;
    state.SetSize = cacheAllAnswerKeys();
    // Every question of the paper is counted, one of a type without a box included.
    state.QuestionCount = state.SetSize;
    return SetOpening::Opened;
}

PaperOpening openPaperExam(int paper, const QString& title)
{
    RunState& state = runState();
    QString error;
    switch (openWholePaper(paper, &error)) {
    case SetOpening::Failed:
        return {SetOpening::Failed, QStringLiteral("试卷无法打开：%1").arg(error)};
    case SetOpening::Empty:
        return {SetOpening::Empty, kNothingToDraw};
    case SetOpening::Opened:
        break;
    }
    state.TypeMarks = kPaperTypeMarks;
    state.WrongDeduction = kPaperWrongDeduction;
    state.MarkScoring = true;
    state.ModeName = QStringLiteral("全真模式");
    state.SetTitle = title;
    return {};
}
