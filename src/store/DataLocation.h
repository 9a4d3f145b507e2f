#pragma once
#include <QString>

// Where the learner's data folder is. A writable data/ beside the program (the build tree, a portable
// copy) is used as it is; a folder named on the command line wins over everything; otherwise the
// program keeps the learner's data in their own data folder, filled from the installed shipped copy,
// and never writes below the installation prefix.

enum class DataPlace { Explicit, BesideProgram, PerUser };

struct DataLocationInputs {
    QString explicitFolder;   // --data DIR; empty when not given
    QString programFolder;    // the executable's folder
    QString perUserFolder;    // perUserDataFolder()
};

struct DataLocation {
    QString folder;
    DataPlace place = DataPlace::BesideProgram;
};

DataLocation chooseDataLocation(const DataLocationInputs& inputs);

// The per-user data folder: QStandardPaths::AppDataLocation + "/data".
QString perUserDataFolder();

// The shipped copy installed with the program (PREFIX/share/econlaw beside PREFIX/bin), or the empty
// text when the program is not installed.
QString shippedDataFolder(const QString& programFolder);

// Copies into folder the shipped files it lacks, creating the folder when needed. An existing file is
// never replaced, and the two databases are copied only together, when both are missing: one missing
// database beside a learner's other one is reported at start rather than silently replaced. Copies are
// made writable for the learner even when the shipped copy is read-only.
bool fillFromShipped(const QString& shipped, const QString& folder, QString* error);
