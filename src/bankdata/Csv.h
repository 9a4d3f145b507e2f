#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// Comma-separated text as spreadsheet programs save and open it: UTF-8, with or without a
// byte-order mark, CRLF or LF line ends, a field in double quotes when it holds a comma, a line
// break or a quote (written twice).

struct CsvRecord {
    int line = 0;   // the physical line where the record starts, from 1
    QStringList fields;
};

// Splits the bytes into records. On text that is not UTF-8 or a quoted field that never closes,
// returns false and sets *problemLine and *problem (what is wrong).
bool parseCsv(const QByteArray& bytes, std::vector<CsvRecord>* records, int* problemLine, QString* problem);

// The same on decoded text with any separator (comma, semicolon, tab).
bool parseCsvText(const QString& text, QChar separator, std::vector<CsvRecord>* records, int* problemLine, QString* problem);

// The separator of the header line (the first line): tab, semicolon or comma.
QChar detectCsvSeparator(const QString& text);

// Writes the rows with a byte-order mark and CRLF line ends, quoting only the fields that need it
// (commas, quotes, line breaks, blanks at either end).
QByteArray formatCsv(const std::vector<QStringList>& rows);
