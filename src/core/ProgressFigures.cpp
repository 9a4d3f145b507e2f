#include "core/ProgressFigures.h"

#include "core/ExamSettings.h"
#include "core/PaperExam.h"
#include "core/UserBanks.h"
#include "store/Database.h"
#include "store/ProgramFolder.h"
#include "store/QuestionTypes.h"
#include "store/Statements.h"
#include "store/StudyTables.h"

#include <QSqlError>
#include <QSqlQuery>
#include <numeric>

namespace {
bool failed(const QSqlQuery& query, QString* error)
{
    if (error)
        *error = query.lastError().text();
    return false;
}

}

bool readChapterFigures(const QSqlDatabase& db, const QString& table, const QString& bankKey,
                        std::vector<ChapterFigures>* chapters, QString* error)
{
    chapters->clear();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql::chapterList(bankKey)))
        return failed(query, error);
    while (query.next()) {
        ChapterFigures figures;
        figures.chapter = static_cast<int>(chapters->size()) + 1;
        figures.caption = query.value(0).toString();
        chapters->push_back(figures);
    }
    // One pass over the bank; the expressions are those of the selector's counts.
    if (!query.exec(sql::chapterFigures(table)))
        return failed(query, error);
    ChapterFigures outside;
    outside.caption = QStringLiteral("未归入章节");
    while (query.next()) {
        const int chapter = query.value(0).toInt();
        const bool listed = chapter >= 1 && chapter <= static_cast<int>(chapters->size());
        ChapterFigures& figures = listed ? (*chapters)[chapter - 1] : outside;
        figures.questions += query.value(1).toInt();
        figures.done += query.value(2).toInt();
        figures.mastered += query.value(3).toInt();
        figures.wrong += query.value(4).toInt();
        figures.marked += query.value(5).toInt();
    }
    if (outside.questions > 0)
        chapters->push_back(outside);
    return true;
}

std::vector<double> chapterPointShares(const std::vector<ChapterFigures>& chapters)
{
    std::vector<double> shares(chapters.size(), 0.0);
    const int listed = static_cast<int>(std::count_if(chapters.begin(), chapters.end(), [](const ChapterFigures& c) { return c.chapter > 0; }));
    if (listed == static_cast<int>(kExamChapterPoints.size())) {
        const double total = std::accumulate(kExamChapterPoints.begin(), kExamChapterPoints.end(), 0.0);
        for (size_t i = 0; i < chapters.size(); ++i)
            if (chapters[i].chapter > 0)
                shares[i] = kExamChapterPoints[chapters[i].chapter - 1] / total;
        return shares;
    }
    const int questions = std::accumulate(chapters.begin(), chapters.end(), 0, [](int sum, const ChapterFigures& c) { return sum + c.questions; });
    for (size_t i = 0; i < chapters.size() && questions > 0; ++i)
        shares[i] = static_cast<double>(chapters[i].questions) / questions;
    return shares;
}

ExamPrediction predictExamScore(const std::vector<ChapterFigures>& chapters)
{
    ExamPrediction prediction;
    const std::vector<double> shares = chapterPointShares(chapters);
    for (size_t i = 0; i < chapters.size(); ++i) {
        prediction.basedOn += chapters[i].done;
        if (chapters[i].done > 0)
            prediction.score += 100.0 * shares[i] * chapters[i].mastered / chapters[i].done;
    }
    prediction.enoughData = prediction.basedOn >= kPredictionMinimumDone;
    return prediction;
}

QString predictionText(const ExamPrediction& prediction)
{
    if (!prediction.enoughData)
        return QStringLiteral("预测得分：数据不足（已做 %1 题，做满 %2 题后预测）").arg(prediction.basedOn).arg(kPredictionMinimumDone);
    return QStringLiteral("预测得分：%1 分（满分 100，依据已做过的 %2 题）")
        .arg(QString::number(prediction.score, 'f', 1))
        .arg(prediction.basedOn);
}

bool readStoredResults(const QSqlDatabase& scoreDb, std::vector<StoredResult>* results, QString* error)
{
    results->clear();
    QSqlQuery query(scoreDb);
    query.setForwardOnly(true);
    if (!query.exec(sql::storedResults()))
        return failed(query, error);
    while (query.next()) {
        StoredResult result;
        result.mode = query.value(0).toString();
        result.subject = query.value(1).toString();
        result.chapterText = query.value(2).toString();
        const QVariant when = query.value(3);
        result.handedIn = when.typeId() == QMetaType::QDateTime
            ? when.toDateTime()
            : QDateTime::fromString(when.toString().trimmed(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        bool scoreOk = false;
        result.score = query.value(4).toDouble(&scoreOk);
        bool answeredOk = false;
        result.answered = query.value(5).toInt(&answeredOk);
        if (!result.handedIn.isValid() || !scoreOk)
            continue;
        if (!answeredOk || result.answered < 0)
            result.answered = 0;
        results->push_back(result);
    }
    return true;
}

QStringList shippedSubjects()
{
    return {QStringLiteral("经济法基础"), QStringLiteral("经济法试卷"), QStringLiteral("经济法专项"), QStringLiteral("经济法强化"),
            QStringLiteral("经济法提高")};
}

void readFullScores(const QSqlDatabase& questionDb, const QSqlDatabase& scoreDb, const QString& paperTable,
                    const QString& paperKey, FullScores* full)
{
    *full = FullScores();
    QSqlQuery settings(scoreDb);
    settings.setForwardOnly(true);
    // A settings row that cannot be read leaves the mock exam at 100, as the shipped settings give.
    if (settings.exec(sql::mockExamCountsAndMarks()) && settings.next()) {
        std::array<int, 5> counts{};
        std::array<float, 5> marks{};
        for (int slot = 0; slot < 5; ++slot) {
            counts[static_cast<size_t>(slot)] = settings.value(slot).toInt();
            marks[static_cast<size_t>(slot)] = settings.value(slot + 5).toFloat();
        }
        const double mock = totalMarks(counts, marks);
        if (mock > 0)
            full->mock = mock;
    }

    QSqlQuery papers(questionDb);
    papers.setForwardOnly(true);
    if (!papers.exec(sql::chapterList(paperKey)))
        return;   // no paper list in this file: every paper result keeps 100
    QStringList captions;
    while (papers.next())
        captions << papers.value(0).toString();
    if (!papers.exec(sql::paperTypeCounts(paperTable)))
        return;
    while (papers.next()) {
        const int paper = papers.value(0).toInt();
        const int type = papers.value(1).toInt();
        if (paper < 1 || paper > captions.size())
            continue;
        // An indefinite-choice sub-question (type 4) earns the multiple-choice mark.
        const int slot = typeSlot(type == kOldCaseAnalysis ? kMultipleChoice : type);
        if (slot >= 0)
            full->paperByCaption[captions.at(paper - 1)] += kPaperTypeMarks[static_cast<size_t>(slot)] * papers.value(2).toInt();
    }
}

double fullScoreOf(const StoredResult& result, const FullScores& full)
{
    if (result.mode == QStringLiteral("章节练习") || result.mode == QStringLiteral("章节测试") || result.mode == QStringLiteral("练习模式"))
        return 100;
    if (result.mode == QStringLiteral("全真模拟"))
        return full.mock;
    if (result.mode == QStringLiteral("全真模式")) {
        const auto paper = full.paperByCaption.find(result.chapterText);
        return paper == full.paperByCaption.end() || !(paper->second > 0) ? 100 : paper->second;
    }
    return 0;
}

ScoreTrend scoreTrend(const std::vector<StoredResult>& results, const FullScores& full, const QStringList& subjects)
{
    ScoreTrend trend;
    for (const StoredResult& result : results) {
        const double fullScore = fullScoreOf(result, full);
        if (!(fullScore > 0) || !subjects.contains(result.subject))
            continue;
        trend[result.mode].push_back({result.handedIn, 100.0 * result.score / fullScore});
    }
    for (auto& [mode, points] : trend)
        std::stable_sort(points.begin(), points.end(), [](const TrendPoint& a, const TrendPoint& b) { return a.handedIn < b.handedIn; });
    return trend;
}

std::vector<DayCount> answersPerDay(const std::vector<StoredResult>& results, const QStringList& subjects,
                                    const QDate& today, int days)
{
    std::vector<DayCount> counts;
    const QDate first = today.addDays(1 - days);
    for (int i = 0; i < days; ++i)
        counts.push_back({first.addDays(i), 0});
    for (const StoredResult& result : results) {
        if (!subjects.contains(result.subject))
            continue;
        const qint64 index = first.daysTo(result.handedIn.date());
        if (index >= 0 && index < days)
            counts[static_cast<size_t>(index)].answered += result.answered;
    }
    return counts;
}

bool readProgressReport(const QString& bankTable, const QString& bankKey, const QDate& today, ProgressReport* report,
                        QString* error)
{
    *report = ProgressReport();
    QSqlDatabase questions = openDatabaseFile(questionDbPath(), error);
    if (!questions.isValid())
        return false;
    QSqlDatabase scores = openDatabaseFile(scoreDbPath(), error);
    bool ok = scores.isValid() && readChapterFigures(questions, bankTable, bankKey, &report->chapters, error);
    std::vector<StoredResult> results;
    FullScores full;
    QStringList subjects = shippedSubjects();
    ok = ok && readStoredResults(scores, &results, error);
    if (ok) {
        readFullScores(questions, scores, QStringLiteral("12zjztsjjjf"), QStringLiteral("ztsjjjf"), &full);
        // A list of made banks that cannot be read leaves their results out, nothing more.
        for (const UserBank& bank : readUserBanks(questions))
            subjects << bank.subject;
    }
    closeDatabase(scores);
    closeDatabase(questions);
    if (!ok)
        return false;
    report->prediction = predictExamScore(report->chapters);
    report->trend = scoreTrend(results, full, subjects);
    report->perDay = answersPerDay(results, subjects, today);
    return true;
}
