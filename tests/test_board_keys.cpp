// Answering by keyboard: the key table, the practice boards, the test board and the answer sheet.
// Keys go through the same handlers as the mouse, so each case checks what the mouse would leave.
#include "exam/Form4.h"
#include "exam/Formcsdt.h"
#include "platform/BoardKeys.h"
#include "platform/ClickableLabel.h"
#include "practice/Formlxdt.h"
#include "practice/Formlxty.h"
#include "store/QuestionTypes.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"
#include "ExamFixture.h"
#include "PracticeStart.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace practicestart;

namespace {
// Chapter 1 in the order the practice shows it:
//   1: 101 single choice, key C, four options
//   2: 102 single choice, key A
//   3: 103 multiple choice, key ABD
//   4: 104 true/false, key B
//   5: 105 composite, key A (rows ticked on this board)
SourceBank keyBank()
{
    SourceBank bank = standardChapterBank();
    bank.questions = {makeQuestion(101, kSingleChoice, 1, QStringLiteral("3")),
                      makeQuestion(102, kSingleChoice, 1, QStringLiteral("1")),
                      makeQuestion(103, kMultipleChoice, 1, QStringLiteral("124")),
                      makeQuestion(104, kTrueFalse, 1, QStringLiteral("2")),
                      makeQuestion(105, kComposite, 1, QStringLiteral("1"))};
    return bank;
}
const std::array<int, 5> kPracticeTypes{1, 1, 1, 0, 1};

int position() { return runState().CurrentSet ? runState().CurrentSet->absolutePosition() : 0; }

// Presses and releases each key named ("C", "Return", "Ctrl+A", ...), as QTest::keyClick does for
// the keys it knows.
void pressKeys(QWidget* target, const QString& keys)
{
    for (const QString& name : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QKeyCombination combination = QKeySequence(name)[0];
        const QString text = name.size() == 1 ? name.toLower() : QString();
        QKeyEvent press(QEvent::KeyPress, combination.key(), combination.keyboardModifiers(), text);
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, combination.key(), combination.keyboardModifiers(), text);
        QApplication::sendEvent(target, &release);
    }
}

int counted(TestFolder& folder, int id)
{
    return folder.questionValue(QStringLiteral("select selnum from \"13cpajjf\" where id=%1").arg(id)).toInt();
}

// A modifier-free press that a held key repeats.
void sendRepeatedKey(QWidget* target, Qt::Key key, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text, true);
    QApplication::sendEvent(target, &press);
}
}

class BoardKeysTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup()
    {
        if (Formlxty* board = forms().find<Formlxty>())
            board->FinishPractice();
        if (Formlxdt* board = forms().find<Formlxdt>())
            board->FinishPractice();
        resetProgram();
    }

    void keyTable_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("twoRows");
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("row");
        const int none = int(Qt::NoModifier);
        QTest::newRow("A") << int(Qt::Key_A) << none << false << int(BoardKeyAction::Row) << 0;
        QTest::newRow("E") << int(Qt::Key_E) << none << false << int(BoardKeyAction::Row) << 4;
        QTest::newRow("1") << int(Qt::Key_1) << none << false << int(BoardKeyAction::Row) << 0;
        QTest::newRow("keypad 5") << int(Qt::Key_5) << int(Qt::KeypadModifier) << false << int(BoardKeyAction::Row) << 4;
        QTest::newRow("F is no row") << int(Qt::Key_F) << none << false << int(BoardKeyAction::None) << -1;
        QTest::newRow("6 is no row") << int(Qt::Key_6) << none << false << int(BoardKeyAction::None) << -1;
        QTest::newRow("Y on true/false") << int(Qt::Key_Y) << none << true << int(BoardKeyAction::Row) << 0;
        QTest::newRow("N on true/false") << int(Qt::Key_N) << none << true << int(BoardKeyAction::Row) << 1;
        QTest::newRow("Y elsewhere") << int(Qt::Key_Y) << none << false << int(BoardKeyAction::None) << -1;
        QTest::newRow("Ctrl+C copies") << int(Qt::Key_C) << int(Qt::ControlModifier) << false << int(BoardKeyAction::None) << -1;
        QTest::newRow("Alt+A") << int(Qt::Key_A) << int(Qt::AltModifier) << false << int(BoardKeyAction::None) << -1;
        QTest::newRow("Return") << int(Qt::Key_Return) << none << false << int(BoardKeyAction::Confirm) << -1;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << int(BoardKeyAction::Confirm) << -1;
        QTest::newRow("Right") << int(Qt::Key_Right) << none << false << int(BoardKeyAction::Next) << -1;
        QTest::newRow("PageDown") << int(Qt::Key_PageDown) << none << false << int(BoardKeyAction::Next) << -1;
        QTest::newRow("Left") << int(Qt::Key_Left) << none << false << int(BoardKeyAction::Previous) << -1;
        QTest::newRow("PageUp") << int(Qt::Key_PageUp) << none << false << int(BoardKeyAction::Previous) << -1;
        QTest::newRow("Space") << int(Qt::Key_Space) << none << false << int(BoardKeyAction::NextAfterJudgment) << -1;
    }
    void keyTable()
    {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, twoRows);
        QFETCH(int, action);
        QFETCH(int, row);
        const BoardKey result = boardKeyOf(key, Qt::KeyboardModifiers(modifiers), twoRows);
        QCOMPARE(int(result.action), action);
        if (result.action == BoardKeyAction::Row)
            QCOMPARE(result.row, row);
    }

    // Each case starts on a question of the practice, presses keys and looks at the board and the
    // bank, as the mouse tests do.
    void practiceBoard_data()
    {
        QTest::addColumn<int>("start");            // position the case starts on
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("positionAfter");
        QTest::addColumn<QString>("given");        // the answer stored for the start position
        QTest::addColumn<int>("firstAnswers");     // FirstAnswerCount
        QTest::newRow("C judges row C") << 1 << "C" << 1 << "3" << 1;
        QTest::newRow("3 judges row C") << 1 << "3" << 1 << "3" << 1;
        QTest::newRow("a second row counts no more") << 1 << "A B" << 1 << "2" << 1;
        QTest::newRow("E is hidden on four options") << 1 << "E 5" << 1 << "" << 0;
        QTest::newRow("Right and PageDown go on") << 1 << "Right PgDown" << 3 << "" << 0;
        QTest::newRow("Left and PageUp go back") << 3 << "Left PgUp" << 1 << "" << 0;
        QTest::newRow("Left on the first question stays") << 1 << "Left" << 1 << "" << 0;
        QTest::newRow("Space before judging stays") << 1 << "Space" << 1 << "" << 0;
        QTest::newRow("Space after judging goes on") << 1 << "C Space" << 2 << "3" << 1;
        QTest::newRow("Enter without 确定 goes on") << 1 << "Return" << 2 << "" << 0;
        QTest::newRow("ticks then Enter judges") << 3 << "A B D Return" << 3 << "124" << 1;
        QTest::newRow("Enter again judges no more") << 3 << "A B D Return Return" << 3 << "124" << 1;
        QTest::newRow("a tick ticked twice is cleared") << 3 << "A B B D Enter" << 3 << "14" << 1;
        QTest::newRow("Enter with nothing ticked") << 3 << "Return" << 3 << "" << 0;
        QTest::newRow("N answers 错误") << 4 << "N" << 4 << "2" << 1;
        QTest::newRow("Y answers 正确") << 4 << "Y" << 4 << "1" << 1;
        QTest::newRow("C is hidden on true/false") << 4 << "C" << 4 << "" << 0;
        // This board ticks a composite question's rows; Y and N are no rows here.
        QTest::newRow("composite: Y is no row") << 5 << "Y N Return" << 5 << "" << 0;
        QTest::newRow("composite: A then Enter") << 5 << "A Return" << 5 << "1" << 1;
        QTest::newRow("Ctrl+A is left alone") << 1 << "Ctrl+A" << 1 << "" << 0;
    }
    void practiceBoard()
    {
        QFETCH(int, start);
        QFETCH(QString, keys);
        QFETCH(int, positionAfter);
        QFETCH(QString, given);
        QFETCH(int, firstAnswers);
        TestFolder folder({keyBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kPracticeTypes);
        QVERIFY(board);
        showPosition(*board, start);
        QCOMPARE(position(), start);
        const int countedBefore = counted(folder, 100 + start);

        pressKeys(board, keys);
        QCOMPARE(position(), positionAfter);
        QCOMPARE(runState().UserAnswerList.at(start), given);
        QCOMPARE(runState().FirstAnswerCount, firstAnswers);
        // The bank counts a question once, however often it is answered in a pass.
        QCOMPARE(counted(folder, 100 + start), countedBefore + (given.isEmpty() ? 0 : 1));
    }

    // Keys pressed while a control has the focus reach the board too, except what is typed into
    // the seconds boxes; and a held key answers only once.
    void practiceBoardFocusAndHeldKeys()
    {
        TestFolder folder({keyBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kPracticeTypes);
        QVERIFY(board);
        // An arrow on a focused option button moves through the set, not to the next button.
        QTest::keyClick(board->Option1[0], Qt::Key_Right);
        QCOMPARE(position(), 2);
        QVERIFY(!board->Option1[1]->isChecked());

        QLineEdit* seconds = board->Combo1->lineEdit();
        QVERIFY(seconds);
        seconds->clear();
        QTest::keyClicks(seconds, QStringLiteral("3"));
        QCOMPARE(board->Combo1->currentText(), QStringLiteral("3"));
        QCOMPARE(runState().UserAnswerList.at(2), QString());

        showPosition(*board, 3);
        QTest::keyClick(board, Qt::Key_A);
        sendRepeatedKey(board, Qt::Key_A, QStringLiteral("a"));
        sendRepeatedKey(board, Qt::Key_A, QStringLiteral("a"));
        QVERIFY(board->Check1[0]->isChecked());
    }

    // While a message box is up, the board behind it takes no key.
    void noKeysBehindAMessageBox()
    {
        TestFolder folder({keyBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kPracticeTypes);
        QVERIFY(board);
        QMessageBox box(QMessageBox::Information, QStringLiteral("经济法基础"), QStringLiteral("提示"));
        box.setModal(true);
        box.show();
        QCOMPARE(QApplication::activeModalWidget(), &box);
        pressKeys(board, QStringLiteral("C Right"));
        QCOMPARE(position(), 1);
        QCOMPARE(runState().UserAnswerList.at(1), QString());
        box.hide();
        pressKeys(board, QStringLiteral("C Right"));
        QCOMPARE(position(), 2);
        QCOMPARE(runState().UserAnswerList.at(1), QStringLiteral("3"));
    }

    void tooltipsNameTheKeys()
    {
        TestFolder folder({keyBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kPracticeTypes);
        QVERIFY(board);
        QVERIFY(board->Command1->toolTip().contains(QStringLiteral("←")));
        QVERIFY(board->Command2->toolTip().contains(QStringLiteral("→")));
        QVERIFY(board->Command2->toolTip().contains(QStringLiteral("空格")));
        QVERIFY(board->Command3->toolTip().contains(QStringLiteral("Enter")));
        QVERIFY(board->Label3[2]->toolTip().contains(QStringLiteral("C 或 3")));
        QVERIFY(board->Label3[1]->toolTip().contains(QStringLiteral("N")));
    }

    // The board with the case pane answers the same keys: a case is self-assessed with Y / N.
    void casePracticeBoard()
    {
        TestFolder folder;
        Formlxdt* board = startChapterPracticeOn<Formlxdt>({0, 0, 0, 1, 0});
        QVERIFY(board);
        QCOMPARE(runState().CurrentSet->field(QStringLiteral("tx")).toInt(), int(kCaseAnalysis));
        pressKeys(board, QStringLiteral("D N"));
        QCOMPARE(runState().UserAnswerList.at(1), QStringLiteral("2"));
        QCOMPARE(runState().FirstAnswerCount, 1);
        QVERIFY(board->Label11->isHidden() != board->Label12->isHidden());
        QVERIFY(board->Command1->toolTip().contains(QStringLiteral("PageUp")));
    }

    // The test board judges nothing while the test runs: rows are chosen or ticked, Enter and the
    // arrows move. Chapter 1 in paper order: 101-104 single, 105-106 multiple, 107-108 true/false,
    // 109 case, 110 composite.
    void testBoard_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("positionAfter");
        QTest::addColumn<QString>("answer");   // UserAnswerList at the start position, saved by moving away
        QTest::newRow("B chooses row B") << 1 << "B Right" << 2 << "2";
        QTest::newRow("a second row replaces the first") << 1 << "B 4 Right" << 2 << "4";
        QTest::newRow("Enter goes on") << 1 << "A Return" << 2 << "1";
        QTest::newRow("PageDown goes on") << 1 << "PgDown" << 2 << "";
        QTest::newRow("Left goes back") << 2 << "C Left" << 1 << "3";
        QTest::newRow("PageUp goes back") << 2 << "PgUp" << 1 << "";
        QTest::newRow("Space does not move") << 1 << "A Space" << 1 << "1";
        QTest::newRow("E is hidden on four options") << 1 << "E Right" << 2 << "";
        QTest::newRow("ticks on multiple choice") << 5 << "A B D B Right" << 6 << "14";
        QTest::newRow("N answers 错误") << 7 << "N Right" << 8 << "2";
        QTest::newRow("Y answers 正确") << 7 << "Y Right" << 8 << "1";
        QTest::newRow("Y is no row on single choice") << 1 << "Y Right" << 2 << "";
    }
    void testBoard()
    {
        QFETCH(int, start);
        QFETCH(QString, keys);
        QFETCH(int, positionAfter);
        QFETCH(QString, answer);
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        QVERIFY(board);
        while (position() < start)
            board->onNextClicked();
        QCOMPARE(position(), start);
        pressKeys(board, keys);
        QCOMPARE(position(), positionAfter);
        board->onNextClicked();   // saves what the start position shows, if the keys stayed there
        QCOMPARE(runState().UserAnswerList.at(start), answer);
        QVERIFY(board->Command2->toolTip().contains(QStringLiteral("Enter")));
        // The hand-in button is disabled until the minimum time has passed; no key reaches it.
        QVERIFY(!board->Command3->isEnabled());
        QVERIFY(!board->isSubmitted());
    }

    // On the answer sheet the arrows move through the positions and Enter opens the question.
    void answerSheet()
    {
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        QVERIFY(board);
        board->onCountdownTick();
        QTest::mouseClick(board->Command3, Qt::LeftButton);
        Form4* sheet = forms().find<Form4>();
        QVERIFY(sheet && sheet->isVisible());
        QCOMPARE(sheet->List1->currentRow(), 0);
        pressKeys(sheet, QStringLiteral("Down Down Down Up"));
        QCOMPARE(sheet->List1->currentRow(), 2);
        pressKeys(sheet, QStringLiteral("Up Up Up"));
        QCOMPARE(sheet->List1->currentRow(), 0);
        // Across goes to the position beside it on the sheet, or stays when there is none.
        const QRect first = sheet->List1->visualItemRect(sheet->List1->item(0));
        int beside = 0;
        for (int i = sheet->List1->count() - 1; i > 0; --i) {
            const QRect rect = sheet->List1->visualItemRect(sheet->List1->item(i));
            if (rect.top() == first.top() && rect.left() > first.left())
                beside = i;
        }
        pressKeys(sheet, QStringLiteral("Right"));
        QCOMPARE(sheet->List1->currentRow(), beside);
        pressKeys(sheet, QStringLiteral("Left"));
        QCOMPARE(sheet->List1->currentRow(), 0);
        pressKeys(sheet, QStringLiteral("Down Down Down Down"));
        QTest::keyClick(sheet->Command2, Qt::Key_Return);   // the focus on "结束考试" opens the position too
        QVERIFY(forms().find<Form4>() == nullptr);
        QCOMPARE(position(), 5);
        QVERIFY(board->isVisible());
        QCOMPARE(board->Label2->text().left(2), QStringLiteral("5、"));
    }
};

QTEST_MAIN(BoardKeysTest)
#include "test_board_keys.moc"
