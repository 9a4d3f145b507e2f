#include "core/AnswerCache.h"

#include "core/RunState.h"

void CacheAnswerKey()
{
    RunState& state = runState();
    if (!state.CurrentSet || !state.CurrentSet->hasCurrent())
        return;
    state.AnswerKeyList.set(state.CurrentSet->absolutePosition(), state.CurrentSet->field(QStringLiteral("da")).toString());
}

int cacheAllAnswerKeys()
{
    RunState& state = runState();
    if (!state.CurrentSet)
        return 0;
    RecordSet& set = *state.CurrentSet;
    const int rows = set.recordCount();
    state.UserAnswerList.redim(rows);
    state.AnswerKeyList.redim(rows);
    // The same answers a walk over the set caches row by row, read in one statement.
    const std::vector<QVariant> answers = set.columnValues(QStringLiteral("da"));
    for (int position = 1; position <= rows; ++position)
        state.AnswerKeyList.set(position, answers[static_cast<size_t>(position)].toString());
    set.moveFirst();
    return rows;
}
