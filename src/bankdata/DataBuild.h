#pragma once
#include <QString>
#include <QStringList>

// Building the data folder (test.dat, score.dat, mc1.wav, mc2.wav) from the readable sources:
// data/settings.txt and the bank folders under data/banks.

// Parses and checks every source; returns the problems found (empty when all is well).
QStringList checkSources(const QString& sourceFolder);

// Builds a complete data folder at dest, which must not exist yet. The files are written to a
// temporary folder beside dest and moved into place only when all of them are complete, so a
// failed build leaves nothing behind. Returns the problems (empty on success).
QStringList buildDataFolder(const QString& sourceFolder, const QString& dest);

// Builds the data folder only when dest is missing: a learner's statistics and results are never
// replaced. *built tells whether anything was written.
QStringList installDataFolder(const QString& sourceFolder, const QString& dest, bool* built);

// Brings the question banks of an existing data folder to the sources without touching the
// learner's progress: see mergeBanks. The settings row and the results are not touched. Refused
// while the program runs on that folder, when a source has problems, or when the folder's files
// were built with other keys. *notes receives one line per bank ("added, kept, removed").
QStringList updateDataFolder(const QString& sourceFolder, const QString& folder, QStringList* notes);
