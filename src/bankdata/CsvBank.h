#pragma once
#include "bankdata/BankSource.h"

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

// What a bank takes from outside the CSV.
struct CsvBankFrame {
    QString folder;                       // where bank.txt is or will be, for messages
    QString table, key, subject;
    std::optional<bool> papers;           // unset: papers when the CSV has the 试卷 column
    std::optional<QStringList> captions;  // unset: numbered captions up to the highest number used
};

struct CsvBankResult {
    SourceBank bank;              // ids 1, 2, 3 … in row order; each origin is "name:line"
    QStringList problems;         // "name:line: what is wrong", in row order
    bool numberedCaptions = false;
};

// Reads a whole bank from CSV bytes; name is used in the messages. The bank is usable only when
// no problem is reported.
CsvBankResult bankFromCsv(const QByteArray& bytes, const QString& name, const CsvBankFrame& frame);

// The questions of a bank as CSV in id order, with the texts as they stand in *bank (unscrambled).
QByteArray bankToCsv(const SourceBank& bank);

struct CsvImportOptions {
    QString table, key, subject;   // needed for a new bank; must agree with an existing bank.txt
    std::optional<bool> papers;
    bool replace = false;          // replace the question files of an existing bank folder
};

// Imports a CSV file into a bank folder (see writeBankSource for which folders are accepted).
// Nothing is written when any row is bad. Returns the problems; *notes tells what was done.
QStringList importCsvFile(const QString& csvPath, const QString& folder, const CsvImportOptions& options, QStringList* notes);

// Exports a bank to a CSV file, which is replaced only when replace is true. From a source folder
// the bank must pass the checks; from a built test.dat the texts are unscrambled with the keys of
// readLocalSettings().
QStringList exportSourceBankToCsv(const QString& folder, const QString& csvPath, bool replace);
QStringList exportDatabaseBankToCsv(const QString& dbPath, const QString& table, const QString& csvPath, bool replace);
