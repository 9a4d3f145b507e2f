// The statistics screen's figures: per chapter, the predicted score, the score trend and the answers
// per day, on a small bank and score file whose figures are known.
#include "app/Mainbd.h"
#include "core/ProgressFigures.h"
#include "core/RunState.h"
#include "exam/Form1.h"
#include "exam/StatisticsBoard.h"
#include "platform/Forms.h"
#include "store/QuestionTypes.h"
#include "store/Statements.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableWidget>
#include <QtTest>

namespace {
// The cast is unchecked, so it is only valid while platform() is a FakePlatform; the tests use it
// to read the messages the program showed.
FakePlatform& fake() { return static_cast<FakePlatform&>(platform()); }

// Chapter 1: 101 right once (50 %: not mastered), 102 right twice (mastered), 103 wrong once,
// 104 one right of three judgments (wrong twice), 105 marked. Chapter 2: 201 mastered, 202 marked.
// Chapter 3: nothing done; its 310 is moved to a chapter the list does not have.
SourceBank figuresBank()
{
    // Starts from the standard chapter bank and overwrites the history of seven questions, leaving
    // the rest at no history.
    SourceBank bank = standardChapterBank();
    for (SourceQuestion& q : bank.questions) {
        switch (q.id) {
        // withHistory's two numbers follow the counters used by the mastered statement,
        // (rightnum-1)/selnum over 50 %. Here 2, 2 gives 1/2, exactly 50 % and so not mastered,
        // while 102's 3, 3 gives 2/3, mastered.
        case 101: q = withHistory(q, 2, 2); break;
        case 102: q = withHistory(q, 3, 3); break;
        case 103: q = withHistory(q, 2, 1); break;
        // 4, 2 leaves selnum-rightnum at 2, the two wrong answers, with one right of the three
        // judgments.
        case 104: q = withHistory(q, 4, 2); break;
        // The trailing true marks the question; 1, 1 is a question never judged, so 105 adds to
        // marked but not to done.
        case 105: q = withHistory(q, 1, 1, true); break;
        case 201: q = withHistory(q, 3, 3); break;
        case 202: q = withHistory(q, 1, 1, true); break;
        default: break;
        }
    }
    return bank;
}

// A QVERIFY in this void helper returns from the helper alone, but the failure is still recorded
// against the running test.
void addResult(TestFolder& folder, const QString& mode, const QString& when, const QString& subject,
               const QString& chapter, double score, int answered)
{
    QSqlQuery insert(folder.scores());
    // Corrections, question count and time taken are fixed; only the six bound columns vary from
    // row to row.
    insert.prepare(QStringLiteral("insert into score (练习方式, 交卷时间, 考试科目, 章节号, 成绩, 订正, 题量, 已答, 用时) "
                                  "values (?, ?, ?, ?, ?, 0, 10, ?, '0:05:09')"));
    // Bind values are positional, so this order must match the six question marks in the statement
    // above.
    for (const QVariant& value : {QVariant(mode), QVariant(when), QVariant(subject), QVariant(chapter), QVariant(score), QVariant(answered)})
        insert.addBindValue(value);
    QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));
}

// Results of this program's subjects, one of another subject, one with an unreadable time and one
// of a mode this program never stores.
void addResults(TestFolder& folder)
{
    const QString basics = QStringLiteral("经济法基础");
    // A chapter practice of this program's subject; its 70 becomes the last point of the practice
    // trend.
    addResult(folder, QStringLiteral("章节练习"), QStringLiteral("2026-12-01 10:00:00"), basics, QStringLiteral("第一章 总论"), 70, 10);
    addResult(folder, QStringLiteral("章节练习"), QStringLiteral("2026-11-30 09:00:00"), basics, QStringLiteral("全部试题"), 50, 8);
    // The mock result's 72 is later divided by the mock's full score, 101, to give its trend
    // percent.
    addResult(folder, QStringLiteral("全真模拟"), QStringLiteral("2026-12-02 15:30:00"), basics, QStringLiteral("全部试题"), 72, 43);
    // A paper mode under the paper subject; its 7 of a full 21 gives the third trend line.
    addResult(folder, QStringLiteral("全真模式"), QStringLiteral("2026-12-02 18:00:00"), QStringLiteral("经济法试卷"),
              QStringLiteral("模拟试卷一"), 7, 7);
    // A subject this program does not ship, so it is left out of the trend and the day counts
    // until a made bank claims it.
    addResult(folder, QStringLiteral("章节练习"), QStringLiteral("2026-12-01 11:00:00"), QStringLiteral("会计实务"),
              QStringLiteral("第一章"), 90, 99);
    // Its time cannot be read, so readStoredResults drops it, which leaves seven of the eight
    // rows.
    addResult(folder, QStringLiteral("章节练习"), QStringLiteral("昨天"), basics, QStringLiteral("第一章 总论"), 60, 5);
    // An unknown mode: it never makes a trend line, but its 5 answers still count for its day.
    addResult(folder, QStringLiteral("随便"), QStringLiteral("2026-12-01 12:00:00"), basics, QStringLiteral("第一章 总论"), 60, 5);
    // Readable, but it falls before the thirty days the day counts cover; in the trend it is the
    // earliest practice point, 40.
    addResult(folder, QStringLiteral("章节练习"), QStringLiteral("2026-10-01 12:00:00"), basics, QStringLiteral("第一章 总论"), 40, 20);
}

ChapterFigures chapter(int number, int questions, int done, int mastered)
{
    // Only the four counts the prediction uses are set; wrong and marked keep the struct's
    // defaults.
    ChapterFigures figures;
    figures.chapter = number;
    figures.questions = questions;
    figures.done = done;
    figures.mastered = mastered;
    return figures;
}

QStringList rowOf(const QTableWidget& table, int row)
{
    // Expects every cell of the row to hold an item, since each item's text is read.
    QStringList cells;
    for (int column = 0; column < table.columnCount(); ++column)
        cells << table.item(row, column)->text();
    return cells;
}
}

// Needed so QTest::addColumn and QFETCH can carry the vector of chapter figures through the data
// rows.
Q_DECLARE_METATYPE(std::vector<ChapterFigures>)

class StatisticsTest : public QObject {
    Q_OBJECT
private slots:
    // Resetting before and after each test keeps run state and open forms from leaking between
    // tests.
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    void countsEachChapterByTheSelectorsRules()
    {
        TestFolder folder({figuresBank(), standardPaperBank()});
        QVERIFY(folder.ok());
        // Moves 310 to chapter 7, which the chapter list lacks, so chapter 3 drops to 9 questions
        // and 310 lands in a fourth row.
        QVERIFY(folder.executeOnQuestions(QStringLiteral("update \"13cpajjf\" set zh=7 where id=310")));
        std::vector<ChapterFigures> chapters;
        QString error;
        QVERIFY2(readChapterFigures(folder.questions(), QStringLiteral("13cpajjf"), QStringLiteral("cpajjf"), &chapters, &error),
                 qPrintable(error));
        // Three listed chapters plus one row for questions whose chapter is not in the list.
        QCOMPARE(chapters.size(), size_t(4));
        auto figures = [&](size_t i) {
            const ChapterFigures& c = chapters[i];
            return QList<int>{c.chapter, c.questions, c.done, c.mastered, c.wrong, c.marked};
        };
        QCOMPARE(chapters[0].caption, QStringLiteral("第一章 总论"));
        // Chapter 1: 10 questions, done 4 (101-104), mastered 1 (102), wrong 2 (103, 104), marked
        // 1 (105).
        QCOMPARE(figures(0), (QList<int>{1, 10, 4, 1, 2, 1}));
        QCOMPARE(figures(1), (QList<int>{2, 10, 1, 1, 0, 1}));
        QCOMPARE(figures(2), (QList<int>{3, 9, 0, 0, 0, 0}));
        QCOMPARE(chapters[3].caption, QStringLiteral("未归入章节"));
        // The unlisted row reports chapter 0 and counts 310, which has no history.
        QCOMPARE(figures(3), (QList<int>{0, 1, 0, 0, 0, 0}));
    }

    // Mastery (mastered / done) of each chapter weighted by the exam's points of the chapter.
    void predictsTheScoreFromWeightedMastery_data()
    {
        QTest::addColumn<std::vector<ChapterFigures>>("chapters");
        QTest::addColumn<bool>("enough");
        QTest::addColumn<double>("score");
        QTest::addColumn<int>("basedOn");
        // Each row is chapter, questions, done, mastered; mastery is mastered over done.
        std::vector<ChapterFigures> half;
        for (int k = 1; k <= 8; ++k)
            half.push_back(chapter(k, 100, 10, 5));
        half[3] = chapter(4, 100, 20, 20);   // chapter 4 (20 points) all mastered
        // Chapter 4's 20 points at full rather than half mastery add 10, so 60. basedOn is the sum
        // of done: 7 × 10 + 20 = 90.
        QTest::newRow("eight chapters") << half << true << 60.0 << 90;
        std::vector<ChapterFigures> gap = half;
        gap[6] = chapter(7, 100, 0, 0);       // chapter 7 (7 points) never practised counts 0
        // Chapter 7's half of 7 points is lost, 60 - 3.5 = 56.5; done falls by 10, to 80.
        QTest::newRow("a chapter never practised") << gap << true << 56.5 << 80;
        std::vector<ChapterFigures> few = half;
        few[0] = chapter(1, 100, 9, 9);
        few[3] = chapter(4, 100, 0, 0);
        few[4] = chapter(5, 100, 0, 0);
        few[5] = chapter(6, 100, 0, 0);
        // The sum's terms are chapter 1 fully mastered, then chapters 2, 3, 7 and 8 at half. Done
        // is 9 + 4 × 10 = 49, too few for the prediction, while 60 in the next row is enough.
        QTest::newRow("below the threshold") << few << false << 9 + 4.5 + 7 + 3.5 + 7.0 << 49;
        // Another number of chapters: shares by questions (60 and 20 of 80).
        QTest::newRow("three chapters") << std::vector<ChapterFigures>{chapter(1, 60, 40, 40), chapter(2, 20, 20, 10), chapter(3, 0, 0, 0)}
                                        << true << 87.5 << 60;
    }
    void predictsTheScoreFromWeightedMastery()
    {
        QFETCH(std::vector<ChapterFigures>, chapters);
        QFETCH(bool, enough);
        QFETCH(double, score);
        QFETCH(int, basedOn);
        const ExamPrediction prediction = predictExamScore(chapters);
        QCOMPARE(prediction.enoughData, enough);
        // Weighted shares need not come out exact in floating point, so the score is compared
        // within a tolerance.
        QVERIFY2(qAbs(prediction.score - score) < 1e-9, qPrintable(QString::number(prediction.score)));
        QCOMPARE(prediction.basedOn, basedOn);
        // The text carries the not-enough-data note exactly when enoughData is false.
        QCOMPARE(predictionText(prediction).contains(QStringLiteral("数据不足")), !enough);
    }

    void trendAndDaysComeFromTheReadableResults()
    {
        TestFolder folder;
        addResults(folder);
        std::vector<StoredResult> results;
        QVERIFY(readStoredResults(folder.scores(), &results));
        QCOMPARE(results.size(), size_t(7));   // every row but the one without a readable time

        FullScores full;
        readFullScores(folder.questions(), folder.scores(), QStringLiteral("12zjztsjjjf"), QStringLiteral("ztsjjjf"), &full);
        // The mock's full score comes from the question counts of the paper bank times each type's
        // points.
        QCOMPARE(full.mock, 101.0);                                      // 24×1 + 14×1.5 + 4×14
        QCOMPARE(full.paperByCaption.at(QStringLiteral("模拟试卷一")), 21.0);   // 2×1 + 2 + 2×1 + 5 + 10

        // The trend is keyed by mode; the unknown mode has no key, so three keys remain.
        const ScoreTrend trend = scoreTrend(results, full, shippedSubjects());
        QCOMPARE(trend.size(), size_t(3));
        const std::vector<TrendPoint>& practice = trend.at(QStringLiteral("章节练习"));
        // Practice points are in time order. The unreadable row, the unknown mode and the other
        // subject are all absent.
        QCOMPARE(practice.size(), size_t(3));   // time order; the other subject's row is not here
        QCOMPARE(practice[0].percent, 40.0);
        QCOMPARE(practice[1].percent, 50.0);
        QCOMPARE(practice[2].percent, 70.0);
        // Percent is score over full score times 100: 72 / 101 × 100.
        QVERIFY(qAbs(trend.at(QStringLiteral("全真模拟"))[0].percent - 7200.0 / 101) < 1e-9);
        QVERIFY(qAbs(trend.at(QStringLiteral("全真模式"))[0].percent - 700.0 / 21) < 1e-9);

        // Thirty days ending on the given day, oldest first.
        const std::vector<DayCount> days = answersPerDay(results, shippedSubjects(), QDate(2026, 12, 2));
        QCOMPARE(days.size(), size_t(30));
        QCOMPARE(days.front().day, QDate(2026, 11, 3));
        QCOMPARE(days.back().day, QDate(2026, 12, 2));
        // The last day holds the mock's 43 and the paper's 7 answers.
        QCOMPARE(days[29].answered, 43 + 7);
        QCOMPARE(days[28].answered, 10 + 5);   // the other subject's 99 left out, the unknown mode counted
        QCOMPARE(days[27].answered, 8);
        int total = 0;
        for (const DayCount& day : days)
            total += day.answered;
        QCOMPARE(total, 43 + 7 + 10 + 5 + 8);   // 2026-10-01 is outside the 30 days
    }

    // A bank made from a teacher's table records its results under its own subject; they are the
    // learner's too.
    void resultsOfAMadeBankCount()
    {
        TestFolder folder;
        addResults(folder);
        ProgressReport report;
        // Before the made bank exists, the other subject's practice row is left out.
        QVERIFY(readProgressReport(QStringLiteral("13cpajjf"), QStringLiteral("cpajjf"), QDate(2026, 12, 2), &report));
        QCOMPARE(report.trend.at(QStringLiteral("章节练习")).size(), size_t(3));
        QVERIFY(folder.executeOnQuestions(sql::createUserBanksTable()));
        // Registering a made bank under the other subject makes that subject the learner's, so its
        // row joins the practice trend and its 99 answers join its day.
        QVERIFY(folder.executeOnQuestions(QStringLiteral("insert into userbanks (tbl, bankkey, caption, subject, papers) "
                                                         "values ('userbank1', 'userbank1', '我的题库', '会计实务', 0)")));
        QVERIFY(readProgressReport(QStringLiteral("13cpajjf"), QStringLiteral("cpajjf"), QDate(2026, 12, 2), &report));
        QCOMPARE(report.trend.at(QStringLiteral("章节练习")).size(), size_t(4));
        QCOMPARE(report.perDay[28].answered, 10 + 5 + 99);
    }

    void screenOpensFromTheHistoryWithTheFigures()
    {
        TestFolder folder({figuresBank(), standardPaperBank()});
        addResults(folder);
        auto& main = forms().show<Mainbd>();
        QTest::mouseClick(main.Command3, Qt::LeftButton);
        Form1* history = forms().find<Form1>();
        QVERIFY(history && history->Command3);
        QCOMPARE(history->Command3->text(), QStringLiteral("学习统计"));
        // Twips divided by 15 give pixels: 6840 → 456, 7320 → 488, 1455 → 97, 615 → 41.
        QCOMPARE(history->Command3->geometry(), QRect(456, 488, 97, 41));   // 6840, 7320, 1455 × 615 twips
        QTest::mouseClick(history->Command3, Qt::LeftButton);
        StatisticsBoard* board = forms().find<StatisticsBoard>();
        QVERIFY(board && board->isVisible());
        QVERIFY(fake().messages.empty());

        // Here 310 keeps its chapter, so the sum reads 30 questions, 5 done (4 + 1), 2 mastered, 2
        // wrong, 2 marked.
        QCOMPARE(board->ChapterTable->rowCount(), 4);   // three chapters and the sum
        QCOMPARE(rowOf(*board->ChapterTable, 0), (QStringList{"第一章 总论", "10", "4", "1", "2", "1"}));
        QCOMPARE(rowOf(*board->ChapterTable, 3), (QStringList{"合计", "30", "5", "2", "2", "2"}));
        // Five done is far below the 60 done that was enough in the prediction rows.
        QVERIFY(board->Prediction->text().contains(QStringLiteral("数据不足")));
        // Three modes and the pass line.
        QCOMPARE(board->TrendChart->chart()->series().size(), 4);
        QCOMPARE(board->ChapterChart->chart()->series().size(), 1);
        QTest::mouseClick(board->CloseButton, Qt::LeftButton);
        QVERIFY(!forms().find<StatisticsBoard>());
        QVERIFY(forms().find<Form1>());
    }

    // No history at all, and a score file without the results' columns: still a screen, no box.
    void emptyHistoryGivesAnEmptyScreen()
    {
        TestFolder folder;
        QVERIFY(forms().showUnlessLoadFailed<StatisticsBoard>());
        StatisticsBoard* board = forms().find<StatisticsBoard>();
        // With no results, the chart holds only the pass line and says so in its title, and no
        // message box appears.
        QCOMPARE(board->TrendChart->chart()->series().size(), 1);   // the pass line alone
        QVERIFY(board->TrendChart->chart()->title().contains(QStringLiteral("还没有成绩记录")));
        QVERIFY(board->Prediction->text().contains(QStringLiteral("数据不足")));
        QVERIFY(fake().messages.empty());
    }
};

QTEST_MAIN(StatisticsTest)
#include "test_statistics.moc"
