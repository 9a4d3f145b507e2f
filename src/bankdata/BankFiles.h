#pragma once
#include "bankdata/BankSource.h"
#include "store/SettingsRow.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <vector>

// Writing the two database files from parsed sources. The same code builds the shipped files, the
// test fixtures and the benchmark banks.

// The bank table's fields: id, then tm and the options at positions 2 to 7, then the small fields,
// then the long explanation and the picture last so that scans and counts never read them.
QString bankTableDefinition(const QString& table);

// Creates a new question database (the file must not exist). Returns the empty text on success,
// else what went wrong. Question and explanation texts are scrambled with questionKey.
QString createQuestionDb(const QString& path, const std::vector<SourceBank>& banks, const QString& questionKey);

// Adds one bank's table and list rows to an open question database, in one transaction. progress
// (when set) is told after each row; alsoInTransaction (when set) runs last inside the same
// transaction, and a text it returns fails the whole write. Nothing is written on failure.
QString writeBank(QSqlDatabase& db, const SourceBank& bank, const QString& questionKey,
                  const std::function<void(int done, int total)>& progress = {},
                  const std::function<QString(QSqlDatabase&)>& alsoInTransaction = {});

// Appends questions to an existing bank table, in one transaction: the stored questions and their
// statistics are not touched, and an id that is taken already fails the whole append. progress
// (when set) is told after each row. Nothing is written on failure.
QString appendQuestions(QSqlDatabase& db, const QString& table, const std::vector<SourceQuestion>& questions,
                        const QString& questionKey, const std::function<void(int done, int total)>& progress = {});

// Brings the banks of an existing question database to new sources, in one transaction: new
// questions and banks are added, questions still in the source get its texts, options, key and
// picture but keep the learner's statistics, marks and selection flags, questions no longer in
// the source are removed, and each bank's list rows are replaced. Refused when a stored bank's
// texts do not unscramble with questionKey. Nothing is written on failure.
struct BankMergeCounts {
    int added = 0;
    int kept = 0;
    int removed = 0;
};
QString mergeBanks(QSqlDatabase& db, const std::vector<SourceBank>& banks, const QString& questionKey,
                   std::vector<BankMergeCounts>* counts);

// Creates a new score database holding the settings row (texts scrambled with settingsKey,
// divisor 8) and an empty results table.
QString createScoreDb(const QString& path, const AppSettings& settings, const QString& settingsKey);

// Reads a bank back from an open question database into its readable form, texts unscrambled.
QString readBank(const QSqlDatabase& db, const QString& table, const QString& key, const QString& questionKey,
                 SourceBank* bank);

// Reads every bank table of an open question database (all tables but the chapter list), texts
// unscrambled; a table whose questions carry paper numbers is read as a bank of papers.
QString readAllBanks(const QSqlDatabase& db, const QString& questionKey, std::vector<SourceBank>* banks);

// A short sine tone as a 16-bit mono WAV file.
QByteArray makeToneWave(double frequency, int milliseconds, double secondFrequency = 0);
