// The practice board: what it shows for each type, how it judges and counts, its delays, clock,
// fonts, mark, navigation, end of pass and redo.
#include "core/Connections.h"
#include "platform/Forms.h"
#include "app/Mainbd.h"
#include "core/RunState.h"
#include "editor/FormUp.h"
#include "platform/ClickableLabel.h"
#include "platform/ColourValue.h"
#include "practice/Formlxty.h"
#include "core/PracticeJudging.h"
#include "app/Navigator.h"
#include "settings/Form2.h"
#include "store/ProgramFolder.h"
#include "store/QuestionTypes.h"
#include "store/Statements.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"
#include "PracticeStart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>

using namespace practicestart;

namespace {
// Assumes a FakePlatform is installed, which gives access to recorded messages and sounds and to
// scripted box answers.
FakePlatform& fake() { return static_cast<FakePlatform&>(platform()); }

// Chapter 1 of a small bank, in the order the set shows it:
//   1: 101 single choice, key C, done 3 times and right once, four options
//   2: 102 single choice, key E, five options
//   3: 103 multiple choice, key ABD
//   4: 104 multiple choice, key AC
//   5: 105 true/false, key B
//   6: 106 composite, key A
SourceBank displayBank()
{
    // Keeps the standard bank's other settings and replaces only its questions.
    SourceBank bank = standardChapterBank();
    bank.questions.clear();
    // Keys are digit strings, 1 for A up to 5 for E, so "3" is C and "124" is ABD.
    SourceQuestion q101 = makeQuestion(101, kSingleChoice, 1, QStringLiteral("3"));
    // Stored as 4 done and 2 right. The header for 101 reads 3 done and 1 right.
    q101.selnum = 4;
    q101.rightnum = 2;
    // Only 102 gets a fifth option, so it is the one question that shows row E.
    SourceQuestion q102 = makeQuestion(102, kSingleChoice, 1, QStringLiteral("5"));
    q102.E = QStringLiteral("选项E102");
    bank.questions = {q101, q102, makeQuestion(103, kMultipleChoice, 1, QStringLiteral("124")),
                      makeQuestion(104, kMultipleChoice, 1, QStringLiteral("13")), makeQuestion(105, kTrueFalse, 1, QStringLiteral("2")),
                      makeQuestion(106, kComposite, 1, QStringLiteral("1"))};
    // A question of another chapter, never in the set.
    bank.questions.push_back(makeQuestion(201, kSingleChoice, 2, QStringLiteral("1")));
    // Six questions of chapter 1 in the set, plus 201 in chapter 2.
    return bank;
}

// Ten single-choice questions in chapter 1 (ids 101..110), keys A, B, C, D, A, B, ...
SourceBank tenSingleChoiceBank()
{
    SourceBank bank = standardChapterBank();
    bank.questions.clear();
    // Key 1 + i % 4 runs A, B, C, D and repeats: 104 is D, 105 is A and 109 is A.
    for (int i = 0; i < 10; ++i)
        bank.questions.push_back(makeQuestion(101 + i, kSingleChoice, 1, QString::number(1 + i % 4)));
    return bank;
}

// Every type this board shows; a set that counts case questions opens on the board with the case pane.
const std::array<int, 5> kAllTypes{1, 1, 1, 0, 1};

// A row's window colour shows its state: TBcolor plain, YXcolor ticked before judging, DDcolor
// right and DCcolor wrong.
QColor rowColour(const Formlxty& board, int row) { return board.Label3[row]->palette().color(QPalette::Window); }
QColor colourOf(quint32 vb) { return fromColourValue(vb); }

// For havesel, counts selection rows of this id in bank '13cpajjf'. Any other field is read from
// the bank table, with the field name placed straight into the SQL.
int valueOf(TestFolder& folder, const QString& field, int id)
{
    if (field == QLatin1String("havesel"))   // the selection is kept beside the bank
        return folder.questionValue(QStringLiteral("select count(*) from selection where bank='13cpajjf' and id=%1").arg(id)).toInt();
    return folder.questionValue(QStringLiteral("select %1 from \"13cpajjf\" where id=%2").arg(field).arg(id)).toInt();
}

}

class PracticeBoardTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup()
    {
        // Ends a practice board a test left open through its own FinishPractice before the reset.
        if (Formlxty* board = forms().find<Formlxty>())
            board->FinishPractice();
        resetProgram();
    }

    void displayOfEachType()
    {
        TestFolder folder({displayBank()});
        // kAllTypes leaves case analysis at zero, so the set opens on Formlxty.
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        QVERIFY(board->isVisible());
        // The title carries the chapter, the count of 6 and the machine name.
        QCOMPARE(board->windowTitle(), QStringLiteral("经济法基础第一章 总论——共6题  勤思软件工作室  机号：TESTPC"));

        // A single choice done 3 times and right once, four options.
        QCOMPARE(board->Label6->text(), QStringLiteral("单项选择 (试题号101，已做3次，做对1次)"));
        QCOMPARE(board->Label2->text(), QStringLiteral("1、第101题的题目文字"));
        QCOMPARE(board->Label3[0]->text(), QStringLiteral("A、选项A101"));
        QCOMPARE(board->Label3[3]->text(), QStringLiteral("D、选项D101"));
        // A four-option question shows rows A to D with option buttons and hides row E.
        QVERIFY(board->Label3[3]->isVisible() && board->Option1[3]->isVisible());
        QVERIFY(!board->Label3[4]->isVisible() && !board->Option1[4]->isVisible());
        QVERIFY(!board->Check1[0]->isVisible());
        QVERIFY(!board->Command3->isVisible());
        QVERIFY(!board->Label11->isVisible() && !board->Label12->isVisible());
        QCOMPARE(board->Label4->text(), QString());
        // An unanswered row starts in TBcolor.
        QCOMPARE(rowColour(*board, 0), colourOf(runState().TBcolor));

        // The same kind with a fifth option: five rows, the fifth with its option button.
        board->onNextClicked();
        // Row E and its option button appear only for a question with a fifth option.
        QCOMPARE(board->Label2->text(), QStringLiteral("2、第102题的题目文字"));
        QVERIFY(board->Label3[4]->isVisible() && board->Option1[4]->isVisible());
        QCOMPARE(board->Label3[4]->text(), QStringLiteral("E、选项E102"));

        // Multiple choice swaps option buttons for check boxes and shows the confirm button
        // Command3.
        board->onNextClicked();
        QCOMPARE(board->Label6->text(), QStringLiteral("多项选择 (试题号103，已做0次，做对0次)"));
        QVERIFY(board->Check1[0]->isVisible() && !board->Option1[0]->isVisible());
        QVERIFY(board->Command3->isVisible());

        // Jumps straight to position 5, the true/false question.
        showPosition(*board, 5);
        QVERIFY(board->Label6->text().startsWith(QStringLiteral("判断题 (试题号105")));
        QCOMPARE(board->Label3[0]->text(), QStringLiteral("A、正确"));
        QCOMPARE(board->Label3[1]->text(), QStringLiteral("B、错误"));
        QVERIFY(!board->Label3[2]->isVisible() && !board->Label3[3]->isVisible() && !board->Label3[4]->isVisible());
        QVERIFY(board->Option1[1]->isVisible() && !board->Option1[2]->isVisible());
        QVERIFY(!board->Command3->isVisible());

        // The composite question uses check boxes and Command3, like multiple choice.
        board->onNextClicked();
        QVERIFY(board->Label6->text().startsWith(QStringLiteral(" 综合题 (试题号106")));
        QVERIFY(board->Check1[0]->isVisible() && board->Command3->isVisible());
    }

    void singleChoiceJudgedWrongThenRight()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        // Check5 enables sounds.
        board->Check5->setChecked(true);
        const RunState& s = runState();

        // A wrong first answer raises selnum from 4 to 5, leaves rightnum at 2 and flags 101 in
        // selection. It also counts one first answer, making the rate 0%.
        QTest::mouseClick(board->Label3[1], Qt::LeftButton);   // row B of a question whose key is C
        QVERIFY(board->Label12->isVisible() && !board->Label11->isVisible());
        QCOMPARE(rowColour(*board, 1), colourOf(s.DCcolor));
        QCOMPARE(valueOf(folder, QStringLiteral("selnum"), 101), 5);
        QCOMPARE(valueOf(folder, QStringLiteral("rightnum"), 101), 2);
        QCOMPARE(valueOf(folder, QStringLiteral("havesel"), 101), 1);
        QCOMPARE(s.FirstAnswerCount, 1);
        QCOMPARE(s.AnsweredCount, 1);
        QCOMPARE(board->Label10->text(), QStringLiteral("首正率：0%"));
        // mc1.wav sounds for a wrong judgment, and mc2.wav for a right one, as the next test
        // shows.
        QCOMPARE(fake().sounds, QStringList{programFolder() + QStringLiteral("/data/mc1.wav")});
        // The header changes only when the question is shown again.
        QCOMPARE(board->Label6->text(), QStringLiteral("单项选择 (试题号101，已做3次，做对1次)"));

        // The right row turns DDcolor and the wrong one goes back to TBcolor. Counts stay, because
        // only the first judgment of a question counts.
        QTest::mouseClick(board->Label3[2], Qt::LeftButton);
        QVERIFY(board->Label11->isVisible() && !board->Label12->isVisible());
        QCOMPARE(rowColour(*board, 2), colourOf(s.DDcolor));
        QCOMPARE(rowColour(*board, 1), colourOf(s.TBcolor));
        QCOMPARE(valueOf(folder, QStringLiteral("selnum"), 101), 5);
        QCOMPARE(valueOf(folder, QStringLiteral("rightnum"), 101), 2);
        QCOMPARE(s.FirstAnswerCount, 1);
        QCOMPARE(s.FirstRightCount, 0);
        QCOMPARE(s.AnsweredCount, 1);
        QCOMPARE(board->Label10->text(), QStringLiteral("首正率：0%"));
        QCOMPARE(fake().sounds.size(), 1);   // a re-judgment by option plays nothing
    }

    void singleChoiceRightFirstTime()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        board->Check5->setChecked(true);
        // Judges straight away through the option button rather than the row label.
        board->Option1[2]->click();   // the small button of row C
        // A right first answer leaves 101 unflagged and raises both rightnum, 2 to 3, and selnum,
        // 4 to 5.
        QCOMPARE(valueOf(folder, QStringLiteral("havesel"), 101), 0);
        QCOMPARE(valueOf(folder, QStringLiteral("rightnum"), 101), 3);
        QCOMPARE(valueOf(folder, QStringLiteral("selnum"), 101), 5);
        QCOMPARE(fake().sounds, QStringList{programFolder() + QStringLiteral("/data/mc2.wav")});
        // The answer line shows the key as letters followed by the explanation.
        QCOMPARE(board->Label4->text(), QStringLiteral("  【正确答案：C】 第101题的解析"));
        QCOMPARE(board->Label10->text(), QStringLiteral("首正率：100%"));
        QVERIFY(board->Option1[2]->isChecked());
        QCOMPARE(runState().FirstRightCount, 1);
    }

    void noSoundWhileTheSoundBoxIsClear()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        // Check5 was never ticked here, so the judgment plays no sound.
        QTest::mouseClick(board->Label3[2], Qt::LeftButton);
        QVERIFY(fake().sounds.isEmpty());
    }

    void multipleChoiceByConfirm()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        board->Check5->setChecked(true);
        // Ticks B and D, giving "24" against the key "124".
        showPosition(*board, 3);   // key ABD
        const RunState& s = runState();

        board->Check1[1]->click();
        // A tick alone colours its row YXcolor before anything is judged.
        QCOMPARE(rowColour(*board, 1), colourOf(s.YXcolor));
        board->Check1[3]->click();
        QTest::mouseClick(board->Command3, Qt::LeftButton);
        QCOMPARE(s.UserAnswerList.at(3), QStringLiteral("24"));
        QVERIFY(board->Label12->isVisible() && !board->Label11->isVisible());
        // After confirming, each ticked row takes DDcolor since B and D are in the key. The
        // unticked row A stays TBcolor even though it is in the key.
        QCOMPARE(rowColour(*board, 1), colourOf(s.DDcolor));
        QCOMPARE(rowColour(*board, 3), colourOf(s.DDcolor));
        QCOMPARE(rowColour(*board, 0), colourOf(s.TBcolor));
        // selnum for 103 goes from 1 to 2 on the first judgment only.
        QCOMPARE(valueOf(folder, QStringLiteral("selnum"), 103), 2);
        QCOMPARE(s.FirstAnswerCount, 1);
        QCOMPARE(board->Label4->text(), QStringLiteral("  【正确答案：ABD】 第103题的解析"));

        // "确定" again sounds again but counts nothing.
        QTest::mouseClick(board->Command3, Qt::LeftButton);
        QCOMPARE(fake().sounds, (QStringList{programFolder() + QStringLiteral("/data/mc1.wav"),
                                             programFolder() + QStringLiteral("/data/mc1.wav")}));
        QCOMPARE(valueOf(folder, QStringLiteral("selnum"), 103), 2);
        QCOMPARE(s.FirstAnswerCount, 1);
        QCOMPARE(s.AnsweredCount, 1);

        // Ticking A as well makes it right, still without counting: the first judgment was wrong.
        board->Check1[0]->click();
        // "124" now matches, but FirstRightCount stays 0 and 103 stays flagged because the first
        // judgment was wrong.
        QTest::mouseClick(board->Command3, Qt::LeftButton);
        QVERIFY(board->Label11->isVisible() && !board->Label12->isVisible());
        QCOMPARE(s.FirstRightCount, 0);
        QCOMPARE(valueOf(folder, QStringLiteral("havesel"), 103), 1);
        QCOMPARE(valueOf(folder, QStringLiteral("rightnum"), 103), 1);
    }

    void confirmWithNothingTickedJudgesNothing()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        showPosition(*board, 3);
        // Confirming with no box ticked stores no answer and counts nothing, however often it is
        // pressed.
        for (int press = 0; press < 2; ++press)
            QTest::mouseClick(board->Command3, Qt::LeftButton);
        const RunState& s = runState();
        QCOMPARE(s.UserAnswerList.at(3), QString());
        QCOMPARE(s.FirstAnswerCount, 0);
        QCOMPARE(s.AnsweredCount, 0);
        QCOMPARE(valueOf(folder, QStringLiteral("selnum"), 103), 1);
        QVERIFY(!board->Label11->isVisible() && !board->Label12->isVisible());

        // The first real answer is then the first judgment.
        for (int row : {0, 1, 3})
            QTest::mouseClick(board->Label3[row], Qt::LeftButton);
        // The row clicks before this tick A, B and D, so "124" is judged right at the first real
        // judgment: selnum 1 to 2, no flag.
        QTest::mouseClick(board->Command3, Qt::LeftButton);
        QCOMPARE(s.FirstRightCount, 1);
        QCOMPARE(valueOf(folder, QStringLiteral("selnum"), 103), 2);
        QCOMPARE(valueOf(folder, QStringLiteral("havesel"), 103), 0);
    }

    void answersOfThePassAreRedrawn()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        board->Check5->setChecked(true);
        const RunState& s = runState();
        // B on 101, whose key is C: a counted wrong answer.
        QTest::mouseClick(board->Label3[1], Qt::LeftButton);   // wrong
        showPosition(*board, 4);                                       // key AC
        QTest::mouseClick(board->Label3[0], Qt::LeftButton);
        QTest::mouseClick(board->Label3[2], Qt::LeftButton);
        // A and C confirmed first time on 104, whose key is "13": counted right.
        QTest::mouseClick(board->Command3, Qt::LeftButton);   // right
        board->Check1[1]->click();
        // Adding B gives "123", a later wrong judgment that is not counted.
        QTest::mouseClick(board->Command3, Qt::LeftButton);   // "123": wrong, not counted
        const int soundsBefore = fake().sounds.size();

        // Three steps back from position 4 reach position 1.
        board->onPreviousClicked();
        board->onPreviousClicked();
        board->onPreviousClicked();
        QCOMPARE(s.CurrentSet->absolutePosition(), 1);
        QVERIFY(board->Option1[1]->isChecked());
        QCOMPARE(rowColour(*board, 1), colourOf(s.DCcolor));
        QVERIFY(board->Label12->isVisible());
        QVERIFY(board->Label4->text().startsWith(QStringLiteral("  【正确答案：")));
        // Redrawing writes nothing. The header now shows 4 done and 1 right against the stored
        // selnum of 5.
        QCOMPARE(valueOf(folder, QStringLiteral("selnum"), 101), 5);
        QCOMPARE(board->Label6->text(), QStringLiteral("单项选择 (试题号101，已做4次，做对1次)"));

        showPosition(*board, 4);
        // The last answer, "123", is redrawn: A and C in DDcolor, B in DCcolor, D plain.
        QVERIFY(board->Check1[0]->isChecked() && board->Check1[1]->isChecked() && board->Check1[2]->isChecked());
        QCOMPARE(rowColour(*board, 0), colourOf(s.DDcolor));
        QCOMPARE(rowColour(*board, 1), colourOf(s.DCcolor));
        QCOMPARE(rowColour(*board, 2), colourOf(s.DDcolor));
        QCOMPARE(rowColour(*board, 3), colourOf(s.TBcolor));
        QVERIFY(board->Label12->isVisible());
        QCOMPARE(fake().sounds.size(), soundsBefore);   // redrawing plays nothing
        // Two first answers were counted, 101 and 104.
        QCOMPARE(s.FirstAnswerCount, 2);
    }

    void multipleChoiceRedrawLeavesUntickedKeyRowsPlain()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        showPosition(*board, 3);   // key ABD ("124")
        board->Check1[0]->click();
        board->Check1[3]->click();
        // "14" against "124": wrong, but A and D are in the key.
        board->onConfirmClicked();   // "14" against "124"
        board->onNextClicked();
        board->onPreviousClicked();
        const RunState& s = runState();
        QVERIFY(board->Check1[0]->isChecked() && !board->Check1[1]->isChecked() && board->Check1[3]->isChecked());
        QCOMPARE(rowColour(*board, 0), colourOf(s.DDcolor));
        // Row B is in the key but was not ticked, so the redraw leaves it TBcolor.
        QCOMPARE(rowColour(*board, 1), colourOf(s.TBcolor));
        QCOMPARE(rowColour(*board, 3), colourOf(s.DDcolor));
        QVERIFY(board->Label12->isVisible());
    }

    void trueFalseAnsweredByRow()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        // Row B of the true/false question is clicked, matching its key "2".
        showPosition(*board, 5);   // key B
        QTest::mouseClick(board->Label3[1], Qt::LeftButton);
        QVERIFY(board->Label11->isVisible());
        QCOMPARE(rowColour(*board, 1), colourOf(runState().DDcolor));
        // Right first time, so 105 is not flagged.
        QCOMPARE(valueOf(folder, QStringLiteral("havesel"), 105), 0);
    }

    void compositeRowsTickTheirBoxes()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        showPosition(*board, 6);
        // On a composite question a row click ticks that row's box, as on multiple choice.
        QTest::mouseClick(board->Label3[0], Qt::LeftButton);
        QVERIFY(board->Check1[0]->isChecked());
        QCOMPARE(runState().UserAnswerList.at(6), QString());   // a row click alone judges nothing
        // Confirming judges "1", which matches 106's key A.
        board->onConfirmClicked();
        QCOMPARE(runState().UserAnswerList.at(6), QStringLiteral("1"));
        QVERIFY(board->Label11->isVisible());
    }

    void delayedJudging()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        showPosition(*board, 4);   // key AC
        QVERIFY(!board->Timer3->isActive());
        // Combo2 holds the delay in seconds for judging. Check3 is what turns the delay on.
        board->Combo2->setEditText(QStringLiteral("4"));
        QVERIFY(!board->Timer3->isActive());   // typing alone never starts the delay
        board->Combo2->setEditText(QStringLiteral("3"));

        // Ticking by the small boxes never judges.
        board->Check1[0]->click();
        // A box click, unlike a row click, never arms Timer3.
        QVERIFY(!board->Timer3->isActive());
        board->Check1[0]->click();

        board->Check3->setChecked(true);
        // With Check3 ticked, a row click on multiple choice arms Timer3 instead of judging at
        // once. The interval of 3000 comes from "3" seconds.
        QTest::mouseClick(board->Label3[0], Qt::LeftButton);
        QVERIFY(board->Timer3->isActive());
        QCOMPARE(board->Timer3->interval(), 3000);
        // A second row click within the delay keeps the timer running and the answer unjudged.
        QTest::mouseClick(board->Label3[1], Qt::LeftButton);
        QVERIFY(board->Timer3->isActive());
        QCOMPARE(runState().UserAnswerList.at(4), QString());
        // The tick judges the ticked rows A and B, "12" against "13": wrong.
        board->onDelayedJudgingTick();
        QVERIFY(!board->Timer3->isActive());
        QCOMPARE(runState().UserAnswerList.at(4), QStringLiteral("12"));
        QVERIFY(board->Label12->isVisible());

        // Seconds that are not a number leave the delay as it was.
        board->Combo2->setEditText(QStringLiteral("abc"));
        // "abc" does not parse, so the last interval of 3000 stays.
        QTest::mouseClick(board->Label3[2], Qt::LeftButton);
        QCOMPARE(board->Timer3->interval(), 3000);
        QVERIFY(board->Timer3->isActive());
        // Moving to another question stops a pending judgment.
        board->onPreviousClicked();
        QVERIFY(!board->Timer3->isActive());
    }

    void autoAdvance()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        board->Check2->setChecked(true);
        // Combo1 gives the auto-advance delay in seconds, so "2" means 2000 ms. Check2 turns
        // auto-advance on.
        board->Combo1->setEditText(QStringLiteral("2"));

        // The small option button judges but does not move on.
        board->Option1[0]->click();
        QVERIFY(!board->Timer2->isActive());

        // A row click judges and arms Timer2.
        QTest::mouseClick(board->Label3[2], Qt::LeftButton);
        QVERIFY(board->Timer2->isActive());
        QCOMPARE(board->Timer2->interval(), 2000);
        // The tick moves to position 2 and stops the timer.
        board->onAutoAdvanceTick();
        QVERIFY(!board->Timer2->isActive());
        QCOMPARE(runState().CurrentSet->absolutePosition(), 2);
        QCOMPARE(board->Label2->text(), QStringLiteral("2、第102题的题目文字"));

        // "确定" arms it too.
        board->onNextClicked();
        board->Check1[0]->click();
        // On 103, confirming also arms auto-advance.
        board->onConfirmClicked();
        QVERIFY(board->Timer2->isActive());
        // Moving by hand cancels the pending move.
        board->onNextClicked();
        QVERIFY(!board->Timer2->isActive());
    }

    void autoAdvanceFromTheLastQuestionEndsThePass()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        showPosition(*board, 6);
        board->Check2->setChecked(true);
        board->Check1[0]->click();
        board->onConfirmClicked();
        // Scripts No for the box that comes next.
        fake().answer(MessageAnswer::No);
        // Advancing past position 6 ends the pass, which asks the redo question. No closes the
        // board.
        board->onAutoAdvanceTick();
        QCOMPARE(fake().lastMessage(), QStringLiteral("是否错题重做？"));
        QVERIFY(forms().find<Formlxty>() == nullptr);
    }

    // No box of the board may open while a move or a judgment is still pending: it would run out behind
    // the box and stack another box over it.
    void noDelayRunsBehindABox_data()
    {
        // trigger selects the case. boxStart is the text the box expected in that case must begin
        // with.
        QTest::addColumn<QString>("trigger");
        QTest::addColumn<QString>("boxStart");
        // Each hand-in case declines the hand-in box, so the board stays open afterwards.
        QTest::newRow("交卷 while the next question is pending") << QStringLiteral("handInAfterRow") << QStringLiteral("还没有全部做完或做对");
        QTest::newRow("交卷 while a judgment is pending") << QStringLiteral("handInAfterTick") << QStringLiteral("还没有全部做完或做对");
        QTest::newRow("a refused mark while the next question is pending") << QStringLiteral("markRefused") << QStringLiteral("标记没有保存到题库中。");
        // No extra step after the row click: the judgment itself fails to write selnum, and that
        // failure raises the box.
        QTest::newRow("a refused count on the judged row") << QStringLiteral("countRefused") << QStringLiteral("本题的做题次数没有保存到题库中。");
    }

    void noDelayRunsBehindABox()
    {
        QFETCH(QString, trigger);
        QFETCH(QString, boxStart);
        // The triggers below make SQLite abort updates of bz or selnum with a message.
        TestFolder folder({displayBank()});
        if (trigger == QLatin1String("markRefused"))
            QVERIFY(folder.executeOnQuestions(QStringLiteral(
                "create trigger refuse before update of bz on \"13cpajjf\" begin select raise(abort, 'disk is full'); end")));
        if (trigger == QLatin1String("countRefused"))
            QVERIFY(folder.executeOnQuestions(QStringLiteral(
                "create trigger refuse before update of selnum on \"13cpajjf\" begin select raise(abort, 'disk is full'); end")));
        // Auto-advance and delayed judging are both on, so a click leaves a timer running.
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        board->Check2->setChecked(true);
        board->Combo1->setEditText(QStringLiteral("2"));
        board->Check3->setChecked(true);
        board->Combo2->setEditText(QStringLiteral("3"));
        QStringList pendingAtBox;
        // Records every box text that appears while either delay timer is still active; the test
        // requires none.
        fake().onMessage = [board, &pendingAtBox](const FakePlatform::Message& message) {
            if (board->Timer2->isActive() || board->Timer3->isActive())
                pendingAtBox << message.text;
        };
        // No declines the hand-in box, so the board stays open.
        fake().answer(MessageAnswer::No);

        // Only multiple choice arms Timer3, so this case moves to question 3 first.
        if (trigger == QLatin1String("handInAfterTick")) {
            showPosition(*board, 3);   // multiple choice: a row click arms the judgment
            QTest::mouseClick(board->Label3[0], Qt::LeftButton);
            QVERIFY(board->Timer3->isActive());
        } else {
            QTest::mouseClick(board->Label3[2], Qt::LeftButton);
        }
        // C on 101 is right and arms Timer2. For countRefused that same judgment tries to write
        // selnum.
        if (trigger.startsWith(QLatin1String("handIn"))) {
            QVERIFY(board->Timer2->isActive() || board->Timer3->isActive());
            // Command4 hands in.
            QTest::mouseClick(board->Command4, Qt::LeftButton);
        } else if (trigger == QLatin1String("markRefused")) {
            QVERIFY(board->Timer2->isActive());
            // Check4 writes the mark, and the bz trigger refuses it.
            board->Check4->click();
        }
        QVERIFY2(fake().lastMessage().startsWith(boxStart), qPrintable(fake().lastMessage()));
        QCOMPARE(pendingAtBox, QStringList());
        fake().onMessage = nullptr;
        // No box closed the board in any case.
        QCOMPARE(forms().find<Formlxty>(), board);
    }

    void clockTexts_data()
    {
        // ticks is the number of one-second clock ticks. text is the clock label expected after
        // them.
        QTest::addColumn<int>("ticks");
        QTest::addColumn<QString>("text");
        QTest::newRow("first tick") << 1 << "已用时间 0:00:01";
        QTest::newRow("5:09") << 309 << "已用时间 0:05:09";
        QTest::newRow("3909 s") << 3909 << "已用时间 1:05:09";
        // 40000 s is 11 h 6 min 40 s.
        QTest::newRow("past 32767 s") << 40000 << "已用时间 11:06:40";
    }
    // The time is shown as h:mm:ss, with the hours not padded.
    void clockTexts()
    {
        QFETCH(int, ticks);
        QFETCH(QString, text);
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        QVERIFY(board->Timer1->isActive());
        QCOMPARE(board->Timer1->interval(), 1000);
        QCOMPARE(board->Label5->text(), QStringLiteral("已用时间 0:00:00"));
        // Ticks are driven by hand, so the count does not depend on real time.
        for (int tick = 0; tick < ticks; ++tick)
            board->onClockTick();
        QCOMPARE(board->Label5->text(), text);
        // elapsedSeconds equals the number of ticks given.
        QCOMPARE(board->elapsedSeconds(), qint64(ticks));
    }

    void fontSizeAndBold()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        // Combo3 lists 8 font sizes, defaults to 12 and ends at 22.
        QCOMPARE(board->Combo3->currentText(), QStringLiteral("12"));
        QCOMPARE(board->Combo3->count(), 8);
        QCOMPARE(board->Combo3->itemText(7), QStringLiteral("22"));
        const double headerSize = board->Label6->font().pointSizeF();
        // The size applies to question, explanation and option rows, including the hidden row E,
        // but not to the header Label6.
        board->Combo3->setCurrentText(QStringLiteral("22"));
        for (QLabel* label : {board->Label2, board->Label4, static_cast<QLabel*>(board->Label3[0]), static_cast<QLabel*>(board->Label3[4])})
            QCOMPARE(label->font().pointSizeF(), 22.0);
        QCOMPARE(board->Label6->font().pointSizeF(), headerSize);
        QVERIFY(!board->Label2->font().bold());
        // Check6 toggles bold on the same labels and leaves the header alone.
        board->Check6->click();
        QVERIFY(board->Label2->font().bold() && board->Label3[2]->font().bold() && board->Label4->font().bold());
        QVERIFY(!board->Label6->font().bold());
        board->Check6->click();
        QVERIFY(!board->Label2->font().bold());
    }

    void markIsWrittenAtOnceAndShownPerQuestion()
    {
        SourceBank bank = displayBank();
        // Index 1 is 102, so it starts out marked.
        bank.questions[1].marked = true;   // 102
        TestFolder folder({bank});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        QVERIFY(!board->Check4->isChecked());
        // Check4 writes bz to the bank at once, without waiting for the pass to end.
        board->Check4->click();
        QCOMPARE(valueOf(folder, QStringLiteral("bz"), 101), 1);
        board->onNextClicked();
        QVERIFY(board->Check4->isChecked());
        board->Check4->click();
        // Unticking a stored mark clears bz to 0.
        QCOMPARE(valueOf(folder, QStringLiteral("bz"), 102), 0);
        board->onNextClicked();
        QVERIFY(!board->Check4->isChecked());
        // 103 was never marked and shows unticked.
        QCOMPARE(valueOf(folder, QStringLiteral("bz"), 103), 0);
        board->onPreviousClicked();
        board->onPreviousClicked();
        // The box is reloaded from the stored mark for each question shown.
        QVERIFY(board->Check4->isChecked());
    }

    void previousOnTheFirstQuestionShowsItAgain()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        board->onClockTick();
        // Command1 steps back. On the first question it shows that question again.
        QTest::mouseClick(board->Command1, Qt::LeftButton);
        QCOMPARE(runState().CurrentSet->absolutePosition(), 1);
        QCOMPARE(board->Label2->text(), QStringLiteral("1、第101题的题目文字"));
        // The clock keeps running and is not reset by the move.
        QCOMPARE(board->elapsedSeconds(), qint64(1));
    }

    void redoOfTheQuestionsNotRightWithTheFirstSetSize()
    {
        TestFolder folder({tenSingleChoiceBank()});
        // Only the single-choice slot is set, giving all ten questions.
        Formlxty* board = startChapterPracticeOn<Formlxty>({1, 0, 0, 0, 0});
        QVERIFY(board);
        const RunState& s = runState();
        // 8 of 10 right: the 4th and the 9th wrong.
        for (int position = 1; position <= 10; ++position) {
            // The key of position p is 1 + (p - 1) % 4. Row key - 1 is right; row key % 4 is the
            // next row round, so position 4, key D, clicks row 0, which is A.
            const int key = 1 + (position - 1) % 4;
            const bool wrong = position == 4 || position == 9;
            board->onRowClicked(wrong ? key % 4 : key - 1);
            if (position < 10)
                board->onNextClicked();
        }
        // 8 first-time right answers out of 10 gives 80%.
        QCOMPARE(board->Label10->text(), QStringLiteral("首正率：80%"));
        fake().answer(MessageAnswer::Yes);
        // Next on the last question ends the pass, and the scripted Yes starts the redo.
        board->onNextClicked();
        QCOMPARE(fake().messages.back().text, QStringLiteral("是否错题重做？"));
        QCOMPARE(fake().messages.back().buttons, MessageButtons::YesNo);
        QCOMPARE(fake().messages.back().icon, MessageIcon::Information);
        QCOMPARE(fake().messages.back().title, QStringLiteral("勤思软件工作室"));
        QCOMPARE(forms().find<Formlxty>(), board);   // the same board, not loaded again
        // The redo holds just 104 and 109. SetSize keeps the first 10, and so does the title.
        QCOMPARE(s.CurrentSet->recordCount(), 2);
        QCOMPARE(s.SetSize, 10);
        QVERIFY(board->windowTitle().contains(QStringLiteral("共10题")));
        QCOMPARE(board->Label2->text(), QStringLiteral("1、第104题的题目文字"));
        // The answer list is rebuilt for the two redo questions, empty.
        QCOMPARE(s.UserAnswerList.size(), 2);
        QCOMPARE(s.UserAnswerList.at(1), QString());
        QVERIFY(board->Timer1->isActive());

        // Both right in the redo: all ten are right, the practice ends with the congratulation.
        board->onRowClicked(3);
        board->onNextClicked();
        board->onRowClicked(0);
        board->onNextClicked();
        // Both redo answers were right, so all ten have now been right once.
        QCOMPARE(s.FirstRightCount, 10);
        QCOMPARE(fake().messages.back().text, QStringLiteral("恭喜你，已全部正确！"));
        QVERIFY(forms().find<Formlxty>() == nullptr);
        // 10 first answers plus 2 redo answers make 12 answered, and 10 of 12 rounds to 83.
        QCOMPARE(folder.scoreValue(QStringLiteral("select 已答 from score")).toInt(), 12);
        QCOMPARE(folder.scoreValue(QStringLiteral("select 成绩 from score")).toInt(), 83);   // 10 of 12
    }

    void rateRunsOnThroughTheRedo()
    {
        TestFolder folder({tenSingleChoiceBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>({1, 0, 0, 0, 0});
        QVERIFY(board);
        // 7 of 10 right: the 2nd, 5th and 8th wrong.
        for (int position = 1; position <= 10; ++position) {
            const int key = 1 + (position - 1) % 4;
            const bool wrong = position == 2 || position == 5 || position == 8;
            // Wrong answers at positions 2, 5 and 8 leave 7 of 10 right.
            board->onRowClicked(wrong ? key % 4 : key - 1);
            // Next also runs after the tenth question, which ends the pass and starts the redo of
            // the three wrong ones.
            board->onNextClicked();
            if (position < 10)
                QVERIFY(fake().messages.empty());
        }
        QCOMPARE(board->practiceRate(), 70);
        // The redo: 2 of the 3 right.
        QCOMPARE(runState().CurrentSet->recordCount(), 3);
        // Each redo row is chosen from that question's key.
        board->onRowClicked(1);   // 102, key B
        board->onNextClicked();
        board->onRowClicked(0);   // 105, key A
        board->onNextClicked();
        board->onRowClicked(0);   // 108, key D: wrong
        // 9 right of 13 answered is 69.2%, shown as 69.
        QCOMPARE(board->Label10->text(), QStringLiteral("首正率：69%"));
        fake().answer(MessageAnswer::No);
        board->onNextClicked();
        QCOMPARE(folder.scoreValue(QStringLiteral("select 成绩 from score")).toInt(), 69);
        // 10 + 3 = 13 answered.
        QCOMPARE(folder.scoreValue(QStringLiteral("select 已答 from score")).toInt(), 13);
    }

    void allRightNeedsNoRedoQuestion()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>({1, 0, 0, 0, 0});
        QVERIFY(board);
        // Row 2 is C for 101, and row 4 is E for 102, so both are right first time.
        board->onRowClicked(2);
        board->onNextClicked();
        board->onRowClicked(4);
        QTest::mouseClick(board->Command4, Qt::LeftButton);   // "交卷" says the same at any time
        QCOMPARE(fake().messageTexts(), QStringList{QStringLiteral("恭喜你，已全部正确！")});
        QVERIFY(forms().find<Formlxty>() == nullptr);
        // The pass ends straight away with one score row and no redo question.
        QCOMPARE(folder.scoreValue(QStringLiteral("select count(*) from score")).toInt(), 1);
    }

    void handInDeclinedLeavesTheBoardAsItWas()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        board->onNextClicked();
        // Declines the hand-in.
        fake().answer(MessageAnswer::No);
        QTest::mouseClick(board->Command4, Qt::LeftButton);
        QCOMPARE(fake().lastMessage(), QStringLiteral("还没有全部做完或做对，确认交卷？"));
        QCOMPARE(fake().messages.back().buttons, MessageButtons::YesNo);
        QCOMPARE(forms().find<Formlxty>(), board);
        QVERIFY(board->Timer1->isActive());
        // The board keeps its clock and position, and writes no score.
        QCOMPARE(runState().CurrentSet->absolutePosition(), 2);
        QCOMPARE(folder.scoreValue(QStringLiteral("select count(*) from score")).toInt(), 0);
    }

    void resizeStretchesControlsNotFonts()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        const int rowWidth = board->Label3[0]->width();
        const double rowFont = board->Label3[0]->font().pointSizeF();
        // Doubling the width stretches the rows to about twice their width, within 2 pixels, and
        // leaves fonts unchanged.
        board->resize(board->width() * 2, board->height());
        QVERIFY(qAbs(board->Label3[0]->width() - 2 * rowWidth) <= 2);
        QCOMPARE(board->Label3[0]->font().pointSizeF(), rowFont);
        const QRect combo = board->Combo3->geometry();
        // The font combo's position is converted through DesignLayout::px and moves with the width
        // too.
        QVERIFY(combo.x() > DesignLayout::px(9000) * 2 - 3);
    }

    void calculatorAndLinks()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        // Image1 starts the platform calculator and shows no box.
        QTest::mouseClick(board->Image1, Qt::LeftButton);
        QCOMPARE(fake().calculatorStarts, 1);
        QVERIFY(fake().messages.empty());

        // Each link opens its screen over the hidden board, which the screen's return shows again.
        runState().CaseBoardActive = true;
        QTest::mouseClick(board->Label9, Qt::LeftButton);
        // Opening the editor clears CaseBoardActive and hides the board.
        QVERIFY(!runState().CaseBoardActive);
        FormUp* editor = forms().find<FormUp>();
        QVERIFY(editor && editor->isVisible());
        QVERIFY(!board->isVisible());
        // The editor's Command9 returns and shows the board again.
        QTest::mouseClick(editor->Command9, Qt::LeftButton);
        QVERIFY(board->isVisible());

        runState().CaseBoardActive = true;
        // Label13 opens the colour settings with the same hide and return.
        QTest::mouseClick(board->Label13, Qt::LeftButton);
        QVERIFY(!runState().CaseBoardActive);
        Form2* colours = forms().find<Form2>();
        QVERIFY(colours && colours->isVisible());
        QVERIFY(!board->isVisible());
        QTest::mouseClick(colours->Command3, Qt::LeftButton);
        QVERIFY(board->isVisible());
        QVERIFY(fake().messages.empty());
        QCOMPARE(board->Label9->text(), QStringLiteral("我来写解析或改错"));
        QCOMPARE(board->Label13->text(), QStringLiteral("答题板自定义颜色"));
        QCOMPARE(board->Check5->text(), QStringLiteral("答题提示音"));
    }

    void coloursFollowTheRunState()
    {
        TestFolder folder({displayBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        QCOMPARE(board->palette().color(QPalette::Window), fromColourValue(runState().FMcolor));
        runState().FMcolor = 0x112233;
        runState().TMcolor = 0x445566;
        // applyColours re-reads the run state, so a change there shows only after this call.
        board->applyColours();
        QCOMPARE(board->palette().color(QPalette::Window), fromColourValue(0x112233));
        // FMcolor fills the board and its check boxes. TMcolor fills Label8 and the question
        // label.
        QCOMPARE(board->Check2->palette().color(board->Check2->backgroundRole()), fromColourValue(0x112233));
        QCOMPARE(board->Label8->palette().color(QPalette::Window), fromColourValue(0x445566));
        QCOMPARE(board->Label2->palette().color(QPalette::Window), fromColourValue(0x445566));
    }

    void aRefusedRowWriteIsReported()
    {
        TestFolder folder({displayBank()});
        // The trigger makes SQLite refuse every selnum update on this bank.
        QVERIFY(folder.executeOnQuestions(QStringLiteral(
            "create trigger refuse before update of selnum on \"13cpajjf\" begin select raise(abort, 'disk is full'); end")));
        Formlxty* board = startChapterPracticeOn<Formlxty>(kAllTypes);
        QVERIFY(board);
        // C on 101 is still judged right even though the write fails.
        QTest::mouseClick(board->Label3[2], Qt::LeftButton);
        QVERIFY(board->Label11->isVisible());
        // The failure is reported once, carrying the SQLite text after the board's own line.
        QCOMPARE(fake().messages.size(), size_t(1));
        QVERIFY(fake().lastMessage().startsWith(QStringLiteral("本题的做题次数没有保存到题库中。")));
        QVERIFY(fake().lastMessage().contains(QStringLiteral("disk is full")));
        // selnum stays at its stored 4.
        QCOMPARE(valueOf(folder, QStringLiteral("selnum"), 101), 4);
    }
};

QTEST_MAIN(PracticeBoardTest)
#include "test_practice_board.moc"
