#pragma once
// Starting a chapter practice from the run state, as the chapter selector's "章节练习" does after the
// main board has loaded the settings and keys.
#include "core/Connections.h"
#include "platform/Forms.h"
#include "app/Mainbd.h"
#include "core/RunState.h"
#include "practice/Formlxdt.h"
#include "practice/Formlxty.h"
#include "app/Navigator.h"
#include "store/Statements.h"

#include <array>

namespace practicestart {

// The run state a selector leaves for a practice of the ticked types (types 1, 2, 3, 5, 6) in the
// chapter (0: the whole bank) under the history filter; QuestionDb open, the main board unloaded.
inline bool prepareChapterPractice(const std::array<int, 5>& types, int chapter = 1, int filter = 0)
{
    forms().show<Mainbd>();
    RunState& s = runState();
    s.CurrentBankTable = QStringLiteral("13cpajjf");
    s.CurrentBankKey = QStringLiteral("cpajjf");
    s.SubjectName = QStringLiteral("经济法基础");
    s.SetTitle = QStringLiteral("经济法基础第一章 总论");
    s.ModeName = QStringLiteral("章节练习");
    s.ChapterText = QStringLiteral("第一章 总论");
    s.ChapterCondition = chapter > 0 ? sql::chapterCondition(chapter) : QString();
    s.HistoryFilter = sql::historyFilter(filter);
    s.TypeCounts = types;
    s.QuestionCount = types[0] + types[1] + types[2] + types[3] + types[4];
    s.FirstAnswerCount = 0;
    forms().unload<Mainbd>();
    return OpenQuestionDb();
}

// Builds the practice and returns the board it opened (the board with the case pane when type 5 is
// ticked), or null.
inline PracticeBoard* startChapterPractice(const std::array<int, 5>& types, int chapter = 1)
{
    if (!prepareChapterPractice(types, chapter) || !BuildPracticeSet())
        return nullptr;
    if (PracticeBoard* board = forms().find<Formlxdt>())
        return board;
    return forms().find<Formlxty>();
}

// The same, when the test expects a particular board (null when another opened).
template <class Board>
Board* startChapterPracticeOn(const std::array<int, 5>& types, int chapter = 1)
{
    return qobject_cast<Board*>(startChapterPractice(types, chapter));
}

// Moves the board forward to the question at this 1-based position of the set.
inline void showPosition(PracticeBoard& board, int position)
{
    while (runState().CurrentSet && runState().CurrentSet->absolutePosition() < position)
        board.onNextClicked();
}

}  // namespace practicestart
