#include "core/Connections.h"

#include "core/RunState.h"
#include "store/Database.h"
#include "store/ProgramFolder.h"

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
        // Building a practice set rewrites thousands of rows at once; their pages are copied back
        // into test.dat when the connection closes at the end of the practice, not in the middle
        // of the build.
        QSqlQuery(state.QuestionDb).exec(QStringLiteral("PRAGMA wal_autocheckpoint=16384"));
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
