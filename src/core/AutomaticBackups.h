#pragma once
#include "store/Backups.h"

#include <QString>
#include <functional>

// The program's snapshots of the data folder (see store/Backups.h): one when the program starts (at
// most one an hour) and one after every stored result. A failed snapshot never stops the learner: it
// is logged, and the first failure of a run is kept as a notice for the screens to show once.

// The snapshots of the data folder in use, on the backup clock.
Backups dataFolderBackups();

// Replaces the clock of the snapshots (tests); an empty clock restores the real one.
void setBackupClock(Backups::Clock clock);

// The start and after-result snapshots; false when the snapshot failed (the notice is then set).
bool backupAtStart();
bool backupAfterResult();

// The first backup failure of this run, handed out once; empty otherwise.
QString takeBackupNotice();
void forgetBackupNotices();

// Restores the snapshot in place of the live files: the current state is snapshotted first (a
// failure there refuses the restore), every connection of the run state is closed while the files
// are replaced, and the question connection is opened again if it was open. False and *error when
// nothing was restored.
bool restoreSnapshot(const Snapshot& snapshot, QString* error = nullptr);

// Connections to the data files held outside the run state (the program's checkpoint connection):
// closed before a restore replaces the files and opened again after it. Empty hooks: none.
void setRestoreConnectionHooks(std::function<void()> close, std::function<void()> reopen);
