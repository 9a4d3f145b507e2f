#pragma once
#include "store/SettingsRow.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

// The readable sources of the shipped data (UTF-8 text under data/), and the checks a bank must
// pass before it is built into test.dat.
//
// A bank is a folder with bank.txt (table, key, subject, and the list of chapters or papers) and
// any number of *.txt question files. A question is a block of "name: value" lines ended by a blank
// line; a line that starts with a blank or a tab continues the value above on a new line; lines
// starting with # are comments.

// The largest picture file a bank may hold: a page of case material is well below it.
inline constexpr qint64 kMaxPictureBytes = 8 * 1024 * 1024;

struct SourceQuestion {
    int id = 0;
    int chapter = 0;   // zh
    int paper = 0;     // th
    int type = 0;      // tx
    QString question, A, B, C, D, E;
    QString answer;    // digits "1".."5", ascending
    QString explanation;
    QString pictureFile;   // relative to the bank folder, as written
    QByteArray picture;    // the file's bytes; empty with no picture
    bool hasPicture = false;
    bool marked = false;
    int selnum = 1, rightnum = 1, havesel = 0;
    QString origin;        // "file:line" of the block, for messages
};

struct SourceBank {
    QString folder;
    QString table;         // e.g. 13cpajjf
    QString key;           // zhang.tbn
    QString subject;
    bool papers = false;   // the list rows are papers (th) rather than chapters (zh)
    QStringList captions;  // zhang rows in order
    std::vector<SourceQuestion> questions;
};

// Parsing collects every problem as "file:line: what is wrong"; a source with problems is not built.
bool parseBankFolder(const QString& folder, SourceBank* bank, QStringList* problems);
// Reads only bank.txt into the table, key, subject, list kind and captions of *bank.
bool parseBankHeader(const QString& path, SourceBank* bank, QStringList* problems);
bool parseSettingsFile(const QString& path, AppSettings* settings, QStringList* problems);

// Parses one question block's type and answer texts (shared with the spreadsheet import).
int parseTypeName(const QString& text);                       // 0 when unknown
QString parseAnswerText(const QString& text, int type, QString* problem);   // digits, or empty + problem
QString answerLetters(const QString& digits);                 // "134" -> "ACD"
QString typeName(int type);                                   // 单选 多选 判断 不定项 案例 综合, else the code
QString answerText(int type, const QString& digits);          // letters; 正确/错误 for true/false

// Checks a parsed bank: answers against options, true/false and self-assessed answers A or B,
// chapter or paper numbers inside the list, unique ids, pictures present, texts filled and
// storable (the scrambled texts are kept as GBK), a table name test.dat can hold.
QStringList checkBank(const SourceBank& bank);
// The parts of checkBank: the bank's own fields, and one question (everything but its id).
QStringList checkBankHeader(const SourceBank& bank);
QStringList checkQuestion(const SourceBank& bank, const SourceQuestion& question);

// All bank folders below data/banks, in name order.
QStringList bankFolders(const QString& dataSourceFolder);

// Writes a bank back to its readable form (used by exports and tests).
QString formatQuestionBlock(const SourceQuestion& question, bool papers);
QString formatBankHeader(const SourceBank& bank);
