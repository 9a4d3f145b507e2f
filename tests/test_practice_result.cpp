// The end of a practice: whichever way it ends, exactly one result row, the set and the question
// database closed, the main board shown; and the learner told when the row could not be stored.
#include "platform/Forms.h"
#include "app/Mainbd.h"
#include "core/RunState.h"
#include "platform/ClickableLabel.h"
#include "practice/Formlxty.h"
#include "core/PracticeResult.h"
#include "select/Selfzcs.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>

namespace {
FakePlatform& fake() { return static_cast<FakePlatform&>(platform()); }

// From the main board through the selector: chapter 1, single choice only (true/false questions
// are always included), "章节练习". Chapter 1 of the standard bank holds 4 single-choice and 2
// true/false questions, keys A B C D, then A and B.
Formlxty* startChapterOnePractice()
{
    auto& main = forms().show<Mainbd>();
    QTest::mouseClick(main.Command1, Qt::LeftButton);
    Selfzcs* selector = forms().find<Selfzcs>();
    if (!selector)
        return nullptr;
    QTest::mouseClick(selector->Label5[1], Qt::LeftButton);
    for (QCheckBox* box : {selector->Check2, selector->Check4, selector->Check5})
        QTest::mouseClick(box, Qt::LeftButton);
    QTest::mouseClick(selector->Command2, Qt::LeftButton);
    return forms().find<Formlxty>();
}

// Answers the first three questions: A right, B right, then D for C (wrong).
void answerThree(Formlxty& board)
{
    board.onRowClicked(0);
    board.onNextClicked();
    board.onRowClicked(1);
    board.onNextClicked();
    board.onRowClicked(3);
}

int scoreRows(TestFolder& folder) { return folder.scoreValue(QStringLiteral("select count(*) from score")).toInt(); }

void verifyBackOnTheMainBoard()
{
    QVERIFY(forms().find<Formlxty>() == nullptr);
    Mainbd* main = forms().find<Mainbd>();
    QVERIFY(main && main->isVisible());
    QVERIFY(!runState().CurrentSet);
    QVERIFY(!runState().QuestionDb.isValid());
}
}

class PracticeResultTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    void oneRowWhicheverWayThePracticeEnds_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("rate");
        QTest::newRow("end of set, redo declined") << "end of set" << 5 << 60;
        QTest::newRow("交卷") << "hand in" << 3 << 66;
        QTest::newRow("closing the window") << "close" << 3 << 66;
        QTest::newRow("redo accepted, then closing") << "redo then close" << 6 << 66;
    }
    void oneRowWhicheverWayThePracticeEnds()
    {
        QFETCH(QString, way);
        QFETCH(int, answered);
        QFETCH(int, rate);
        TestFolder folder;
        Formlxty* board = startChapterOnePractice();
        QVERIFY(board);
        QCOMPARE(runState().QuestionCount, 6);
        answerThree(*board);
        for (int tick = 0; tick < 309; ++tick)
            board->onClockTick();

        if (way == QLatin1String("end of set") || way == QLatin1String("redo then close")) {
            board->onNextClicked();   // D left unanswered
            board->onNextClicked();
            board->onRowClicked(0);   // true/false, key A: right
            board->onNextClicked();
            board->onRowClicked(0);   // true/false, key B: wrong
            fake().answer(way == QLatin1String("end of set") ? MessageAnswer::No : MessageAnswer::Yes);
            board->onNextClicked();
            QCOMPARE(fake().lastMessage(), QStringLiteral("是否错题重做？"));
        }
        if (way == QLatin1String("hand in")) {
            fake().answer(MessageAnswer::Yes);
            QTest::mouseClick(board->Command4, Qt::LeftButton);
            QCOMPARE(fake().lastMessage(), QStringLiteral("还没有全部做完或做对，确认交卷？"));
        }
        if (way == QLatin1String("redo then close")) {
            QCOMPARE(forms().find<Formlxty>(), board);
            QCOMPARE(runState().CurrentSet->recordCount(), 3);   // C, D and the wrong true/false
            board->onRowClicked(2);                               // C, right this time
        }
        if (way == QLatin1String("close") || way == QLatin1String("redo then close"))
            QVERIFY(board->close());

        verifyBackOnTheMainBoard();
        QCOMPARE(scoreRows(folder), 1);
        QSqlQuery row(folder.scores());
        QVERIFY(row.exec(QStringLiteral("select * from score")) && row.next());
        QCOMPARE(row.value(QStringLiteral("练习方式")).toString(), QStringLiteral("章节练习"));
        QCOMPARE(row.value(QStringLiteral("考试科目")).toString(), QStringLiteral("经济法基础"));
        QCOMPARE(row.value(QStringLiteral("章节号")).toString(), QStringLiteral("第一章 总论"));
        QCOMPARE(row.value(QStringLiteral("题量")).toInt(), 6);
        QCOMPARE(row.value(QStringLiteral("已答")).toInt(), answered);
        QCOMPARE(row.value(QStringLiteral("订正")).toDouble(), 0.0);
        QCOMPARE(row.value(QStringLiteral("用时")).toString(), QStringLiteral("0:05:09"));
        QCOMPARE(row.value(QStringLiteral("成绩")).toInt(), rate);
        const RunState& s = runState();
        QCOMPARE(s.AnsweredCount, 0);
        QCOMPARE(s.FirstScore, 0.0f);
        QCOMPARE(s.CorrectedScore, 0.0f);
    }

    void handInBeforeAnyJudgmentStoresZero()
    {
        TestFolder folder;
        Formlxty* board = startChapterOnePractice();
        QVERIFY(board);
        fake().answer(MessageAnswer::Yes);
        QTest::mouseClick(board->Command4, Qt::LeftButton);
        QCOMPARE(folder.scoreValue(QStringLiteral("select 成绩 from score")).toInt(), 0);
        QCOMPARE(folder.scoreValue(QStringLiteral("select 已答 from score")).toInt(), 0);
        QCOMPARE(folder.scoreValue(QStringLiteral("select 用时 from score")).toString(), QStringLiteral("0:00:00"));
    }

    void aQuoteInTheChapterCaptionKeepsTheRow()
    {
        SourceBank bank = standardChapterBank();
        bank.captions[0] = QStringLiteral("第一章 总论'概述'");
        TestFolder folder({bank});
        Formlxty* board = startChapterOnePractice();
        QVERIFY(board);
        QVERIFY(board->close());
        QCOMPARE(folder.scoreValue(QStringLiteral("select 章节号 from score")).toString(), QStringLiteral("第一章 总论'概述'"));
    }

    void aRowThatCannotBeStoredIsReported()
    {
        TestFolder folder;
        QSqlQuery refuse(folder.scores());
        QVERIFY(refuse.exec(QStringLiteral(
            "create trigger refuse before insert on score begin select raise(abort, 'database or disk is full'); end")));
        Formlxty* board = startChapterOnePractice();
        QVERIFY(board);
        answerThree(*board);
        fake().answer(MessageAnswer::Yes);
        QTest::mouseClick(board->Command4, Qt::LeftButton);

        verifyBackOnTheMainBoard();
        QCOMPARE(scoreRows(folder), 0);
        const FakePlatform::Message& told = fake().messages.back();
        QVERIFY(told.text.startsWith(QStringLiteral("本次练习已经结束，但成绩没有保存")));
        QVERIFY(told.text.contains(QStringLiteral("database or disk is full")));
        QCOMPARE(told.title, QStringLiteral("勤思软件工作室"));
        QCOMPARE(runState().AnsweredCount, 0);
        // Closing afterwards stores nothing more and says nothing more.
        const size_t messages = fake().messages.size();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(fake().messages.size(), messages);
    }

    void theTimeUsedIsTheClockAsShown_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("59 s") << qint64(59) << "0:00:59";
        QTest::newRow("3909 s") << qint64(3909) << "1:05:09";
        QTest::newRow("a long session") << qint64(100000) << "27:46:40";
    }
    void theTimeUsedIsTheClockAsShown()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        TestFolder folder;
        runState().ModeName = QStringLiteral("章节练习");
        runState().AnsweredCount = 10;
        QVERIFY(recordPracticeResult(70, seconds));
        QCOMPARE(folder.scoreValue(QStringLiteral("select 用时 from score")).toString(), text);
        QCOMPARE(folder.scoreValue(QStringLiteral("select 成绩 from score")).toInt(), 70);
        QCOMPARE(runState().TimeUsedText, text);
        QCOMPARE(runState().FirstScore, 0.0f);
    }
};

QTEST_MAIN(PracticeResultTest)
#include "test_practice_result.moc"
