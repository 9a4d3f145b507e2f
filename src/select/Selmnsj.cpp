#include "select/Selmnsj.h"

#include "core/RunState.h"
#include "platform/Platform.h"
#include "core/SelectionCounts.h"
#include "core/TypeSelection.h"
#include "store/QuestionTypes.h"
#include "store/Statements.h"

#include <QPushButton>

namespace {
// The paper selector's own messages carry the studio's name whatever the program's title.
const QString kStudioTitle = QStringLiteral("勤思软件工作室");

SelectorDesign paperSelectorDesign()
{
    SelectorDesign layout;
    layout.clientWidth = 9375;
    layout.clientHeight = 7605;
    layout.boxLeft = 5520;
    layout.boxTops = {3960, 4320, 4680, 5040, 5400};
    layout.imageLeft = 8640;
    layout.imageTop = 6960;
    return layout;
}
}

Selmnsj::Selmnsj() : SelectorForm(paperSelectorDesign())
{
    setObjectName(QStringLiteral("Selmnsj"));

    Command1 = addStartButton("Command1", QStringLiteral("全真模式"), 1560, 6360);
    Command2 = addStartButton("Command2", QStringLiteral("练习模式"), 5760, 6360);
    connect(Command1, &QPushButton::clicked, this, &Selmnsj::onPaperExamClicked);
    connect(Command2, &QPushButton::clicked, this, &Selmnsj::onPracticeClicked);

    loadSelector();
}

QString Selmnsj::chapterConditionFor(int k) const { return sql::paperCondition(k); }

QString Selmnsj::chapterTotalStatement(int k) const { return sql::countPaper(runState().CurrentBankTable, k); }

QString Selmnsj::chapterTotalCaption(int total) const
{
    return QStringLiteral("左侧所选总题数") + QStringLiteral("（") + QString::number(total) + QStringLiteral("）");
}

bool Selmnsj::countTypes(std::array<int, 5>* counts, QString* error)
{
    RunState& state = runState();
    if (!countTypesOf(state.QuestionDb, state.CurrentBankTable, state.ChapterCondition, state.HistoryFilter, counts, error))
        return false;
    const auto composite = static_cast<size_t>(typeSlot(kComposite));
    state.BankTypeCounts[composite] = (*counts)[composite];
    return true;
}

void Selmnsj::onChapterClicked(int k)
{
    if (k < 0 || k >= static_cast<int>(Label5.size()))
        return;
    paper_ = k;
    SelectorForm::onChapterClicked(k);
}

void Selmnsj::onPracticeClicked()
{
    const SetSelection start =
        planSetStart(runState().selection(), QStringLiteral("练习模式"), chapterTitle(), boxCounts(), tickedTypes());
    if (start.QuestionCount <= 0) {
        showOk(kNothingToDraw, kStudioTitle);
        return;
    }
    emit practiceRequested(start);
}

void Selmnsj::onPaperExamClicked()
{
    if (paper_ == 0) {
        showOk(QStringLiteral("请选择一套试卷"), kStudioTitle);
        return;
    }
    emit paperExamRequested(paper_, chapterTitle());
}

void Selmnsj::onBackClicked()
{
    // QuestionDb stays open; the next selector opens a new connection.
    emit bankChooserRequested();
    unload();
}

bool showPaperSelector()
{
    return forms().showUnlessLoadFailed<Selmnsj>() != nullptr;
}
