/*
 * Exercises the timed test board and the answer sheet that follows a hand-in, against a fresh
 * `TestFolder` database. It drives both through widget clicks and through direct calls such as
 * `onCountdownTick`, `onAutoAdvanceTick` and `onEntryChosen`. Each tick call stands for one
 * second: `Timer1` runs at 1000 ms, and 59 ticks take a one-minute paper from its start to
 * 0:00:01. Tests open chapter one with `examfixture::startWholeChapterOne`. They then check the
 * shared run state, the visible controls and the stored counters in the "13cpajjf" table.
 * `resetProgram` runs before and after each test so forms and run state do not carry over.
 */
#include "ExamFixture.h"
#include "exam/Form4.h"
#include "exam/Formcsdt.h"
#include "platform/ClickableLabel.h"
#include "platform/HtmlView.h"
#include "platform/ColourValue.h"
#include "core/AnswerCache.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

namespace {
// Reads the Window role of a row label's palette; the tests compare it with the three run-state
// colours below.
QColor rowColour(const Formcsdt& board, int row) { return board.Label3[static_cast<size_t>(row)]->palette().color(QPalette::Window); }
// The stored colour values are converted to `QColor` so the comparison is colour to colour. In
// these tests `yx` marks a chosen row, `tb` an unchosen one and `dd` the key row shown in review.
QColor yx() { return fromColourValue(runState().YXcolor); }
QColor tb() { return fromColourValue(runState().TBcolor); }
QColor dd() { return fromColourValue(runState().DDcolor); }

// Moves the shared record set's cursor directly, bypassing the navigation buttons, then has the
// board show the question there. Positions are 1-based: position 5 is question 105, and its answer
// lands in `UserAnswerList.at(5)`.
void goTo(Formcsdt& board, int position)
{
    runState().CurrentSet->moveTo(position);
    board.ShowTestQuestion();
}

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }
// Holds only while the test platform is the fake one; the tests read its messages and calculator
// starts through it.
FakePlatform& fake() { return static_cast<FakePlatform&>(platform()); }

// Hands in with the button, after the one tick that a minimum of 0 minutes needs.
Form4* handIn(Formcsdt& board)
{
    // The hand-in button starts disabled, and even a minimum of 0 minutes needs one tick to enable
    // it. Returns the sheet if one is now open, or null.
    board.onCountdownTick();
    click(board.Command3);
    return forms().find<Form4>();
}

// The field goes into the SQL as a bare column name and the id as a number. It is for fixed test
// values only. A NULL or missing row reads as 0 through `toInt`.
int questionCounter(TestFolder& folder, const char* field, int id)
{
    return folder.questionValue(QStringLiteral("select %1 from \"13cpajjf\" where id=%2").arg(QLatin1String(field)).arg(id)).toInt();
}

// Clicks the centre of the item's rectangle on the viewport, so the list's own click handling
// picks the entry, unlike the direct `onEntryChosen` calls in other tests.
void chooseSheetEntry(Form4& sheet, int index)
{
    QListWidgetItem* item = sheet.List1->item(index);
    QTest::mouseClick(sheet.List1->viewport(), Qt::LeftButton, {}, sheet.List1->visualItemRect(item).center());
}
}

// Each slot builds its own `TestFolder` and board, so no test depends on another's stored counters
// or marks.
class TestBoardTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    // The starting state: hand-in disabled until the minimum has passed, the show-answer box
    // hidden until review, a font size of 12, and the first position.
    void openingShowsTheFirstQuestion()
    {
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        QVERIFY(board);
        QCOMPARE(board->windowTitle(), QStringLiteral("经济法基础第一章 总论——共10题  勤思软件工作室  机号：TESTPC"));
        QCOMPARE(board->Label14->text(), QStringLiteral("勤思软件工作室"));
        QVERIFY(board->Timer1->isActive());
        QCOMPARE(board->Timer1->interval(), 1000);
        QVERIFY(!board->Command3->isEnabled());
        QVERIFY(board->Check3->isHidden());
        QCOMPARE(board->Combo3->currentText(), QStringLiteral("12"));
        QCOMPARE(runState().CurrentPosition, 1);
    }

    // One row per question type of chapter one: its position, header, number of visible option
    // rows, and whether check boxes replace radio buttons. It also says whether the case layout
    // and the picture pane apply. True/false shows two rows starting "A、正确", while case and
    // composite show two self-assessment rows.
    void eachTypeHasItsLayoutAndRows_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("header");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("checkBoxes");
        QTest::addColumn<QString>("firstRow");
        QTest::addColumn<bool>("casePane");
        QTest::addColumn<bool>("picture");
        QTest::newRow("single") << 3 << "单项选择 (试题号103，已做0次，做对0次)" << 4 << false << "A、选项A103" << false << false;
        QTest::newRow("multiple") << 5 << "多项选择 (试题号105，已做0次，做对0次)" << 4 << true << "A、选项A105" << false << false;
        QTest::newRow("true/false") << 8 << "判断题 (试题号108，已做0次，做对0次)" << 2 << false << "A、正确" << false << false;
        QTest::newRow("case") << 9 << "案例分析 (试题号109，已做0次，做对0次)" << 2 << false << "A、会做" << true << true;
        QTest::newRow("composite") << 10 << "综合题 (试题号110，已做0次，做对0次)" << 2 << false << "A、会做" << true << false;
    }
    // The rectangles compared are design-unit rectangles from `design()`, not pixels. With the
    // case pane, `WebBrowser1` is 5000 high instead of 2075.468, which pushes `Label6` down to
    // 5305.647 and the second row to 6438.496.
    void eachTypeHasItsLayoutAndRows()
    {
        QFETCH(int, position);
        QFETCH(QString, header);
        QFETCH(int, rows);
        QFETCH(bool, checkBoxes);
        QFETCH(QString, firstRow);
        QFETCH(bool, casePane);
        QFETCH(bool, picture);
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        goTo(*board, position);
        QCOMPARE(board->Label6->text(), header);
        // The question text begins with its position number before the 、 separator.
        QCOMPARE(board->Label2->text().section(QStringLiteral("、"), 0, 0), QString::number(position));
        QVERIFY(board->Label2->text().endsWith(QStringLiteral("题的题目文字")));
        QCOMPARE(board->Label3[0]->text(), firstRow);
        // All five rows are checked, so a row beyond the type's count must be hidden, not just
        // empty.
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(board->Label3[static_cast<size_t>(i)]->isVisible(), i < rows);
            QCOMPARE(board->Check1[static_cast<size_t>(i)]->isVisible(), i < rows && checkBoxes);
            QCOMPARE(board->Option1[static_cast<size_t>(i)]->isVisible(), i < rows && !checkBoxes);
        }
        QCOMPARE(board->WebBrowser1->isVisible(), picture);
        QCOMPARE(board->design().currentRect(board->WebBrowser1).height(), casePane ? 5000.0 : 2075.468);
        QCOMPARE(board->design().currentRect(board->Label6).top(), casePane ? 5305.647 : 2312.709);
        QCOMPARE(board->design().currentRect(board->Label3[1]).top(), casePane ? 6438.496 : 4965.0);
        if (picture)
            QVERIFY(board->WebBrowser1->documentText().contains(QStringLiteral("案例材料")));
    }

    void answersAreSavedFromTheControls()
    {
        TestFolder folder;
        // Giving 101 and 105 an E option adds a fifth visible row to those two questions.
        QVERIFY(folder.executeOnQuestions(QStringLiteral("update \"13cpajjf\" set E='选项E' where id in (101, 105)")));
        Formcsdt* board = examfixture::startWholeChapterOne();
        RunState& s = runState();
        // A single choice with E: the fifth row has its button, and its text chooses it.
        QVERIFY(board->Option1[4]->isVisible());
        // Clicking an option's text checks its button and colours the row `yx`. Choosing another
        // row returns the first to `tb`.
        click(board->Label3[4]);
        QVERIFY(board->Option1[4]->isChecked());
        QCOMPARE(rowColour(*board, 4), yx());
        click(board->Label3[1]);
        QVERIFY(board->Option1[1]->isChecked() && !board->Option1[4]->isChecked());
        QCOMPARE(rowColour(*board, 4), tb());
        click(board->Label3[4]);
        // `Command2` saves the current answer as option digits and moves on, so E on question 1 is
        // stored as "5".
        click(board->Command2);
        QCOMPARE(s.UserAnswerList.at(1), QStringLiteral("5"));
        // Nothing chosen saves the empty answer.
        click(board->Command2);
        QCOMPARE(s.UserAnswerList.at(2), QString());
        // Ticking E, then A, by their texts saves "15".
        goTo(*board, 5);
        click(board->Label3[4]);
        click(board->Label3[0]);
        click(board->Check1[2]);   // the small box alone ticks too
        click(board->Check1[2]);   // and clears again
        QCOMPARE(rowColour(*board, 2), tb());
        // E was ticked before A, yet the stored answer is "15". Digits follow option order, not
        // click order.
        click(board->Command6);
        QCOMPARE(s.UserAnswerList.at(5), QStringLiteral("15"));
        // Coming back shows the chosen options ticked and in the chosen colour.
        goTo(*board, 5);
        QVERIFY(board->Check1[0]->isChecked() && board->Check1[4]->isChecked() && !board->Check1[1]->isChecked());
        QCOMPARE(rowColour(*board, 0), yx());
        QCOMPARE(rowColour(*board, 1), tb());
        goTo(*board, 1);
        QVERIFY(board->Option1[4]->isChecked());
        QCOMPARE(rowColour(*board, 4), yx());
    }

    // `Command1` is previous and `Command5` last. `Command2` is next and does nothing past 10.
    // `Command6` returns to the first question.
    void navigationStopsAtBothEnds()
    {
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        click(board->Command1);
        QCOMPARE(runState().CurrentPosition, 1);
        click(board->Command5);
        QCOMPARE(runState().CurrentPosition, 10);
        click(board->Command2);
        QCOMPARE(runState().CurrentPosition, 10);
        QVERIFY(board->Label2->text().startsWith(QStringLiteral("10、")));
        click(board->Command1);
        QCOMPARE(runState().CurrentPosition, 9);
        click(board->Command6);
        QCOMPARE(runState().CurrentPosition, 1);
    }

    // `Check2` turns on auto-advance. Only a click on an option's text starts `Timer2`; a click on
    // the button itself does not. The delay is 500 ms on the single choice and 2000 ms on the
    // multiple choice at position 5.
    void autoAdvanceFollowsAClickOnAnOptionText()
    {
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        click(board->Check2);
        click(board->Option1[0]);   // the button itself never arms the timer
        QVERIFY(!board->Timer2->isActive());
        click(board->Label3[0]);
        QVERIFY(board->Timer2->isActive());
        QCOMPARE(board->Timer2->interval(), 500);
        // The tick both saves the answer ("1") and moves to position 2, then stops the timer.
        board->onAutoAdvanceTick();
        QCOMPARE(runState().CurrentPosition, 2);
        QCOMPARE(runState().UserAnswerList.at(1), QStringLiteral("1"));
        QVERIFY(!board->Timer2->isActive());
        goTo(*board, 5);
        click(board->Label3[1]);
        QCOMPARE(board->Timer2->interval(), 2000);
        click(board->Command2);   // moving on stops it
        QVERIFY(!board->Timer2->isActive());
    }

    void countdownOfAOneMinuteTest()
    {
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        // The board is unloaded and the set reopened so the one-minute limit is read at start-up.
        runState().ExamMinutes = 1;   // the paper again on a board of one minute
        forms().unload<Formcsdt>();
        QVERIFY(OpenTestSet());
        board = forms().find<Formcsdt>();
        board->onCountdownTick();
        QCOMPARE(board->Label5->text(), QStringLiteral("剩余时间 0:00:59"));
        for (int tick = 2; tick <= 59; ++tick)
            board->onCountdownTick();
        QCOMPARE(board->Label5->text(), QStringLiteral("剩余时间 0:00:01"));
        QVERIFY(!forms().find<Form4>());
        // The sixtieth tick ends the test: the countdown stops, the board hides and counts as
        // submitted, and the sheet opens. The recorded time used is 0:00:59.
        board->onCountdownTick();
        QCOMPARE(board->Label5->text(), QStringLiteral("时间到！"));
        QVERIFY(!board->Timer1->isActive());
        QVERIFY(board->isHidden());
        QVERIFY(board->isSubmitted());
        QVERIFY(forms().find<Form4>() && forms().find<Form4>()->isVisible());
        QCOMPARE(runState().TimeUsedText, QStringLiteral("0:00:59"));
    }

    void handingInWaitsForTheMinimum()
    {
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        // Reopened with a five-minute minimum: 300 ticks leave hand-in disabled, and the 301st
        // enables it. The label then reads 1:54:59, which is 7200 − 301 = 6899 seconds of a
        // 120-minute paper.
        runState().SubmitMinutes = 5;
        forms().unload<Formcsdt>();
        QVERIFY(OpenTestSet());
        board = forms().find<Formcsdt>();
        for (int tick = 1; tick <= 300; ++tick)
            board->onCountdownTick();
        QVERIFY(!board->Command3->isEnabled());
        board->onCountdownTick();
        QVERIFY(board->Command3->isEnabled());
        QCOMPARE(board->Label5->text(), QStringLiteral("剩余时间 1:54:59"));
    }

    void countersMoveOnceOverTwoHandIns()
    {
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        RunState& s = runState();
        // After one hand-in, one right answer gives a first score of 10 and two answered
        // questions. The stored counters of 101, 102 and the unanswered 103 are checked as they
        // stand.
        click(board->Label3[0]);   // 101: key A, right
        click(board->Command2);
        click(board->Label3[0]);   // 102: key B, wrong
        click(board->Command2);
        Form4* sheet = handIn(*board);
        QVERIFY(sheet);
        QVERIFY(s.TestScored);
        QCOMPARE(s.FirstScore, 10.0f);
        QCOMPARE(s.AnsweredCount, 2);
        QCOMPARE(s.TimeUsedText, QStringLiteral("0:00:01"));
        QCOMPARE(questionCounter(folder, "selnum", 101), 2);
        QCOMPARE(questionCounter(folder, "rightnum", 101), 2);
        QCOMPARE(questionCounter(folder, "selnum", 102), 2);
        QCOMPARE(questionCounter(folder, "rightnum", 102), 1);
        QCOMPARE(questionCounter(folder, "selnum", 103), 1);

        // Back to 102, corrected, handed in again: the sheet counts it, nothing else moves.
        chooseSheetEntry(*sheet, 1);
        QVERIFY(!forms().find<Form4>());
        QVERIFY(board->isVisible());
        QCOMPARE(s.CurrentPosition, 2);
        QVERIFY(board->Check3->isVisible());
        QVERIFY(board->Label6->text().endsWith(QStringLiteral("已做1次，做对0次)")));
        click(board->Label3[1]);
        // The corrected second hand-in raises the sheet's right count to 2. `FirstScore`,
        // `AnsweredCount` and 102's stored counters keep the first hand-in's values.
        sheet = handIn(*board);
        QVERIFY(sheet);
        QCOMPARE(sheet->rightCount(), 2);
        QCOMPARE(s.FirstScore, 10.0f);
        QCOMPARE(s.AnsweredCount, 2);
        QCOMPARE(questionCounter(folder, "selnum", 102), 2);
        QCOMPARE(questionCounter(folder, "rightnum", 102), 1);
    }

    void showAnswerRevealsTheKeyInReview()
    {
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        click(board->Label3[1]);   // B against the key A
        Form4* sheet = handIn(*board);
        // In review, ticking `Check3` colours the key row `dd` while the user's wrong choice stays
        // `yx`. `Label4` shows the key and the explanation.
        sheet->onEntryChosen(0);
        click(board->Check3);
        QCOMPARE(rowColour(*board, 1), yx());
        QCOMPARE(rowColour(*board, 0), dd());
        QCOMPARE(board->Label4->text(), QStringLiteral("  【正确答案：A】 第101题的解析"));
        // The box stays ticked across navigation, so the next question shows its own key.
        // Unticking clears `Label4`, and later rows show plain `tb`.
        click(board->Command2);   // the next question shows its own key while the box stays ticked
        QCOMPARE(rowColour(*board, 1), dd());
        QVERIFY(board->Label4->text().startsWith(QStringLiteral("  【正确答案：B】 ")));
        click(board->Check3);
        QCOMPARE(board->Label4->text(), QString());
        click(board->Command2);
        QCOMPARE(board->Label4->text(), QString());
        QCOMPARE(rowColour(*board, 2), tb());
    }

    void aTimeOutBehindTheSheetChangesNothing()
    {
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        click(board->Label3[0]);
        Form4* sheet = handIn(*board);
        const float first = runState().FirstScore;
        // The loop ends because the countdown stops `Timer1` at time-up. The sheet already open
        // stays the same one, and the first score is unchanged.
        while (board->Timer1->isActive())
            board->onCountdownTick();
        QCOMPARE(forms().find<Form4>(), sheet);
        QVERIFY(sheet->isVisible());
        QCOMPARE(runState().FirstScore, first);
        QCOMPARE(board->Label5->text(), QStringLiteral("时间到！"));
    }

    void closingBeforeHandInScoresAndRestartsFromTheMinutesLeft()
    {
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        click(board->Label3[0]);
        // 90 ticks are 1.5 minutes, leaving 118.5 of 120. Closing scores the paper, destroys the
        // board, and stores 118 whole minutes in `ExamMinutes`.
        for (int tick = 0; tick < 90; ++tick)   // 118.5 minutes left
            board->onCountdownTick();
        QVERIFY(board->close());
        QVERIFY(!forms().find<Formcsdt>());
        Form4* sheet = forms().find<Form4>();
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(runState().FirstScore, 10.0f);
        QCOMPARE(runState().ExamMinutes, 118);
        QCOMPARE(runState().UserAnswerList.at(1), QStringLiteral("1"));

        // Entry 3 builds a new board at position 4 with a countdown of 118 × 60 = 7080 seconds.
        // Hand-in is disabled again, and a second hand-in leaves the score and 101's counter
        // alone.
        sheet->onEntryChosen(3);
        Formcsdt* again = forms().find<Formcsdt>();
        QVERIFY(again && again != board);
        QCOMPARE(again->countdown().total(), 118 * 60);
        QVERIFY(!again->Command3->isEnabled());
        QVERIFY(again->Check3->isHidden());
        QVERIFY(again->Label2->text().startsWith(QStringLiteral("4、")));
        again->onCountdownTick();
        click(again->Command3);
        QCOMPARE(runState().FirstScore, 10.0f);
        QCOMPARE(questionCounter(folder, "selnum", 101), 2);
    }

    void closingInReviewBringsTheSheetBack()
    {
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        // In review, `close` is refused: the same board is kept but hidden, and the sheet comes
        // back.
        handIn(*board)->onEntryChosen(0);
        QVERIFY(board->isVisible());
        QVERIFY(!board->close());
        QCOMPARE(forms().find<Formcsdt>(), board);
        QVERIFY(board->isHidden());
        QVERIFY(forms().find<Form4>() && forms().find<Form4>()->isVisible());
    }

    void fontAndBoldReachEveryText()
    {
        TestFolder folder;
        QVERIFY(folder.executeOnQuestions(QStringLiteral("update \"13cpajjf\" set E='选项E' where id=101")));
        Formcsdt* board = examfixture::startWholeChapterOne();
        // `onFontSizeChosen` applies the chosen size, and `Check6` makes text bold. Both reach the
        // question, the explanation and every row, while the `Label6` header stays at 12.
        board->Combo3->setCurrentText(QStringLiteral("24"));
        board->onFontSizeChosen();
        click(board->Check6);
        QList<QLabel*> texts{board->Label2, board->Label4};
        for (ClickableLabel* row : board->Label3)
            texts << row;
        for (QLabel* text : texts) {
            QCOMPARE(text->font().pointSizeF(), 24.0);
            QVERIFY(text->font().bold());
        }
        QCOMPARE(board->Label6->font().pointSizeF(), 12.0);
    }

    // Markup in a bank text is text, as on the practice boards: no bold, colour, picture or link.
    void bankTextsAreShownAsWritten()
    {
        // Only question 101, the first shown, gets markup in its question, option A and
        // explanation.
        SourceBank bank = standardChapterBank();
        for (SourceQuestion& question : bank.questions) {
            if (question.id != 101)
                continue;
            question.question = QStringLiteral("<b>粗体</b><img src=\"x.png\">");
            question.A = QStringLiteral("<font color=red>红色</font>");
            question.explanation = QStringLiteral("<a href=\"http://example.com\">链接</a>");
        }
        TestFolder folder({bank, standardPaperBank()});
        Formcsdt* board = examfixture::startWholeChapterOne();
        QVERIFY(board);
        QVERIFY(board->Label2->text().endsWith(QStringLiteral("<b>粗体</b><img src=\"x.png\">")));
        click(board->Label3[1]);
        Form4* sheet = handIn(*board);
        QVERIFY(sheet);
        sheet->onEntryChosen(0);
        click(board->Check3);
        QVERIFY(board->Label4->text().endsWith(QStringLiteral("<a href=\"http://example.com\">链接</a>")));
        const QList<QLabel*> texts{board->Label2, board->Label4, board->Label3[0], board->Label3[1], board->Label3[2],
                                   board->Label3[3], board->Label3[4]};
        // Each text label must use `Qt::PlainText`, so the markup is shown literally.
        for (QLabel* text : texts)
            QVERIFY2(text->textFormat() == Qt::PlainText, qPrintable(text->objectName()));
        board->grab().save(QStringLiteral("/tmp/h10a_test_board_markup.png"));
    }

    void theMarkIsWrittenAtOnce()
    {
        TestFolder folder;
        // 102 starts marked, so its box must show ticked on arrival, and clicking it writes 0 at
        // once.
        QVERIFY(folder.executeOnQuestions(QStringLiteral("update \"13cpajjf\" set bz=1 where id=102")));
        Formcsdt* board = examfixture::startWholeChapterOne();
        QVERIFY(!board->Check4->isChecked());
        click(board->Check4);
        QCOMPARE(questionCounter(folder, "bz", 101), 1);
        click(board->Command2);
        QVERIFY(board->Check4->isChecked());
        click(board->Check4);
        QCOMPARE(questionCounter(folder, "bz", 102), 0);
    }

    // A write that the file refuses is told, as on the practice board; what could be written is kept.
    void refusedWritesAreReported_data()
    {
        QTest::addColumn<QString>("refusedField");
        QTest::addColumn<QString>("messageStart");
        QTest::newRow("标记本题") << QStringLiteral("bz") << QStringLiteral("标记没有保存到题库中。");
        QTest::newRow("counters at 交卷") << QStringLiteral("selnum") << QStringLiteral("本次考试的做题次数没有全部保存到题库中。");
    }

    void refusedWritesAreReported()
    {
        QFETCH(QString, refusedField);
        QFETCH(QString, messageStart);
        TestFolder folder;
        // The trigger aborts an update of the chosen column for id 101 only, with the text "disk
        // is full"; updates for other ids still succeed.
        QVERIFY(folder.executeOnQuestions(QStringLiteral("create trigger refuse before update of %1 on \"13cpajjf\" "
                                                         "when new.id=101 begin select raise(abort, 'disk is full'); end")
                                              .arg(refusedField)));
        const int selnumOf102 = questionCounter(folder, "selnum", 102);
        Formcsdt* board = examfixture::startWholeChapterOne();
        QVERIFY(board);
        // For the mark, the box reverts to unticked and nothing is stored. For the counters, the
        // hand-in still completes and 102's selnum rises by one.
        if (refusedField == QLatin1String("bz")) {
            click(board->Check4);
            QVERIFY(!board->Check4->isChecked());
            QCOMPARE(questionCounter(folder, "bz", 101), 0);
        } else {
            click(board->Label3[0]);
            click(board->Command2);
            click(board->Label3[0]);
            QVERIFY(handIn(*board));
            QCOMPARE(questionCounter(folder, "selnum", 102), selnumOf102 + 1);
        }
        // Exactly one warning is shown, starting with the expected text and carrying the
        // database's error.
        QCOMPARE(fake().messages.size(), size_t(1));
        QVERIFY2(fake().lastMessage().startsWith(messageStart), qPrintable(fake().lastMessage()));
        QVERIFY(fake().lastMessage().contains(QStringLiteral("disk is full")));
        QCOMPARE(fake().messages.back().icon, MessageIcon::Warning);
    }

    void theCalculatorStarts()
    {
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        // Clicking `Image1` starts the calculator once, as counted by the fake platform.
        click(board->Image1);
        QCOMPARE(static_cast<FakePlatform&>(platform()).calculatorStarts, 1);
    }

    void resizingStretchesTheControlsAndRestoresTheDesign()
    {
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        goTo(*board, 9);   // case pane
        const QRect before = board->Label2->geometry();
        // Doubling the window should double geometry within 2 pixels of rounding. The design
        // rectangle and `Label5`'s font size are checked too.
        board->resize(board->width() * 2, board->height() * 2);
        QCoreApplication::processEvents();
        const QRect after = board->Label2->geometry();
        QVERIFY(qAbs(after.width() - 2 * before.width()) <= 2);
        QVERIFY(qAbs(after.top() - 2 * before.top()) <= 2);
        QCOMPARE(board->design().currentRect(board->WebBrowser1).height(), 2055.0);
        QCOMPARE(board->Label5->font().pointSizeF(), 12.0);
    }

    void anOldCaseQuestionIsAnsweredWithBoxes()
    {
        SourceBank bank = standardChapterBank();
        // Question 111 uses the old case-analysis type with key "13".
        bank.questions.push_back(makeQuestion(111, kOldCaseAnalysis, 1, QStringLiteral("13")));
        TestFolder folder({bank});
        examfixture::selectChapterBank();
        RunState& s = runState();
        // The set is built by hand instead of through `OpenTestSet`: a record set over 101 and 111
        // ordered by type then id, with `SetSize` taken from the cached keys. Ordering by type
        // puts 111 at position 2.
        s.CurrentSet = std::make_unique<RecordSet>();
        QVERIFY(s.CurrentSet->open(s.QuestionDb, QStringLiteral("select * from \"13cpajjf\" where id in (101, 111) order by tx,id ")));
        s.SetSize = cacheAllAnswerKeys();
        Formcsdt& board = forms().show<Formcsdt>();
        goTo(board, 2);
        QVERIFY(board.Label6->text().startsWith(QStringLiteral("案例分析 (试题号111")));
        // Although it is a case question, the old type answers with check boxes. Ticking rows 0
        // and 2 stores "13".
        QVERIFY(board.Check1[0]->isVisible() && !board.Option1[0]->isVisible());
        click(board.Label3[0]);
        click(board.Label3[2]);
        click(board.Command6);
        QCOMPARE(s.UserAnswerList.at(2), QStringLiteral("13"));
    }
};

QTEST_MAIN(TestBoardTest)
#include "test_test_board.moc"
