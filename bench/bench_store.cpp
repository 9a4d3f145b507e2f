// The store on a 100,000-question bank: the selector's counts, opening and walking a set of about
// 5,000 rows, and writing one row back.
#include "LargeBank.h"

#include "core/Connections.h"
#include "core/RunState.h"
#include "core/AnswerCache.h"
#include "store/Database.h"
#include "store/RecordSet.h"
#include "store/Statements.h"

#include <QCoreApplication>
#include <benchmark/benchmark.h>

namespace {
const QString kTable = QStringLiteral("13cpajjf");

bool ready()
{
    static bool ok = !prepareLargeBank().isEmpty() && OpenQuestionDb();
    return ok;
}

void BM_SelectorCounts(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    const QSqlDatabase& db = runState().QuestionDb;
    for (auto _ : state) {
        int sum = queryCount(db, sql::countAll(kTable)) + queryCount(db, sql::countDone(kTable))
            + queryCount(db, sql::countMastered(kTable));
        for (int type : {1, 2, 3, 5, 6})
            sum += queryCount(db, sql::countType(kTable, type, {}, {}));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_SelectorCounts)->Unit(benchmark::kMillisecond);

void BM_ChapterFilterCounts(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    const QSqlDatabase& db = runState().QuestionDb;
    for (auto _ : state) {
        int sum = queryCount(db, sql::countChapter(kTable, 3));
        for (int type : {1, 2, 3, 5, 6})
            sum += queryCount(db, sql::countType(kTable, type, sql::chapterCondition(3), sql::historyFilter(7)));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_ChapterFilterCounts)->Unit(benchmark::kMillisecond);

void BM_OpenAndWalk5000(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    const QSqlDatabase& db = runState().QuestionDb;
    execute(db, sql::clearSelection(kTable));
    // Chapter 3 holds 12,500 questions; the single-choice ones of it are about 5,600.
    execute(db, sql::flagType(kTable, 1, sql::chapterCondition(3), {}));
    for (auto _ : state) {
        RecordSet set;
        set.open(db, sql::selectFlagged(kTable));
        int rows = 0;
        for (set.moveFirst(); !set.eof(); set.moveNext())
            rows += set.field(QStringLiteral("da")).toString().size();
        benchmark::DoNotOptimize(rows);
        state.counters["rows"] = set.recordCount();
    }
}
BENCHMARK(BM_OpenAndWalk5000)->Unit(benchmark::kMillisecond);

void BM_OpenOnly5000(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    const QSqlDatabase& db = runState().QuestionDb;
    for (auto _ : state) {
        RecordSet set;
        set.open(db, sql::selectFlagged(kTable));
        benchmark::DoNotOptimize(set.recordCount());
    }
}
BENCHMARK(BM_OpenOnly5000)->Unit(benchmark::kMillisecond);

void BM_OpenAndCacheAnswers5000(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    for (auto _ : state) {
        runState().CurrentSet = std::make_unique<RecordSet>();
        runState().CurrentSet->open(runState().QuestionDb, sql::selectFlagged(kTable));
        benchmark::DoNotOptimize(cacheAllAnswerKeys());
    }
    closeCurrentSet();
}
BENCHMARK(BM_OpenAndCacheAnswers5000)->Unit(benchmark::kMillisecond);

void BM_WriteBackOneRow(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    RecordSet set;
    set.open(runState().QuestionDb, sql::selectFlagged(kTable));
    int n = 1;
    for (auto _ : state) {
        set.setField(QStringLiteral("selnum"), ++n);
        set.setField(QStringLiteral("rightnum"), n);
        set.setField(QStringLiteral("havesel"), 1);
        benchmark::DoNotOptimize(set.update());
    }
}
BENCHMARK(BM_WriteBackOneRow)->Unit(benchmark::kMicrosecond);
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    CloseQuestionDb();
    return 0;
}
