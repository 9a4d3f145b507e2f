// The question book of about 5,000 questions (chapter 3 of the 100,000-question bank, single choice,
// with its pictures) written as a PDF: reading the questions and laying out every page.
#include "BenchMain.h"
#include "LargeBank.h"

#include "app/SettingsLoader.h"
#include "core/Connections.h"
#include "core/QuestionBook.h"
#include "core/RunState.h"
#include "platform/Look.h"
#include "select/QuestionBookPrinter.h"
#include "store/Statements.h"

#include <QApplication>
#include <QBuffer>
#include <QPdfWriter>
#include <benchmark/benchmark.h>

namespace {
bool ready()
{
    static const bool ok = [] {
        if (prepareLargeBank().isEmpty())
            return false;
        QString error;
        return loadSettingsIntoRunState(&error) && OpenQuestionDb(&error);
    }();
    return ok;
}

SetSelection chapterThreeSingleChoice()
{
    SetSelection selection;
    selection.CurrentBankTable = QStringLiteral("13cpajjf");
    selection.CurrentBankKey = QStringLiteral("cpajjf");
    selection.ChapterCondition = sql::chapterCondition(3);
    selection.TypeCounts = {1, 0, 0, 0, 0};
    return selection;
}

void BM_QuestionBookPdf5000(benchmark::State& state)
{
    if (!ready())
        return state.SkipWithError("no bank");
    BookHeading heading;
    heading.title = QStringLiteral("错题本");
    heading.bank = QStringLiteral("经济法基础（13cpajjf）");
    heading.selection = QStringLiteral("第3章；全部试题；单项选择");
    heading.date = QDate(2026, 12, 13);
    for (auto _ : state) {
        QuestionBookReader reader;
        if (!reader.open(runState().QuestionDb, chapterThreeSingleChoice()))
            return state.SkipWithError("the questions could not be read");
        heading.questionCount = reader.count();
        QBuffer pdf;
        pdf.open(QIODevice::WriteOnly);
        {
            QPdfWriter writer(&pdf);
            writer.setResolution(300);
            if (printQuestionBook(writer, heading, reader) != BookOutcome::Written)
                return state.SkipWithError("the book was not written");
        }
        state.counters["questions"] = reader.count();
        state.counters["MB"] = double(pdf.size()) / (1024 * 1024);
    }
}
BENCHMARK(BM_QuestionBookPdf5000)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace

int main(int argc, char** argv)
{
    return runScreenBenchmarks(argc, argv);
}
