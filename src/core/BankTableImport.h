#pragma once
#include "bankdata/BankImport.h"
#include "bankdata/Sheet.h"

#include <QSqlDatabase>
#include <QString>
#include <vector>

// Importing a teacher's question table into a bank of the program's question database. The rows
// are appended to the bank: its stored questions keep their ids, texts, statistics and marks.

// The bank a table goes into.
struct ImportTarget {
    QString table;     // CurrentBankTable
    QString key;       // CurrentBankKey
    QString subject;
    bool papers = false;
};

// What the table would add to the bank: the report of importSheet, with ids that continue after
// the bank's highest id and chapter (or paper) numbers checked against the bank's own list.
// mapping empty: mapped from the header. A bank that cannot be read is a problem of the report.
ImportReport previewTableImport(const QSqlDatabase& db, const SheetTable& table, const ImportTarget& target,
                                const std::vector<ImportField>& mapping = {}, const ImportProgress& progress = {});

// Appends the questions of the report to its bank in one transaction, when the report allows it
// (every row good, or goodRowsOnly). Returns what went wrong, empty on success; nothing is written
// on failure.
QString appendTableImport(QSqlDatabase& db, const ImportReport& report, bool goodRowsOnly, const QString& questionKey,
                          const ImportProgress& progress = {});
