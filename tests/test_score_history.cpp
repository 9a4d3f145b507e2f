#include "platform/Forms.h"
#include "app/Mainbd.h"
#include "core/RunState.h"
#include "exam/Form1.h"
#include "store/ProgramFolder.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSqlQuery>
#include <QTreeWidget>
#include <QtTest>

namespace {
void addResult(TestFolder& folder, const QString& mode, const QString& when, double score)
{
    QSqlQuery insert(folder.scores());
    insert.prepare(QStringLiteral("insert into score (练习方式, 交卷时间, 考试科目, 章节号, 成绩, 订正, 题量, 已答, 用时) "
                                  "values (?, ?, '经济法基础', '第一章 总论', ?, 0, 10, 10, '0:05:09')"));
    insert.addBindValue(mode);
    insert.addBindValue(when);
    insert.addBindValue(score);
    QVERIFY(insert.exec());
}
}

class ScoreHistoryTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    void listsNewestFirstWithTheTablesColumns()
    {
        TestFolder folder;
        addResult(folder, QStringLiteral("章节练习"), QStringLiteral("2026-09-30 23:59:59"), 70);
        addResult(folder, QStringLiteral("全真模拟"), QStringLiteral("2026-10-01 08:00:00"), 72.5);
        auto& board = forms().show<Mainbd>();
        QTest::mouseClick(board.Command3, Qt::LeftButton);
        Form1* history = forms().find<Form1>();
        QVERIFY(history && history->isVisible());
        QVERIFY(board.isVisible());   // the main board stays behind it
        QCOMPARE(history->Label1->text(), QStringLiteral("勤思软件工作室"));

        QTreeWidget* list = history->lstv;
        QCOMPARE(list->columnCount(), 9);
        QStringList headers;
        for (int i = 0; i < list->columnCount(); ++i)
            headers << list->headerItem()->text(i);
        QCOMPARE(headers, (QStringList{"练习方式", "考试科目", "章节号", "成绩", "订正", "题量", "已答", "用时", "交卷时间"}));
        QCOMPARE(list->topLevelItemCount(), 2);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("全真模拟"));
        QCOMPARE(list->topLevelItem(0)->text(3), QStringLiteral("72.5"));
        QCOMPARE(list->topLevelItem(1)->text(3), QStringLiteral("70"));
        QCOMPARE(list->topLevelItem(0)->text(8), QStringLiteral("2026-10-01 08:00:00"));
        QCOMPARE(list->columnWidth(0), 60);    // 900 twips
        QCOMPARE(list->columnWidth(8), 160);   // 2400 twips
        QCOMPARE(list->topLevelItem(0)->textAlignment(3), int(Qt::AlignRight | Qt::AlignVCenter));
        QCOMPARE(list->topLevelItem(0)->textAlignment(8), int(Qt::AlignCenter));

        // A result stored while the screen stays open appears on top after 刷新, columns not doubled.
        addResult(folder, QStringLiteral("章节测试"), QStringLiteral("2026-12-12 10:00:00"), 100);
        QTest::mouseClick(history->Command1, Qt::LeftButton);
        QCOMPARE(list->columnCount(), 9);
        QCOMPARE(list->topLevelItemCount(), 3);
        QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("章节测试"));

        QTest::mouseClick(history->Command2, Qt::LeftButton);
        QVERIFY(forms().find<Form1>() == nullptr);
        QVERIFY(forms().find<Mainbd>() != nullptr);
    }

    // Rows stored from a widened float read back as 0.9000000357627869: shown as the score it was.
    void scoresAreShownAsWritten()
    {
        TestFolder folder;
        addResult(folder, QStringLiteral("全真模拟"), QStringLiteral("2026-10-01 08:00:00"), static_cast<double>(0.9f));
        addResult(folder, QStringLiteral("章节测试"), QStringLiteral("2026-10-02 08:00:00"), static_cast<double>(7.2f));
        addResult(folder, QStringLiteral("章节练习"), QStringLiteral("2026-10-03 08:00:00"), 66);
        auto& board = forms().show<Mainbd>();
        QTest::mouseClick(board.Command3, Qt::LeftButton);
        Form1* history = forms().find<Form1>();
        QVERIFY(history);
        QTreeWidget* list = history->lstv;
        QCOMPARE(list->topLevelItem(0)->text(3), QStringLiteral("66"));
        QCOMPARE(list->topLevelItem(1)->text(3), QStringLiteral("7.2"));
        QCOMPARE(list->topLevelItem(2)->text(3), QStringLiteral("0.9"));
        QCOMPARE(list->topLevelItem(2)->text(4), QStringLiteral("0"));
        history->grab().save(QStringLiteral("/tmp/h10a_history.png"));
    }

    void emptyTableShowsTheHeadersOnly()
    {
        TestFolder folder;
        forms().show<Mainbd>();
        auto& history = forms().show<Form1>();
        QCOMPARE(history.lstv->columnCount(), 9);
        QCOMPARE(history.lstv->topLevelItemCount(), 0);
    }

    void unreadableResultsAreReportedOnTheMainBoard()
    {
        TestFolder folder;
        FakePlatform& fake = static_cast<FakePlatform&>(platform());
        auto& board = forms().show<Mainbd>();
        QVERIFY(QFile::remove(scoreDbPath()));
        QTest::mouseClick(board.Command3, Qt::LeftButton);
        QVERIFY(forms().find<Form1>() == nullptr);
        QCOMPARE(fake.lastMessage(), QStringLiteral("您的操作系统暂不支持此功能，请与开发者联系！"));
        QCOMPARE(fake.messages.back().title, QStringLiteral("勤思软件工作室"));
    }
};

QTEST_MAIN(ScoreHistoryTest)
#include "test_score_history.moc"
