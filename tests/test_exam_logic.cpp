/*
 * Tests the exam arithmetic and texts: percentage and mark scoring, the countdown with its hand-in
 * minimum, number formatting and parsing, answer-sheet marking, reading an answer from controls,
 * the notice and settings lines, and the settings check. Helpers build answer lists filled from
 * position 1 and type vectors with an unused index 0, matching how the scoring calls take
 * positions 1 to size. kPaperMarks holds the per-question marks used by the mark tests. Most tests
 * are data-driven: each _data slot lists rows and the matching slot fetches them and compares one
 * call's result.
 */
#include "core/AnswerList.h"
#include "core/AnswerSheet.h"
#include "core/Countdown.h"
#include "core/ExamQuestionRules.h"
#include "core/ExamScoring.h"
#include "core/ExamSettings.h"
#include "core/NumberText.h"
#include "store/SingleNumber.h"

#include <QtTest>

namespace {
// Sizes the list to the entry count, then fills positions 1 to n, so index 0 is never set.
AnswerList listOf(const QStringList& entries)
{
    AnswerList list;
    list.redim(static_cast<int>(entries.size()));
    for (int i = 0; i < entries.size(); ++i)
        list.set(i + 1, entries.at(i));
    return list;
}

// Types by position with the unused index 0 in front.
std::vector<int> typesOf(std::initializer_list<int> types)
{
    std::vector<int> result{0};
    result.insert(result.end(), types);
    return result;
}

// Mark per question type as the cases bear out: index 0 for type 1, 1 for types 2 and 4, 2 for
// type 3, 3 for type 5 and 4 for type 6.
const std::array<float, 5> kPaperMarks{1, 2, 1, 5, 10};
}

using CountArray = std::array<int, 5>;
// Lets a std::array of counts be a QTest data column.
Q_DECLARE_METATYPE(CountArray)

class ExamLogicTest : public QObject {
    Q_OBJECT
private slots:
    // Scores truncate: 2 of 3 gives 66, 7 of 9 gives 77. A blank answer against a blank key counts
    // as right, while a partial multiple answer counts as wrong.
    void percentage_data()
    {
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<int>("score");
        QTest::newRow("2 of 3") << QStringList{"1", "2", "4"} << QStringList{"1", "2", "3"} << 66;
        QTest::newRow("3 of 3") << QStringList{"1", "2", "3"} << QStringList{"1", "2", "3"} << 100;
        QTest::newRow("none answered") << QStringList{"", "", ""} << QStringList{"1", "2", "3"} << 0;
        QTest::newRow("7 of 9") << QStringList{"1", "1", "1", "1", "1", "1", "1", "2", "2"}
                                << QStringList{"1", "1", "1", "1", "1", "1", "1", "1", "1"} << 77;
        QTest::newRow("empty key equals unanswered") << QStringList{"", "1"} << QStringList{"", ""} << 50;
        QTest::newRow("part of a multiple answer") << QStringList{"13"} << QStringList{"134"} << 0;
    }
    void percentage()
    {
        QFETCH(QStringList, answers);
        QFETCH(QStringList, keys);
        QFETCH(int, score);
        // keys.size is passed as the question count.
        QCOMPARE(percentageScore(listOf(answers), listOf(keys), static_cast<int>(keys.size())), score);
    }

    void percentageIsExactForEveryCount()
    {
        // Dividing first in floating point loses a percent for some counts (29 of 100 would be 28).
        for (int size = 1; size <= 200; ++size)
            for (int right = 0; right <= size; ++right) {
                QStringList answers, keys;
                for (int p = 0; p < size; ++p) {
                    keys << QStringLiteral("1");
                    answers << (p < right ? QStringLiteral("1") : QStringLiteral("2"));
                }
                // The expected value uses integer arithmetic, so 29 of 100 must give exactly 29.
                QCOMPARE(percentageScore(listOf(answers), listOf(keys), size), right * 100 / size);
            }
        // Zero questions score 0 instead of dividing by zero.
        QCOMPARE(percentageScore(AnswerList(), AnswerList(), 0), 0);
    }

    void marks_data()
    {
        QTest::addColumn<std::vector<int>>("types");
        QTest::addColumn<QStringList>("answers");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<float>("deduction");
        QTest::addColumn<float>("score");
        // Counts 2, 1, 3: one single right, the multiple right, true/false one right, one wrong, one open.
        const std::vector<int> paper = typesOf({1, 1, 2, 3, 3, 3});
        const QStringList keys{"1", "2", "134", "1", "2", "1"};
        // Worked example: singles 1 + 0, multiple 2, true/false +1 − 0.5 + 0 = 0.5, total 3.5.
        QTest::newRow("worked example") << paper << QStringList{"1", "3", "134", "1", "1", ""} << keys << 0.5f << 3.5f;
        // All three true/false wrong give −1.5, floored to 0, so the total is 1 + 2 + 0 = 3.
        QTest::newRow("true/false block floored at zero")
            << paper << QStringList{"1", "3", "134", "2", "1", "2"} << keys << 0.5f << 3.0f;
        QTest::newRow("no deduction: wrong costs nothing")
            << paper << QStringList{"1", "3", "134", "2", "1", "2"} << keys << 0.0f << 3.0f;
        QTest::newRow("no deduction: right true/false counts")
            << paper << QStringList{"1", "3", "134", "1", "2", ""} << keys << 0.0f << 5.0f;
        // Multiple 2, true/false +1 − 3 = −2 floored to 0, total 2.
        QTest::newRow("deduction 1, one right of four: block 0, not -2")
            << typesOf({2, 3, 3, 3, 3}) << QStringList{"13", "1", "1", "1", "1"} << QStringList{"13", "1", "2", "2", "2"}
            << 1.0f << 2.0f;
        QTest::newRow("unanswered true/false never costs")
            << typesOf({3, 3, 3}) << QStringList{"1", "", ""} << QStringList{"1", "2", "2"} << 1.0f << 1.0f;
        // Case 5 + composite 10 + wrong composite 0 = 15.
        QTest::newRow("case and composite self-assessment")
            << typesOf({5, 6, 6}) << QStringList{"1", "1", "2"} << QStringList{"1", "1", "1"} << 0.5f << 15.0f;
        QTest::newRow("partial multiple answer earns nothing")
            << typesOf({2}) << QStringList{"13"} << QStringList{"134"} << 0.5f << 0.0f;
        // A paper whose types do not line up with ticked blocks: every position keeps its own mark,
        // and an indefinite-choice question earns the multiple-choice mark.
        QTest::newRow("own type, whole paper")
            << typesOf({1, 3, 4, 5}) << QStringList{"2", "1", "13", "1"} << QStringList{"2", "1", "13", "1"} << 0.5f << 9.0f;
        QTest::newRow("indefinite choice: all or nothing, no deduction")
            << typesOf({4, 4, 4}) << QStringList{"13", "1", "2"} << QStringList{"13", "13", "13"} << 0.5f << 2.0f;
        QTest::newRow("unknown type earns nothing")
            << typesOf({7, 1}) << QStringList{"1", "1"} << QStringList{"1", "1"} << 0.5f << 1.0f;
    }
    void marks()
    {
        QFETCH(std::vector<int>, types);
        QFETCH(QStringList, answers);
        QFETCH(QStringList, keys);
        QFETCH(float, deduction);
        QFETCH(float, score);
        const int size = static_cast<int>(keys.size());
        QCOMPARE(markScore(types, listOf(answers), listOf(keys), size, kPaperMarks, deduction), score);
    }

    // Marks of one decimal add up to what the learner would work out, never to a float artefact.
    void markSumsAreTheWrittenDecimals_data()
    {
        QTest::addColumn<float>("mark");
        QTest::addColumn<int>("right");
        QTest::addColumn<QString>("score");
        QTest::newRow("3 × 0.3") << 0.3f << 3 << QStringLiteral("0.9");
        QTest::newRow("24 × 0.3") << 0.3f << 24 << QStringLiteral("7.2");
        QTest::newRow("7 × 0.1") << 0.1f << 7 << QStringLiteral("0.7");
        QTest::newRow("11 × 1.1") << 1.1f << 11 << QStringLiteral("12.1");
        QTest::newRow("3 × 0.25") << 0.25f << 3 << QStringLiteral("0.75");
    }
    // Every one of the right singles is answered correctly, so each route must give right × mark
    // as written, e.g. 24 × 0.3 = 7.2, and the five renderings must all read the same decimal.
    void markSumsAreTheWrittenDecimals()
    {
        QFETCH(float, mark);
        QFETCH(int, right);
        QFETCH(QString, score);
        std::vector<int> types{0};
        QStringList keys;
        for (int i = 0; i < right; ++i) {
            types.push_back(1);
            keys << QStringLiteral("1");
        }
        const std::array<float, 5> marks{mark, 0, 0, 0, 0};
        QCOMPARE(plainNumber(markScore(types, listOf(keys), listOf(keys), right, marks, 0)), score);
        QCOMPARE(plainNumber(typeMarks(right, mark)), score);
        QCOMPARE(plainNumber(totalMarks({right, 0, 0, 0, 0}, marks)), score);
        QVERIFY(noticeTypeLine(0, right, mark).endsWith(QStringLiteral("共 ") + score + QStringLiteral(" 分")));
        QVERIFY(noticeTotalLine({right, 0, 0, 0, 0}, marks).endsWith(QStringLiteral(" ") + score + QStringLiteral(" 分")));
        // Widened for storing, the value is that decimal, not the float's binary neighbour.
        QCOMPARE(decimalOfSingle(mark), QString::number(static_cast<double>(mark), 'g', 7).toDouble());
        QCOMPARE(QString::number(decimalOfSingle(markScore(types, listOf(keys), listOf(keys), right, marks, 0)), 'g', QLocale::FloatingPointShortest),
                 score);
    }

    // tick returns Running 59 times and something else on the 60th; texts collect the time left
    // after each running tick.
    void countdownOfOneMinute()
    {
        Countdown clock(60, 0);
        QStringList texts;
        int ticks = 0;
        while (clock.tick() == Countdown::Tick::Running) {
            ++ticks;
            texts << clock.remainingText();
            QVERIFY(clock.submitAllowed());
        }
        // Counts the final tick that ended the loop.
        ++ticks;
        QCOMPARE(ticks, 60);
        QCOMPARE(texts.first(), QStringLiteral("剩余时间 0:00:59"));
        QCOMPARE(texts.last(), QStringLiteral("剩余时间 0:00:01"));
        QCOMPARE(texts.size(), 59);
    }

    // 300 ticks are the five-minute minimum: hand-in is still refused at tick 300 and allowed at
    // 301, leaving 5400 − 301 = 5099 s, shown as 1:24:59.
    void handInAfterTheMinimum()
    {
        Countdown clock(90 * 60, 5 * 60);
        for (int tick = 1; tick <= 300; ++tick) {
            clock.tick();
            QVERIFY2(!clock.submitAllowed(), qPrintable(QString::number(tick)));
        }
        clock.tick();
        QVERIFY(clock.submitAllowed());
        QCOMPARE(clock.remainingText(), QStringLiteral("剩余时间 1:24:59"));
    }

    void longExamTimesFit()
    {
        Countdown clock(999LL * 60, 0);   // beyond what 16 bits of seconds hold
        clock.tick();
        // 999 × 60 = 59940 seconds, minus one tick.
        QCOMPARE(clock.left(), 59939);
        QCOMPARE(clock.remainingText(), QStringLiteral("剩余时间 16:38:59"));
        // 59939 s is 998.98 minutes, which rounds to 999.
        QCOMPARE(clock.remainingWholeMinutes(), 999);
    }

    // Halves go to the even minute: 90 s (1.5) gives 2, 150 s (2.5) gives 2, 30 s (0.5) gives 0;
    // 89 and 151 lie either side.
    void remainingMinutesRoundHalfToEven_data()
    {
        QTest::addColumn<int>("secondsLeft");
        QTest::addColumn<int>("minutes");
        QTest::newRow("89 s") << 89 << 1;
        QTest::newRow("90 s") << 90 << 2;
        QTest::newRow("150 s") << 150 << 2;
        QTest::newRow("151 s") << 151 << 3;
        QTest::newRow("29 s") << 29 << 0;
        QTest::newRow("30 s") << 30 << 0;
    }
    void remainingMinutesRoundHalfToEven()
    {
        QFETCH(int, secondsLeft);
        QFETCH(int, minutes);
        // One tick from secondsLeft + 1 leaves exactly secondsLeft.
        Countdown clock(secondsLeft + 1, 0);
        clock.tick();
        QCOMPARE(clock.remainingWholeMinutes(), minutes);
    }

    // Shortest text: no trailing .0 for whole values and no exponent for 998001.
    void plainNumbers_data()
    {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("1.5") << 1.5f << "1.5";
        QTest::newRow("21") << 21.0f << "21";
        QTest::newRow("101") << 101.0f << "101";
        QTest::newRow("0") << 0.0f << "0";
        QTest::newRow("0.1") << 0.1f << "0.1";
        QTest::newRow("72.5") << 72.5f << "72.5";
        QTest::newRow("large") << 998001.0f << "998001";
    }
    void plainNumbers()
    {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(plainNumber(value), text);
    }

    // Reads the longest leading number, stopping at a letter or a second point, and gives 0 when
    // the text starts with no number.
    void leadingNumbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("value");
        QTest::newRow("empty") << "" << 0.0;
        QTest::newRow("letters") << "abc" << 0.0;
        QTest::newRow("digits then letters") << "12a" << 12.0;
        QTest::newRow("two points") << "1.5.2" << 1.5;
        QTest::newRow("point first") << ".5" << 0.5;
    }
    void leadingNumbers()
    {
        QFETCH(QString, text);
        QFETCH(double, value);
        QCOMPARE(leadingNumber(text), value);
    }

    void answerSheetMarksEveryPosition()
    {
        // Entries pair each position with √ or ×; a blank answer against a blank key is right, and
        // 13 against 134 is wrong.
        const AnswerSheetMarks marks = answerSheetMarks(listOf({"1", "", "13", ""}), listOf({"1", "2", "134", ""}), 4);
        QCOMPARE(marks.entries, (QStringList{"1√", "2×", "3×", "4√"}));
        QCOMPARE(marks.rightCount, 2);
    }

    void answersReadFromTheControls()
    {
        // The first flag chooses which list is read: true gives the positions of every set entry
        // in the first list as digits, false gives the position of the set entry in the second
        // list; the other list is ignored, and nothing set gives an empty answer.
        QCOMPARE(answerFromControls(true, {true, false, false, false, true}, {}), QStringLiteral("15"));
        QCOMPARE(answerFromControls(true, {}, {false, true, false, false, false}), QString());
        QCOMPARE(answerFromControls(false, {true, true, false, false, false}, {false, false, false, false, true}), QStringLiteral("5"));
        QCOMPARE(answerFromControls(false, {}, {}), QString());
    }

    void noticeAndSettingsLines()
    {
        // Type index 1 is the multiple-choice line; 14 × 1.5 = 21.
        QCOMPARE(noticeTypeLine(1, 14, 1.5f), QStringLiteral("多项选择共 14 题，每题 1.5 分，共 21 分"));
        QCOMPARE(noticeTimeLine(120, 0), QStringLiteral("考试时间为 120 分钟，开考 0 分钟后可以交卷"));
        const ExamSettingsValues defaults = defaultExamSettings();
        QCOMPARE(noticeTotalLine(defaults.counts, defaults.marks), QStringLiteral("共 43 题，合计 101 分"));
        QCOMPARE(settingsSummaryLine(43, 101), QStringLiteral("共 43 题，合计  101 分"));
        // The second argument appears as the total; the count and mark places are blank padding.
        QCOMPARE(settingsTypeLine(0, 24), QStringLiteral("单项选择共      题，每题      分，共 24 分"));
        QCOMPARE(settingsTypeLine(4, 0), QStringLiteral("综合题共        题，每题      分，共 0 分"));
        QCOMPARE(noticeDeductionLine(0.5f), QStringLiteral("判断题做错倒扣 0.5分，本类试题最低零分"));
        // A zero deduction produces no notice line.
        QCOMPARE(noticeDeductionLine(0), QString());
    }

    // Times: 2 minutes is refused, 3 minutes with a 3-minute hand-in is accepted, and hand-in
    // after the end is refused. Counts are limited to 100, 60, 100 and 40 for the first four
    // types; 500 in the fifth passes. Times are checked before counts.
    void settingsChecks_data()
    {
        QTest::addColumn<int>("examMinutes");
        QTest::addColumn<int>("submitMinutes");
        QTest::addColumn<CountArray>("counts");
        QTest::addColumn<int>("check");
        const std::array<int, 5> fine{24, 14, 0, 4, 1};
        QTest::newRow("2 minutes") << 2 << 0 << fine << int(ExamSettingsCheck::BadTimes);
        QTest::newRow("3 with 3 before hand-in") << 3 << 3 << fine << int(ExamSettingsCheck::Ok);
        QTest::newRow("hand-in after the end") << 10 << 11 << fine << int(ExamSettingsCheck::BadTimes);
        QTest::newRow("100 single") << 120 << 0 << std::array<int, 5>{100, 60, 100, 40, 500} << int(ExamSettingsCheck::Ok);
        QTest::newRow("101 single") << 120 << 0 << std::array<int, 5>{101, 0, 0, 0, 0} << int(ExamSettingsCheck::TooManyQuestions);
        QTest::newRow("61 multiple") << 120 << 0 << std::array<int, 5>{0, 61, 0, 0, 0} << int(ExamSettingsCheck::TooManyQuestions);
        QTest::newRow("101 true/false") << 120 << 0 << std::array<int, 5>{0, 0, 101, 0, 0} << int(ExamSettingsCheck::TooManyQuestions);
        QTest::newRow("41 case") << 120 << 0 << std::array<int, 5>{0, 0, 0, 41, 0} << int(ExamSettingsCheck::TooManyQuestions);
        QTest::newRow("times checked first") << 1 << 0 << std::array<int, 5>{101, 0, 0, 0, 0} << int(ExamSettingsCheck::BadTimes);
        QTest::newRow("all zero") << 120 << 0 << std::array<int, 5>{} << int(ExamSettingsCheck::Ok);
    }
    void settingsChecks()
    {
        QFETCH(int, examMinutes);
        QFETCH(int, submitMinutes);
        QFETCH(CountArray, counts);
        QFETCH(int, check);
        ExamSettingsValues values = defaultExamSettings();
        values.examMinutes = examMinutes;
        values.submitMinutes = submitMinutes;
        values.counts = counts;
        // The enum is compared as int because the data column holds ints.
        QCOMPARE(int(checkExamSettings(values)), check);
    }
};

QTEST_GUILESS_MAIN(ExamLogicTest)
#include "test_exam_logic.moc"
