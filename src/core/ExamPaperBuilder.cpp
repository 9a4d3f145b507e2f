#include "core/ExamPaperBuilder.h"

#include "core/Connections.h"
#include "core/RunState.h"
#include "core/AnswerCache.h"
#include "core/TypeSelection.h"
#include "store/Database.h"
#include "store/QuestionTypes.h"
#include "store/RecordSet.h"
#include "store/Statements.h"

#include <chrono>
#include <numeric>
#include <vector>

std::mt19937_64& examDrawRandom()
{
    static std::mt19937_64 random;
    return random;
}

bool drawPaperQuestions(const QSqlDatabase& db, const QString& table, const std::array<int, 5>& counts,
                        const QString& condition, const QString& filter, std::mt19937_64& random, QString* error)
{
    for (int type : kCountedTypes) {
        const int wanted = counts[static_cast<size_t>(typeSlot(type))];
        if (wanted <= 0)
            continue;
        RecordSet candidates;
        runState().SqlText = sql::drawCandidates(table, type, condition, filter);
        if (!candidates.open(db, runState().SqlText)) {
            if (error)
                *error = candidates.lastError();
            return false;
        }
        // One query per type instead of one per question: after each draw the remaining
        // candidates are the same rows less the one drawn, so choosing uniformly among the
        // positions not drawn yet is the same draw.
        const int available = candidates.recordCount();
        std::vector<int> positions(static_cast<size_t>(available));
        std::iota(positions.begin(), positions.end(), 1);
        const int draws = std::min(wanted, available);
        for (int i = 0; i < draws; ++i) {
            std::uniform_int_distribution<int> pick(i, available - 1);
            std::swap(positions[static_cast<size_t>(i)], positions[static_cast<size_t>(pick(random))]);
            candidates.moveTo(positions[static_cast<size_t>(i)]);
            if (!execute(db, sql::selectQuestion(table, candidates.field(QStringLiteral("id")).toLongLong()), error))
                return false;
        }
        candidates.close();
    }
    return true;
}

bool PrepareTestDraw(QString* error)
{
    RunState& state = runState();
    closeCurrentSet();
    state.CurrentSet = std::make_unique<RecordSet>();
    const auto clock = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    examDrawRandom().seed(clock ^ (static_cast<std::uint64_t>(std::random_device{}()) << 32));
    state.SqlText = sql::clearSelection(state.CurrentBankTable);
    return execute(state.QuestionDb, state.SqlText, error);
}

PaperOpening drawPaper(const SetSelection& start, const QString& condition, const QString& filter)
{
    RunState& state = runState();
    const SetSelection chosen = start;   // a copy: start may be the run state's own selection
    QString error;
    if (!PrepareTestDraw(&error)
        || !drawPaperQuestions(state.QuestionDb, chosen.CurrentBankTable, chosen.TypeCounts, condition, filter,
                               examDrawRandom(), &error)) {
        closeCurrentSet();
        return {SetOpening::Failed, QStringLiteral("试卷无法生成：%1").arg(error)};
    }
    const PaperOpening opening = openDrawnPaper();
    if (opening.opened())
        state.selection() = chosen;
    return opening;
}

PaperOpening openDrawnPaper()
{
    RunState& state = runState();
    QString error;
    if (!openCurrentSet(sql::selectDrawnPaper(state.CurrentBankTable), &error))
        return {SetOpening::Failed, QStringLiteral("试卷无法打开：%1").arg(error)};
    if (state.CurrentSet->recordCount() == 0) {
        closeCurrentSet();
        return {SetOpening::Empty, kNothingToDraw};
    }
    state.CurrentSet->moveLast();
    state.SetSize = state.CurrentSet->recordCount();
    cacheAllAnswerKeys();
    return {};
}
