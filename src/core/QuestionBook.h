#pragma once
#include "core/RunState.h"

#include <QByteArray>
#include <QDate>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <array>

// The questions of a selection as a printable book (the wrong-question book, "错题本"): the questions
// a practice of the same selection would hold, in the same order (type, then id), with everything a
// learner wants on paper. Nothing is written to the bank: the practice flags are left alone.

struct BookQuestion {
    int id = 0;
    QString chapter;                  // "第一章 总论" (the bank's caption of the chapter or paper)
    QString typeName;                 // "单项选择", "判断题", …
    QString text;                     // tm, decoded
    std::array<QString, 5> options;   // A to E; empty where the question has none
    QString answer;                   // "ABD"; "正确" / "错误" for true/false
    int done = 0;                     // times answered (selnum - 1)
    int right = 0;                    // times right at the first answer (rightnum - 1)
    bool marked = false;              // bz, "标记本题"
    QString explanation;              // jx, decoded: the bank's explanation or the learner's own
    QByteArray picture;               // pic; empty when the question has none
};

// What the title page says.
struct BookHeading {
    QString title;           // "错题本"
    QString bank;            // the subject and the bank table
    QString selection;       // chapter, history filter and types, as the selector shows them
    QDate date;
    int questionCount = 0;
};

// The answer as the book prints it: the letters of the key's digits, or 正确 / 错误 for true/false.
QString bookAnswerText(int type, const QString& key);

// The statement of the selection's questions (each type whose TypeCounts entry is above 0, under
// the selection's ChapterCondition and HistoryFilter, ordered as a practice set is).
QString bookStatement(const SetSelection& selection);

// Reads the selection's questions one at a time, so that a book of thousands of questions with
// pictures never holds them all in memory.
class QuestionBookReader {
public:
    // Counts and opens the selection's questions on the bank connection; false with *error.
    bool open(const QSqlDatabase& db, const SetSelection& selection, QString* error = nullptr);
    int count() const { return count_; }
    // The next question; false after the last.
    bool next(BookQuestion* question);

private:
    QSqlQuery query_;
    QStringList chapterCaptions_;
    bool paperBank_ = false;
    int count_ = 0;
};
