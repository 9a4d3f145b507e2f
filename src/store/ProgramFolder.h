#pragma once
#include <QString>

// The folder of the running program and the files the program keeps below it. Tests point the
// program folder at a temporary copy so that they never touch a learner's files.

QString programFolder();
void setProgramFolderOverride(const QString& folder);   // empty restores the executable's folder

// The data folder: the one chosen at start (see DataLocation.h), else programFolder() + "/data".
QString dataFolder();
void setDataFolderOverride(const QString& folder);      // empty restores programFolder() + "/data"
QString questionDbPath();      // data/test.dat
QString scoreDbPath();         // data/score.dat
QString localSettingsPath();   // econlaw.ini beside the program

// Where the program keeps files that only live for a run (the picture file): beside the program while
// its data folder is the one beside it (the build tree, a portable copy), else the per-user cache
// folder, so that nothing is written below an installation prefix.
QString temporaryFolder();

// The lock that keeps a second copy of the program (or the bank tool's update) off one data folder.
// It lives in the data folder itself, so that every copy working on that folder finds it whatever
// its temporary folder is (another login session, another TMPDIR).
QString dataFolderLockPath(const QString& folder);
