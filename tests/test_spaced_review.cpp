// Spaced review: judgments keep each question's review state in test.dat, and "今日复习（N）" on the
// chapter selector practises exactly the questions due.
#include "ExamFixture.h"
#include "PracticeStart.h"

#include "bankdata/BankFiles.h"
#include "core/ExamScoring.h"
#include "core/PracticeJudging.h"
#include "core/QuestionEdit.h"
#include "core/ReviewSchedule.h"
#include "core/RunState.h"
#include "platform/Forms.h"
#include "practice/Formlxty.h"
#include "select/Selfzcs.h"
#include "select/StudyStrip.h"
#include "store/LocalSettings.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QPushButton>
#include <QSet>
#include <QtTest>

namespace {
FakePlatform& fake() { return static_cast<FakePlatform&>(platform()); }

constexpr qint64 kMinute = 60;
constexpr qint64 kDay = 86400;
const QString kBank = QStringLiteral("13cpajjf");

// The test's own clock for the review state.
qint64 now = 0;

QSet<int> idsOfCurrentSet()
{
    QSet<int> ids;
    RecordSet& set = *runState().CurrentSet;
    set.moveFirst();
    while (set.hasCurrent()) {
        ids << set.field(QStringLiteral("id")).toInt();
        set.moveNext();
    }
    set.moveFirst();
    return ids;
}

// Answers the question at each position of the practice on the board with the text given.
void answerPositions(PracticeBoard& board, const QList<QPair<int, QString>>& answers)
{
    for (const auto& [position, answer] : answers) {
        practicestart::showPosition(board, position);
        judgePracticeAnswer(answer);
    }
}

Selfzcs* openSelector()
{
    auto& main = forms().show<Mainbd>();
    QTest::mouseClick(main.Command1, Qt::LeftButton);
    return forms().find<Selfzcs>();
}

int dueNow() { return countDueQuestions(runState().QuestionDb, kBank, now); }
}

class SpacedReviewTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        resetProgram();
        now = 1800000000;
        setReviewClock([] { return now; });
    }
    void cleanup()
    {
        resetProgram();
        setReviewClock({});
    }

    // A practice of chapter 1's single-choice questions (101-104, keys 1-4): 101 wrong, 102 right,
    // 103 and 104 never answered.
    void answeredQuestionsComeDueAndReviewedOnesMoveOut()
    {
        TestFolder folder;
        QVERIFY(folder.ok());
        PracticeBoard* board = practicestart::startChapterPractice({1, 0, 0, 0, 0});
        QVERIFY(board);
        answerPositions(*board, {{1, QStringLiteral("2")}, {2, QStringLiteral("2")}});
        // A second judgment in the same pass is no review.
        answerPositions(*board, {{1, QStringLiteral("1")}});

        QSqlDatabase& db = runState().QuestionDb;
        const std::optional<FsrsCard> wrong = storedReviewCard(db, kBank, 101);
        const std::optional<FsrsCard> right = storedReviewCard(db, kBank, 102);
        QVERIFY(wrong && right);
        QCOMPARE(wrong->reps, 1);
        QCOMPARE(wrong->due, now + kMinute);          // "again": one minute
        QCOMPARE(right->due, now + 10 * kMinute);     // "good": ten minutes
        QVERIFY(!storedReviewCard(db, kBank, 103));

        QCOMPARE(dueNow(), 0);
        now += 2 * kMinute;
        QCOMPARE(dueNow(), 1);
        QCOMPARE(dueQuestionIds(db, kBank, now), QList<int>{101});
        now += 10 * kMinute;
        QCOMPARE(dueQuestionIds(db, kBank, now), (QList<int>{101, 102}));
        // Never answered is never due, however long one waits.
        QCOMPARE(countDueQuestions(db, kBank, now + 3650 * kDay), 2);
        // Another bank's review state is not this bank's.
        QCOMPARE(countDueQuestions(db, QStringLiteral("12zjztsjjjf"), now), 0);

        // The review set is exactly the due questions; answering them right moves them out.
        forms().unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Selfzcs* selector = openSelector();
        QVERIFY(selector && selector->studyStrip);
        QCOMPARE(selector->studyStrip->reviewButton->text(), QStringLiteral("今日复习（2）"));
        QTest::mouseClick(selector->studyStrip->reviewButton, Qt::LeftButton);
        auto* review = forms().find<Formlxty>();
        QVERIFY2(review, qPrintable(fake().lastMessage()));
        QCOMPARE(runState().SetSize, 2);
        QCOMPARE(idsOfCurrentSet(), (QSet<int>{101, 102}));
        QCOMPARE(runState().ChapterText, QStringLiteral("今日复习"));
        QCOMPARE(runState().ModeName, QStringLiteral("章节练习"));
        QVERIFY(!forms().find<Selfzcs>());
        answerPositions(*review, {{1, QStringLiteral("1")}, {2, QStringLiteral("2")}});
        QCOMPARE(countDueQuestions(runState().QuestionDb, kBank, now), 0);
        // Out of their first steps into review: the one missed first comes back after a day, the
        // other after four.
        const std::optional<FsrsCard> relearnt = storedReviewCard(runState().QuestionDb, kBank, 101);
        const std::optional<FsrsCard> known = storedReviewCard(runState().QuestionDb, kBank, 102);
        QCOMPARE(relearnt->phase, FsrsPhase::Review);
        QCOMPARE(relearnt->due, now + kDay);
        QCOMPARE(known->due, now + 4 * kDay);
        QCOMPARE(countDueQuestions(runState().QuestionDb, kBank, now + 2 * kDay), 1);
    }

    // A test's hand-in is a review of each answered question, graded by its answer.
    void aHandInReviewsTheAnsweredQuestions()
    {
        TestFolder folder;
        QVERIFY(examfixture::startChapterTest(1, {4, 0, 0, 0, 0}));
        RunState& s = runState();
        QCOMPARE(s.SetSize, 4);
        RecordSet& set = *s.CurrentSet;
        // Position 1 right, position 2 wrong, 3 and 4 left empty.
        s.UserAnswerList.set(1, s.AnswerKeyList.at(1));
        s.UserAnswerList.set(2, s.AnswerKeyList.at(2) == QLatin1String("1") ? QStringLiteral("2") : QStringLiteral("1"));
        set.moveFirst();
        const int first = set.field(QStringLiteral("id")).toInt();
        set.moveNext();
        const int second = set.field(QStringLiteral("id")).toInt();
        QVERIFY(UpdateQuestionStats());

        QCOMPARE(storedReviewCard(s.QuestionDb, kBank, first)->due, now + 10 * kMinute);
        QCOMPARE(storedReviewCard(s.QuestionDb, kBank, second)->due, now + kMinute);
        QCOMPARE(countDueQuestions(s.QuestionDb, kBank, now + kDay), 2);
    }

    // A question corrected in the editor starts its history over, its review with it.
    void anEditedQuestionIsNoLongerDue()
    {
        TestFolder folder;
        PracticeBoard* board = practicestart::startChapterPractice({1, 0, 0, 0, 0});
        QVERIFY(board);
        answerPositions(*board, {{1, QStringLiteral("2")}, {2, QStringLiteral("3")}});
        now += 2 * kMinute;
        QCOMPARE(dueQuestionIds(runState().QuestionDb, kBank, now), (QList<int>{101, 102}));
        practicestart::showPosition(*board, 2);
        RecordSet& record = *runState().CurrentSet;
        EditedQuestion edited = readQuestionForEditing(record);
        edited.explanation += QStringLiteral("（已改正）");
        QVERIFY(SaveEditedQuestion(record, edited));
        QCOMPARE(dueQuestionIds(runState().QuestionDb, kBank, now), QList<int>{101});
        QVERIFY(!storedReviewCard(runState().QuestionDb, kBank, 102));
    }

    // A file from before the review table: the selector shows 0 due and says so when asked; the
    // bank tool reads the banks of a file with the table as before.
    void anOlderFileHasNothingDue()
    {
        TestFolder folder;
        QVERIFY(!folder.questionValue(QStringLiteral("select count(*) from sqlite_master where name='review_state'")).toInt());
        Selfzcs* selector = openSelector();
        QVERIFY(selector && selector->studyStrip);
        QCOMPARE(selector->studyStrip->reviewButton->text(), QStringLiteral("今日复习（0）"));
        QTest::mouseClick(selector->studyStrip->reviewButton, Qt::LeftButton);
        QVERIFY(fake().lastMessage().startsWith(QStringLiteral("目前没有到期需要复习的试题")));
        QVERIFY(forms().find<Selfzcs>());
        QVERIFY(!forms().find<Formlxty>());

        QVERIFY(recordReview(runState().QuestionDb, kBank, 101, false, now));
        std::vector<SourceBank> banks;
        QCOMPARE(readAllBanks(folder.questions(), readLocalSettings().questionKey, &banks), QString());
        QCOMPARE(banks.size(), size_t(2));
    }
};

QTEST_MAIN(SpacedReviewTest)
#include "test_spaced_review.moc"
