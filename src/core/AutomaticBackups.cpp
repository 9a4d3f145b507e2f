#include "core/AutomaticBackups.h"

#include "core/Connections.h"
#include "core/RunState.h"
#include "store/ProgramFolder.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

namespace {
Backups::Clock& backupClock()
{
    static Backups::Clock clock;
    return clock;
}

struct BackupNotices {
    std::mutex mutex;   // the worker sets them, the screens take them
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
    std::lock_guard lock(state.mutex);
    if (!taken && !state.reported) {
        state.reported = true;
        state.pending = QStringLiteral("自动备份没有成功，您的练习不受影响，但这次的记录还没有备份。\n原因：%1").arg(problem);
    }
    return taken;
}

// One thread takes the snapshots asked for, in order. It is started on the first request and ends
// when nothing is left to do; waitForBackups() joins it.
class BackupWorker {
public:
    ~BackupWorker() { wait(); }

    struct Job {
        Backups backups;
        SnapshotKind kind;
    };

    void post(Job job)
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
        if (!running_) {
            if (thread_.joinable())
                thread_.join();
            running_ = true;
            thread_ = std::thread([this] { run(); });
        }
    }

    bool wait()
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !running_; });
        if (thread_.joinable())
            thread_.join();
        return !std::exchange(failedSinceWait_, false);
    }

private:
    void run()
    {
        std::unique_lock lock(mutex_);
        while (!jobs_.empty()) {
            Job job = std::move(jobs_.front());
            jobs_.pop_front();
            lock.unlock();
            QString problem;
            const bool taken = job.kind == SnapshotKind::Start ? job.backups.takeAtStart(&problem)
                                                               : job.backups.take(job.kind, &problem);
            noteOutcome(taken, problem);
            lock.lock();
            failedSinceWait_ = failedSinceWait_ || !taken;
        }
        running_ = false;
        idle_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable idle_;
    std::deque<Job> jobs_;
    bool running_ = false;
    bool failedSinceWait_ = false;
    std::thread thread_;
};

BackupWorker& worker()
{
    static BackupWorker instance;
    return instance;
}
}

Backups dataFolderBackups()
{
    const Backups::Clock& clock = backupClock();
    return clock ? Backups(dataFolder(), clock) : Backups(dataFolder());
}

void setBackupClock(Backups::Clock clock) { backupClock() = std::move(clock); }

void backupAtStart() { worker().post({dataFolderBackups(), SnapshotKind::Start}); }

void backupAfterResult() { worker().post({dataFolderBackups(), SnapshotKind::Result}); }

bool waitForBackups() { return worker().wait(); }

QString takeBackupNotice()
{
    BackupNotices& state = notices();
    std::lock_guard lock(state.mutex);
    return std::exchange(state.pending, QString());
}

void forgetBackupNotices()
{
    BackupNotices& state = notices();
    std::lock_guard lock(state.mutex);
    state.reported = false;
    state.pending.clear();
}

void setRestoreConnectionHooks(std::function<void()> close, std::function<void()> reopen)
{
    restoreHooks() = {std::move(close), std::move(reopen)};
}

bool restoreSnapshot(const Snapshot& snapshot, QString* error)
{
    waitForBackups();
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
