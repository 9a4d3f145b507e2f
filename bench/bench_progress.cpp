// The learner's progress on a 100,000-question bank: the statistics screen's queries, the count of
// questions due for review, starting the review set, and the question search (its one-time
// preparation and single searches).
#include "BenchMain.h"
#include "LargeBank.h"

#include "app/Navigator.h"
#include "core/ChosenSet.h"
#include "core/Connections.h"
#include "core/PracticeSetBuilder.h"
#include "core/ProgressFigures.h"
#include "core/QuestionSearch.h"
#include "core/ReviewSchedule.h"
#include "core/RunState.h"
#include "platform/Forms.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "store/LocalSettings.h"
#include "store/ProgramFolder.h"

#include <QApplication>
#include <QDate>
#include <QSqlQuery>
#include <benchmark/benchmark.h>
#include <random>

namespace {
constexpr qint64 kNow = 1800000000;
constexpr int kReviewed = 30000;   // questions with a review state; about one in thirty of them is due

// Review states as after months of use: every third question reviewed, due times spread over the
// past two days and the next two months.
bool ready()
{
    static const bool ok = [] {
        if (prepareLargeBank().isEmpty())
            return false;
        RunState& s = runState();
        s.CurrentBankKey = QStringLiteral("cpajjf");
        s.SubjectName = QStringLiteral("经济法基础");
        s.SetTitle = s.SubjectName;
        s.CurrentBankTable = QStringLiteral("13cpajjf");
        if (!OpenQuestionDb())
            return false;
        QSqlDatabase& db = s.QuestionDb;
        if (!recordReview(db, s.CurrentBankTable, 1, true, kNow))   // creates the table
            return false;
        std::mt19937 random(7);
        std::uniform_int_distribution<qint64> due(kNow - 2 * 86400, kNow + 60 * 86400);
        db.transaction();
        QSqlQuery insert(db);
        insert.prepare(QStringLiteral("insert or replace into review_state values ('13cpajjf', ?, 2, 10, 5, 3, 0, ?, ?)"));
        for (int i = 0; i < kReviewed; ++i) {
            insert.addBindValue(1 + 3 * i);
            insert.addBindValue(kNow - 10 * 86400);
            insert.addBindValue(due(random));
            if (!insert.exec())
                return false;
        }
        return db.commit();
    }();
    return ok;
}

void BM_StatisticsScreenQueries(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    for (auto _ : state) {
        ProgressReport report;
        if (!readProgressReport(QStringLiteral("13cpajjf"), QStringLiteral("cpajjf"), QDate::currentDate(), &report))
            return state.SkipWithError("the report could not be read");
        benchmark::DoNotOptimize(report.prediction.score);
    }
}
BENCHMARK(BM_StatisticsScreenQueries)->Unit(benchmark::kMillisecond);

void BM_DueCount(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    const RunState& s = runState();
    int due = 0;
    for (auto _ : state) {
        due = countDueQuestions(s.QuestionDb, s.CurrentBankTable, kNow);
        benchmark::DoNotOptimize(due);
    }
    state.counters["due"] = due;
}
BENCHMARK(BM_DueCount)->Unit(benchmark::kMillisecond);

// From the click to the set open with its answers cached (the board's first question is the same
// as for any practice, see bench_practice).
void BM_StartReviewSet(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    RunState& s = runState();
    for (auto _ : state) {
        const QList<int> due = dueQuestionIds(s.QuestionDb, s.CurrentBankTable, kNow);
        SetSelection start;
        if (!pickQuestions(due) || !planPickedPractice(s.SubjectName + QStringLiteral("今日复习"), QStringLiteral("今日复习"), &start)
            || flagAndOpenPracticeSet(start) != SetOpening::Opened)
            return state.SkipWithError("the review set did not open");
        state.counters["questions"] = s.SetSize;
    }
    closeCurrentSet();
}
BENCHMARK(BM_StartReviewSet)->Unit(benchmark::kMillisecond);

std::shared_ptr<const QuestionSearchIndex> searchIndex()
{
    static const std::shared_ptr<const QuestionSearchIndex> index = [] {
        const LocalSettings keys = readLocalSettings();
        return QuestionSearchIndex::build(questionDbPath(), QStringLiteral("13cpajjf"), keys.questionKey, keys.questionKey);
    }();
    return index;
}

// The one-time preparation, on the worker thread in the program. Explanations use the question key,
// as the main board sets it.
void BM_SearchPreparation(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    const LocalSettings keys = readLocalSettings();
    for (auto _ : state) {
        auto index = QuestionSearchIndex::build(questionDbPath(), QStringLiteral("13cpajjf"), keys.questionKey, keys.questionKey);
        if (!index)
            return state.SkipWithError("no index");
        benchmark::DoNotOptimize(index->size());
    }
}
BENCHMARK(BM_SearchPreparation)->Unit(benchmark::kMillisecond)->Iterations(2);

// Every generated question holds the same phrases, so "票据" finds all 100,000, a word that no
// question holds reads every text to the end, and two words check the second on every hit.
void BM_Search(benchmark::State& state, const QString& typed)
{
    if (!ready() || !searchIndex())
        return state.SkipWithError("no index");
    size_t hits = 0;
    for (auto _ : state) {
        hits = searchIndex()->find(typed).size();
        benchmark::DoNotOptimize(hits);
    }
    state.counters["hits"] = static_cast<double>(hits);
}
BENCHMARK_CAPTURE(BM_Search, no_hit, QStringLiteral("增值税"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, every_question, QStringLiteral("票据"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Search, two_words, QStringLiteral("背书 成立要件"))->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv)
{
    return runScreenBenchmarks(argc, argv);
}
