// The memory model of the spaced review (FSRS-4.5) against the reference implementation's values.
#include "core/FsrsScheduler.h"

#include <QtTest>
#include <vector>

namespace {
constexpr qint64 kStart = 1669725000;   // 2022-11-29 12:30 UTC, the reference's starting time

// The reference's scheduling test: six "good", two "again", five "good", each given when due.
const std::vector<FsrsGrade> kReferenceGrades{FsrsGrade::Good,  FsrsGrade::Good, FsrsGrade::Good, FsrsGrade::Good,
                                              FsrsGrade::Good,  FsrsGrade::Good, FsrsGrade::Again, FsrsGrade::Again,
                                              FsrsGrade::Good,  FsrsGrade::Good, FsrsGrade::Good, FsrsGrade::Good,
                                              FsrsGrade::Good};

struct Run {
    std::vector<int> intervals;
    FsrsCard last;
};

Run reviewWhenDue(const std::vector<FsrsGrade>& grades, const FsrsParameters& parameters)
{
    Run run;
    FsrsCard card;
    qint64 now = kStart;
    for (FsrsGrade grade : grades) {
        card = reviewCard(card, grade, now, parameters);
        run.intervals.push_back(card.scheduledDays);
        now = card.due;
    }
    run.last = card;
    return run;
}
}

class ReviewModelTest : public QObject {
    Q_OBJECT
private slots:
    // py-fsrs 2.5.1 (the FSRS-4.5 release) schedules its test sequence with the weights of its own
    // test as 0, 5, 16, 43, 106, 236, 0, 0, 12, 25, 47, 85, 147 days (ts-fsrs repeats the same
    // vector as its FSRS v4 reference).
    void matchesThePublishedReferenceIntervals()
    {
        FsrsParameters parameters;
        parameters.w = {1.14, 1.01, 5.44, 14.67, 5.3024, 1.5662, 1.2503, 0.0028, 1.5489,
                        0.1763, 0.9953, 2.7473, 0.0179, 0.3105, 0.3976, 0.0, 2.0902};
        const Run run = reviewWhenDue(kReferenceGrades, parameters);
        QCOMPARE(run.intervals, (std::vector<int>{0, 5, 16, 43, 106, 236, 0, 0, 12, 25, 47, 85, 147}));
    }

    // The same sequence under the published FSRS-4.5 default parameters, which the program uses.
    void schedulesTheDefaultParametersAsTheReference()
    {
        const Run run = reviewWhenDue(kReferenceGrades, FsrsParameters{});
        QCOMPARE(run.intervals, (std::vector<int>{0, 4, 15, 49, 146, 393, 0, 0, 13, 34, 84, 195, 426}));
        QVERIFY(qAbs(run.last.stability - 425.8667458680844) < 1e-9);
        QVERIFY(qAbs(run.last.difficulty - 6.6952984387616485) < 1e-12);
        QCOMPARE(run.last.lapses, 1);
        QCOMPARE(run.last.phase, FsrsPhase::Review);
    }

    void firstReviewStartsFromTheDefaults_data()
    {
        QTest::addColumn<int>("grade");
        QTest::addColumn<double>("stability");
        QTest::addColumn<double>("difficulty");
        QTest::addColumn<int>("dueAfterSeconds");
        QTest::addColumn<int>("phase");
        QTest::newRow("again") << 1 << 0.4872 << 7.6214 << 60 << int(FsrsPhase::Learning);
        QTest::newRow("hard") << 2 << 1.4003 << 6.3916 << 300 << int(FsrsPhase::Learning);
        QTest::newRow("good") << 3 << 3.7145 << 5.1618 << 600 << int(FsrsPhase::Learning);
        QTest::newRow("easy") << 4 << 13.8206 << 3.932 << 14 * 86400 << int(FsrsPhase::Review);
    }
    void firstReviewStartsFromTheDefaults()
    {
        QFETCH(int, grade);
        QFETCH(double, stability);
        QFETCH(double, difficulty);
        QFETCH(int, dueAfterSeconds);
        QFETCH(int, phase);
        const FsrsCard card = reviewCard(FsrsCard{}, static_cast<FsrsGrade>(grade), kStart);
        QCOMPARE(card.stability, stability);
        QVERIFY(qAbs(card.difficulty - difficulty) < 1e-12);
        QCOMPARE(card.due - kStart, qint64(dueAfterSeconds));
        QCOMPARE(int(card.phase), phase);
        QCOMPARE(card.reps, 1);
        QCOMPARE(card.lastReview, kStart);
    }

    // The forgetting curve falls to 90 % after one stability, and the interval of a stability at
    // 90 % requested retention is that stability in days.
    void curveAndIntervalAgree()
    {
        QVERIFY(qAbs(fsrsRetrievability(0, 3.7145) - 1.0) < 1e-15);
        QVERIFY(qAbs(fsrsRetrievability(10, 10) - 0.9) < 1e-12);
        QVERIFY(qAbs(fsrsRetrievability(3, 3.7145) - 0.9169112760382789) < 1e-12);
        QCOMPARE(fsrsInterval(0.4872), 1);   // never less than a day
        QCOMPARE(fsrsInterval(13.8206), 14);
        QCOMPARE(fsrsInterval(1e6), 36500);  // never more than the maximum
    }

    // A review earlier than due (the same day) leaves a stability that did not grow much, never a
    // negative elapsed time when the clock goes back.
    void aClockGoingBackCountsAsNoTimeElapsed()
    {
        FsrsCard card = reviewCard(FsrsCard{}, FsrsGrade::Good, kStart);
        card = reviewCard(card, FsrsGrade::Good, card.due);
        const FsrsCard late = reviewCard(card, FsrsGrade::Good, card.lastReview - 86400);
        const FsrsCard same = reviewCard(card, FsrsGrade::Good, card.lastReview);
        QCOMPARE(late.stability, same.stability);
        QVERIFY(late.stability >= card.stability);
    }
};

QTEST_APPLESS_MAIN(ReviewModelTest)
#include "test_review_model.moc"
