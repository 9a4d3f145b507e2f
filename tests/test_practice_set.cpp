// Building a practice set in the bank table and rebuilding it for a redo.
#include "core/Connections.h"
#include "platform/Forms.h"
#include "app/Mainbd.h"
#include "core/RunState.h"
#include "practice/Formlxty.h"
#include "app/Navigator.h"
#include "store/QuestionTypes.h"
#include "store/Statements.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"
#include "PracticeStart.h"

#include <QLabel>
#include <QtTest>

using namespace practicestart;

namespace {
FakePlatform& fake() { return static_cast<FakePlatform&>(platform()); }

QList<int> idsOfTheSet()
{
    QList<int> ids;
    for (const QVariant& id : runState().CurrentSet->columnValues(QStringLiteral("id")))
        if (!id.isNull())
            ids << id.toInt();
    return ids;
}

int flagged(TestFolder& folder)
{
    return folder.questionValue(QStringLiteral("select count(*) from selection where bank='13cpajjf'")).toInt();
}
}

class PracticeSetTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup()
    {
        if (Formlxty* board = forms().find<Formlxty>())
            board->FinishPractice();
        resetProgram();
    }

    void flagsTheChosenTypesOfTheChapterInOrder()
    {
        TestFolder folder;
        // Flags left by an earlier build are cleared first.
        QVERIFY(folder.executeOnQuestions(QStringLiteral("insert into selection select '13cpajjf', id from \"13cpajjf\" where zh=1")));
        QVERIFY(prepareChapterPractice({3, 0, 0, 1, 0}, 2));
        runState().FirstRightCount = 4;
        QCOMPARE(flagAndOpenPracticeSet(), SetOpening::Opened);
        const RunState& s = runState();
        QCOMPARE(flagged(folder), 5);
        QCOMPARE(idsOfTheSet(), (QList<int>{201, 202, 203, 204, 209}));
        QCOMPARE(s.SetSize, 5);
        QVERIFY(s.CaseBoardActive);
        QCOMPARE(s.FirstRightCount, 0);
        QCOMPARE(s.CurrentSet->absolutePosition(), 1);
        QCOMPARE(s.AnswerKeyList.size(), 5);
        QCOMPARE(s.AnswerKeyList.at(2), QStringLiteral("2"));
        QCOMPARE(s.AnswerKeyList.at(5), QStringLiteral("1"));
        QCOMPARE(s.UserAnswerList.size(), 5);
        QCOMPARE(s.UserAnswerList.at(1), QString());
        QCOMPARE(s.SqlText, sql::selectFlagged(QStringLiteral("13cpajjf")));
    }

    void withoutCaseQuestionsTheCaseBoardIsNotChosen()
    {
        TestFolder folder;
        QVERIFY(prepareChapterPractice({3, 0, 0, 0, 0}, 2));
        runState().CaseBoardActive = true;
        QCOMPARE(flagAndOpenPracticeSet(), SetOpening::Opened);
        QVERIFY(!runState().CaseBoardActive);
        QCOMPARE(idsOfTheSet(), (QList<int>{201, 202, 203, 204}));
    }

    void theBuildShowsTheFirstQuestion()
    {
        TestFolder folder;
        QVERIFY(prepareChapterPractice({1, 1, 0, 0, 0}, 2));
        QVERIFY(BuildPracticeSet());
        Formlxty* board = forms().find<Formlxty>();
        QVERIFY(board && board->isVisible());
        QCOMPARE(board->Label2->text(), QStringLiteral("1、第201题的题目文字"));
        QCOMPARE(runState().CurrentPosition, 1);
        QVERIFY(fake().messages.empty());
    }

    void aNullAnswerIsCachedAsEmpty()
    {
        TestFolder folder;
        QVERIFY(folder.executeOnQuestions(QStringLiteral("update \"13cpajjf\" set da=NULL where id=202")));
        QVERIFY(prepareChapterPractice({1, 0, 0, 0, 0}, 2));
        QVERIFY(BuildPracticeSet());
        QCOMPARE(runState().AnswerKeyList.at(2), QString());
        QCOMPARE(runState().AnswerKeyList.at(3), QStringLiteral("3"));
    }

    void anEmptySetIsRefusedAndNothingOpens()
    {
        TestFolder folder;   // nothing is marked
        QVERIFY(prepareChapterPractice({1, 1, 1, 0, 0}, 2, 8));
        QVERIFY(!BuildPracticeSet());
        QCOMPARE(fake().messageTexts(), QStringList{QStringLiteral("题目数量不能为零！")});
        QCOMPARE(fake().messages.back().title, QStringLiteral("勤思软件工作室"));
        QVERIFY(forms().find<Formlxty>() == nullptr);
        QVERIFY(!runState().CurrentSet);
        QVERIFY(runState().QuestionDb.isOpen());
    }

    void aFailingStatementFlagsNothing()
    {
        TestFolder folder;
        QVERIFY(folder.executeOnQuestions(QStringLiteral("insert into selection values ('13cpajjf', 101)")));
        QVERIFY(folder.executeOnQuestions(QStringLiteral(
            "create trigger refuse before insert on selection when (select tx from \"13cpajjf\" where id=new.id)=2 "
            "begin select raise(abort, 'refused'); end")));
        QVERIFY(prepareChapterPractice({1, 1, 0, 0, 0}, 2));
        QVERIFY(!BuildPracticeSet());
        QVERIFY(fake().lastMessage().contains(QStringLiteral("refused")));
        QCOMPARE(fake().messages.back().icon, MessageIcon::Stop);
        // All or nothing: the flags are as they were before the build.
        QCOMPARE(flagged(folder), 1);
        QVERIFY(forms().find<Formlxty>() == nullptr);
    }

    void theRedoTakesTheQuestionsStillFlaggedAndKeepsTheSize()
    {
        TestFolder folder;
        QVERIFY(prepareChapterPractice({1, 1, 1, 0, 0}, 2));
        QVERIFY(BuildPracticeSet());
        QCOMPARE(runState().SetSize, 8);
        // Five answered right: their flags are cleared.
        QVERIFY(folder.executeOnQuestions(QStringLiteral("delete from selection where id in (201, 203, 205, 206, 208)")));
        runState().UserAnswerList.set(1, QStringLiteral("1"));
        closeCurrentSet();
        QCOMPARE(RebuildRedoSet(), SetOpening::Opened);
        const RunState& s = runState();
        QCOMPARE(idsOfTheSet(), (QList<int>{202, 204, 207}));
        QCOMPARE(s.SetSize, 8);
        QCOMPARE(s.UserAnswerList.size(), 3);
        QCOMPARE(s.UserAnswerList.at(1), QString());
        QCOMPARE(s.AnswerKeyList.at(2), QStringLiteral("4"));
        QCOMPARE(forms().find<Formlxty>()->Label2->text(), QStringLiteral("1、第202题的题目文字"));

        QVERIFY(folder.executeOnQuestions(QStringLiteral("delete from selection")));
        closeCurrentSet();
        QCOMPARE(RebuildRedoSet(), SetOpening::Empty);
        QCOMPARE(s.SetSize, 8);
    }
};

QTEST_MAIN(PracticeSetTest)
#include "test_practice_set.moc"
