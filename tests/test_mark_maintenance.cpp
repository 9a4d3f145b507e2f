// Clearing the marks of a bank and deleting its marked questions from the chapter selector.
#include "platform/Forms.h"
#include "app/Mainbd.h"
#include "core/RunState.h"
#include "platform/ClickableLabel.h"
#include "select/Selfzcs.h"
#include "store/QuestionTypes.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

namespace {
FakePlatform& fake() { return static_cast<FakePlatform&>(platform()); }

// The standard bank with three single-choice questions (101, 102, 201) and two case questions
// (109, 309) marked.
SourceBank markedBank()
{
    SourceBank bank = standardChapterBank();
    for (SourceQuestion& q : bank.questions)
        if (q.id == 101 || q.id == 102 || q.id == 201 || q.id == 109 || q.id == 309)
            q.marked = true;
    return bank;
}

Selfzcs* openSelector()
{
    auto& main = forms().show<Mainbd>();
    QTest::mouseClick(main.Command1, Qt::LeftButton);
    return forms().find<Selfzcs>();
}

int count(TestFolder& folder, const QString& where)
{
    return folder.questionValue(QStringLiteral("select count(*) from \"13cpajjf\" where ") + where).toInt();
}
}

class MarkMaintenanceTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    void deletingTakesOnlyMarkedQuestionsBelowCase()
    {
        TestFolder folder({markedBank()});
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        QTest::mouseClick(selector->Label2, Qt::LeftButton);
        QCOMPARE(fake().messageTexts(), (QStringList{QStringLiteral("所选题库标记的总题数（3）"),
                                                     QStringLiteral("所选题库中标记的试题将彻底被删除，\n删除后试题将不能恢复，请慎重！"),
                                                     QStringLiteral("已经彻底删除本题库中标记的试题")}));
        const FakePlatform::Message& ask = fake().messages[1];
        QCOMPARE(ask.buttons, MessageButtons::OkCancel);
        QCOMPARE(ask.icon, MessageIcon::Stop);
        for (const FakePlatform::Message& message : fake().messages)
            QCOMPARE(message.title, QStringLiteral("勤思软件工作室"));
        QCOMPARE(count(folder, QStringLiteral("1=1")), 27);
        QCOMPARE(count(folder, QStringLiteral("id in (101, 102, 201)")), 0);
        QCOMPARE(count(folder, QStringLiteral("bz=true")), 2);
        // The selector's counts are not refreshed until the next click.
        QVERIFY(selector->windowTitle().contains(QStringLiteral("共30题")));

        fake().messages.clear();
        QTest::mouseClick(selector->Label3, Qt::LeftButton);
        QCOMPARE(fake().messageTexts(), (QStringList{QStringLiteral("所选题库标记的总题数（2）"),
                                                     QStringLiteral("所选题库中标记的试题将被去掉所做标记，\n只是去掉标记，标记的试题并不会被删除。"),
                                                     QStringLiteral("已经全部去掉本题库中试题的标注")}));
        QCOMPARE(fake().messages[1].buttons, MessageButtons::OkCancel);
        QCOMPARE(fake().messages[1].icon, MessageIcon::Stop);
        QCOMPARE(count(folder, QStringLiteral("bz=true")), 0);
        QCOMPARE(count(folder, QStringLiteral("1=1")), 27);

        // After clearing, the marked filter counts nothing of any type.
        QTest::mouseClick(selector->Label6[8], Qt::LeftButton);
        QCOMPARE(runState().BankTypeCounts, (std::array<int, 5>{0, 0, 0, 0, 0}));
    }

    void cancelLeavesTheBankUnchanged_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::newRow("删除标记过的试题") << true;
        QTest::newRow("清除试题上的标记") << false;
    }
    void cancelLeavesTheBankUnchanged()
    {
        QFETCH(bool, deleting);
        TestFolder folder({markedBank()});
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        fake().answer(MessageAnswer::Ok);
        fake().answer(MessageAnswer::Cancel);
        QTest::mouseClick(deleting ? selector->Label2 : selector->Label3, Qt::LeftButton);
        QCOMPARE(fake().messages.size(), size_t(2));
        QCOMPARE(count(folder, QStringLiteral("1=1")), 30);
        QCOMPARE(count(folder, QStringLiteral("bz=true")), 5);
    }

    void nothingMarkedShowsOnlyTheCount_data()
    {
        QTest::addColumn<bool>("deleting");
        QTest::newRow("删除标记过的试题") << true;
        QTest::newRow("清除试题上的标记") << false;
    }
    void nothingMarkedShowsOnlyTheCount()
    {
        QFETCH(bool, deleting);
        SourceBank bank = standardChapterBank();
        if (deleting)
            for (SourceQuestion& q : bank.questions)
                q.marked = q.type == kCaseAnalysis;   // marked, but never deleted
        TestFolder folder({bank});
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        QTest::mouseClick(deleting ? selector->Label2 : selector->Label3, Qt::LeftButton);
        QCOMPARE(fake().messageTexts(), QStringList{QStringLiteral("所选题库标记的总题数（0）")});
        QCOMPARE(count(folder, QStringLiteral("1=1")), 30);
    }

    void aFailedDeletionIsReportedAsSuch()
    {
        TestFolder folder({markedBank()});
        QVERIFY(folder.executeOnQuestions(QStringLiteral(
            "create trigger keep before delete on \"13cpajjf\" begin select raise(abort, 'the bank is read-only'); end")));
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        QTest::mouseClick(selector->Label2, Qt::LeftButton);
        QCOMPARE(fake().messages.size(), size_t(3));
        const QString told = fake().lastMessage();
        QVERIFY(told.startsWith(QStringLiteral("标记过的试题没有删除成功，题库中的试题都还在。")));
        QVERIFY(told.contains(QStringLiteral("the bank is read-only")));
        QVERIFY(!fake().messageTexts().contains(QStringLiteral("已经彻底删除本题库中标记的试题")));
        QCOMPARE(count(folder, QStringLiteral("1=1")), 30);
    }
};

QTEST_MAIN(MarkMaintenanceTest)
#include "test_mark_maintenance.moc"
