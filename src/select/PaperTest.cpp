#include "select/PaperTest.h"

#include "core/Connections.h"
#include "platform/Forms.h"
#include "core/RunState.h"
#include "exam/Formcsdt.h"
#include "platform/Platform.h"
#include "core/AnswerCache.h"
#include "core/TypeSelection.h"
#include "store/QuestionTypes.h"
#include "store/RecordSet.h"
#include "store/Statements.h"

SetOpening OpenWholePaper(int paper, QString* error)
{
    RunState& state = runState();
    CloseCurrentSet();
    state.CurrentSet = std::make_unique<RecordSet>();
    state.SqlText = sql::selectWholePaper(state.CurrentBankTable, paper);
    if (!state.CurrentSet->open(state.QuestionDb, state.SqlText)) {
        if (error)
            *error = state.CurrentSet->lastError();
        CloseCurrentSet();
        return SetOpening::Failed;
    }
    if (state.CurrentSet->recordCount() == 0) {
        CloseCurrentSet();
        return SetOpening::Empty;
    }
    std::array<int, 5> counts{};
    for (const QVariant& type : state.CurrentSet->columnValues(QStringLiteral("tx"))) {
        const int slot = type.isNull() ? -1 : typeSlot(type.toInt());
        if (slot >= 0)
            ++counts[static_cast<size_t>(slot)];
    }
    state.TypeCounts = counts;
    state.SetSize = CacheAllAnswerKeys();
    // Every question of the paper is counted, one of a type without a box included.
    state.QuestionCount = state.SetSize;
    return SetOpening::Opened;
}

bool StartPaperTest(int paper, const QString& title)
{
    RunState& state = runState();
    QString error;
    switch (OpenWholePaper(paper, &error)) {
    case SetOpening::Failed:
        showOk(QStringLiteral("试卷无法打开：%1").arg(error), state.AppTitle, MessageIcon::Stop);
        return false;
    case SetOpening::Empty:
        showOk(kNothingToDraw, state.AppTitle);
        return false;
    case SetOpening::Opened:
        break;
    }
    state.TypeMarks = kPaperTypeMarks;
    state.WrongDeduction = kPaperWrongDeduction;
    state.MarkScoring = true;
    state.ModeName = QStringLiteral("全真模式");
    state.SetTitle = title;
    Formcsdt& board = forms().show<Formcsdt>();
    state.CurrentSet->moveFirst();
    board.ShowTestQuestion();
    return true;
}
