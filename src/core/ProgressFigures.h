#pragma once
#include <QDate>
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

// The figures of the statistics screen, read from the two files without widgets.

// One chapter of a chapter bank: its questions and how many of them were done at least once,
// mastered (the selector's rule: (rightnum-1)/selnum*100 > 50), wrong at least once and marked.
struct ChapterFigures {
    int chapter = 0;          // the chapter's number (zh); 0 for questions outside the chapter list
    QString caption;
    int questions = 0;
    int done = 0;
    int mastered = 0;
    int wrong = 0;
    int marked = 0;
};

// Per chapter of the bank (in the chapter list's order, captions from it), plus one row for
// questions whose chapter is not in the list, when there are any. False with *error when the bank
// cannot be read.
bool readChapterFigures(const QSqlDatabase& db, const QString& table, const QString& bankKey,
                        std::vector<ChapterFigures>* chapters, QString* error = nullptr);

// The exam's points per chapter of 经济法基础, out of 100, as the exam outline weights the eight
// chapters (总论 9, 会计法律制度 9, 支付结算 14, 税法概述及货物和劳务税 20, 所得税 16, 财产和行为税 11,
// 税收征收管理 7, 劳动合同与社会保险 14). A bank with another number of chapters weights each chapter by
// its share of the bank's questions instead.
inline constexpr std::array<double, 8> kExamChapterPoints{9, 9, 14, 20, 16, 11, 7, 14};
std::vector<double> chapterPointShares(const std::vector<ChapterFigures>& chapters);   // fractions, sum 1

// The predicted score out of 100: each chapter's mastery (mastered / done: how sure the learner is
// of a question of that chapter, 0 for a chapter never practised) times the chapter's share of the
// exam's points. It rests on the questions done; below kPredictionMinimumDone it is not shown,
// since a handful of answers says little about a paper of 55 questions.
inline constexpr int kPredictionMinimumDone = 50;
struct ExamPrediction {
    bool enoughData = false;
    double score = 0;
    int basedOn = 0;          // questions done
};
ExamPrediction predictExamScore(const std::vector<ChapterFigures>& chapters);
QString predictionText(const ExamPrediction& prediction);

// One stored result as the statistics read it.
struct StoredResult {
    QString mode;             // 练习方式
    QString subject;          // 考试科目
    QString chapterText;      // 章节号
    QDateTime handedIn;
    double score = 0;         // 成绩
    int answered = 0;         // 已答
};

// Every result of score.dat whose time and score can be read; other rows are left out.
bool readStoredResults(const QSqlDatabase& scoreDb, std::vector<StoredResult>* results, QString* error = nullptr);

// The subjects of the shipped banks. The statistics count the results of these and of the banks
// made from teachers' tables (their own subjects); results of any other subject are not the
// learner's progress here.
QStringList shippedSubjects();

// The full score of each kind of result: 100 for the percentage modes (章节练习, 章节测试, 练习模式),
// the marks of a mock exam under the stored settings (全真模拟), and for a paper sat as a test
// (全真模式) the paper's fixed marks, found by the paper's caption (100 when it is not found).
struct FullScores {
    double mock = 100;
    std::map<QString, double> paperByCaption;
};
// What cannot be read keeps its default.
void readFullScores(const QSqlDatabase& questionDb, const QSqlDatabase& scoreDb, const QString& paperTable,
                    const QString& paperKey, FullScores* full);
// 0 for a mode this program does not store.
double fullScoreOf(const StoredResult& result, const FullScores& full);

// The score trend: per 练习方式, every result of the program's subjects as percent of its full
// score, in time order.
struct TrendPoint {
    QDateTime handedIn;
    double percent = 0;
};
using ScoreTrend = std::map<QString, std::vector<TrendPoint>>;
inline constexpr double kPassPercent = 60;
ScoreTrend scoreTrend(const std::vector<StoredResult>& results, const FullScores& full, const QStringList& subjects);

// Questions answered per day over the `days` days ending today (oldest first), from the 已答 of
// each result on the day it was handed in.
struct DayCount {
    QDate day;
    int answered = 0;
};
std::vector<DayCount> answersPerDay(const std::vector<StoredResult>& results, const QStringList& subjects,
                                    const QDate& today, int days = 30);

// Everything the statistics screen shows of one chapter bank, read on connections of its own.
struct ProgressReport {
    std::vector<ChapterFigures> chapters;
    ExamPrediction prediction;
    ScoreTrend trend;
    std::vector<DayCount> perDay;
};
bool readProgressReport(const QString& bankTable, const QString& bankKey, const QDate& today, ProgressReport* report,
                        QString* error = nullptr);
