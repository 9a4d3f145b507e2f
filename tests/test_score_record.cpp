#include "core/RunState.h"
#include "core/ScoreRecord.h"
#include "store/ProgramFolder.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QFile>
#include <QSqlQuery>
#include <QtTest>

class ScoreRecordTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }

    void storesEveryColumnWithBoundValues()
    {
        TestFolder folder;
        RunState& s = runState();
        s.ModeName = QStringLiteral("章节练习");
        s.SubjectName = QStringLiteral("经济法基础");
        s.ChapterText = QStringLiteral("第一章 总论 'quoted' chapter");   // a quote no longer loses the row
        s.FirstScore = 72.5f;
        s.CorrectedScore = 0;
        s.QuestionCount = 10;
        s.AnsweredCount = 13;
        s.TimeUsedText = QStringLiteral("0:05:09");
        QVERIFY(recordRunStateResult());
        QCOMPARE(s.AnsweredCount, 0);

        QSqlQuery row(folder.scores());
        QVERIFY(row.exec(QStringLiteral("select * from score")) && row.next());
        QCOMPARE(row.value(QStringLiteral("练习方式")).toString(), QStringLiteral("章节练习"));
        QCOMPARE(row.value(QStringLiteral("章节号")).toString(), s.ChapterText);
        QCOMPARE(row.value(QStringLiteral("成绩")).toDouble(), 72.5);
        QCOMPARE(row.value(QStringLiteral("订正")).toDouble(), 0.0);
        QCOMPARE(row.value(QStringLiteral("题量")).toInt(), 10);
        QCOMPARE(row.value(QStringLiteral("已答")).toInt(), 13);
        QCOMPARE(row.value(QStringLiteral("用时")).toString(), QStringLiteral("0:05:09"));
        const QDateTime stored = QDateTime::fromString(row.value(QStringLiteral("交卷时间")).toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        QVERIFY(stored.isValid());
        QVERIFY(qAbs(stored.secsTo(QDateTime::currentDateTime())) < 60);
    }

    // Scores are stored as the decimals they are: 0.9, not 0.9000000357627869.
    void scoresAreStoredAsTheirDecimals_data()
    {
        QTest::addColumn<float>("first");
        QTest::addColumn<float>("corrected");
        QTest::addColumn<double>("storedFirst");
        QTest::addColumn<double>("storedCorrected");
        QTest::newRow("0.9 and 7.2") << 0.9f << 7.2f << 0.9 << 7.2;
        QTest::newRow("0.1 and 0.6") << 0.1f << 0.6f << 0.1 << 0.6;
        QTest::newRow("72.3 and 99.9") << 72.3f << 99.9f << 72.3 << 99.9;
    }
    void scoresAreStoredAsTheirDecimals()
    {
        QFETCH(float, first);
        QFETCH(float, corrected);
        QFETCH(double, storedFirst);
        QFETCH(double, storedCorrected);
        TestFolder folder;
        RunState& s = runState();
        s.ModeName = QStringLiteral("章节测试");
        s.FirstScore = first;
        s.CorrectedScore = corrected;
        QVERIFY(recordRunStateResult());
        QSqlQuery row(folder.scores());
        QVERIFY(row.exec(QStringLiteral("select 成绩, 订正 from score")) && row.next());
        QCOMPARE(row.value(0).toDouble(), storedFirst);
        QCOMPARE(row.value(1).toDouble(), storedCorrected);
    }

    void aRowIsStoredFromItsOwnValuesNotTheRunState()
    {
        TestFolder folder;
        RunState& s = runState();
        s.ModeName = QStringLiteral("章节练习");
        s.ChapterText = QStringLiteral("第一章 总论");
        s.QuestionCount = 99;
        s.AnsweredCount = 7;
        ResultRow row;
        row.modeName = QStringLiteral("全真模拟");
        row.handedIn = QDateTime(QDate(2026, 3, 1), QTime(9, 30, 5));
        row.subjectName = QStringLiteral("经济法基础");
        row.chapterText = QStringLiteral("全部试题");
        row.firstScore = 61.5f;
        row.correctedScore = 80;
        row.questionCount = 43;
        row.answeredCount = 40;
        row.timeUsedText = QStringLiteral("1:59:00");
        QVERIFY(InsertScoreRecord(row));
        // Storing a row leaves the run state alone.
        QCOMPARE(s.AnsweredCount, 7);

        QSqlQuery stored(folder.scores());
        QVERIFY(stored.exec(QStringLiteral("select * from score")) && stored.next());
        QCOMPARE(stored.value(QStringLiteral("练习方式")).toString(), QStringLiteral("全真模拟"));
        QCOMPARE(stored.value(QStringLiteral("交卷时间")).toString(), QStringLiteral("2026-03-01 09:30:05"));
        QCOMPARE(stored.value(QStringLiteral("章节号")).toString(), QStringLiteral("全部试题"));
        QCOMPARE(stored.value(QStringLiteral("成绩")).toDouble(), 61.5);
        QCOMPARE(stored.value(QStringLiteral("订正")).toDouble(), 80.0);
        QCOMPARE(stored.value(QStringLiteral("题量")).toInt(), 43);
        QCOMPARE(stored.value(QStringLiteral("已答")).toInt(), 40);
        QCOMPARE(stored.value(QStringLiteral("用时")).toString(), QStringLiteral("1:59:00"));
        QVERIFY(!stored.next());
    }

    void aMissingFileStillResetsTheAnsweredCount()
    {
        TestFolder folder;
        QVERIFY(QFile::remove(scoreDbPath()));
        runState().AnsweredCount = 4;
        QString error;
        QVERIFY(!recordRunStateResult(&error));
        QVERIFY(error.contains(QStringLiteral("score.dat")));
        QCOMPARE(runState().AnsweredCount, 0);
        QVERIFY(!QFile::exists(scoreDbPath()));
    }

    void handInTimesSortByTime()
    {
        const QString earlier = handInTimeText(QDateTime(QDate(2026, 9, 30), QTime(23, 59, 59)));
        const QString later = handInTimeText(QDateTime(QDate(2026, 10, 1), QTime(0, 0, 1)));
        QVERIFY(earlier < later);
        QCOMPARE(later, QStringLiteral("2026-10-01 00:00:01"));
    }
};

QTEST_GUILESS_MAIN(ScoreRecordTest)
#include "test_score_record.moc"
