#pragma once
#include <QDateTime>
#include <QString>

// One row of the result history in score.dat.
struct ResultRow {
    QString modeName;          // 练习方式
    QDateTime handedIn;        // 交卷时间
    QString subjectName;       // 科目
    QString chapterText;       // 章节号
    float firstScore = 0;      // 成绩
    float correctedScore = 0;  // 订正
    int questionCount = 0;     // 题量
    int answeredCount = 0;     // 已答
    QString timeUsedText;      // 用时
};

// The row of the run state's result values (ModeName, SubjectName, ChapterText, FirstScore,
// CorrectedScore, QuestionCount, AnsweredCount, TimeUsedText), handed in now.
ResultRow resultRowOfRunState();

// Stores the row in score.dat, every value a bound parameter. Returns false with the reason when
// the row was not stored.
bool InsertScoreRecord(const ResultRow& row, QString* error = nullptr);

// Stores resultRowOfRunState(), then sets AnsweredCount back to 0 whether or not the row could be
// stored.
bool recordRunStateResult(QString* error = nullptr);

// The hand-in time as stored in 交卷时间: ISO 8601 local time, which sorts by time.
QString handInTimeText(const QDateTime& when);
