#pragma once
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

// Copies a database's write-ahead log back into the file on a thread and connection of its own, so
// that no statement of the program's own connection ever waits for it. The program's connection
// turns automatic checkpoints off; this one runs a passive checkpoint (it never waits for a reader
// or writer) every interval. While it holds its connection open, closing another connection to the
// file is never the last close, so it never copies the log back either; this one does that when it
// is stopped, at the end of the program.
class WalCheckpointer {
public:
    explicit WalCheckpointer(const QString& path, std::chrono::milliseconds interval = std::chrono::milliseconds(1000));
    ~WalCheckpointer();
    WalCheckpointer(const WalCheckpointer&) = delete;
    WalCheckpointer& operator=(const WalCheckpointer&) = delete;

    // Ends the thread after its current checkpoint; the connection closes with it. Safe to call twice.
    void stop();
    // Runs one checkpoint now on the worker and waits for it (benchmarks and tests).
    void checkpointNow();
    // Checkpoints run so far (for tests and benchmarks).
    int checkpointsRun() const { return checkpoints_.load(); }

private:
    void run(QString path);

    std::chrono::milliseconds interval_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool started_ = false;   // the connection is open, or failed to open
    bool stopping_ = false;
    int requested_ = 0;
    int served_ = 0;
    std::condition_variable served_changed_;
    std::atomic<int> checkpoints_{0};
    std::thread thread_;
};
