#pragma once
#include "bankdata/BankSource.h"
#include "bankdata/Sheet.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The spreadsheet form of a bank: the header row
//   章节,题型,题目,A,B,C,D,E,答案,解析
// and one row per question. 题型 is 单选, 多选, 判断, 案例, 综合 or the codes 1 to 6; 答案 holds the
// option letters, 正确/错误 (or A/B) for true/false, and A (会做) or B (不会) for case and composite
// questions. A bank of papers may add a last column 试卷 with the paper number, and then 章节 holds
// the question's chapter (or nothing); without that column 章节 holds a paper bank's paper number.
// Pictures have no column.
//
// Texts are kept as the readable source form can hold them: blanks at the ends of each line and
// empty lines inside a cell are dropped. A cell that starts with = + - or @ is written with a
// leading apostrophe so that a spreadsheet program never runs it as a formula; reading removes it.

QStringList csvBankHeader(bool withPaperColumn);

// The questions of a bank as CSV in id order, with the texts as they stand in *bank (unscrambled).
QByteArray bankToCsv(const SourceBank& bank);

struct CsvImportOptions {
    QString table, key, subject;   // needed for a new bank; must agree with an existing bank.txt
    std::optional<bool> papers;
    bool replace = false;          // replace the question files of an existing bank folder
    bool dryRun = false;           // report only, write nothing
    bool goodRowsOnly = false;     // write the good rows even when other rows have problems
    SheetReadOptions sheet;        // the encoding and separator of a CSV file
};

// Imports a question table (.xlsx or CSV, see importSheet) into a bank folder (see writeBankSource
// for which folders are accepted). Nothing is written while any row has a problem, unless only
// the good rows are wanted. Returns the problems; *notes tells what was read and done, ending with
// the summary of the rows.
QStringList importSheetFile(const QString& path, const QString& folder, const CsvImportOptions& options, QStringList* notes);

// The rows of a bank's table: the header, then one row per question in id order.
std::vector<QStringList> bankSheetRows(const SourceBank& bank);

// Exports a bank to a CSV file or, when the name ends in .xlsx, a workbook; the file is replaced
// only when replace is true. From a source folder
// the bank must pass the checks; from a built test.dat the texts are unscrambled with the keys of
// readLocalSettings().
QStringList exportSourceBankToCsv(const QString& folder, const QString& csvPath, bool replace);
QStringList exportDatabaseBankToCsv(const QString& dbPath, const QString& table, const QString& csvPath, bool replace);
