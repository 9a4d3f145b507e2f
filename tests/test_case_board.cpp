// The practice board with the case pane: which sets open on it, its two layouts, the picture view
// with the title behind it, the self-assessed case questions, its links and its redo.
#include "core/Connections.h"
#include "platform/Forms.h"
#include "app/Mainbd.h"
#include "core/RunState.h"
#include "editor/FormUp.h"
#include "platform/ClickableLabel.h"
#include "platform/HtmlView.h"
#include "platform/ColourValue.h"
#include "practice/Formlxdt.h"
#include "practice/Formlxty.h"
#include "practice/PracticeBoardChoice.h"
#include "practice/QuestionPicture.h"
#include "app/Navigator.h"
#include "settings/Form2.h"
#include "store/QuestionTypes.h"
#include "store/Statements.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"
#include "PracticeStart.h"

#include <QCheckBox>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMenu>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace practicestart;

namespace {
// The static_cast relies on platform() returning the FakePlatform in this test build. The tests
// use it to script answers to message boxes and to read back the messages that were shown.
FakePlatform& fake() { return static_cast<FakePlatform&>(platform()); }

// The case question's picture field holds this HTML. The first case test checks that the view
// renders it as document text with the cheque sentence, and that it does not treat it as a
// picture.
const QByteArray kCaseMaterial = QByteArrayLiteral("<html><body><p>案例材料：甲公司签发一张转账支票。</p></body></html>");

// Chapter 1: nine single-choice questions 101..109 (keys A, B, C, D, A, ...) and the case question
// 110 (key A, "会做"), with its material as a picture unless told otherwise.
SourceBank nineAndACaseBank(bool casePicture = true)
{
    // Keeps everything else standardChapterBank sets up, such as the chapters and the subject, and
    // replaces only its questions.
    SourceBank bank = standardChapterBank();
    bank.questions.clear();
    // The case question comes first in the file; the set still shows it last.
    SourceQuestion caseQuestion = makeQuestion(110, kCaseAnalysis, 1, QStringLiteral("1"));
    // The picture flag is set even when no bytes follow. With casePicture false the question is
    // still a case question, but it has no material to show.
    caseQuestion.hasPicture = casePicture;
    if (casePicture)
        caseQuestion.picture = kCaseMaterial;
    bank.questions.push_back(caseQuestion);
    // The key cycles through the digits 1..4 for A..D. For example, i = 0 gives 101 the key "1"
    // (A), i = 3 gives 104 the key "4" (D), and i = 8 gives 109 the key "1" (A) again.
    for (int i = 0; i < 9; ++i)
        bank.questions.push_back(makeQuestion(101 + i, kSingleChoice, 1, QString::number(1 + i % 4)));
    return bank;
}

// Chapter 1 with one question of each type the board shows: 101 single choice, 102 multiple choice
// (key AC), 103 true/false, 104 case (no picture), 105 composite.
SourceBank oneOfEachBank()
{
    SourceBank bank = standardChapterBank();
    // These questions fill set positions 1..5 in this order. The data-driven type test relies on
    // that order when it picks a position per type.
    bank.questions = {makeQuestion(101, kSingleChoice, 1, QStringLiteral("2")),
                      makeQuestion(102, kMultipleChoice, 1, QStringLiteral("13")),
                      makeQuestion(103, kTrueFalse, 1, QStringLiteral("1")),
                      makeQuestion(104, kCaseAnalysis, 1, QStringLiteral("1")),
                      makeQuestion(105, kComposite, 1, QStringLiteral("2"))};
    return bank;
}


// Positions are read from the board's design layout in design units (doubles), not from widget
// pixels. Right and wrong are read back as the Window colour in a row label's palette.
double topOf(Formlxdt& board, QWidget* control) { return board.design().currentRect(control).top(); }
double viewHeight(Formlxdt& board) { return board.design().currentRect(board.WebBrowser1).height(); }
QColor rowColour(const PracticeBoard& board, int row) { return board.Label3[row]->palette().color(QPalette::Window); }

// The places of the compact and the case-pane layout.
void verifyCompactLayout(Formlxdt& board)
{
    // These are exact design coordinates; QCOMPARE on doubles uses a fuzzy compare. In this layout
    // Check4 sits 10 units above Label6 and Label5. The rows are 636.297 apart, and each radio
    // button sits 121.04 and 136.168 below its label.
    QCOMPARE(viewHeight(board), 2075.468);
    QCOMPARE(topOf(board, board.Label6), 2312.709);
    QCOMPARE(topOf(board, board.Label5), 2312.709);
    QCOMPARE(topOf(board, board.Check4), 2302.709);
    QCOMPARE(topOf(board, board.Label3[0]), 4484.378);
    QCOMPARE(topOf(board, board.Label3[1]), 5120.675);
    QCOMPARE(topOf(board, board.Option1[0]), 4605.418);
    QCOMPARE(topOf(board, board.Option1[1]), 5256.843);
}

void verifyCasePaneLayout(Formlxdt& board)
{
    // The tall view pushes the header line and the rows down. Check4 moves level with Label6 and
    // Label5, the rows are 651.424 apart, and each radio button sits exactly 100 below its label.
    QCOMPARE(viewHeight(board), 5000.0);
    QCOMPARE(topOf(board, board.Label6), 5305.647);
    QCOMPARE(topOf(board, board.Label5), 5305.647);
    QCOMPARE(topOf(board, board.Check4), 5305.647);
    QCOMPARE(topOf(board, board.Label3[0]), 5787.072);
    QCOMPARE(topOf(board, board.Label3[1]), 6438.496);
    QCOMPARE(topOf(board, board.Option1[0]), 5887.072);
    QCOMPARE(topOf(board, board.Option1[1]), 6538.496);
    // Nothing else moves: the question block and the marks stay under the tall view.
    QCOMPARE(topOf(board, board.Label8), 2640.0);
    QCOMPARE(topOf(board, board.Label11), 3120.0);
    QCOMPARE(topOf(board, board.Label10), 2280.0);
}
}

class CaseBoardTest : public QObject {
    Q_OBJECT
private slots:
    // Before each reset, any practice still open on either board is finished, so a test that stops
    // at a failed check does not leave a board running into the next test.
    void init() { resetProgram(); }
    void cleanup()
    {
        if (Formlxdt* board = forms().find<Formlxdt>())
            board->FinishPractice();
        if (Formlxty* board = forms().find<Formlxty>())
            board->FinishPractice();
        resetProgram();
    }

    void singleChoiceFirstAndTheCaseQuestionLastUnderTheTallView()
    {
        TestFolder folder({nineAndACaseBank()});
        // The five flags pick types in box order (single, multiple, true/false, case, composite).
        // Here they pick single choice and case, giving 9 + 1 = 10 questions. Only the case-pane
        // board is created for this set.
        Formlxdt* board = startChapterPracticeOn<Formlxdt>({1, 0, 0, 1, 0});
        QVERIFY(board);
        QVERIFY(board->isVisible());
        QVERIFY(forms().find<Formlxty>() == nullptr);
        QVERIFY(runState().CaseBoardActive);
        QCOMPARE(runState().SetSize, 10);
        QCOMPARE(board->windowTitle(), QStringLiteral("经济法基础第一章 总论——共10题  勤思软件工作室  机号：TESTPC"));

        // The single-choice questions first, compact, with the title where the view would be.
        QCOMPARE(board->Label6->text(), QStringLiteral("单项选择 (试题号101，已做0次，做对0次)"));
        QCOMPARE(board->Label2->text(), QStringLiteral("1、第101题的题目文字"));
        verifyCompactLayout(*board);
        // In the compact layout the view is hidden and the title label stands in its place. Rows
        // are radio buttons, and no confirm button is shown.
        QVERIFY(board->WebBrowser1->isHidden());
        QVERIFY(board->Label14->isVisible());
        QCOMPARE(board->Label14->text(), QStringLiteral("勤思软件工作室"));
        QVERIFY(board->Option1[3]->isVisible() && !board->Check1[0]->isVisible());
        QVERIFY(!board->Command3->isVisible());

        // The case question last: its material in the view 5000 high over the question block.
        showPosition(*board, 10);
        QCOMPARE(board->Label6->text(), QStringLiteral("案例分析 (试题号110，已做0次，做对0次)"));
        QCOMPARE(board->Label2->text(), QStringLiteral("10、第110题的题目文字"));
        verifyCasePaneLayout(*board);
        QVERIFY(board->WebBrowser1->isVisible());
        QVERIFY(!board->WebBrowser1->showsPicture());
        QVERIFY(board->WebBrowser1->documentText().contains(QStringLiteral("甲公司签发一张转账支票")));
        // The question text's origin lies inside the view, so the view covers the question block.
        // The view's bottom stays above the header line.
        QVERIFY(board->WebBrowser1->geometry().contains(board->Label2->mapTo(board, QPoint(0, 0))));
        QVERIFY(board->WebBrowser1->geometry().bottom() < board->Label6->geometry().top());
        QVERIFY(board->Label14->isHidden());
        // A case question offers only two rows. Rows 2..4 are hidden together with their radio
        // buttons.
        QCOMPARE(board->Label3[0]->text(), QStringLiteral("A、会做"));
        QCOMPARE(board->Label3[1]->text(), QStringLiteral("B、不会"));
        QVERIFY(board->Option1[0]->isVisible() && board->Option1[1]->isVisible());
        for (int row = 2; row < 5; ++row)
            QVERIFY(!board->Label3[row]->isVisible() && !board->Option1[row]->isVisible());
        QVERIFY(!board->Command3->isVisible());

        // "A、会做" is judged against the key like any single answer.
        QTest::mouseClick(board->Label3[0], Qt::LeftButton);
        QCOMPARE(rowColour(*board, 0), fromColourValue(runState().DDcolor));
        QCOMPARE(board->Label4->text(), QStringLiteral("  【正确答案：A】 第110题的解析"));
        QCOMPARE(folder.questionValue(QStringLiteral("select rightnum from \"13cpajjf\" where id=110")).toInt(), 2);
        QCOMPARE(folder.questionValue(QStringLiteral("select count(*) from selection where bank='13cpajjf' and id=110")).toInt(), 0);

        // Back to a question without a picture: the view goes, the title shows, the layout is compact.
        board->onPreviousClicked();
        QCOMPARE(board->Label2->text(), QStringLiteral("9、第109题的题目文字"));
        verifyCompactLayout(*board);
        QVERIFY(board->WebBrowser1->isHidden());
        QVERIFY(board->Label14->isVisible());
    }

    void aCaseQuestionWithoutPictureLeavesTheTitleShowing()
    {
        TestFolder folder({nineAndACaseBank(false)});
        Formlxdt* board = startChapterPracticeOn<Formlxdt>({0, 0, 0, 1, 0});
        QVERIFY(board);
        QCOMPARE(runState().SetSize, 1);
        QVERIFY(board->Label6->text().startsWith(QStringLiteral("案例分析 (试题号110")));
        // The case pane follows the type, not the picture. So the layout is tall, but with no
        // material the view stays hidden and the title shows in its place.
        verifyCasePaneLayout(*board);
        QVERIFY(board->WebBrowser1->isHidden());
        QVERIFY(board->Label14->isVisible());
        QCOMPARE(board->Label14->text(), QStringLiteral("勤思软件工作室"));
        QVERIFY(board->Label2->isVisible());

        // A wrong answer shows Label12 instead of Label11 and paints the row with the DCcolor.
        QTest::mouseClick(board->Label3[1], Qt::LeftButton);   // "B、不会" against the key A
        QVERIFY(board->Label12->isVisible() && !board->Label11->isVisible());
        QCOMPARE(rowColour(*board, 1), fromColourValue(runState().DCcolor));
        // UserAnswerList is indexed by set position. Position 1 holds the row's digit, "2" for B.
        QCOMPARE(runState().UserAnswerList.at(1), QStringLiteral("2"));
    }

    void eachTypeHasItsRowsLayoutAndConfirm_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("typeName");
        QTest::addColumn<bool>("checkBoxes");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<bool>("casePane");
        // Only multiple choice uses check boxes and a confirm button. Choice questions have four
        // rows and the other types two. Case and composite questions use the case pane.
        QTest::newRow("single choice") << 1 << "单项选择" << false << 4 << false << false;
        QTest::newRow("multiple choice") << 2 << "多项选择" << true << 4 << true << false;
        QTest::newRow("true/false") << 3 << "判断题" << false << 2 << false << false;
        QTest::newRow("case") << 4 << "案例分析" << false << 2 << false << true;
        QTest::newRow("composite") << 5 << "综合题" << false << 2 << false << true;
    }

    void eachTypeHasItsRowsLayoutAndConfirm()
    {
        QFETCH(int, position);
        QFETCH(QString, typeName);
        QFETCH(bool, checkBoxes);
        QFETCH(int, rows);
        QFETCH(bool, confirm);
        QFETCH(bool, casePane);
        TestFolder folder({oneOfEachBank()});
        Formlxdt* board = startChapterPracticeOn<Formlxdt>({1, 1, 1, 1, 1});
        QVERIFY(board);
        // The multiple-choice question leaves its boxes ticked: nothing of them may reach a later type.
        showPosition(*board, 2);
        QTest::mouseClick(board->Label3[0], Qt::LeftButton);
        QVERIFY(board->Check1[0]->isChecked());
        // The font is changed once, on the multiple-choice question. The later checks show that it
        // stays in force on every other question.
        board->Combo3->setCurrentText(QStringLiteral("24"));
        // Position 1 is reached by stepping back from 2, and every other position by a direct
        // jump. So both ways of moving are covered.
        if (position < 2) {
            board->onPreviousClicked();
        } else {
            showPosition(*board, position);
        }

        // Every id in this bank starts with "10", so this prefix matches 101..105.
        QVERIFY(board->Label6->text().startsWith(typeName + QStringLiteral(" (试题号10")));
        for (int row = 0; row < 5; ++row) {
            QCOMPARE(board->Label3[row]->isVisible(), row < rows);
            QCOMPARE(board->Check1[row]->isVisible(), checkBoxes && row < rows);
            QCOMPARE(board->Option1[row]->isVisible(), !checkBoxes && row < rows);
        }
        QCOMPARE(board->Command3->isVisible(), confirm);
        if (casePane)
            verifyCasePaneLayout(*board);
        else
            verifyCompactLayout(*board);
        // The font size chosen on the board (its list ends with 24) reaches the rows.
        QCOMPARE(board->Label3[0]->font().pointSizeF(), 24.0);
        QCOMPARE(board->Label2->font().pointSizeF(), 24.0);
        // The header line keeps a smaller font than the chosen size.
        QVERIFY(board->Label6->font().pointSizeF() < 24.0);
    }

    void onlyMultipleChoiceRowsTickBoxes()
    {
        TestFolder folder({oneOfEachBank()});
        Formlxdt* board = startChapterPracticeOn<Formlxdt>({1, 1, 1, 1, 1});
        QVERIFY(board);
        const RunState& s = runState();

        // Multiple choice: a row click ticks its box and judges nothing.
        showPosition(*board, 2);
        QTest::mouseClick(board->Label3[0], Qt::LeftButton);
        // Rows 0 and 2 tick the A and C boxes. Nothing is stored until the confirm button is
        // clicked.
        QTest::mouseClick(board->Label3[2], Qt::LeftButton);
        QVERIFY(board->Check1[0]->isChecked() && board->Check1[2]->isChecked());
        QCOMPARE(s.UserAnswerList.at(2), QString());
        QTest::mouseClick(board->Command3, Qt::LeftButton);
        // Confirming joins the ticked row digits in order, 1 and 3 giving "13". This equals 102's
        // key, so Label11 shows.
        QCOMPARE(s.UserAnswerList.at(2), QStringLiteral("13"));
        QVERIFY(board->Label11->isVisible());

        // Composite: a row click is a self-assessment, judged at once.
        showPosition(*board, 5);
        // On a composite question the row click itself is the answer. Row 1 stores "2", and the
        // bank's selnum for 105 reads 2 afterwards.
        QTest::mouseClick(board->Label3[1], Qt::LeftButton);
        QCOMPARE(s.UserAnswerList.at(5), QStringLiteral("2"));
        QVERIFY(board->Label11->isVisible());
        QCOMPARE(folder.questionValue(QStringLiteral("select selnum from \"13cpajjf\" where id=105")).toInt(), 2);
    }

    void anOldStyleCaseQuestionIsAnsweredWithBoxes()
    {
        // A question whose type was changed to 4 (as the question editor may do) is shown as
        // Formlxty shows it: check boxes under "案例分析", judged by "确定".
        TestFolder folder({oneOfEachBank()});
        Formlxdt* board = startChapterPracticeOn<Formlxdt>({1, 1, 1, 1, 1});
        QVERIFY(board);
        RecordSet& set = *runState().CurrentSet;
        // The current record's type is rewritten in the bank. ShowPracticeQuestion then redraws
        // the board from the updated record.
        set.setField(QStringLiteral("tx"), kOldCaseAnalysis);
        QVERIFY(set.update());
        board->ShowPracticeQuestion();
        QVERIFY(board->Label6->text().startsWith(QStringLiteral("案例分析 (试题号101")));
        QVERIFY(board->Check1[0]->isVisible() && !board->Option1[0]->isVisible());
        QVERIFY(board->Command3->isVisible());
        verifyCompactLayout(*board);
        QTest::mouseClick(board->Label3[1], Qt::LeftButton);
        QVERIFY(board->Check1[1]->isChecked());
        // Under the old case type, a row click only ticks its box. The answer "2" is stored only
        // when the confirm button is clicked.
        QCOMPARE(runState().UserAnswerList.at(1), QString());
        QTest::mouseClick(board->Command3, Qt::LeftButton);
        QCOMPARE(runState().UserAnswerList.at(1), QStringLiteral("2"));
        QVERIFY(board->Label11->isVisible());

        // A type the board does not know keeps the question shown before on the board.
        set.setField(QStringLiteral("tx"), 9);
        QVERIFY(set.update());
        board->ShowPracticeQuestion();
        QVERIFY(board->Label6->text().startsWith(QStringLiteral("案例分析 (试题号101")));
        QVERIFY(board->Check1[1]->isChecked());
    }

    void linksKeepTheCaseBoardForTheScreensToReturnTo()
    {
        TestFolder folder({nineAndACaseBank()});
        Formlxdt* board = startChapterPracticeOn<Formlxdt>({1, 0, 0, 1, 0});
        QVERIFY(board);
        QCOMPARE(board->Label9->text(), QStringLiteral("自写解析"));
        QCOMPARE(board->Label13->text(), QStringLiteral("自定颜色"));
        QCOMPARE(board->Check5->text(), QStringLiteral("提示音"));
        QCOMPARE(board->Combo3->itemText(board->Combo3->count() - 1), QStringLiteral("24"));
        // The font list starts at 12 and ends with 24.
        QCOMPARE(board->Combo3->currentText(), QStringLiteral("12"));

        // The editor and the colour screen open over this board and come back to it.
        runState().CaseBoardActive = false;
        QTest::mouseClick(board->Label9, Qt::LeftButton);
        QVERIFY(runState().CaseBoardActive);
        FormUp* editor = forms().find<FormUp>();
        QVERIFY(editor && editor->isVisible());
        QVERIFY(!board->isVisible());
        // The editor's Command9 closes the editor and shows this same board again.
        QTest::mouseClick(editor->Command9, Qt::LeftButton);
        QVERIFY(board->isVisible());
        QVERIFY(forms().find<FormUp>() == nullptr);

        runState().CaseBoardActive = false;
        QTest::mouseClick(board->Label13, Qt::LeftButton);
        QVERIFY(runState().CaseBoardActive);
        Form2* colours = forms().find<Form2>();
        QVERIFY(colours && colours->isVisible());
        QVERIFY(!board->isVisible());
        QTest::mouseClick(colours->Command3, Qt::LeftButton);
        QVERIFY(board->isVisible());
        QVERIFY(forms().find<Formlxty>() == nullptr);
        // Asking for the practice board with the case flag returns this board and creates no
        // Formlxty.
        QCOMPARE(&showPracticeBoard(true), static_cast<PracticeBoard*>(board));
    }

    void theRedoStaysOnThisBoard()
    {
        TestFolder folder({nineAndACaseBank()});
        Formlxdt* board = startChapterPracticeOn<Formlxdt>({1, 0, 0, 1, 0});
        QVERIFY(board);
        // Everything right but the case question, judged "不会".
        for (int position = 1; position <= 9; ++position) {
            // Position p clicks row (p - 1) % 4, which matches the key 1 + (p - 1) % 4. For
            // example, position 5 clicks row 0, A, against key "1". So all nine answers are right.
            board->onRowClicked((position - 1) % 4);
            board->onNextClicked();
        }
        // Row 1, "不会", is wrong against the case key A.
        board->onRowClicked(1);
        // The scripted Yes answers the redo question that is asked after the last position.
        fake().answer(MessageAnswer::Yes);
        board->onNextClicked();
        QCOMPARE(fake().lastMessage(), QStringLiteral("是否错题重做？"));
        QCOMPARE(forms().find<Formlxdt>(), board);
        QVERIFY(forms().find<Formlxty>() == nullptr);
        // The redo set holds only the wrong case question. It is renumbered as position 1 on the
        // same board and keeps the case pane, with its answer slot cleared.
        QCOMPARE(runState().CurrentSet->recordCount(), 1);
        QCOMPARE(board->Label2->text(), QStringLiteral("1、第110题的题目文字"));
        verifyCasePaneLayout(*board);
        QVERIFY(board->WebBrowser1->isVisible());
        QCOMPARE(runState().UserAnswerList.at(1), QString());
    }

    void thePaneRefusesCopyCutAndItsMenu()
    {
        TestFolder folder({nineAndACaseBank()});
        Formlxdt* board = startChapterPracticeOn<Formlxdt>({0, 0, 0, 1, 0});
        QVERIFY(board);
        QVERIFY(board->WebBrowser1->isVisible());
        // The clipboard is given known text first, so that any copy or cut from the pane would
        // show as a change.
        QApplication::clipboard()->setText(QStringLiteral("原来的内容"));
        QWidget* document = board->WebBrowser1->documentWidget();
        board->WebBrowser1->selectAll();
        QTest::keyClick(document, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(document, Qt::Key_X, Qt::ControlModifier);
        // Each shortcut shows its own refusal message, in the order the keys were pressed.
        QCOMPARE(fake().messageTexts(), (QStringList{QStringLiteral("禁止复制"), QStringLiteral("禁止剪切")}));
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("原来的内容"));
        // A right click in the pane opens no menu.
        QWidget* viewport = qobject_cast<QAbstractScrollArea*>(document)->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(viewport, &event);
        // Any menu would be a visible top-level widget, so this loop would find it.
        for (QWidget* top : QApplication::topLevelWidgets())
            QVERIFY(!(qobject_cast<QMenu*>(top) && top->isVisible()));
    }

    void resizeReturnsEveryControlToItsDesignPlace()
    {
        TestFolder folder({nineAndACaseBank()});
        Formlxdt* board = startChapterPracticeOn<Formlxdt>({0, 0, 0, 1, 0});
        QVERIFY(board);
        verifyCasePaneLayout(*board);
        const int rowWidth = board->Label3[0]->width();
        const double rowFont = board->Label3[0]->font().pointSizeF();
        // The row keeps its font size while its width follows the window, doubled within 2 pixels
        // of rounding.
        board->resize(board->width() * 2, board->height());
        QVERIFY(qAbs(board->Label3[0]->width() - 2 * rowWidth) <= 2);
        QCOMPARE(board->Label3[0]->font().pointSizeF(), rowFont);
        // The view and the title are in the rule too; the case pane gives way to the design places.
        for (QWidget* control : std::initializer_list<QWidget*>{board->WebBrowser1, board->Label14, board->Label3[0], board->Label6})
            QCOMPARE(board->design().currentRect(control), board->design().designRect(control));
        // The design height of the view, 2055, differs from both the compact height and the case
        // pane's 5000.
        QCOMPARE(viewHeight(*board), 2055.0);
        // The view's width and left edge are the design values in pixels, doubled, allowing 2
        // pixels for rounding.
        QVERIFY(qAbs(board->WebBrowser1->width() - 2 * DesignLayout::px(12255)) <= 2);
        QVERIFY(qAbs(board->WebBrowser1->x() - 2 * DesignLayout::px(233)) <= 2);
    }

    void withoutCaseQuestionsThePlainBoardIsUsed()
    {
        TestFolder folder({nineAndACaseBank()});
        // With the case flag off, the generic start returns the plain Formlxty board, and the case
        // flag in the run state stays false.
        PracticeBoard* board = startChapterPractice({1, 0, 0, 0, 0});
        QVERIFY(board);
        QVERIFY(qobject_cast<Formlxty*>(board));
        QVERIFY(forms().find<Formlxdt>() == nullptr);
        QVERIFY(!runState().CaseBoardActive);
    }
};

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(CaseBoardTest)
#include "test_case_board.moc"
