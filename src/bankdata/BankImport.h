#pragma once
#include "bankdata/BankSource.h"
#include "bankdata/Sheet.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <vector>

// Importing a teacher's question table (the first sheet of an .xlsx file or a CSV file) into a bank.
// The header row is mapped column by column through a table of synonyms, in any order; columns it
// does not know are ignored and named. Only the question text and the answer are required.

enum class ImportField { Ignored, Chapter, Type, Question, OptionA, OptionB, OptionC, OptionD, OptionE,
                         OptionF, OptionG, OptionH, Answer, Explanation, Paper };

// The field a header cell names (章节, 题型, 题干, 选项A, A选项, 正确答案, 答案解析 …), Ignored when unknown.
ImportField fieldForHeader(const QString& header);
// The name of a field as the documented header writes it (章节, 题型, 题目, A … E, 答案, 解析, 试卷).
QString fieldName(ImportField field);
// Every field a column may be set to, Ignored first (for a chooser of the mapping).
std::vector<ImportField> allImportFields();

// One field per column of the header; a field named twice is kept for its first column only.
std::vector<ImportField> mapHeader(const QStringList& header);

struct RowProblem {
    int line = 0;        // the row number the spreadsheet shows
    QString column;      // the column's header text (or the field's name when the column is missing)
    QString reason;
    QString value;       // shortened to one line
    QString text(const QString& fileName) const;   // "name:line: [column] reason: "value""
};

struct ImportSummary {
    int rowsRead = 0;      // every row below the header
    int imported = 0;
    int skippedBlank = 0;
    int withErrors = 0;
    QString text() const;
};

// What a bank takes from outside the table (as for a CSV bank).
struct ImportFrame {
    QString folder, table, key, subject;
    std::optional<bool> papers;           // unset: papers when the table has a 试卷 column
    std::optional<QStringList> captions;  // unset: numbered captions up to the highest number used
    int firstId = 1;                      // ids are given in row order from here
};

struct ImportReport {
    SourceBank bank;                      // the questions of the good rows
    std::vector<ImportField> mapping;
    QStringList fileProblems;             // nothing can be imported (unreadable file, no question column …)
    std::vector<RowProblem> problems;     // every problem of every row, in row order
    QStringList notes;                    // ignored columns, chapters that were filled in …
    ImportSummary summary;
    bool numberedCaptions = false;
    // Whether the bank may be written: no problem of the file, a question to import, and no row
    // problem unless only the good rows are wanted.
    bool mayWrite(bool goodRowsOnly) const;
    QStringList lines(const QString& fileName) const;   // notes, problems and summary for a report
};

using ImportProgress = std::function<void(int done, int total)>;

// Reads the rows below the header with the given mapping (empty: mapped from the header).
ImportReport importSheet(const SheetTable& table, const ImportFrame& frame, std::vector<ImportField> mapping = {},
                         const ImportProgress& progress = {});

// The header row of a table: its first row that is not empty (nullptr when there is none).
const SheetRow* headerRow(const SheetTable& table);
