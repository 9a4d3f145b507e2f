#pragma once
#include <QString>
#include <QStringList>

// Every statement the program issues, one function per shape. Table names are quoted because they
// begin with digits; the "mastered" expression divides as real numbers. Only numbers and fixed
// fragments enter statement text: values from a person or a file are bound parameters.
//
// T is a bank table name, C the chapter condition (empty, " and zh= k" or " and th= k") and F the
// history filter (empty or one of historyFilter()).
namespace sql {

QString quoteTable(const QString& table);

// The nine history filters, index 0 to 8 (0 is empty).
inline constexpr int kHistoryFilterCount = 9;
QString historyFilter(int index);
QString chapterCondition(int chapter);   // " and zh= k"
QString paperCondition(int paper);       // " and th= k"

// Counts (selectors).
QString countAll(const QString& table);
QString countDone(const QString& table);
QString countMastered(const QString& table);
QString countType(const QString& table, int typeCode, const QString& condition, const QString& filter);
QString countChapter(const QString& table, int chapter);
QString countPaper(const QString& table, int paper);
QString chapterList(const QString& bankKey);

// Building sets. The selected questions of a bank are rows (bank, id) of the side table
// "selection"; the bank's own havesel column is no longer written.
QString createSelectionTable();
// Tables of test.dat that are not question banks (lower case): the chapter list and the side tables.
QStringList reservedQuestionTables();
// The banks made in the program from a teacher's table: their table, list key, caption and subject.
QString createUserBanksTable();
QString clearSelection(const QString& table);
QString flagType(const QString& table, int typeCode, const QString& condition, const QString& filter);
QString selectQuestion(const QString& table, qint64 id);
QString unselectQuestion(const QString& table, qint64 id);
QString selectFlagged(const QString& table);
QString drawCandidates(const QString& table, int typeCode, const QString& condition, const QString& filter);
QString selectDrawnPaper(const QString& table);
// The questions a practice of the selection would flag, read without flagging them (the question
// book); typeCodes is a comma-separated list of type codes.
QString selectBook(const QString& table, const QString& typeCodes, const QString& condition, const QString& filter);
QString selectWholePaper(const QString& table, int paper);

// Marks.
QString countMarked(const QString& table);
QString clearMarks(const QString& table);
QString countMarkedDeletable(const QString& table);
QString deleteMarked(const QString& table);

// Results and settings (ScoreDb). insertScore() takes nine bound values in column order.
QString insertScore();
QString scoreHistory();
QString settingsTable();

}  // namespace sql
