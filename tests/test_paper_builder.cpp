/*
 * Checks how a paper is drawn from a bank: DrawExamQuestions and drawPaperQuestions are given
 * per-type counts, and each test compares the resulting CurrentSet, selection table, answer lists
 * and board with what was asked. Each test builds its own TestFolder and selects the chapter bank.
 * It then either sets TypeCounts and draws, or goes through the examfixture chapter-test helper,
 * and reads rows back through paperRows. init and cleanup both call resetProgram, so no run state
 * or open form carries over between tests. Refusals are checked through the last message
 * FakePlatform recorded.
 */
#include "ExamFixture.h"
#include "exam/Formcsdt.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QLabel>
#include <QSet>
#include <QSqlQuery>
#include <QtTest>

namespace {
// 300, 200, 150 and 20 questions of types 1, 2, 3 and 5, none of type 6.
SourceBank largeMockBank()
{
    // Starts from the standard chapter bank so that its other settings stay, and replaces only its
    // questions.
    SourceBank bank = standardChapterBank();
    bank.questions.clear();
    int id = 1;
    // Ids keep rising across the blocks: single choice takes 1..300, multiple choice 301..500,
    // true/false 501..650 and case analysis 651..670. Chapter 1 + id % 3 spreads every type over
    // chapters 1 to 3; id 301, for example, lands in chapter 2. Every multiple-choice key is "12",
    // and every other key is "1".
    const std::pair<int, int> make[] = {{kSingleChoice, 300}, {kMultipleChoice, 200}, {kTrueFalse, 150}, {kCaseAnalysis, 20}};
    for (const auto& [type, count] : make)
        for (int i = 0; i < count; ++i, ++id)
            bank.questions.push_back(makeQuestion(id, type, 1 + id % 3, type == kMultipleChoice ? QStringLiteral("12") : QStringLiteral("1")));
    return bank;
}

struct PaperRow {
    int id;
    int tx;
};

// Walks CurrentSet from its first row (and leaves it there).
std::vector<PaperRow> paperRows()
{
    std::vector<PaperRow> rows;
    // Dereferenced without a check, so a paper must already have been drawn.
    RecordSet& set = *runState().CurrentSet;
    for (set.moveFirst(); !set.eof(); set.moveNext())
        rows.push_back({set.field(QStringLiteral("id")).toInt(), set.field(QStringLiteral("tx")).toInt()});
    // The rewind matters because callers then check the board on the first row, as with
    // absolutePosition() == 1 after the rows are read.
    set.moveFirst();
    return rows;
}
}

class PaperBuilderTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    void mockPaperHoldsExactCountsInTypeOrder()
    {
        TestFolder folder({largeMockBank()});
        examfixture::selectChapterBank();
        RunState& s = runState();
        // 24 + 14 + 4 = 42. The per-type map below shows the fourth slot counting type 5, which is
        // case analysis.
        s.TypeCounts = {24, 14, 0, 4, 0};
        QVERIFY(DrawExamQuestions());

        QCOMPARE(s.SetSize, 42);
        const std::vector<PaperRow> rows = paperRows();
        QCOMPARE(static_cast<int>(rows.size()), 42);
        std::map<int, int> perType;
        QSet<int> ids;
        // Rows must come grouped by type in ascending order, with ids ascending inside each type
        // block.
        for (size_t i = 0; i < rows.size(); ++i) {
            ++perType[rows[i].tx];
            ids.insert(rows[i].id);
            if (i > 0) {
                QVERIFY(rows[i - 1].tx <= rows[i].tx);
                if (rows[i - 1].tx == rows[i].tx)
                    QVERIFY(rows[i - 1].id < rows[i].id);
            }
        }
        QCOMPARE(perType, (std::map<int, int>{{1, 24}, {2, 14}, {5, 4}}));
        QCOMPARE(ids.size(), 42);
        // Each of the 42 drawn questions is flagged exactly once in the selection table.
        QCOMPARE(folder.questionValue(QStringLiteral("select count(*) from selection where bank='13cpajjf'")).toInt(), 42);

        // The lists are ready for the board: the keys by position, no answers yet.
        QCOMPARE(s.AnswerKeyList.size(), 42);
        // Both lists match the set size, and every user answer starts empty.
        QCOMPARE(s.UserAnswerList.size(), 42);
        // Position 25 falls inside the 14 multiple-choice questions that follow the 24
        // single-choice ones, and every multiple-choice key in this bank is "12".
        QCOMPARE(s.AnswerKeyList.at(25), QStringLiteral("12"));
        for (int p = 1; p <= 42; ++p)
            QVERIFY(s.UserAnswerList.at(p).isEmpty());
        Formcsdt* board = forms().find<Formcsdt>();
        QVERIFY(board && board->isVisible());
        // The board opens on the first question, whose text is prefixed with its number 1.
        QVERIFY(board->Label2->text().startsWith(QStringLiteral("1、")));
        QCOMPARE(s.CurrentSet->absolutePosition(), 1);
    }

    void twoMockPapersDifferButKeepTheirBlocks()
    {
        TestFolder folder({largeMockBank()});
        examfixture::selectChapterBank();
        runState().TypeCounts = {24, 14, 0, 4, 0};
        QVERIFY(DrawExamQuestions());
        const std::vector<PaperRow> first = paperRows();
        // Closes the first paper's board before the second draw.
        forms().unload<Formcsdt>();
        QVERIFY(DrawExamQuestions());
        const std::vector<PaperRow> second = paperRows();
        QCOMPARE(second.size(), first.size());
        bool sameQuestions = true;
        for (size_t i = 0; i < first.size(); ++i) {
            // Every position keeps its type because both papers use the same counts and the same
            // type order.
            QCOMPARE(second[i].tx, first[i].tx);
            sameQuestions = sameQuestions && second[i].id == first[i].id;
        }
        // At least one id must differ. With 24 of 300 single-choice questions drawn, two identical
        // papers are practically impossible.
        QVERIFY(!sameQuestions);
        // The first paper's marks are gone: only the second one is flagged.
        QCOMPARE(folder.questionValue(QStringLiteral("select count(*) from selection where bank='13cpajjf'")).toInt(), 42);
    }

    void everyCandidateIsEquallyLikely()
    {
        TestFolder folder;
        examfixture::selectChapterBank();
        const QSqlDatabase& db = runState().QuestionDb;
        // A fixed seed makes the 800 draws repeat exactly from run to run.
        std::mt19937_64 random(7);
        // Chapter 2 holds four single-choice questions, 201 to 204; draw one of them 800 times.
        std::map<int, int> drawn;
        // 800 draws over 4 candidates expect 200 each. The bounds 140..260 allow 60 either way.
        for (int round = 0; round < 800; ++round) {
            // Cleared every round so that the single selection row read back afterwards belongs to
            // this round's draw.
            QVERIFY(execute(db, sql::clearSelection(QStringLiteral("13cpajjf"))));
            QVERIFY(drawPaperQuestions(db, QStringLiteral("13cpajjf"), {1, 0, 0, 0, 0}, sql::chapterCondition(2), {}, random));
            ++drawn[folder.questionValue(QStringLiteral("select id from selection where bank='13cpajjf'")).toInt()];
        }
        QCOMPARE(drawn.size(), size_t(4));
        for (const auto& [id, times] : drawn)
            QVERIFY2(times > 140 && times < 260, qPrintable(QStringLiteral("%1 drawn %2 times").arg(id).arg(times)));
    }

    void chapterTestTakesTheWholeFilteredSelection()
    {
        TestFolder folder;
        // 205 was answered wrong before, 206 never; 105 is wrong but in another chapter.
        QVERIFY(folder.executeOnQuestions(QStringLiteral("update \"13cpajjf\" set selnum=3, rightnum=1 where id in (205, 105)")));
        // Flags left by an earlier practice are cleared by the draw.
        QVERIFY(folder.executeOnQuestions(QStringLiteral("insert into selection select '13cpajjf', id from \"13cpajjf\" where tx=3")));
        // The same filter is used both for the count and for the test, so the paper has exactly
        // the questions counted.
        const QString wrongOnce = sql::historyFilter(4);
        examfixture::selectChapterBank();
        // Only 205 qualifies: 206 was never answered, and 105 lies outside chapter 2.
        const int available = queryCount(runState().QuestionDb, sql::countType(QStringLiteral("13cpajjf"), 2, sql::chapterCondition(2), wrongOnce));
        QCOMPARE(available, 1);
        QVERIFY(examfixture::startChapterTest(2, {0, available, 0, 0, 0}, wrongOnce));
        const std::vector<PaperRow> rows = paperRows();
        QCOMPARE(static_cast<int>(rows.size()), 1);
        QCOMPARE(rows[0].id, 205);
        // The tx=3 rows flagged before are gone; only 205 remains flagged.
        QCOMPARE(folder.questionValue(QStringLiteral("select count(*) from selection where bank='13cpajjf'")).toInt(), 1);
    }

    void askingForMoreThanTheBankHoldsGivesWhatItHas()
    {
        TestFolder folder;
        QVERIFY(examfixture::startChapterTest(3, {10, 0, 0, 0, 0}));
        // Chapter 3 of the standard bank holds 4 single-choice questions, so asking for 10 yields
        // those 4.
        QCOMPARE(runState().SetSize, 4);
    }

    void anEmptyPaperIsRefused()
    {
        TestFolder folder;
        FakePlatform& fake = static_cast<FakePlatform&>(platform());
        // All-zero counts are refused before any draw, so no board opens and no set is created.
        QVERIFY(!examfixture::startChapterTest(1, {0, 0, 0, 0, 0}));
        QCOMPARE(fake.lastMessage(), QStringLiteral("题目数量不能为零！"));
        QVERIFY(!forms().find<Formcsdt>());
        QVERIFY(!runState().CurrentSet);
    }

    void aBankThatCannotBeWrittenIsReported()
    {
        TestFolder folder;
        FakePlatform& fake = static_cast<FakePlatform&>(platform());
        // The trigger aborts every insert into selection, so flagging the first drawn question
        // fails.
        QVERIFY(folder.executeOnQuestions(QStringLiteral(
            "create trigger refuse before insert on selection begin select raise(abort, 'locked'); end")));
        QVERIFY(!examfixture::startChapterTest(1, {4, 0, 0, 0, 0}));
        // The SQLite abort text is expected to reach the message shown.
        QVERIFY(fake.lastMessage().contains(QStringLiteral("locked")));
        QVERIFY(!forms().find<Formcsdt>());
    }
};

QTEST_MAIN(PaperBuilderTest)
#include "test_paper_builder.moc"
