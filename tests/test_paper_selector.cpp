// The bank chooser, the way to it from the main board, and the paper selector: its paper counts,
// its practice of a paper and a paper sat whole as a marked test.
#include "platform/Forms.h"
#include "app/Mainbd.h"
#include "core/RunState.h"
#include "exam/Form4.h"
#include "exam/Formcsdt.h"
#include "platform/ClickableLabel.h"
#include "practice/Formlxdt.h"
#include "practice/Formlxty.h"
#include "select/Selfzcs.h"
#include "select/Selmnsj.h"
#include "select/Seltkfg.h"
#include "store/QuestionTypes.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
using Counts = std::array<int, 5>;

// Assumes the tests run with a FakePlatform installed. The cast gives access to its recorded
// messages, sounds and scripted answers.
FakePlatform& fake() { return static_cast<FakePlatform&>(platform()); }

// Goes through QTest so that the widget's own mouse handling runs, just as for a user.
void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Reaches the chooser the way a user does, through the main board's Command4. Returns null if the
// click did not open it.
Seltkfg* openChooser()
{
    auto& main = forms().show<Mainbd>();
    click(main.Command4);
    return forms().find<Seltkfg>();
}

Selmnsj* openPaperSelector()
{
    Seltkfg* chooser = openChooser();
    // A null return lets each test fail on QVERIFY instead of crashing.
    if (!chooser)
        return nullptr;
    // The chooser's second label is the way into the past-paper bank.
    click(chooser->Label2);
    return forms().find<Selmnsj>();
}

QList<int> idsOfTheSet()
{
    QList<int> ids;
    // Null values in the id column are skipped, so only real rows are listed in set order.
    // CurrentSet must be non-null.
    for (const QVariant& id : runState().CurrentSet->columnValues(QStringLiteral("id")))
        if (!id.isNull())
            ids << id.toInt();
    return ids;
}

// The five type boxes in box order, so a test can compare all per-type counts in one list.
QStringList boxCaptions(const Selmnsj& selector)
{
    return {selector.Check1->text(), selector.Check2->text(), selector.Check3->text(), selector.Check4->text(),
            selector.Check5->text()};
}

// The paper bank with a third paper listed that holds no question.
SourceBank paperBankWithAnEmptyPaper()
{
    SourceBank bank = standardPaperBank();
    // A caption with no questions becomes the fourth selector entry, Label5[3], after the
    // all-questions entry and the two papers.
    bank.captions << QStringLiteral("模拟试卷三");
    return bank;
}
}

class PaperSelectorTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup()
    {
        // Ends any practice board a test left open through the board's own FinishPractice before
        // the program state is reset.
        if (Formlxdt* board = forms().find<Formlxdt>())
            board->FinishPractice();
        if (Formlxty* board = forms().find<Formlxty>())
            board->FinishPractice();
        resetProgram();
    }

    void theMainBoardLeadsToTheChooserAndBack()
    {
        TestFolder folder;
        auto& main = forms().show<Mainbd>();
        QCOMPARE(main.Command4->text(), QStringLiteral("选择题库"));
        // The fourth button stands above "查看成绩" in the same column, none overlapping.
        QCOMPARE(main.Command4->geometry().left(), main.Command3->geometry().left());
        // Command4 must match Command3 in both size and left edge, and sit wholly above it.
        QCOMPARE(main.Command4->size(), main.Command3->size());
        QVERIFY(main.Command4->geometry().bottom() < main.Command3->geometry().top());
        // The second button must still lie inside the main board after the fourth one was placed.
        QVERIFY(main.rect().contains(main.Command2->geometry()));

        // Both keys are cleared before the click. The chooser is expected to put the saved
        // question key into both of them.
        const QString questionKey = runState().QuestionKey;
        runState().QuestionKey.clear();
        runState().ExplanationKey.clear();
        click(main.Command4);
        Seltkfg* chooser = forms().find<Seltkfg>();
        QVERIFY(chooser && chooser->isVisible());
        // Opening the chooser closes the main board rather than hiding it.
        QVERIFY(forms().find<Mainbd>() == nullptr);
        QCOMPARE(chooser->windowTitle(), QStringLiteral("勤思软件工作室--请您选择学习题库！"));
        QCOMPARE(chooser->Label3->text(), QStringLiteral("2013会计职称考试经济法学习题库"));
        QCOMPARE(runState().QuestionKey, questionKey);
        QCOMPARE(runState().ExplanationKey, questionKey);

        // Two banks are offered; the others stay hidden.
        QVERIFY(chooser->Label1->isVisible() && chooser->Label2->isVisible());
        QCOMPARE(chooser->Label1->text(), QStringLiteral("基础训练"));
        QCOMPARE(chooser->Label2->text(), QStringLiteral("历年试卷"));
        for (ClickableLabel* hidden : {chooser->Label4, chooser->Label5, chooser->Label6, chooser->Label7})
            QVERIFY(hidden->isHidden());

        // Image1 acts as the back control: the chooser closes and the main board is shown again.
        click(chooser->Image1);
        QVERIFY(forms().find<Seltkfg>() == nullptr);
        Mainbd* back = forms().find<Mainbd>();
        QVERIFY(back && back->isVisible());
    }

    void basicTrainingLeavesTheRunStateAsTheNextButtonDoes()
    {
        TestFolder folder;
        auto& main = forms().show<Mainbd>();
        click(main.Command1);
        QVERIFY(forms().find<Selfzcs>());
        const RunState& s = runState();
        // Records the bank the main board's Command1 selects. After a reset, the chooser's Label1
        // must select the same one.
        const QStringList byNext{s.CurrentBankTable, s.CurrentBankKey, s.SubjectName, s.SetTitle};
        forms().unload<Selfzcs>();
        // The reset makes the chooser path start from the same state as the main-board path.
        resetProgram();

        Seltkfg* chooser = openChooser();
        QVERIFY(chooser);
        click(chooser->Label1);
        QCOMPARE((QStringList{s.CurrentBankTable, s.CurrentBankKey, s.SubjectName, s.SetTitle}), byNext);
        Selfzcs* selector = forms().find<Selfzcs>();
        QVERIFY(selector && selector->isVisible());
        QVERIFY(forms().find<Seltkfg>() == nullptr);
    }

    void pastPapersOpenThePaperSelector()
    {
        TestFolder folder;
        Selmnsj* selector = openPaperSelector();
        QVERIFY(selector && selector->isVisible());
        QVERIFY(forms().find<Seltkfg>() == nullptr);
        const RunState& s = runState();
        // Label2 switches the run state to the paper bank: its table, key, subject and set title.
        QCOMPARE(s.CurrentBankTable, QStringLiteral("12zjztsjjjf"));
        QCOMPARE(s.CurrentBankKey, QStringLiteral("ztsjjjf"));
        QCOMPARE(s.SubjectName, QStringLiteral("经济法试卷"));
        QCOMPARE(s.SetTitle, QStringLiteral("经济法试卷"));

        // The title counts the 14 questions of both papers and none done yet.
        QVERIFY(selector->windowTitle().startsWith(QStringLiteral("智能筛选试题--经济法试卷 共14题 已做过0题")));
        // Three entries: all questions at index 0, then papers one and two.
        QCOMPARE(selector->Label5.size(), size_t(3));
        QCOMPARE(selector->Label5[0]->text(), QStringLiteral("全部试题（14）"));
        QCOMPARE(selector->Label5[2]->text(), QStringLiteral("模拟试卷二"));
        QCOMPARE(selector->Label6[0]->text(), QStringLiteral("左侧所选总题数（14）"));
        QCOMPARE(selector->Label1->text(), QStringLiteral("当前您挑选的试题数为：（14）"));
        QCOMPARE(s.ChapterText, QStringLiteral("全部试题"));
        // Paper 0 means all questions, which is also what ChapterText shows.
        QCOMPARE(selector->chosenPaper(), 0);
        // Every type box shows, the true/false one included.
        for (QCheckBox* box : {selector->Check1, selector->Check2, selector->Check3, selector->Check4, selector->Check5})
            QVERIFY(box->isVisible() && box->isChecked());
        QCOMPARE(selector->Command1->text(), QStringLiteral("全真模式"));
        QCOMPARE(selector->Command2->text(), QStringLiteral("练习模式"));
        QVERIFY(selector->Command1->isEnabled() && selector->Command2->isEnabled());

        // Its back image returns to the chooser.
        click(selector->Image1);
        // The back image closes the selector itself, not just hides it.
        QVERIFY(forms().find<Selmnsj>() == nullptr);
        Seltkfg* chooser = forms().find<Seltkfg>();
        QVERIFY(chooser && chooser->isVisible());
        // and from there on to the other bank.
        click(chooser->Label1);
        Selfzcs* chapters = forms().find<Selfzcs>();
        QVERIFY(chapters && chapters->isVisible());
        QVERIFY(chapters->windowTitle().startsWith(QStringLiteral("智能筛选试题--经济法基础 共30题")));
        // No message box appears anywhere along this path.
        QVERIFY(fake().messages.empty());
    }

    void aPaperClickCountsThatPaper()
    {
        TestFolder folder;
        Selmnsj* selector = openPaperSelector();
        QVERIFY(selector);
        RunState& s = runState();
        // All slots are set to -1 so the test can tell which ones the paper click writes.
        s.BankTypeCounts = {-1, -1, -1, -1, -1};
        // Clicking a paper's label also checks its option button and narrows the condition to that
        // paper.
        click(selector->Label5[2]);
        QCOMPARE(selector->chosenPaper(), 2);
        QVERIFY(selector->Option2[2]->isChecked());
        QCOMPARE(s.ChapterCondition, QStringLiteral(" and th= 2"));
        QCOMPARE(s.ChapterText, QStringLiteral("模拟试卷二"));
        QCOMPARE(selector->chapterTitle(), QStringLiteral("经济法试卷模拟试卷二"));
        // Paper two holds 7 questions: 2 + 1 + 2 + 1 + 1 across the five types.
        QCOMPARE(selector->Label6[0]->text(), QStringLiteral("左侧所选总题数（7）"));
        QCOMPARE(boxCaptions(*selector), (QStringList{QStringLiteral("单项选择（2）"), QStringLiteral("多项选择（1）"),
                                                      QStringLiteral("判断选择（2）"), QStringLiteral("案例分析（1）"),
                                                      QStringLiteral("综合题（1）")}));
        QCOMPARE(selector->Label1->text(), QStringLiteral("当前您挑选的试题数为：（7）"));
        // The screen keeps the counts; only the composite count reaches the run state.
        QCOMPARE(s.BankTypeCounts, (Counts{-1, -1, -1, -1, 1}));

        // Unticking the true/false box takes its questions out.
        click(selector->Check3);
        // 7 less the 2 true/false questions gives 5.
        QCOMPARE(selector->Label1->text(), QStringLiteral("当前您挑选的试题数为：（5）"));
        // Back to all papers.
        click(selector->Option2[0]);
        QCOMPARE(selector->chosenPaper(), 0);
        // Going back to all papers leaves no condition, so queries cover both papers.
        QCOMPARE(s.ChapterCondition, QString());
    }

    void aMarkedTestNeedsAPaper()
    {
        TestFolder folder;
        Selmnsj* selector = openPaperSelector();
        QVERIFY(selector);
        // AppTitle is changed to show that this refusal keeps the studio name as its title.
        runState().AppTitle = QStringLiteral("另一个标题");
        click(selector->Command1);
        QCOMPARE(fake().messageTexts(), QStringList{QStringLiteral("请选择一套试卷")});
        // The title stays fixed even though AppTitle was changed.
        QCOMPARE(fake().messages.back().title, QStringLiteral("勤思软件工作室"));
        QCOMPARE(fake().messages.back().buttons, MessageButtons::Ok);
        QVERIFY(forms().find<Formcsdt>() == nullptr);
        QCOMPARE(forms().find<Selmnsj>(), selector);
        QVERIFY(!runState().CurrentSet);
    }

    void paperTwoSatWholeAsAMarkedTest()
    {
        TestFolder folder;
        // Flags left by an earlier practice are not touched by a paper test.
        QVERIFY(folder.executeOnQuestions(QStringLiteral("insert into selection values ('12zjztsjjjf', 1001), ('12zjztsjjjf', 2002)")));
        // The flags in bank '12zjztsjjjf' are checked again at the end and must still number
        // exactly 2.
        Selmnsj* selector = openPaperSelector();
        QVERIFY(selector);
        click(selector->Label5[2]);
        // Whatever boxes are ticked and whatever filter is chosen, the whole paper is sat.
        click(selector->Check1);
        // Single-choice and true/false are now unticked, and the filter then brings the count to
        // 0, yet Command1 still sits all 7 questions.
        click(selector->Check3);
        click(selector->Label6[3]);   // "从来没做错题目": nothing on a fresh paper
        QCOMPARE(selector->SelectedCount, 0);
        click(selector->Command1);

        QVERIFY(fake().messages.empty());
        QVERIFY(forms().find<Selmnsj>() == nullptr);
        Formcsdt* board = forms().find<Formcsdt>();
        QVERIFY(board && board->isVisible());
        const RunState& s = runState();
        // The marked test follows the paper's id order, 2001 to 2007.
        QCOMPARE(idsOfTheSet(), (QList<int>{2001, 2002, 2003, 2004, 2005, 2006, 2007}));
        QCOMPARE(s.SetSize, 7);
        QCOMPARE(s.QuestionCount, 7);
        QCOMPARE(s.TypeCounts, (Counts{2, 1, 2, 1, 1}));
        // Marks per type in slot order: 1, 2, 1, 5 and 10. The score below traces how they add up.
        QCOMPARE(s.TypeMarks, (std::array<float, 5>{1, 2, 1, 5, 10}));
        // A wrong answer on a type that deducts costs 0.5, as 2005 shows.
        QCOMPARE(s.WrongDeduction, 0.5f);
        QVERIFY(s.MarkScoring);
        QCOMPARE(s.ModeName, QStringLiteral("全真模式"));
        QCOMPARE(s.SetTitle, QStringLiteral("经济法试卷模拟试卷二"));
        QCOMPARE(s.AnswerKeyList.at(3), QStringLiteral("13"));
        QCOMPARE(s.UserAnswerList.at(3), QString());
        QCOMPARE(board->windowTitle(), QStringLiteral("经济法试卷模拟试卷二——共7题  勤思软件工作室  机号：TESTPC"));
        QCOMPARE(board->Label2->text(), QStringLiteral("1、第2001题的题目文字"));
        // The paper test neither cleared the two earlier flags nor added any.
        QCOMPARE(folder.questionValue(QStringLiteral("select count(*) from selection where bank='12zjztsjjjf'")).toInt(), 2);

        // 2001 right (1), 2002 wrong, 2003 right (2), 2004 right and 2005 wrong (1 - 0.5),
        // 2006 right (5), 2007 wrong: 8.5.
        const QList<QList<int>> rowsChosen{{1}, {0}, {0, 2}, {0}, {0}, {0}, {1}};
        // Each inner list holds zero-based rows clicked on one question, so {0, 2} ticks A and C
        // on 2003 before moving on.
        for (const QList<int>& rows : rowsChosen) {
            for (int row : rows)
                click(board->Label3[static_cast<size_t>(row)]);
            board->onNextClicked();
        }
        // One countdown tick runs before the hand-in through Command3.
        board->onCountdownTick();
        click(board->Command3);
        QCOMPARE(s.FirstScore, 8.5f);
        Form4* sheet = forms().find<Form4>();
        QVERIFY(sheet && sheet->isVisible());

        // Command2 on the score sheet saves one row carrying mode, count, score and the paper's
        // name.
        click(sheet->Command2);
        QCOMPARE(folder.scoreValue(QStringLiteral("select 练习方式 from score")).toString(), QStringLiteral("全真模式"));
        QCOMPARE(folder.scoreValue(QStringLiteral("select 题量 from score")).toInt(), 7);
        QCOMPARE(folder.scoreValue(QStringLiteral("select 成绩 from score")).toDouble(), 8.5);
        QCOMPARE(folder.scoreValue(QStringLiteral("select 章节号 from score")).toString(), QStringLiteral("模拟试卷二"));
    }

    void aPaperWithoutQuestionsIsRefused()
    {
        TestFolder folder({standardChapterBank(), paperBankWithAnEmptyPaper()});
        Selmnsj* selector = openPaperSelector();
        QVERIFY(selector);
        // Label5[3] is the added paper with no questions.
        click(selector->Label5[3]);
        click(selector->Command1);
        QCOMPARE(fake().messageTexts(), QStringList{QStringLiteral("题目数量不能为零！")});
        // Unlike the refusals for no paper and for an empty practice, this one uses AppTitle as
        // its title.
        QCOMPARE(fake().messages.back().title, runState().AppTitle);
        QVERIFY(forms().find<Formcsdt>() == nullptr);
        QCOMPARE(forms().find<Selmnsj>(), selector);
        QVERIFY(!runState().CurrentSet);
    }

    // untickedBoxes numbers the type boxes from 1. ids is the expected set in order. caseBoard
    // says whether Formlxdt or Formlxty opens.
    void practiceOfAPaper_data()
    {
        QTest::addColumn<QList<int>>("untickedBoxes");
        QTest::addColumn<QList<int>>("ids");
        QTest::addColumn<bool>("caseBoard");
        // Unticking all but box 2 leaves paper two's single multiple-choice question, 2003.
        QTest::newRow("multiple choice only") << QList<int>{1, 3, 4, 5} << QList<int>{2003} << false;
        QTest::newRow("true/false only") << QList<int>{1, 2, 4, 5} << QList<int>{2004, 2005} << false;
        // With every type ticked, the case question is in the set, so the case board opens.
        QTest::newRow("every type") << QList<int>{} << QList<int>{2001, 2002, 2003, 2004, 2005, 2006, 2007} << true;
    }

    void practiceOfAPaper()
    {
        QFETCH(QList<int>, untickedBoxes);
        QFETCH(QList<int>, ids);
        QFETCH(bool, caseBoard);
        TestFolder folder;
        Selmnsj* selector = openPaperSelector();
        QVERIFY(selector);
        click(selector->Label5[2]);
        QCheckBox* boxes[] = {selector->Check1, selector->Check2, selector->Check3, selector->Check4, selector->Check5};
        // Box numbers are 1-based, so box - 1 indexes the array.
        for (int box : untickedBoxes)
            click(boxes[box - 1]);
        // Command2 starts a practice, which opens a practice board instead of the marked-test
        // board.
        click(selector->Command2);

        QVERIFY(fake().messages.empty());
        QVERIFY(forms().find<Selmnsj>() == nullptr);
        const RunState& s = runState();
        QCOMPARE(idsOfTheSet(), ids);
        QCOMPARE(s.ModeName, QStringLiteral("练习模式"));
        QCOMPARE(s.SetTitle, QStringLiteral("经济法试卷模拟试卷二"));
        QVERIFY(!s.MarkScoring);
        QCOMPARE(s.QuestionCount, ids.size());
        // Both boards are seen through PracticeBoard, whose Label2 carries the question text.
        PracticeBoard* board = caseBoard ? static_cast<PracticeBoard*>(forms().find<Formlxdt>())
                                         : static_cast<PracticeBoard*>(forms().find<Formlxty>());
        QVERIFY(board && board->isVisible());
        // The board opens on the first id of the expected set, numbered 1.
        QCOMPARE(board->Label2->text(), QStringLiteral("1、第%1题的题目文字").arg(ids.front()));
    }

    void aPracticeWithNothingIsRefusedUnderTheStudioName()
    {
        TestFolder folder;
        Selmnsj* selector = openPaperSelector();
        QVERIFY(selector);
        runState().AppTitle = QStringLiteral("另一个标题");
        for (QCheckBox* box : {selector->Check1, selector->Check2, selector->Check3, selector->Check4, selector->Check5})
            click(box);
        // With all five boxes unticked, nothing is selected.
        QCOMPARE(selector->SelectedCount, 0);
        click(selector->Command2);
        QCOMPARE(fake().messageTexts(), QStringList{QStringLiteral("题目数量不能为零！")});
        // The refusal keeps the studio name as its title, not the changed AppTitle.
        QCOMPARE(fake().messages.back().title, QStringLiteral("勤思软件工作室"));
        QCOMPARE(forms().find<Selmnsj>(), selector);
        QVERIFY(forms().find<Formlxty>() == nullptr && forms().find<Formlxdt>() == nullptr);
    }
};

QTEST_MAIN(PaperSelectorTest)
#include "test_paper_selector.moc"
