// The chapter selector: its counts, chapter list, history filters, type boxes and starts.
#include "platform/Forms.h"
#include "app/Mainbd.h"
#include "core/RunState.h"
#include "exam/Formcsdt.h"
#include "platform/ClickableLabel.h"
#include "practice/Formlxty.h"
#include "select/Selfzcs.h"
#include "settings/FmKsst.h"
#include "settings/Fmksxz.h"
#include "store/SettingsRow.h"
#include "store/ProgramFolder.h"
#include "store/QuestionTypes.h"
#include "store/Statements.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

namespace {
// The static_cast relies on platform() returning the FakePlatform. Tests read the shown messages
// through it and can script answers to them.
FakePlatform& fake() { return static_cast<FakePlatform&>(platform()); }

// A bank whose statistics are known: 12 questions, 8 done, 2 mastered.
//   101 single, never done        102 single, right once (50 %: not mastered)
//   103 single, right twice       104 single, wrong once
//   105 multiple, wrong twice     106 multiple, wrong three times
//   107 true/false, 2 right of 4  108 case, never done, marked
//   109 composite, 3 right, marked  110 single, never done, marked
//   201 single, wrong once        202 multiple, never done  (chapter 2)
SourceBank historyBank()
{
    // Matching the table above, each number pair is one more than the times done and the times
    // right. So 104's (2, 1) is done once and never right, and 107's (5, 3) is done four times and
    // right twice. The optional true marks the question.
    SourceBank bank = standardChapterBank();
    bank.questions = {
        withHistory(makeQuestion(101, kSingleChoice, 1, QStringLiteral("1")), 1, 1),
        withHistory(makeQuestion(102, kSingleChoice, 1, QStringLiteral("1")), 2, 2),
        withHistory(makeQuestion(103, kSingleChoice, 1, QStringLiteral("1")), 3, 3),
        withHistory(makeQuestion(104, kSingleChoice, 1, QStringLiteral("1")), 2, 1),
        withHistory(makeQuestion(105, kMultipleChoice, 1, QStringLiteral("12")), 3, 1),
        withHistory(makeQuestion(106, kMultipleChoice, 1, QStringLiteral("12")), 4, 1),
        withHistory(makeQuestion(107, kTrueFalse, 1, QStringLiteral("1")), 5, 3),
        withHistory(makeQuestion(108, kCaseAnalysis, 1, QStringLiteral("1")), 1, 1, true),
        withHistory(makeQuestion(109, kComposite, 1, QStringLiteral("1")), 4, 4, true),
        withHistory(makeQuestion(110, kSingleChoice, 1, QStringLiteral("1")), 1, 1, true),
        withHistory(makeQuestion(201, kSingleChoice, 2, QStringLiteral("1")), 2, 1),
        withHistory(makeQuestion(202, kMultipleChoice, 2, QStringLiteral("12")), 1, 1),
    };
    return bank;
}

// Goes through the main board's Command1, as a user would. Returns null if no selector opened.
Selfzcs* openSelector()
{
    auto& main = forms().show<Mainbd>();
    QTest::mouseClick(main.Command1, Qt::LeftButton);
    return forms().find<Selfzcs>();
}

// The boxes' captions, in box order: single, multiple, true/false, case, composite.
QStringList boxCaptions(const Selfzcs& selector)
{
    return {selector.Check1->text(), selector.Check2->text(), selector.Check3->text(), selector.Check4->text(),
            selector.Check5->text()};
}

// Builds the expected captions in the same box order as boxCaptions, one count per type.
QStringList captionsFor(const std::array<int, 5>& counts)
{
    return {QStringLiteral("单项选择（%1）").arg(counts[0]), QStringLiteral("多项选择（%1）").arg(counts[1]),
            QStringLiteral("判断选择（%1）").arg(counts[2]), QStringLiteral("案例分析（%1）").arg(counts[3]),
            QStringLiteral("综合题（%1）").arg(counts[4])};
}
}

using Counts = std::array<int, 5>;
// Declaring the metatype is required before Counts can be used as a QTest data column.
Q_DECLARE_METATYPE(Counts)

class ChapterSelectorTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    void loadShowsTheBankAndItsChapters()
    {
        TestFolder folder({historyBank()});
        RunState& s = runState();
        // Nonzero values are set first so that the later checks can show that opening the selector
        // resets both counts to zero.
        s.FirstRightCount = 5;
        s.FirstAnswerCount = 7;
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        QVERIFY(selector->isVisible());
        QVERIFY(forms().find<Mainbd>() == nullptr);
        // There are 8 questions done (all but 101, 108, 110 and 202) and 2 mastered (103 and 109,
        // always right). Question 102 and question 107 are both right only half the time.
        QCOMPARE(selector->windowTitle(), QStringLiteral("智能筛选试题--经济法基础 共12题 已做过8题 已掌握2题 勤思软件工作室"));
        // There is one row for the whole bank and one per chapter of the standard bank.
        QCOMPARE(selector->Label5.size(), size_t(4));
        QCOMPARE(selector->Label5[0]->text(), QStringLiteral("全部试题（12）"));
        QCOMPARE(selector->Label5[1]->text(), QStringLiteral("第一章 总论"));
        QCOMPARE(selector->Label5[3]->text(), QStringLiteral("第三章 支付结算法律制度"));
        // Each chapter row stands below the one before it.
        QVERIFY(selector->Option2[2]->y() > selector->Option2[1]->y());
        QVERIFY(selector->Option2[0]->isChecked() && selector->Option1[0]->isChecked());
        QCOMPARE(selector->Label1->text(), QStringLiteral("当前您挑选的试题数为：（12）"));
        QCOMPARE(selector->Label6[0]->text(), QStringLiteral("所选章节总题数（12）"));
        // The whole bank has 6 single-choice questions (101..104, 110, 201), 3 multiple-choice
        // (105, 106, 202) and one each of the other types.
        QCOMPARE(boxCaptions(*selector), captionsFor({6, 3, 1, 1, 1}));
        // The true/false box is hidden yet ticked, so its questions still count toward the
        // selection.
        QVERIFY(!selector->Check3->isVisible() && selector->Check3->isChecked());
        QVERIFY(selector->Check4->isVisible() && selector->Check5->isVisible());
        QVERIFY(selector->Command1->isEnabled() && selector->Command3->isEnabled());
        QCOMPARE(s.ChapterText, QStringLiteral("全部试题"));
        QCOMPARE(s.FirstRightCount, 0);
        QCOMPARE(s.FirstAnswerCount, 0);
        QVERIFY(s.ChapterCondition.isEmpty() && s.HistoryFilter.isEmpty());
        QVERIFY(s.QuestionDb.isOpen());
    }

    void historyFilters_data()
    {
        QTest::addColumn<int>("filter");
        QTest::addColumn<Counts>("counts");
        // Worked from historyBank's table. For example, wrong twice or more is 105, 106 and 107,
        // giving {0, 2, 1, 0, 0}. Not mastered is everything but 103 and 109. Marked is 110, 108
        // and 109.
        QTest::newRow("所选章节总题数") << 0 << Counts{6, 3, 1, 1, 1};
        QTest::newRow("原来已做过题目") << 1 << Counts{4, 2, 1, 0, 1};
        QTest::newRow("从来没做过题目") << 2 << Counts{2, 1, 0, 1, 0};
        QTest::newRow("从来没做错题目") << 3 << Counts{2, 0, 0, 0, 1};
        QTest::newRow("一次及以上做错") << 4 << Counts{2, 2, 1, 0, 0};
        QTest::newRow("二次及以上做错") << 5 << Counts{0, 2, 1, 0, 0};
        QTest::newRow("三次及以上做错") << 6 << Counts{0, 1, 0, 0, 0};
        QTest::newRow("目前还没有掌握") << 7 << Counts{5, 3, 1, 1, 0};
        QTest::newRow("选择已标记试题") << 8 << Counts{1, 0, 0, 1, 1};
    }
    void historyFilters()
    {
        QFETCH(int, filter);
        QFETCH(Counts, counts);
        TestFolder folder({historyBank()});
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        // Clicking a filter's label checks its radio button and applies its SQL condition. The
        // chapter total on Label6[0] does not change.
        QTest::mouseClick(selector->Label6[filter], Qt::LeftButton);
        QVERIFY(selector->Option1[filter]->isChecked());
        QCOMPARE(runState().HistoryFilter, sql::historyFilter(filter));
        QCOMPARE(runState().BankTypeCounts, counts);
        QCOMPARE(boxCaptions(*selector), captionsFor(counts));
        const int sum = counts[0] + counts[1] + counts[2] + counts[3] + counts[4];
        QCOMPARE(selector->SelectedCount, sum);
        QCOMPARE(selector->Label1->text(), QStringLiteral("当前您挑选的试题数为：（%1）").arg(sum));
        QCOMPARE(selector->Label6[0]->text(), QStringLiteral("所选章节总题数（12）"));
    }

    void chapterThenFilterKeepsTheChapterTotal()
    {
        TestFolder folder({historyBank()});
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        QTest::mouseClick(selector->Label5[1], Qt::LeftButton);
        QVERIFY(selector->Option2[1]->isChecked());
        // Choosing chapter 1 adds a zh condition to the run state. The chapter total becomes 10,
        // because 201 and 202 belong to chapter 2.
        QCOMPARE(runState().ChapterCondition, QStringLiteral(" and zh= 1"));
        QCOMPARE(runState().ChapterText, QStringLiteral("第一章 总论"));
        QCOMPARE(selector->chapterTitle(), QStringLiteral("经济法基础第一章 总论"));
        QCOMPARE(selector->Label6[0]->text(), QStringLiteral("所选章节总题数（10）"));
        QCOMPARE(boxCaptions(*selector), captionsFor({5, 2, 1, 1, 1}));

        selector->Option1[4]->click();
        // Wrong once or more inside chapter 1 leaves 104 (single), 105 and 106 (multiple) and 107
        // (true/false). That totals 4.
        QCOMPARE(boxCaptions(*selector), captionsFor({1, 2, 1, 0, 0}));
        QCOMPARE(selector->SelectedCount, 4);
        QCOMPARE(selector->Label6[0]->text(), QStringLiteral("所选章节总题数（10）"));

        // Back to the whole bank, whose caption now carries its count.
        selector->Option2[0]->click();
        QVERIFY(runState().ChapterCondition.isEmpty());
        QCOMPARE(selector->Label6[0]->text(), QStringLiteral("所选章节总题数（12）"));
        QCOMPARE(runState().ChapterText, QStringLiteral("全部试题（12）"));
        // The filter stays in force across the chapter change, so 201 joins 104 in the
        // single-choice count. Unlike at load, ChapterText now ends with the count.
        QCOMPARE(boxCaptions(*selector), captionsFor({2, 2, 1, 0, 0}));
    }

    void typeBoxesAddAndSubtractTheirCounts()
    {
        TestFolder folder({historyBank()});
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        QTest::mouseClick(selector->Check1, Qt::LeftButton);
        // Unticking a box subtracts its current count, here all 6 single-choice questions.
        QCOMPARE(selector->SelectedCount, 12 - 6);
        QTest::mouseClick(selector->Check2, Qt::LeftButton);
        QTest::mouseClick(selector->Check4, Qt::LeftButton);
        QTest::mouseClick(selector->Check5, Qt::LeftButton);
        // Only the hidden true/false box is left ticked.
        QCOMPARE(selector->SelectedCount, 1);
        QCOMPARE(selector->Label1->text(), QStringLiteral("当前您挑选的试题数为：（1）"));
        QTest::mouseClick(selector->Check2, Qt::LeftButton);
        // Re-ticking the multiple-choice box adds its 3 back to the true/false 1.
        QCOMPARE(selector->SelectedCount, 4);

        // A chapter click counts the ticked boxes anew, the hidden one included.
        QTest::mouseClick(selector->Label5[2], Qt::LeftButton);
        // A chapter click recounts only the ticked boxes. In chapter 2 that leaves 202, because
        // 201 is single choice and its box is unticked.
        QCOMPARE(selector->SelectedCount, 1);   // chapter 2: one multiple choice, no true/false
    }

    void onlyTrueFalseLeftBuildsATrueFalseSet()
    {
        TestFolder folder;
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        // This uses the default test bank. Unticking the four visible boxes leaves only the hidden
        // true/false box.
        for (QCheckBox* box : {selector->Check1, selector->Check2, selector->Check4, selector->Check5})
            QTest::mouseClick(box, Qt::LeftButton);
        QTest::mouseClick(selector->Command2, Qt::LeftButton);
        QCOMPARE(runState().TypeCounts, (Counts{0, 0, 6, 0, 0}));
        Formlxty* board = forms().find<Formlxty>();
        QVERIFY(board);
        QCOMPARE(runState().SetSize, 6);
        // Each type in the drawn set must be either null or true/false.
        for (const QVariant& type : runState().CurrentSet->columnValues(QStringLiteral("tx")))
            QVERIFY(type.isNull() || type.toInt() == kTrueFalse);
        QVERIFY(forms().find<Selfzcs>() == nullptr);
        // The practice is finished here, because cleanup only resets the program.
        board->FinishPractice();
    }

    void typesTheBankLacksAreHidden()
    {
        SourceBank bank = historyBank();
        bank.questions.erase(std::remove_if(bank.questions.begin(), bank.questions.end(),
                                            [](const SourceQuestion& q) { return q.type == kCaseAnalysis; }),
                             bank.questions.end());
        TestFolder folder({bank});
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        QVERIFY(!selector->Check4->isVisible());
        QVERIFY(selector->Check5->isVisible());
        QCOMPARE(selector->Check5->text(), QStringLiteral("综合题（1）"));
        // When the case box is hidden, the composite box moves up into its place.
        QCOMPARE(selector->Check5->geometry().top(), selector->Check4->geometry().top());

        // A filter that leaves no composite question keeps the composite box where it is.
        QTest::mouseClick(selector->Label6[2], Qt::LeftButton);
        QVERIFY(!selector->Check4->isVisible() && selector->Check5->isVisible());
    }

    void noCompositeHidesItsBox()
    {
        SourceBank bank = historyBank();
        bank.questions.erase(std::remove_if(bank.questions.begin(), bank.questions.end(),
                                            [](const SourceQuestion& q) { return q.type == kComposite; }),
                             bank.questions.end());
        TestFolder folder({bank});
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        QVERIFY(selector->Check4->isVisible());
        QVERIFY(!selector->Check5->isVisible());
    }

    void theFirstCountShowsTheWholeBankWithOtherTypes()
    {
        SourceBank bank = historyBank();
        bank.questions.push_back(makeQuestion(111, kOldCaseAnalysis, 1, QStringLiteral("1")));
        TestFolder folder({bank});
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        // The count at load includes 111, whose older case type has no box. Applying filter 0
        // counts only the five box types, giving 12.
        QCOMPARE(selector->Label1->text(), QStringLiteral("当前您挑选的试题数为：（13）"));
        QTest::mouseClick(selector->Label6[0], Qt::LeftButton);
        QCOMPARE(selector->Label1->text(), QStringLiteral("当前您挑选的试题数为：（12）"));
    }

    void aBankKeyWithoutChaptersOffersTheWholeBank()
    {
        TestFolder folder({historyBank()});
        forms().show<Mainbd>();
        RunState& s = runState();
        s.CurrentBankTable = QStringLiteral("13cpajjf");
        s.CurrentBankKey = QStringLiteral("nochapters");
        s.SubjectName = QStringLiteral("经济法基础");
        s.SetTitle = s.SubjectName;
        // With a bank key that yields no chapters, the list holds only the whole-bank row.
        QVERIFY(showChapterSelector());
        Selfzcs* selector = forms().find<Selfzcs>();
        QCOMPARE(selector->Label5.size(), size_t(1));
        QCOMPARE(selector->Label5[0]->text(), QStringLiteral("全部试题（12）"));
    }

    void nothingToDrawIsRefused()
    {
        TestFolder folder;   // no question is marked
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        // Chapter 2 with the marked filter selects nothing, because no question in the default
        // bank is marked.
        QTest::mouseClick(selector->Label5[2], Qt::LeftButton);
        QTest::mouseClick(selector->Label6[8], Qt::LeftButton);
        QCOMPARE(selector->SelectedCount, 0);
        RunState& s = runState();
        // These preset values must survive the refused start unchanged.
        s.TypeCounts = {3, 2, 1, 0, 0};
        s.QuestionCount = 6;
        s.ModeName = QStringLiteral("全真模拟");
        s.MarkScoring = true;
        const QString titleBefore = s.SetTitle;
        QTest::mouseClick(selector->Command2, Qt::LeftButton);
        QCOMPARE(fake().messageTexts(), QStringList{QStringLiteral("题目数量不能为零！")});
        // The refusal comes as a single message with an Ok button and the program's title.
        QCOMPARE(fake().messages.back().title, QStringLiteral("勤思软件工作室"));
        QCOMPARE(fake().messages.back().buttons, MessageButtons::Ok);
        QCOMPARE(forms().find<Selfzcs>(), selector);
        QVERIFY(forms().find<Formlxty>() == nullptr);
        // A refused start leaves the run state's selection as it was.
        QCOMPARE(s.TypeCounts, (Counts{3, 2, 1, 0, 0}));
        QCOMPARE(s.QuestionCount, 6);
        QCOMPARE(s.ModeName, QStringLiteral("全真模拟"));
        QVERIFY(s.MarkScoring);
        QCOMPARE(s.SetTitle, titleBefore);
    }

    void aRefusedStartLeavesTheSelectionAsItWas_data()
    {
        QTest::addColumn<bool>("test");          // "章节测试", else "章节练习"
        QTest::addColumn<int>("filter");
        QTest::addColumn<bool>("bankRefuses");   // the bank refuses to flag a question
        QTest::addColumn<QString>("message");
        // Filter 6 in chapter 1 matches only 106, a multiple-choice question. With the
        // multiple-choice box unticked, nothing is left to draw. The refusal message names the
        // mode only when the bank fails to write the selection.
        QTest::newRow("practice, nothing to draw") << false << 6 << false << QStringLiteral("题目数量不能为零！");
        QTest::newRow("test, nothing to draw") << true << 6 << false << QStringLiteral("题目数量不能为零！");
        QTest::newRow("practice, the bank refuses") << false << 0 << true << QStringLiteral("练习题目没有选出来");
        QTest::newRow("test, the bank refuses") << true << 0 << true << QStringLiteral("试卷无法生成");
    }

    void aRefusedStartLeavesTheSelectionAsItWas()
    {
        QFETCH(bool, test);
        QFETCH(int, filter);
        QFETCH(bool, bankRefuses);
        QFETCH(QString, message);
        TestFolder folder({historyBank()});
        // The trigger aborts every insert into the selection table. The start fails after the
        // questions are counted but before the set is built.
        if (bankRefuses)
            QVERIFY(folder.executeOnQuestions(QStringLiteral(
                "create trigger refuse before insert on selection "
                "begin select raise(abort, 'refused'); end")));
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        QTest::mouseClick(selector->Label5[1], Qt::LeftButton);
        QTest::mouseClick(selector->Check2, Qt::LeftButton);
        QTest::mouseClick(selector->Label6[filter], Qt::LeftButton);
        // Values that no start would write, so that any write shows.
        RunState& s = runState();
        s.TypeCounts = {9, 9, 9, 9, 9};
        s.QuestionCount = 45;
        s.ModeName = QStringLiteral("before");
        s.SetTitle = QStringLiteral("the title before");
        // Snapshot of the selection fields, taken after the sentinels are written.
        const SetSelection before = s.selection();
        QTest::mouseClick(test ? selector->Command1 : selector->Command2, Qt::LeftButton);

        QCOMPARE(fake().messages.size(), size_t(1));
        QVERIFY2(fake().lastMessage().startsWith(message), qPrintable(fake().lastMessage()));
        QCOMPARE(forms().find<Selfzcs>(), selector);
        QVERIFY(forms().find<Formlxty>() == nullptr && forms().find<Formcsdt>() == nullptr);
        QCOMPARE(s.TypeCounts, before.TypeCounts);
        QCOMPARE(s.SetTitle, before.SetTitle);
        QCOMPARE(s.QuestionCount, before.QuestionCount);
        QCOMPARE(s.ModeName, before.ModeName);
        QCOMPARE(s.MarkScoring, before.MarkScoring);
        QCOMPARE(s.CaseBoardActive, before.CaseBoardActive);
        // No question set is left open after a refusal.
        QVERIFY(!s.CurrentSet);
    }

    // After a refused start, the mock exam still offers the stored counts: the notice counts them and
    // "保存" on its settings screen writes them back unchanged, never the refused start's zeros.
    void aMockExamAfterARefusedStartKeepsTheStoredCounts_data()
    {
        QTest::addColumn<bool>("test");
        QTest::newRow("after a refused practice") << false;
        QTest::newRow("after a refused test") << true;
    }

    void aMockExamAfterARefusedStartKeepsTheStoredCounts()
    {
        QFETCH(bool, test);
        TestFolder folder({historyBank()});
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        const QString title = runState().SetTitle;
        // Chapter 1 under a history filter that selects nothing there.
        QTest::mouseClick(selector->Label5[1], Qt::LeftButton);
        QTest::mouseClick(selector->Check2, Qt::LeftButton);
        // Filter 6 with multiple choice unticked selects nothing in chapter 1, so the start is
        // refused.
        QTest::mouseClick(selector->Label6[6], Qt::LeftButton);
        QTest::mouseClick(test ? selector->Command1 : selector->Command2, Qt::LeftButton);
        QCOMPARE(fake().messageTexts(), QStringList{QStringLiteral("题目数量不能为零！")});

        // The whole bank and filter 0 are chosen again before the mock exam.
        QTest::mouseClick(selector->Label5[0], Qt::LeftButton);
        QTest::mouseClick(selector->Label6[0], Qt::LeftButton);
        QTest::mouseClick(selector->Command3, Qt::LeftButton);
        Fmksxz* notice = forms().find<Fmksxz>();
        QVERIFY(notice && notice->isVisible());
        QCOMPARE(notice->Label5->text(), title);
        // The notice clamps the stored counts (24, 14, 0, 4, 1) to the bank's (6, 3, 1, 1, 1).
        // This gives 6 + 3 + 0 + 1 + 1 = 11.
        QVERIFY2(notice->Label13->text().startsWith(QStringLiteral("共 11 题")), qPrintable(notice->Label13->text()));

        QTest::mouseClick(notice->Command1, Qt::LeftButton);
        FmKsst* settings = forms().find<FmKsst>();
        QVERIFY(settings && settings->isVisible());
        const QStringList shown = {settings->CountBox[0]->text(), settings->CountBox[1]->text(), settings->CountBox[2]->text(),
                                   settings->CountBox[3]->text(), settings->CountBox[4]->text()};
        // The settings screen shows the clamped counts. The true/false 0 comes from the stored
        // count, not from the bank.
        QCOMPARE(shown, (QStringList{"6", "3", "0", "1", "1"}));
        QTest::mouseClick(settings->SaveButton, Qt::LeftButton);
        const Counts saved = {6, 3, 0, 1, 1};
        // Each count is read back from its regid column named in kCountFields, in box order.
        for (size_t slot = 0; slot < saved.size(); ++slot)
            QCOMPARE(folder.scoreValue(QStringLiteral("select %1 from regid").arg(QLatin1String(kCountFields[slot]))).toInt(),
                     saved[slot]);
    }

    void chapterTestDrawsItsPaperOnTheTestBoard()
    {
        TestFolder folder({historyBank()});
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        // Set beforehand so that the later check can show that a chapter test turns mark scoring
        // off.
        runState().MarkScoring = true;
        QTest::mouseClick(selector->Label5[1], Qt::LeftButton);
        QTest::mouseClick(selector->Check2, Qt::LeftButton);

        // With nothing to draw it is refused like a practice, and the selector stays.
        QTest::mouseClick(selector->Label6[6], Qt::LeftButton);
        QTest::mouseClick(selector->Command1, Qt::LeftButton);
        QCOMPARE(fake().messageTexts(), QStringList{QStringLiteral("题目数量不能为零！")});
        QCOMPARE(forms().find<Selfzcs>(), selector);

        // Wrong once or more in chapter 1, without multiple choice, matches 104 and 107. So the
        // counts are {1, 0, 1, 0, 0}.
        QTest::mouseClick(selector->Label6[4], Qt::LeftButton);
        QTest::mouseClick(selector->Command1, Qt::LeftButton);
        const RunState& s = runState();
        QCOMPARE(s.ModeName, QStringLiteral("章节测试"));
        QVERIFY(!s.MarkScoring);
        QCOMPARE(s.TypeCounts, (Counts{1, 0, 1, 0, 0}));
        QCOMPARE(s.QuestionCount, 2);
        QCOMPARE(s.SetTitle, QStringLiteral("经济法基础第一章 总论"));
        QCOMPARE(s.ChapterCondition, QStringLiteral(" and zh= 1"));
        QCOMPARE(s.HistoryFilter, sql::historyFilter(4));
        // The only message shown is the earlier refusal; the test itself starts without one.
        QCOMPARE(fake().messages.size(), size_t(1));

        // The paper is every matching question: 104 (single, wrong once) and 107 (true/false).
        QVERIFY(forms().find<Selfzcs>() == nullptr);
        Formcsdt* board = forms().find<Formcsdt>();
        QVERIFY(board && board->isVisible());
        QCOMPARE(s.SetSize, 2);
        s.CurrentSet->moveFirst();
        QCOMPARE(s.CurrentSet->field(QStringLiteral("id")).toInt(), 104);
        s.CurrentSet->moveLast();
        QCOMPARE(s.CurrentSet->field(QStringLiteral("id")).toInt(), 107);
    }

    void mockExamCountsTheWholeBankAndShowsTheNotice()
    {
        TestFolder folder({historyBank()});
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        const QString title = runState().SetTitle;
        // The chapter and filter chosen here are dropped, because a mock exam always counts the
        // whole bank.
        QTest::mouseClick(selector->Label5[2], Qt::LeftButton);
        QTest::mouseClick(selector->Label6[5], Qt::LeftButton);
        QTest::mouseClick(selector->Command3, Qt::LeftButton);
        const RunState& s = runState();
        QVERIFY(s.MarkScoring);
        QCOMPARE(s.ModeName, QStringLiteral("全真模拟"));
        QCOMPARE(s.ChapterText, QStringLiteral("全部试题"));
        QVERIFY(s.ChapterCondition.isEmpty() && s.HistoryFilter.isEmpty());
        QCOMPARE(s.BankTypeCounts, (Counts{6, 3, 1, 1, 1}));
        // The notice clamps the stored counts (24, 14, 0, 4, 1) to the whole bank's.
        QCOMPARE(s.TypeCounts, (Counts{6, 3, 0, 1, 1}));
        QCOMPARE(s.SetTitle, title);
        QVERIFY(forms().find<Selfzcs>() == nullptr);
        QVERIFY(forms().find<Fmksxz>() && forms().find<Fmksxz>()->isVisible());
    }

    void backImageReturnsToTheMainBoard()
    {
        TestFolder folder;
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        // The back image closes the selector and shows the main board again. The question database
        // is left open.
        QTest::mouseClick(selector->Image1, Qt::LeftButton);
        QVERIFY(forms().find<Selfzcs>() == nullptr);
        QVERIFY(forms().find<Mainbd>() && forms().find<Mainbd>()->isVisible());
        QVERIFY(runState().QuestionDb.isOpen());
    }

    void closingTheWindowGoesBackToo()
    {
        TestFolder folder;
        Selfzcs* selector = openSelector();
        QVERIFY(selector);
        // Closing the window takes the same way back as the back image.
        selector->close();
        QVERIFY(forms().find<Selfzcs>() == nullptr);
        QVERIFY(forms().find<Mainbd>() && forms().find<Mainbd>()->isVisible());
    }

    void anUnreadableBankKeepsTheMainBoard()
    {
        TestFolder folder;
        auto& main = forms().show<Mainbd>();
        // With the question database file removed, the selector cannot load the bank.
        QVERIFY(QFile::remove(questionDbPath()));
        QTest::mouseClick(main.Command1, Qt::LeftButton);
        QCOMPARE(fake().messages.size(), size_t(1));
        // A single Stop message names test.dat. The main board stays as the same instance, and the
        // file is not created again.
        QVERIFY(fake().lastMessage().contains(QStringLiteral("test.dat")));
        QCOMPARE(fake().messages.back().icon, MessageIcon::Stop);
        QVERIFY(forms().find<Selfzcs>() == nullptr);
        QCOMPARE(forms().find<Mainbd>(), &main);
        QVERIFY(!QFile::exists(questionDbPath()));
    }
};

// The moc include is needed because the Q_OBJECT test class is declared in this .cpp file.
QTEST_MAIN(ChapterSelectorTest)
#include "test_chapter_selector.moc"
