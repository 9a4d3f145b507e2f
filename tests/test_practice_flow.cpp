// The practice flow without a board: moving through the set, judging, the first-answer counting,
// the end of a pass and its redo, the clock and the one result row.
#include "core/Connections.h"
#include "core/PracticeFlow.h"
#include "core/PracticeSetBuilder.h"
#include "core/RunState.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"
#include "PracticeStart.h"

#include <QtTest>

using namespace practicestart;

namespace {
// Chapter 2, types 1 to 3, in the order tx, id:
//   1: 201 key "1"   2: 202 key "2"   3: 203 key "3"   4: 204 key "4"
//   5: 205 key "124" 6: 206 key "13"  7: 207 key "1"   8: 208 key "2"
bool openChapterTwo()
{
    if (!prepareChapterPractice({1, 1, 1, 0, 0}, 2) || flagAndOpenPracticeSet() != SetOpening::Opened)
        return false;
    runState().CurrentSet->moveFirst();
    return true;
}

int currentId() { return runState().CurrentSet->field(QStringLiteral("id")).toInt(); }

// Answers the question at each position in turn: right when the entry is true.
void answerThePass(PracticeFlow& flow, const QList<bool>& right)
{
    for (int i = 0; i < right.size(); ++i) {
        const QString key = flow.enterCurrentQuestion() > 0 ? flow.key() : QString();
        flow.judgeAnswer(right[i] ? key : QStringLiteral("5"));
        if (i + 1 < right.size())
            flow.next();
    }
}
}

class PracticeFlowTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    void onlyTheFirstAnswerOfAQuestionCounts()
    {
        TestFolder folder;
        QVERIFY(openChapterTwo());
        const auto stat = [&folder](const char* column, int id) {
            return folder.questionValue(QStringLiteral("select %1 from \"13cpajjf\" where id=%2").arg(QLatin1String(column)).arg(id)).toInt();
        };
        const int right201 = stat("rightnum", 201);
        const int done202 = stat("selnum", 202);
        const int right202 = stat("rightnum", 202);
        PracticeFlow flow;
        const RunState& s = runState();
        struct Step {
            bool moveOn;        // next() before answering
            int row;            // the row chosen (0 = A)
            bool right;
            bool first;
            int firstAnswers;
            int firstRight;
            int rate;
        };
        const Step steps[] = {
            {false, 0, true, true, 1, 1, 100},    // 201, key A: right
            {false, 1, false, false, 1, 1, 100},  // 201 again, now wrong: judged, not counted
            {true, 0, false, true, 2, 1, 50},     // 202, key B: wrong
            {false, 1, true, false, 2, 1, 50},    // 202 put right: still wrong at its first answer
            {true, 2, true, true, 3, 2, 66},      // 203, key C: right; 2 of 3 is 66 %
        };
        for (const Step& step : steps) {
            if (step.moveOn)
                QCOMPARE(flow.next(), PracticeFlow::Move::Question);
            const Judgment judgment = flow.judgeRow(step.row);
            QCOMPARE(judgment.right, step.right);
            QCOMPARE(judgment.first, step.first);
            QVERIFY(judgment.rowSaved);
            QCOMPARE(s.FirstAnswerCount, step.firstAnswers);
            QCOMPARE(s.FirstRightCount, step.firstRight);
            QCOMPARE(flow.rate(), step.rate);
        }
        QCOMPARE(s.CurrentPosition, 3);
        QCOMPARE(flow.givenAnswer(), QStringLiteral("3"));
        // Only the first answers went to the bank: 201 right once more, 202 done once more and not right.
        QCOMPARE(stat("rightnum", 201), right201 + 1);
        QCOMPARE(stat("selnum", 202), done202 + 1);
        QCOMPARE(stat("rightnum", 202), right202);
    }

    void nothingTickedIsNoAnswer()
    {
        TestFolder folder;
        QVERIFY(openChapterTwo());
        PracticeFlow flow;
        for (int i = 0; i < 4; ++i)
            flow.next();
        QCOMPARE(currentId(), 205);
        QVERIFY(!flow.judgeAnswer(QString()));
        QCOMPARE(runState().FirstAnswerCount, 0);
        QCOMPARE(flow.givenAnswer(), QString());

        const std::optional<Judgment> ticked = flow.judgeAnswer(QStringLiteral("124"));
        QVERIFY(ticked && ticked->right && ticked->first);
        QCOMPARE(runState().FirstRightCount, 1);
    }

    void movesThroughThePassToItsEnd()
    {
        TestFolder folder;
        PracticeFlow idle;
        QCOMPARE(idle.next(), PracticeFlow::Move::Nothing);
        QCOMPARE(idle.previous(), PracticeFlow::Move::Nothing);

        QVERIFY(openChapterTwo());
        PracticeFlow flow;
        // Back from the first question stays on it.
        QCOMPARE(flow.previous(), PracticeFlow::Move::Question);
        QCOMPARE(flow.enterCurrentQuestion(), 1);
        QList<int> ids{currentId()};
        while (flow.next() == PracticeFlow::Move::Question)
            ids << currentId();
        QCOMPARE(ids, (QList<int>{201, 202, 203, 204, 205, 206, 207, 208}));
        // Past the end: the pass is over, and back again is the last question.
        QCOMPARE(flow.next(), PracticeFlow::Move::EndOfPass);
        QCOMPARE(flow.previous(), PracticeFlow::Move::Question);
        QCOMPARE(currentId(), 208);
    }

    void aPassWithWrongAnswersIsRedoneUntilAllAreRight()
    {
        TestFolder folder;
        QVERIFY(openChapterTwo());
        PracticeFlow flow;
        answerThePass(flow, {true, true, false, true, true, true, false, true});
        QCOMPARE(flow.next(), PracticeFlow::Move::EndOfPass);
        QCOMPARE(flow.passEnd(), PracticeFlow::PassEnd::SomeLeft);

        QCOMPARE(flow.redo(), SetOpening::Opened);
        const RunState& s = runState();
        QCOMPARE(s.SetSize, 8);                 // the size as first built
        QCOMPARE(s.UserAnswerList.size(), 2);   // the answers of the new pass
        QCOMPARE(currentId(), 203);
        answerThePass(flow, {true, true});
        QCOMPARE(currentId(), 207);
        QCOMPARE(flow.next(), PracticeFlow::Move::EndOfPass);
        QCOMPARE(flow.passEnd(), PracticeFlow::PassEnd::AllRight);
        // Every question right at its first answer of some pass; 8 right of 10 first answers.
        QCOMPARE(runState().FirstRightCount, 8);
        QCOMPARE(flow.rate(), 80);
    }

    void finishingStoresOneRowAndClosesTheSet()
    {
        TestFolder folder;
        QVERIFY(openChapterTwo());
        runState().ModeName = QStringLiteral("章节练习");
        PracticeFlow flow;
        answerThePass(flow, {true, false, true, true});
        for (int i = 0; i < 3; ++i)
            flow.tick();
        QCOMPARE(flow.elapsedText(), QStringLiteral("已用时间 0:00:03"));
        QVERIFY(!flow.finished());

        QString reason;
        QVERIFY2(flow.finish(&reason), qPrintable(reason));
        QVERIFY(flow.finished());
        QVERIFY(!runState().CurrentSet);
        QVERIFY(!runState().QuestionDb.isOpen());
        // Finishing again stores nothing more.
        QVERIFY(flow.finish());
        QCOMPARE(folder.scoreValue(QStringLiteral("select count(*) from score")).toInt(), 1);
        QCOMPARE(folder.scoreValue(QStringLiteral("select 成绩 from score")).toDouble(), 75.0);
        QCOMPARE(folder.scoreValue(QStringLiteral("select 用时 from score")).toString(), QStringLiteral("0:00:03"));
        QCOMPARE(folder.scoreValue(QStringLiteral("select 练习方式 from score")).toString(), QStringLiteral("章节练习"));
    }

    void secondsBecomeTimerIntervals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("interval");   // -1: not usable
        QTest::newRow("whole seconds") << QStringLiteral("3") << 3000;
        QTest::newRow("blanks around") << QStringLiteral(" 2 ") << 2000;
        QTest::newRow("a fraction") << QStringLiteral("0.25") << 250;
        QTest::newRow("rounded to a millisecond") << QStringLiteral("1.0006") << 1001;
        QTest::newRow("zero") << QStringLiteral("0") << -1;
        QTest::newRow("below a millisecond") << QStringLiteral("0.0004") << -1;
        QTest::newRow("negative") << QStringLiteral("-2") << -1;
        QTest::newRow("not a number") << QStringLiteral("abc") << -1;
        QTest::newRow("empty") << QString() << -1;
        QTest::newRow("beyond a timer") << QStringLiteral("3000000") << -1;
    }

    void secondsBecomeTimerIntervals()
    {
        QFETCH(QString, text);
        QFETCH(int, interval);
        const std::optional<int> got = PracticeFlow::intervalOfSeconds(text);
        QCOMPARE(got.value_or(-1), interval);
    }
};

QTEST_MAIN(PracticeFlowTest)
#include "test_practice_flow.moc"
