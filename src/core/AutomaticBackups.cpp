#include "core/AutomaticBackups.h"

#include "core/Connections.h"
#include "core/RunState.h"
#include "store/ProgramFolder.h"

#include <utility>

namespace {
Backups::Clock& backupClock()
{
    static Backups::Clock clock;
    return clock;
}

struct BackupNotices {
    bool reported = false;
    QString pending;
};

BackupNotices& notices()
{
    static BackupNotices state;
    return state;
}

struct RestoreHooks {
    std::function<void()> close;
    std::function<void()> reopen;
};

RestoreHooks& restoreHooks()
{
    static RestoreHooks hooks;
    return hooks;
}

bool noteOutcome(bool taken, const QString& problem)
{
    BackupNotices& state = notices();
    if (!taken && !state.reported) {
        state.reported = true;
        state.pending = QStringLiteral("自动备份没有成功，您的练习不受影响，但这次的记录还没有备份。\n原因：%1").arg(problem);
    }
    return taken;
}
}

Backups dataFolderBackups()
{
    const Backups::Clock& clock = backupClock();
    return clock ? Backups(dataFolder(), clock) : Backups(dataFolder());
}

void setBackupClock(Backups::Clock clock) { backupClock() = std::move(clock); }

bool backupAtStart()
{
    QString problem;
    return noteOutcome(dataFolderBackups().takeAtStart(&problem), problem);
}

bool backupAfterResult()
{
    QString problem;
    return noteOutcome(dataFolderBackups().take(SnapshotKind::Result, &problem), problem);
}

QString takeBackupNotice() { return std::exchange(notices().pending, QString()); }

void forgetBackupNotices() { notices() = BackupNotices(); }

void setRestoreConnectionHooks(std::function<void()> close, std::function<void()> reopen)
{
    restoreHooks() = {std::move(close), std::move(reopen)};
}

bool restoreSnapshot(const Snapshot& snapshot, QString* error)
{
    Backups backups = dataFolderBackups();
    QString problem;
    if (!backups.take(SnapshotKind::BeforeRestore, &problem)) {
        if (error)
            *error = QStringLiteral("恢复前无法先备份当前的数据，所以没有恢复。\n%1").arg(problem);
        return false;
    }
    RunState& state = runState();
    const bool questionsWereOpen = state.QuestionDb.isValid() && state.QuestionDb.isOpen();
    closeCurrentSet();
    CloseQuestionDb();
    CloseScoreDb();
    const RestoreHooks& hooks = restoreHooks();
    if (hooks.close)
        hooks.close();
    const bool restored = backups.restore(snapshot, &problem);
    if (hooks.reopen)
        hooks.reopen();
    if (!restored && error)
        *error = problem;
    QString reopenError;
    if (questionsWereOpen && !OpenQuestionDb(&reopenError) && restored && error)
        *error = reopenError;
    return restored;
}
