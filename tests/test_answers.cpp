#include "core/RunState.h"
#include "core/Answers.h"

#include <QtTest>

class AnswersTest : public QObject {
    Q_OBJECT
private slots:
    void tags_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("tag");
        QTest::newRow("multiple") << "135" << "  【正确答案：ACE】 ";
        QTest::newRow("false") << "2" << "  【正确答案：B】 ";
        QTest::newRow("empty") << "" << "  【正确答案：】 ";
        QTest::newRow("other digits add nothing") << "1607" << "  【正确答案：A】 ";
    }
    void tags()
    {
        QFETCH(QString, key);
        QFETCH(QString, tag);
        QCOMPARE(correctAnswerTagFor(key), tag);
    }

    void tagOfTheCurrentPosition()
    {
        runState().AnswerKeyList.redim(3);
        runState().AnswerKeyList.set(2, QStringLiteral("24"));
        runState().CurrentPosition = 2;
        QCOMPARE(CorrectAnswerTag(), QStringLiteral("  【正确答案：BD】 "));
        runState().CurrentPosition = 9;   // outside the list: no letters
        QCOMPARE(CorrectAnswerTag(), QStringLiteral("  【正确答案：】 "));
    }

    void timeTexts_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << qint64(0) << "0:00:00";
        QTest::newRow("59 s") << qint64(59) << "0:00:59";
        QTest::newRow("5:09") << qint64(309) << "0:05:09";
        QTest::newRow("3909 s") << qint64(3909) << "1:05:09";
        QTest::newRow("past a 16-bit counter") << qint64(40000) << "11:06:40";
        QTest::newRow("negative") << qint64(-5) << "0:00:00";
    }
    void timeTexts()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QCOMPARE(formatHms(seconds), text);
    }
};

QTEST_GUILESS_MAIN(AnswersTest)
#include "test_answers.moc"
