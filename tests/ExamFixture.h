#pragma once
// Starting chapter tests and mock exams from the run state, as the chapter selector does.
#include "core/Connections.h"
#include "platform/Forms.h"
#include "app/Mainbd.h"
#include "core/RunState.h"
#include "exam/Formcsdt.h"
#include "app/Navigator.h"
#include "core/ExamPaperBuilder.h"
#include "store/Database.h"
#include "store/QuestionTypes.h"
#include "store/Statements.h"

#include <array>

namespace examfixture {

// Loads the settings and keys as the main board does, then leaves it, and sets the chapter bank.
inline void selectChapterBank(const QString& table = QStringLiteral("13cpajjf"))
{
    forms().show<Mainbd>();
    forms().unload<Mainbd>();
    RunState& s = runState();
    s.CurrentBankTable = table;
    s.CurrentBankKey = QStringLiteral("cpajjf");
    s.SubjectName = QStringLiteral("经济法基础");
    s.SetTitle = s.SubjectName;
    OpenQuestionDb();
}

inline void countBankTypes()
{
    RunState& s = runState();
    for (int type : kCountedTypes)
        s.BankTypeCounts[static_cast<size_t>(typeSlot(type))] = queryCount(s.QuestionDb, sql::countType(s.CurrentBankTable, type, {}, {}));
}

// A chapter test of the given counts within the chapter and history filter; the board it opened.
inline Formcsdt* startChapterTest(int chapter, const std::array<int, 5>& counts, const QString& filter = {})
{
    selectChapterBank();
    RunState& s = runState();
    s.ChapterCondition = sql::chapterCondition(chapter);
    s.HistoryFilter = filter;
    s.TypeCounts = counts;
    s.QuestionCount = counts[0] + counts[1] + counts[2] + counts[3] + counts[4];
    s.ModeName = QStringLiteral("章节测试");
    s.MarkScoring = false;
    s.ChapterText = QStringLiteral("第一章 总论");
    s.SetTitle = s.SubjectName + s.ChapterText;
    if (!DrawTestQuestions())
        return nullptr;
    return forms().find<Formcsdt>();
}

// Chapter 1 of the standard bank whole: ids 101-104 single, 105-106 multiple, 107-108 true/false,
// 109 case (with a picture), 110 composite.
inline Formcsdt* startWholeChapterOne() { return startChapterTest(1, {4, 2, 2, 1, 1}); }

}  // namespace examfixture
