#pragma once
#include "bankdata/TextEncoding.h"

#include <QChar>
#include <QString>
#include <QStringList>
#include <vector>

// A table as a teacher's spreadsheet holds it: the first sheet of an .xlsx file or a CSV/text file,
// each row with the line number the spreadsheet program shows for it. Empty rows are kept so that
// they can be counted.

struct SheetRow {
    int line = 0;          // the row number of the sheet, or the CSV line where the record starts
    QStringList cells;
};

struct SheetTable {
    std::vector<SheetRow> rows;             // the header row first
    bool xlsx = false;
    TextEncoding encoding = TextEncoding::Detect;   // of a CSV file
    QChar separator;                        // of a CSV file
    QString problem;                        // why the file cannot be read; empty when it was read
};

struct SheetReadOptions {
    TextEncoding encoding = TextEncoding::Detect;
    QChar separator;                        // null: detected from the header line
};

// Reads an .xlsx file (by its content, a zip container, or by its name) or a CSV/text file.
SheetTable readSheetFile(const QString& path, const SheetReadOptions& options = {});
SheetTable readSheetBytes(const QByteArray& bytes, const QString& name, const SheetReadOptions& options = {});

// The first sheet of an .xlsx workbook: shared strings, inline strings, numbers and booleans;
// a merged range repeats its value down its first column. Returns the problem, empty on success.
QString readXlsxFirstSheet(const QByteArray& bytes, std::vector<SheetRow>* rows);

// Writes the rows as the only sheet "题库" of an .xlsx workbook, every cell an inline text cell.
QString writeXlsxFile(const QString& path, const std::vector<QStringList>& rows);
