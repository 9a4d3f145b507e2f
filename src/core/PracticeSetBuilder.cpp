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
SetOpening openFlaggedSet(const QString& table, QString* error)
{
    RunState& state = runState();
    if (!openCurrentSet(sql::selectFlagged(table), error))
        return SetOpening::Failed;
    state.SetSize = cacheAllAnswerKeys();
    if (state.SetSize == 0) {
        closeCurrentSet();
        return SetOpening::Empty;
    }
    return SetOpening::Opened;
}

// Clears every flag of the bank and flags the questions chosen, all or nothing; a set with case
// questions sets the choice's CaseBoardActive.
bool flagChosenQuestions(SetSelection* chosen, QString* error)
{
    QSqlDatabase& db = runState().QuestionDb;
    const bool inTransaction = db.transaction();
    bool ok = execute(db, sql::clearSelection(chosen->CurrentBankTable), error);
    for (size_t slot = 0; slot < kCountedTypes.size(); ++slot) {
        const int type = kCountedTypes[slot];
        if (!ok || chosen->TypeCounts[slot] <= 0)
            continue;
        if (type == kCaseAnalysis)
            chosen->CaseBoardActive = true;
        ok = execute(db, sql::flagType(chosen->CurrentBankTable, type, chosen->ChapterCondition, chosen->HistoryFilter),
                     error);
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

SetOpening flagAndOpenPracticeSet(const SetSelection& start, QString* error)
{
    RunState& state = runState();
    SetSelection chosen = start;   // a copy: start may be the run state's own selection
    chosen.CaseBoardActive = false;
    closeCurrentSet();
    if (!flagChosenQuestions(&chosen, error))
        return SetOpening::Failed;
    state.FirstRightCount = 0;
    const SetOpening opening = openFlaggedSet(chosen.CurrentBankTable, error);
    if (opening == SetOpening::Opened)
        state.selection() = chosen;
    return opening;
}

SetOpening flagAndOpenPracticeSet(QString* error) { return flagAndOpenPracticeSet(runState().selection(), error); }

SetOpening reopenRedoSet(QString* error)
{
    RunState& state = runState();
    const int firstSetSize = state.SetSize;
    const SetOpening opening = openFlaggedSet(state.CurrentBankTable, error);
    // The size of the set as first built: the practice is all right when the right answers of every
    // pass together cover it.
    state.SetSize = firstSetSize;
    return opening;
}
