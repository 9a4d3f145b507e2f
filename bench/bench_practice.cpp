// A chapter practice on a 100,000-question bank: loading the chapter selector, a chapter click,
// building a set of about 5,000 questions up to its first question on the board, and one first
// judgment with its row written to the database.
#include "BenchMain.h"
#include "LargeBank.h"

#include "core/Connections.h"
#include "platform/Forms.h"
#include "app/Mainbd.h"
#include "core/RunState.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "practice/Formlxty.h"
#include "app/Navigator.h"
#include "core/SelectionCounts.h"
#include "select/Selfzcs.h"
#include "store/Database.h"
#include "store/ProgramFolder.h"
#include "store/Statements.h"
#include "store/WalCheckpointer.h"

#include "select/MarkMaintenance.h"

#include <QApplication>
#include <QEvent>
#include <benchmark/benchmark.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
// Answers every box with its affirmative button and remembers that one was shown: a benchmark
// that shows a message has met a failure.
class QuietPlatform : public Platform {
public:
    MessageAnswer showMessage(const QString& text, MessageButtons buttons, MessageIcon, const QString&) override
    {
        lastMessage = text;
        ++messages;
        return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
    }
    void beep() override {}
    void playSound(const QString&) override {}
    bool openWebAddress(const QString&) override { return true; }
    bool startCalculator() override { return true; }
    std::optional<QString> computerName() override { return QStringLiteral("BENCH"); }
    std::optional<quint32> chooseColour(quint32, const QString&) override { return std::nullopt; }
    void quit(int) override {}

    int messages = 0;
    QString lastMessage;
};

QuietPlatform* quiet = nullptr;
// As in the program: the question file's log is copied back on a thread of its own.
std::unique_ptr<WalCheckpointer> checkpointer;

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The main board has loaded the settings and "下一步" has chosen the bank.
bool ready()
{
    static const bool ok = [] {
        if (prepareLargeBank().isEmpty())
            return false;
        auto platform = std::make_unique<QuietPlatform>();
        quiet = platform.get();
        installPlatform(std::move(platform));
        checkpointer = std::make_unique<WalCheckpointer>(questionDbPath());
        installNavigator();
        forms().show<Mainbd>();
        forms().unload<Mainbd>();
        flushDeletes();
        RunState& s = runState();
        s.CurrentBankKey = QStringLiteral("cpajjf");
        s.SubjectName = QStringLiteral("经济法基础");
        s.SetTitle = s.SubjectName;
        s.CurrentBankTable = QStringLiteral("13cpajjf");
        return quiet->messages == 0;
    }();
    return ok;
}

bool failed(benchmark::State& state)
{
    if (quiet && quiet->messages > 0) {
        state.SkipWithError(qPrintable(quiet->lastMessage));
        return true;
    }
    return false;
}

// Every statement of the selector's load: the connection, the three totals, the five type counts,
// the chapter list and the type counts of the whole bank chosen at the end of the load.
void BM_SelectorLoadStatements(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    RunState& s = runState();
    for (auto _ : state) {
        s.ChapterCondition.clear();
        s.HistoryFilter.clear();
        BankTotals totals;
        QStringList captions;
        const bool ok = OpenQuestionDb() && countBankTotals(s.QuestionDb, s.CurrentBankTable, &totals)
            && CountBankTypes() && readChapterCaptions(s.QuestionDb, s.CurrentBankKey, &captions) && CountBankTypes();
        if (!ok)
            return state.SkipWithError("a statement failed");
        benchmark::DoNotOptimize(totals.total);
    }
}
BENCHMARK(BM_SelectorLoadStatements)->Unit(benchmark::kMillisecond);

// The whole load of the screen: its controls and every statement above.
void BM_SelectorScreenLoad(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    for (auto _ : state) {
        Selfzcs& selector = forms().get<Selfzcs>();
        benchmark::DoNotOptimize(selector.SelectedCount);
        state.PauseTiming();
        const bool loaded = !selector.loadFailed();
        selector.unload();
        flushDeletes();
        state.ResumeTiming();
        if (!loaded || failed(state))
            return;
    }
}
BENCHMARK(BM_SelectorScreenLoad)->Unit(benchmark::kMillisecond);

void BM_ChapterClick(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    Selfzcs& selector = forms().get<Selfzcs>();
    selector.onFilterClicked(static_cast<int>(state.range(0)));
    int chapter = 0;
    for (auto _ : state) {
        selector.onChapterClicked(1 + chapter++ % 8);
        benchmark::DoNotOptimize(selector.SelectedCount);
    }
    failed(state);
    selector.unload();
    flushDeletes();
}
// Argument: the history filter, 4 "一次及以上做错" or 8 "选择已标记试题".
BENCHMARK(BM_ChapterClick)->Arg(4)->Arg(8)->Unit(benchmark::kMillisecond);

// The run state "章节练习" leaves for chapter 3, single choice only: about 5,600 questions.
void chooseChapterThreeSingleChoice()
{
    RunState& s = runState();
    s.ChapterCondition = sql::chapterCondition(3);
    s.HistoryFilter.clear();
    s.TypeCounts = {1, 0, 0, 0, 0};
    s.QuestionCount = 1;
    s.ModeName = QStringLiteral("章节练习");
    s.ChapterText = QStringLiteral("第3章");
}

// From "章节练习" to the first question on a freshly loaded board. Argument 0: no question of the
// bank is flagged before (a fresh bank, or every question of the last practice answered right);
// 1: the ~5,500 questions of a practice on another chapter are still flagged and are cleared first.
void BM_BuildPracticeSet5000(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    RunState& s = runState();
    for (auto _ : state) {
        state.PauseTiming();
        if (!OpenQuestionDb())
            return state.SkipWithError("no connection");
        execute(s.QuestionDb, sql::clearSelection(s.CurrentBankTable));
        if (state.range(0) == 1)
            execute(s.QuestionDb, sql::flagType(s.CurrentBankTable, 1, sql::chapterCondition(5), {}));
        execute(s.QuestionDb, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        chooseChapterThreeSingleChoice();
        state.ResumeTiming();

        const bool built = BuildPracticeSet();

        state.PauseTiming();
        state.counters["questions"] = s.SetSize;
        if (Formlxty* board = forms().find<Formlxty>())
            board->FinishPractice();   // as "交卷" ends it; the question file is written back as it closes
        forms().unload<Mainbd>();
        flushDeletes();
        state.ResumeTiming();
        if (!built || failed(state))
            return state.SkipWithError("the set was not built");
    }
}
BENCHMARK(BM_BuildPracticeSet5000)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// A first judgment by a row click: the answer judged, the counters, the row written, the rate and
// the explanation shown.
void BM_FirstJudgment(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    if (!OpenQuestionDb())
        return state.SkipWithError("no connection");
    chooseChapterThreeSingleChoice();
    if (!BuildPracticeSet())
        return state.SkipWithError("the set was not built");
    Formlxty* board = forms().find<Formlxty>();
    RunState& s = runState();
    for (auto _ : state) {
        s.UserAnswerList.set(s.CurrentSet->absolutePosition(), QString());   // not judged yet in this pass
        board->onRowClicked(1);
    }
    failed(state);
    board->FinishPractice();
    forms().unload<Mainbd>();
    flushDeletes();
}
BENCHMARK(BM_FirstJudgment)->Unit(benchmark::kMillisecond);

// 5,000 first judgments in a row, each followed by "下一题" as a learner goes through a set, with the
// event loop run between them and the log copied back beside them. The judgment (answer judged,
// counters and row written, rate and explanation shown) and the move to the next question are timed
// on their own: the counters give the slowest of each and the 99.9th percentile. "hand_in_ms" is the
// "交卷" that follows (result stored, set and connection closed), "selector_ms" the selector shown again.
double elapsedMs(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

void reportSpread(benchmark::State& state, const char* name, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    const std::string prefix(name);
    state.counters[prefix + "_median_ms"] = times[times.size() / 2];
    state.counters[prefix + "_p999_ms"] = times[static_cast<size_t>(0.999 * static_cast<double>(times.size() - 1))];
    state.counters[prefix + "_max_ms"] = times.back();
}

void BM_Judgments5000(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    RunState& s = runState();
    for (auto _ : state) {
        if (!OpenQuestionDb())
            return state.SkipWithError("no connection");
        execute(s.QuestionDb, sql::clearSelection(s.CurrentBankTable));
        chooseChapterThreeSingleChoice();
        if (!BuildPracticeSet())
            return state.SkipWithError("the set was not built");
        Formlxty* board = forms().find<Formlxty>();
        std::vector<double> judging;
        std::vector<double> moving;
        const int judgments = std::min(5000, s.SetSize);
        const int checkpointsBefore = checkpointer->checkpointsRun();
        for (int i = 0; i < judgments; ++i) {
            const auto start = std::chrono::steady_clock::now();
            board->onRowClicked(1 + i % 4);
            judging.push_back(elapsedMs(start));
            const auto next = std::chrono::steady_clock::now();
            board->onNextClicked();
            QCoreApplication::processEvents();
            moving.push_back(elapsedMs(next));
        }
        const auto handIn = std::chrono::steady_clock::now();
        board->FinishPractice();
        state.counters["hand_in_ms"] = elapsedMs(handIn);
        const auto back = std::chrono::steady_clock::now();
        Selfzcs& selector = forms().get<Selfzcs>();
        benchmark::DoNotOptimize(selector.SelectedCount);
        state.counters["selector_ms"] = elapsedMs(back);
        state.counters["judgments"] = static_cast<double>(judging.size());
        reportSpread(state, "judge", judging);
        reportSpread(state, "next", moving);
        state.counters["checkpoints"] = checkpointer->checkpointsRun() - checkpointsBefore;
        selector.unload();
        forms().unload<Mainbd>();
        flushDeletes();
        if (failed(state))
            return;
    }
}
BENCHMARK(BM_Judgments5000)->Iterations(1)->Unit(benchmark::kMillisecond);

// "清除标记": every marked question of the bank (about 3 %) loses its mark.
void BM_ClearMarks(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    RunState& s = runState();
    if (!OpenQuestionDb())
        return state.SkipWithError("no connection");
    for (auto _ : state) {
        state.PauseTiming();
        execute(s.QuestionDb, QStringLiteral(R"(update "13cpajjf" set bz=true where id % 33 = 0)"));
        checkpointer->checkpointNow();
        state.ResumeTiming();
        clearMarksOfBank();
        state.PauseTiming();
        const int left = queryCount(s.QuestionDb, sql::countMarked(s.CurrentBankTable));
        state.ResumeTiming();
        if (left != 0)
            return state.SkipWithError("marks left");
    }
    // The boxes of the screen count as affirmative answers; they are not a failure here.
    quiet->messages = 0;
}
BENCHMARK(BM_ClearMarks)->Unit(benchmark::kMillisecond);
}  // namespace

int main(int argc, char** argv)
{
    return runScreenBenchmarks(argc, argv, [] { checkpointer.reset(); });
}
