// The typical chapter practice from the splash screen to the stored result row.
#include "platform/Forms.h"
#include "app/Mainbd.h"
#include "core/RunState.h"
#include "app/Welcome.h"
#include "platform/ClickableLabel.h"
#include "practice/Formlxty.h"
#include "select/Selfzcs.h"
#include "store/QuestionTypes.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>

namespace {
// The static_cast assumes the installed platform is a FakePlatform; through it the test queues
// message-box answers and reads the last message and the recorded sounds.
FakePlatform& fake() { return static_cast<FakePlatform&>(platform()); }

// The standard bank with a history: in chapter 3 the single-choice questions 301 and 303 and the
// multiple-choice question 305 were answered wrong before; so was 101 in chapter 1.
SourceBank bankWithHistory()
{
    SourceBank bank = standardChapterBank();
    // The five questions touched here (301, 302, 303, 305 and 101) are the five that the
    // selector's title reports as already done ("已做过5题").
    for (SourceQuestion& q : bank.questions) {
        if (q.id == 301 || q.id == 305 || q.id == 101) {
            q.selnum = 2;
            q.rightnum = 1;
        }
        if (q.id == 303) {
            q.selnum = 4;
            q.rightnum = 2;
        }
        if (q.id == 302) {   // done and always right: not in the set
            q.selnum = 3;
            q.rightnum = 3;
        }
    }
    return bank;
}

// Returns one integer column of question id from the table "13cpajjf". The exception is "havesel",
// which counts that id's rows in the selection table for bank '13cpajjf', so it comes out as 0 or
// 1 in these checks.
int field(TestFolder& folder, const char* name, int id)
{
    if (QLatin1String(name) == QLatin1String("havesel"))   // the selection is kept beside the bank
        return folder.questionValue(QStringLiteral("select count(*) from selection where bank='13cpajjf' and id=%1").arg(id)).toInt();
    return folder.questionValue(QStringLiteral("select %1 from \"13cpajjf\" where id=%2").arg(QLatin1String(name)).arg(id)).toInt();
}
}

class WalkthroughTest : public QObject {
    Q_OBJECT
private slots:
    // Resetting before and after each test keeps open forms and run state from one test out of the
    // next.
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    void chapterPracticeFromSplashToStoredResult()
    {
        // The data folder is built from the bank before any form opens, so the splash and the
        // selector read this history.
        TestFolder folder({bankWithHistory()});
        auto& splash = forms().show<Welcome>();
        QTest::mouseClick(splash.Image2, Qt::LeftButton);
        Mainbd* main = forms().find<Mainbd>();
        QVERIFY(main && main->isVisible());

        QTest::mouseClick(main->Command1, Qt::LeftButton);
        Selfzcs* selector = forms().find<Selfzcs>();
        QVERIFY(selector && selector->isVisible());
        // Opening the selector closes the main board.
        QVERIFY(forms().find<Mainbd>() == nullptr);
        QVERIFY(selector->windowTitle().startsWith(QStringLiteral("智能筛选试题--经济法基础 共30题 已做过5题")));

        // Chapter 3, "一次及以上做错", single and multiple choice.
        QTest::mouseClick(selector->Label5[3], Qt::LeftButton);
        QTest::mouseClick(selector->Label6[4], Qt::LeftButton);
        // Only 301 and 303 count as single choice and only 305 as multiple choice. Question 101
        // was wrong too, but it is in chapter 1, and 302 was never wrong.
        QCOMPARE(selector->Check1->text(), QStringLiteral("单项选择（2）"));
        QCOMPARE(selector->Check2->text(), QStringLiteral("多项选择（1）"));
        QTest::mouseClick(selector->Check4, Qt::LeftButton);
        QTest::mouseClick(selector->Check5, Qt::LeftButton);
        // Ticking both types adds their counts: 2 + 1 = 3.
        QCOMPARE(selector->Label1->text(), QStringLiteral("当前您挑选的试题数为：（3）"));
        QTest::mouseClick(selector->Command2, Qt::LeftButton);

        QVERIFY(forms().find<Selfzcs>() == nullptr);
        Formlxty* board = forms().find<Formlxty>();
        QVERIFY(board && board->isVisible());
        QCOMPARE(board->windowTitle(),
                 QStringLiteral("经济法基础第三章 支付结算法律制度——共3题  勤思软件工作室  机号：TESTPC"));
        // Exactly the three chosen questions are flagged in the selection table, and no other row
        // of the bank is.
        QCOMPARE(field(folder, "havesel", 301) + field(folder, "havesel", 303) + field(folder, "havesel", 305), 3);
        QCOMPARE(folder.questionValue(QStringLiteral("select count(*) from selection where bank='13cpajjf'")).toInt(), 3);
        board->Check5->setChecked(true);

        // 301, key A: right.
        QCOMPARE(board->Label2->text(), QStringLiteral("1、第301题的题目文字"));
        QCOMPARE(board->Label6->text(), QStringLiteral("单项选择 (试题号301，已做1次，做对0次)"));
        // Label3[0] is row A. On a single-choice question, clicking a row judges the answer at
        // once; Label11 appears on a right answer and Label12 on a wrong one.
        QTest::mouseClick(board->Label3[0], Qt::LeftButton);
        QVERIFY(board->Label11->isVisible());
        QCOMPARE(board->Label4->text(), QStringLiteral("  【正确答案：A】 第301题的解析"));
        QTest::mouseClick(board->Command2, Qt::LeftButton);

        // 303, key C: B is wrong.
        QCOMPARE(board->Label2->text(), QStringLiteral("2、第303题的题目文字"));
        QTest::mouseClick(board->Label3[1], Qt::LeftButton);
        QVERIFY(board->Label12->isVisible());
        // One right first try out of two answered gives 50%.
        QCOMPARE(board->Label10->text(), QStringLiteral("首正率：50%"));
        QTest::mouseClick(board->Command2, Qt::LeftButton);

        // 305, key ABD: ticked by its rows and judged by "确定".
        QVERIFY(board->Command3->isVisible());
        // Rows 0, 1 and 3 tick A, B and D. A multiple-choice answer is judged only by Command3,
        // which is why it has to be visible.
        for (int row : {0, 1, 3})
            QTest::mouseClick(board->Label3[row], Qt::LeftButton);
        QTest::mouseClick(board->Command3, Qt::LeftButton);
        QVERIFY(board->Label11->isVisible());
        // Two right out of three gives 66%, because 66.67 is truncated, not rounded.
        QCOMPARE(board->Label10->text(), QStringLiteral("首正率：66%"));
        // Seventy-five ticks are stored as 用时 "0:01:15", so each tick counts as one second.
        for (int tick = 0; tick < 75; ++tick)
            board->onClockTick();

        // The end of the pass: the redo is declined.
        fake().answer(MessageAnswer::No);
        QTest::mouseClick(board->Command2, Qt::LeftButton);
        QCOMPARE(fake().lastMessage(), QStringLiteral("是否错题重做？"));

        QVERIFY(forms().find<Formlxty>() == nullptr);
        main = forms().find<Mainbd>();
        QVERIFY(main && main->isVisible());
        // Closing the board releases the question database from the run state.
        QVERIFY(!runState().QuestionDb.isValid());
        QCOMPARE(runState().TypeCounts, standardSettings().MN);   // the main board reloaded the settings

        QSqlQuery row(folder.scores());
        QVERIFY(row.exec(QStringLiteral("select * from score")) && row.next());
        QCOMPARE(row.value(QStringLiteral("练习方式")).toString(), QStringLiteral("章节练习"));
        QCOMPARE(row.value(QStringLiteral("考试科目")).toString(), QStringLiteral("经济法基础"));
        QCOMPARE(row.value(QStringLiteral("章节号")).toString(), QStringLiteral("第三章 支付结算法律制度"));
        // The stored 成绩 equals the final first-try rate shown on the board.
        QCOMPARE(row.value(QStringLiteral("成绩")).toInt(), 66);
        QCOMPARE(row.value(QStringLiteral("订正")).toInt(), 0);
        QCOMPARE(row.value(QStringLiteral("题量")).toInt(), 3);
        QCOMPARE(row.value(QStringLiteral("已答")).toInt(), 3);
        QCOMPARE(row.value(QStringLiteral("用时")).toString(), QStringLiteral("0:01:15"));
        QVERIFY(!row.next());

        // Each question's counters moved once; the one answered wrong stays flagged for a redo.
        QCOMPARE(field(folder, "selnum", 301), 3);
        QCOMPARE(field(folder, "rightnum", 301), 2);
        QCOMPARE(field(folder, "havesel", 301), 0);
        // 303 was wrong: selnum 4→5, rightnum stays at 2, and it keeps its flag for a redo.
        QCOMPARE(field(folder, "selnum", 303), 5);
        QCOMPARE(field(folder, "rightnum", 303), 2);
        QCOMPARE(field(folder, "havesel", 303), 1);
        QCOMPARE(field(folder, "selnum", 305), 3);
        QCOMPARE(field(folder, "rightnum", 305), 2);
        QCOMPARE(field(folder, "havesel", 305), 0);
        // One sound is played for each of the three judged answers.
        QCOMPARE(fake().sounds.size(), 3);
    }
};

QTEST_MAIN(WalkthroughTest)
#include "test_walkthrough.moc"
