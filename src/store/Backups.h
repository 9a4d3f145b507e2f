#pragma once
#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

// Snapshots of the learner's two data files (test.dat and score.dat) under backups/ in the data
// folder. A snapshot is made by SQLite itself (VACUUM INTO on a connection of its own), never by
// copying a live file, written into a hidden folder first and given its final name only after
// PRAGMA integrity_check has passed on both copies; so a snapshot that is listed is whole, and a
// program killed while writing one leaves only a hidden folder that the next snapshot clears away.
// Older snapshots are removed only after a new one has been verified.

enum class SnapshotKind { Start, Result, BeforeRestore };

struct Snapshot {
    QString folder;            // absolute path of the snapshot's folder
    QDateTime takenAt;
    SnapshotKind kind = SnapshotKind::Start;
    qint64 bytes = 0;          // both files together
    int resultCount = -1;      // rows of the result history in its score.dat; -1 when unreadable
};

// Which snapshots to keep, given their times newest first: the newest keepLatest, plus the newest of
// each calendar day of the last keepDays days (today included). Returns the indexes to keep, in order.
std::vector<int> snapshotsToKeep(const std::vector<QDateTime>& newestFirst, const QDateTime& now,
                                 int keepLatest = 10, int keepDays = 30);

// "启动时", "交卷后", "恢复前".
QString snapshotKindText(SnapshotKind kind);

class Backups {
public:
    using Clock = std::function<QDateTime()>;

    // Snapshots of the files in dataFolder; the clock gives the time a snapshot is taken (tests
    // pass their own).
    explicit Backups(QString dataFolder, Clock clock = &QDateTime::currentDateTime);

    QString folder() const;   // dataFolder/backups

    // The whole snapshots, newest first, with their sizes and result counts.
    std::vector<Snapshot> list() const;

    // Takes a snapshot of both files, verifies it, then removes what snapshotsToKeep() no longer
    // keeps. On failure nothing older is removed, no partial snapshot stays, *error says why.
    bool take(SnapshotKind kind, QString* error = nullptr, Snapshot* taken = nullptr);

    // The snapshot made when the program starts: skipped (true, nothing taken) while the newest
    // snapshot is less than an hour old.
    bool takeAtStart(QString* error = nullptr);

    // The newest snapshot whose two files pass PRAGMA integrity_check and hold the program's
    // tables; nothing when there is none.
    std::optional<Snapshot> newestGood() const;

    // Puts the snapshot's files in place of the live ones. No connection to the live files may be
    // open. Each file is copied beside its live one first and then renamed over it, so a failure
    // leaves the live file as it was; the live files' WAL and shared-memory files are removed first,
    // since they belong to the replaced contents.
    bool restore(const Snapshot& snapshot, QString* error = nullptr) const;

    // Moves damaged live files aside into backups/damaged-<time>/ (no connection may be open), so
    // that a restore at start does not throw away what could still be rescued by hand.
    bool setDamagedFilesAside(QString* error = nullptr) const;

    // True when both files of the snapshot folder pass PRAGMA integrity_check and hold the
    // program's tables; else *error names the file and what is wrong.
    static bool verify(const QString& snapshotFolder, QString* error = nullptr);

private:
    QString dataFolder_;
    Clock clock_;
};
