#pragma once
#include "store/Backups.h"

#include <QString>
#include <functional>

// The program's snapshots of the data folder (see store/Backups.h): one when the program starts (at
// most one an hour) and one after every stored result. They are taken one after another on a thread
// of their own, with connections of their own: copying and checking a large bank takes seconds, and
// the learner never waits for it. A failed snapshot never stops the learner: it is logged, and the
// first failure of a run is kept as a notice for the screens to show once.

// The snapshots of the data folder in use, on the backup clock.
Backups dataFolderBackups();

// Replaces the clock of the snapshots (tests); an empty clock restores the real one.
void setBackupClock(Backups::Clock clock);

// Asks for the start and after-result snapshots; they are taken in the background, in order.
void backupAtStart();
void backupAfterResult();

// Waits until every snapshot asked for has been taken or has failed; false when one failed since the
// last wait (the notice is then set). Called before the files are replaced and before the program
// ends.
bool waitForBackups();

// The first backup failure of this run, handed out once; empty otherwise.
QString takeBackupNotice();
void forgetBackupNotices();

// Restores the snapshot in place of the live files, once the snapshots asked for are taken: the
// current state is snapshotted first (a
// failure there refuses the restore), every connection of the run state is closed while the files
// are replaced, and the question connection is opened again if it was open. False and *error when
// nothing was restored.
bool restoreSnapshot(const Snapshot& snapshot, QString* error = nullptr);

// Connections to the data files held outside the run state (the program's checkpoint connection):
// closed before a restore replaces the files and opened again after it. Empty hooks: none.
void setRestoreConnectionHooks(std::function<void()> close, std::function<void()> reopen);
