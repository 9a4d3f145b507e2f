#pragma once
#include <QString>

// The folder of the running program and the files the program keeps below it. Tests point the
// program folder at a temporary copy so that they never touch a learner's files.

QString programFolder();
void setProgramFolderOverride(const QString& folder);   // empty restores the executable's folder

QString dataFolder();          // programFolder() + "/data"
QString questionDbPath();      // data/test.dat
QString scoreDbPath();         // data/score.dat
QString localSettingsPath();   // econlaw.ini beside the program

// The lock that keeps a second copy of the program (or the bank tool's update) off one data folder.
// It lives in the data folder itself, so that every copy working on that folder finds it whatever
// its temporary folder is (another login session, another TMPDIR).
QString dataFolderLockPath(const QString& folder);
