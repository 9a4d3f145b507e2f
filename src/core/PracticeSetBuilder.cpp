#include "core/PracticeSetBuilder.h"

#include "core/Connections.h"
#include "core/RunState.h"
#include "core/AnswerCache.h"
#include "core/TypeSelection.h"
#include "store/Database.h"
#include "store/QuestionTypes.h"
#include "store/Statements.h"

#include <QSqlError>

namespace {
// Opens the flagged rows as a new CurrentSet and caches every answer (a Null answer as the empty
// text). SetSize becomes the row count.
SetOpening openFlaggedSet(QString* error)
{
    RunState& state = runState();
    CloseCurrentSet();
    state.CurrentSet = std::make_unique<RecordSet>();
    state.SqlText = sql::selectFlagged(state.CurrentBankTable);
    if (!state.CurrentSet->open(state.QuestionDb, state.SqlText)) {
        if (error)
            *error = state.CurrentSet->lastError();
        CloseCurrentSet();
        return SetOpening::Failed;
    }
    state.SetSize = CacheAllAnswerKeys();
    if (state.SetSize == 0) {
        CloseCurrentSet();
        return SetOpening::Empty;
    }
    return SetOpening::Opened;
}

// Clears every flag of the bank and flags the chosen questions, all or nothing.
bool flagChosenQuestions(QString* error)
{
    RunState& state = runState();
    QSqlDatabase& db = state.QuestionDb;
    const bool inTransaction = db.transaction();
    bool ok = execute(db, sql::clearSelection(state.CurrentBankTable), error);
    for (size_t slot = 0; slot < kCountedTypes.size(); ++slot) {
        const int type = kCountedTypes[slot];
        if (!ok || state.TypeCounts[slot] <= 0)
            continue;
        if (type == kCaseAnalysis)
            state.CaseBoardActive = true;
        ok = execute(db, sql::flagType(state.CurrentBankTable, type, state.ChapterCondition, state.HistoryFilter), error);
    }
    if (inTransaction) {
        if (ok && !db.commit()) {
            ok = false;
            if (error)
                *error = db.lastError().text();
        }
        if (!ok)
            db.rollback();
    }
    return ok;
}
}

SetOpening FlagAndOpenPracticeSet(QString* error)
{
    RunState& state = runState();
    state.CaseBoardActive = false;
    CloseCurrentSet();
    if (!flagChosenQuestions(error))
        return SetOpening::Failed;
    state.FirstRightCount = 0;
    return openFlaggedSet(error);
}

SetOpening ReopenRedoSet(QString* error)
{
    RunState& state = runState();
    const int firstSetSize = state.SetSize;
    const SetOpening opening = openFlaggedSet(error);
    // The size of the set as first built: the practice is all right when the right answers of every
    // pass together cover it.
    state.SetSize = firstSetSize;
    return opening;
}
