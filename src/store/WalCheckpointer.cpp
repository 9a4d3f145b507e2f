#include "store/WalCheckpointer.h"

#include "store/Database.h"
#include "store/ErrorLog.h"

#include <QSqlQuery>

WalCheckpointer::WalCheckpointer(const QString& path, std::chrono::milliseconds interval)
    : interval_(interval), thread_([this, path] { run(path); })
{
    // Its connection must be open before the program's own closes, or that close would be the last.
    std::unique_lock lock(mutex_);
    served_changed_.wait(lock, [&] { return started_; });
}

WalCheckpointer::~WalCheckpointer() { stop(); }

void WalCheckpointer::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id())
        thread_.join();
}

void WalCheckpointer::checkpointNow()
{
    std::unique_lock lock(mutex_);
    if (stopping_ || !thread_.joinable())
        return;
    const int ticket = ++requested_;
    wake_.notify_all();
    served_changed_.wait(lock, [&] { return served_ >= ticket || stopping_; });
}

void WalCheckpointer::run(QString path)
{
    QString error;
    QSqlDatabase db = openDatabaseFile(path, &error);
    if (!db.isValid()) {
        logUnexpectedError(QStringLiteral("checkpoint connection: %1").arg(error));
        std::lock_guard lock(mutex_);
        started_ = true;
        stopping_ = true;
        served_changed_.notify_all();
        return;
    }
    std::unique_lock lock(mutex_);
    started_ = true;
    served_changed_.notify_all();
    while (!stopping_) {
        wake_.wait_for(lock, interval_, [&] { return stopping_ || requested_ > served_; });
        if (stopping_)
            break;
        const int ticket = requested_;
        lock.unlock();
        QSqlQuery checkpoint(db);
        if (checkpoint.exec(QStringLiteral("PRAGMA wal_checkpoint(PASSIVE)")))
            ++checkpoints_;
        checkpoint.finish();
        lock.lock();
        served_ = ticket;
        served_changed_.notify_all();
    }
    served_changed_.notify_all();
    lock.unlock();
    closeDatabase(db);
}
