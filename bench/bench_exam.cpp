// A mock exam on a 100,000-question bank: drawing 24 + 14 + 4 + 1 questions up to the first
// question shown on the test board, and the draw alone.
#include "BenchMain.h"
#include "LargeBank.h"

#include "core/Connections.h"
#include "platform/Forms.h"
#include "core/RunState.h"
#include "app/SettingsLoader.h"
#include "exam/Formcsdt.h"
#include "platform/Look.h"
#include "app/Navigator.h"
#include "core/ExamPaperBuilder.h"
#include "store/Database.h"
#include "store/ProgramFolder.h"
#include "store/Statements.h"
#include "store/WalCheckpointer.h"

#include <QApplication>
#include <QLabel>
#include <benchmark/benchmark.h>

namespace {
const QString kTable = QStringLiteral("13cpajjf");
const std::array<int, 5> kMockCounts{24, 14, 0, 4, 1};

bool ready()
{
    static bool ok = [] {
        installNavigator();
        if (prepareLargeBank().isEmpty() || !loadSettingsIntoRunState(nullptr))
            return false;
        // As in the program: the question file's log is copied back on a thread of its own.
        static WalCheckpointer checkpointer(questionDbPath());
        if (!OpenQuestionDb())
            return false;
        RunState& s = runState();
        s.CurrentBankTable = kTable;
        s.SubjectName = QStringLiteral("经济法基础");
        s.SetTitle = QStringLiteral("经济法基础全真模拟");
        s.MarkScoring = true;
        return true;
    }();
    return ok;
}

void closeBoard()
{
    forms().unload<Formcsdt>();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    closeCurrentSet();
}

void BM_MockExamToFirstQuestion(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    for (auto _ : state) {
        runState().TypeCounts = kMockCounts;
        if (!DrawExamQuestions())
            return state.SkipWithError("draw failed");
        benchmark::DoNotOptimize(forms().find<Formcsdt>()->Label2->text().size());
        state.PauseTiming();
        state.counters["questions"] = runState().SetSize;
        closeBoard();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_MockExamToFirstQuestion)->Unit(benchmark::kMillisecond);

// The draw alone. Argument 1: the ~5,500 questions of a practice before it are still selected and
// are cleared first, as when a test follows a practice.
void BM_MockExamDrawOnly(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    const QSqlDatabase& db = runState().QuestionDb;
    for (auto _ : state) {
        state.PauseTiming();
        execute(db, sql::clearSelection(kTable));
        if (state.range(0) == 1)
            execute(db, sql::flagType(kTable, 1, sql::chapterCondition(5), {}));
        state.ResumeTiming();
        execute(db, sql::clearSelection(kTable));
        benchmark::DoNotOptimize(drawPaperQuestions(db, kTable, kMockCounts, {}, {}, examDrawRandom()));
    }
}
BENCHMARK(BM_MockExamDrawOnly)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv)
{
    return runScreenBenchmarks(argc, argv);
}
