#pragma once
#include "core/BankTableImport.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

// Banks made in the program from a teacher's question table, beside the shipped ones. Each is a
// bank table of its own with its chapter (or paper) list, registered in the side table userbanks
// of test.dat with the caption the chooser shows and the subject its results are recorded under.

struct UserBank {
    QString table;     // CurrentBankTable
    QString key;       // CurrentBankKey: the list rows' key
    QString caption;   // as the chooser shows it
    QString subject;   // SubjectName
    bool papers = false;
};

// The user banks in the order they were made; none when the side table is missing (a file from
// before there were any). On a read failure returns none and sets *error.
std::vector<UserBank> readUserBanks(const QSqlDatabase& db, QString* error = nullptr);

// The caption and subject a new bank may have: each on one line, not empty, at most 20
// characters, and the caption not one the chooser shows already. Returns the reason, empty when
// they may be used.
QString checkNewBankNames(const QSqlDatabase& db, const QString& caption, const QString& subject);

// A table name for a new bank that test.dat does not hold yet: userbank1, userbank2, …
QString freeUserBankTable(const QSqlDatabase& db);

// What the table would make of a new bank: numbered chapter (or paper) captions up to the highest
// number used, ids from 1.
ImportReport previewNewBankImport(const SheetTable& table, const ImportTarget& target,
                                  const std::vector<ImportField>& mapping = {}, const ImportProgress& progress = {});

// Makes the bank of the report and registers it under caption, in one transaction, when the report
// allows it (every row good, or goodRowsOnly) and the names may be used. Returns what went wrong,
// empty on success; nothing is written on failure.
QString createBankFromImport(QSqlDatabase& db, const ImportReport& report, bool goodRowsOnly, const QString& caption,
                             const QString& questionKey, const ImportProgress& progress = {});
