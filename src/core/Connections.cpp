#include "core/Connections.h"

#include "core/RunState.h"
#include "store/Database.h"
#include "store/ProgramFolder.h"
#include "store/Statements.h"

#include <QSqlQuery>

bool OpenQuestionDb(QString* error)
{
    RunState& state = runState();
    // A set still open on the old connection is released with it.
    if (state.CurrentSet && state.CurrentSet->isOpen())
        closeCurrentSet();
    closeDatabase(state.QuestionDb);
    state.QuestionDb = openDatabaseFile(questionDbPath(), error);
    if (state.QuestionDb.isValid()) {
        // The log is never copied back inside a judgment: checkpoints run when the learner is idle
        // and when the connection closes after the result is shown.
        QSqlQuery(state.QuestionDb).exec(QStringLiteral("PRAGMA wal_autocheckpoint=0"));
        // Files built before the selection moved beside the banks get the side table here.
        QSqlQuery(state.QuestionDb).exec(sql::createSelectionTable());
    }
    return state.QuestionDb.isValid();
}

void CloseQuestionDb() { closeDatabase(runState().QuestionDb); }

bool OpenScoreDb(QString* error)
{
    RunState& state = runState();
    closeDatabase(state.ScoreDb);
    state.ScoreDb = openDatabaseFile(scoreDbPath(), error);
    return state.ScoreDb.isValid();
}

void CloseScoreDb() { closeDatabase(runState().ScoreDb); }

void closeCurrentSet()
{
    RunState& state = runState();
    if (state.CurrentSet)
        state.CurrentSet->close();
    state.CurrentSet.reset();
}

bool openCurrentSet(const QString& statement, QString* error)
{
    RunState& state = runState();
    closeCurrentSet();
    state.CurrentSet = std::make_unique<RecordSet>();
    state.SqlText = statement;
    if (state.CurrentSet->open(state.QuestionDb, state.SqlText))
        return true;
    if (error)
        *error = state.CurrentSet->lastError();
    closeCurrentSet();
    return false;
}
