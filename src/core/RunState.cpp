#include "core/RunState.h"

#include "core/AutomaticBackups.h"
#include "core/Connections.h"

RunState& runState()
{
    static RunState state;
    return state;
}

void resetRunState()
{
    RunState& state = runState();
    if (state.CurrentSet)
        state.CurrentSet->close();
    state.CurrentSet.reset();
    CloseQuestionDb();
    CloseScoreDb();
    state = RunState();
    waitForBackups();
    forgetBackupNotices();
}
