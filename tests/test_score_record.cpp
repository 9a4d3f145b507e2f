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
        QVERIFY(InsertScoreRecord());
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

    void aMissingFileStillResetsTheAnsweredCount()
    {
        TestFolder folder;
        QVERIFY(QFile::remove(scoreDbPath()));
        runState().AnsweredCount = 4;
        QString error;
        QVERIFY(!InsertScoreRecord(&error));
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
