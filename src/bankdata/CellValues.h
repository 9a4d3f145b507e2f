#pragma once
#include <QString>

// Reading the cells of a teacher's question table, whatever spelling the spreadsheet holds.

// The text as the bank keeps it: the apostrophe a spreadsheet puts before a formula-looking cell
// removed, line ends unified, non-breaking and zero-width spaces cleaned, the bullet "•" (which GBK
// lacks) written as "·", blanks at line ends and empty lines dropped; the indentation of the lines
// after the first is kept.
// A text that a spreadsheet program would take for a formula, also after apostrophes added before
// (so that the apostrophe added on writing is always the one removed on reading).
bool startsLikeFormula(const QString& text);

QString cleanCellText(const QString& cell);

// A chapter or paper number: 3, 3.0, 第3章, 第三章, 第十二章 总论, 三. 0 when it is none.
int parseChapterCell(const QString& cell);

// A question type: 单选, 单选题, 单项选择题, single, SC, 1 … 多选 … 判断, 是非题, TF … 不定项 … 案例,
// 案例分析题 … 综合 …; the code or 0 when unknown.
int parseTypeCell(const QString& cell);

// The answer of a true/false question: 1 (true) for 正确 对 √ 是 T TRUE Y 1 A, 2 for 错误 错 × 否 F
// FALSE N 0 B; 0 when it is none.
int parseTrueFalseCell(const QString& cell);

// The option letters of a choice answer, half-width, upper case, without separators or JSON
// brackets: "ＢＣＤ", "B;C;D", "b、c", ["B","D"] -> "BCD", "BC", "BD". *bad receives the first
// character that is no option letter (empty when there is none).
QString parseAnswerLetters(const QString& cell, QString* bad);

// The value shortened to one line for a message.
QString shortValue(const QString& cell);
