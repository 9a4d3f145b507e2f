#pragma once
#include <QString>

// Checks made before the first screen: both data files exist, are databases of this program and
// hold a settings row. Returns the empty text when they do, else a message naming the file. Nothing
// is created or written.
QString checkDataFiles();

// After checkDataFiles() found a problem: offers the newest snapshot that passes its check (see
// core/AutomaticBackups.h). When the learner accepts, the damaged files are first copied aside into
// the backups folder, then the snapshot replaces them. True when the data files now pass the check.
bool offerNewestGoodSnapshot(const QString& problem);

// Chooses the data folder for this run (--data DIR, a writable data/ beside the program, else the
// per-user folder) and points dataFolder() at it. A folder other than the one beside the program is
// filled with what it lacks of the installed shipped copy. Returns the empty text, else what failed.
QString placeDataFolder(const QString& explicitFolder);

// The lock that keeps a second copy of the program from working on the same data folder. False when
// another copy holds it (*problem left empty) or when no lock can be made there (*problem says why).
class QLockFile;
bool acquireSingleInstance(QLockFile** lock, QString* problem = nullptr);

// Names the application. No display name is set: the platform would append it to every window
// caption, and the captions are the screens' own texts.
void applyApplicationIdentity();
