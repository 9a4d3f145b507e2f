/*
 * Tests the mock-exam notice and the exam settings screen that opens from it. Each test builds a
 * throwaway folder with a question bank and settings, picks the mock exam the way the chapter
 * selector does, then shows a form through `forms()` and checks its labels, layout rectangles and
 * boxes. The run state from `runState()` links the two screens: the notice reads counts clamped to
 * the bank, and the settings screen writes saved values both into the run state and into the
 * `regid` row, which tests read back through the folder. Saving, validation and refusal messages
 * are checked through the fake platform's recorded messages and beeps.
 */
#include "ExamFixture.h"
#include "exam/Formcsdt.h"
#include "platform/GapLabel.h"
#include "settings/FmKsst.h"
#include "settings/Fmksxz.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"
#include "support/TextEntry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QtTest>

namespace {
// A bank of the given numbers of questions of the types 1, 2, 3, 5, 6.
SourceBank bankOf(const std::array<int, 5>& counts)
{
    // The standard chapter bank is kept only for its chapter details; its questions are dropped so
    // the counts below are the only questions it holds.
    SourceBank bank = standardChapterBank();
    bank.questions.clear();
    // Ids run on across all types, so counts {2, 1, 0, 0, 0} give single-choice ids 1 and 2 and a
    // multiple-choice id 3.
    int id = 1;
    for (int type : kCountedTypes)
        for (int i = 0; i < counts[static_cast<size_t>(typeSlot(type))]; ++i, ++id)
            bank.questions.push_back(makeQuestion(id, type, 1, QStringLiteral("1")));
    return bank;
}

// Counts beyond the per-type limits the settings screen enforces (for example 120 single-choice
// against the 100 that may be saved). Validation tests therefore hit those limits and not the
// bank's size.
const std::array<int, 5> kRoomyBank{120, 70, 110, 45, 2};

// The chapter selector's "全真模拟": bank counted, mode set.
void chooseMockExam()
{
    // The bank must be selected and counted before the mode is set, so that `TypeCounts` and
    // `BankTypeCounts` exist when a notice or settings form fills itself.
    examfixture::selectChapterBank();
    examfixture::countBankTypes();
    RunState& s = runState();
    s.MarkScoring = true;
    s.ModeName = QStringLiteral("全真模拟");
    s.ChapterText = QStringLiteral("全部试题");
}

void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

void retype(QLineEdit* box, const QString& text)
{
    box->clear();
    QTest::keyClicks(box, text);
}

QVariant regid(TestFolder& folder, const char* field)
{
    // Reads one column of the `regid` row straight from the folder's score database, so a test
    // sees what was stored rather than what the run state holds.
    return folder.scoreValue(QStringLiteral("select %1 from regid").arg(QLatin1String(field)));
}
}

class ExamSettingsTest : public QObject {
    Q_OBJECT
private slots:
    // Resetting both before and after each test keeps open forms and run-state values from leaking
    // between tests.
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    void theNoticeClampsAndDescribesThePaper()
    {
        AppSettings settings = standardSettings();
        // Each wanted count is clamped to the bank's count for its type: 50 becomes 12, 14 becomes
        // 6, 4 becomes 3, and 0 and 1 stay as they are.
        settings.MN = {50, 14, 0, 4, 1};
        TestFolder folder({standardChapterBank()}, settings);   // 12, 6, 6, 3, 3 questions
        chooseMockExam();
        Fmksxz& notice = forms().show<Fmksxz>();
        QCOMPARE(runState().TypeCounts, (std::array<int, 5>{12, 6, 0, 3, 1}));
        QCOMPARE(notice.windowTitle(), QStringLiteral("考生须知"));
        QCOMPARE(notice.Label5->text(), QStringLiteral("经济法基础"));
        QCOMPARE(notice.Label6->text(), QStringLiteral("考试时间为 120 分钟，开考 0 分钟后可以交卷"));
        // The notice works out each line's total as count times mark: 12 × 1 = 12 and 6 × 1.5 = 9.
        // Together with 3 × 14 = 42 and 1 × 0 = 0, that gives the 22 questions and 63 marks in the
        // summary.
        QCOMPARE(notice.Label7->text(), QStringLiteral("单项选择共 12 题，每题 1 分，共 12 分"));
        QCOMPARE(notice.Label8->text(), QStringLiteral("多项选择共 6 题，每题 1.5 分，共 9 分"));
        // A true/false count of 0 hides its line even though the bank has such questions.
        QVERIFY(notice.Label9->isHidden());
        QVERIFY(notice.Label15->isHidden());
        QVERIFY(!notice.Label10->isHidden());
        // With the true/false line hidden, the case line moves up to 2880, the place the
        // true/false line would have used. The composite line then sits one 480-unit step below,
        // at 3360.
        QCOMPARE(notice.design().currentRect(notice.Label10).top(), 2880.0);
        QCOMPARE(notice.Label10->text(), QStringLiteral("案例分析共 3 题，每题 14 分，共 42 分"));
        QCOMPARE(notice.Label14->text(), QStringLiteral("综合题共 1 题，每题 0 分，共 0 分"));
        QCOMPARE(notice.design().currentRect(notice.Label14).top(), 3360.0);
        QCOMPARE(notice.Label13->text(), QStringLiteral("共 22 题，合计 63 分"));
    }

    void linesMissingFromTheBankLeaveTheirPlace()
    {
        TestFolder folder({bankOf({30, 20, 0, 0, 2})});
        chooseMockExam();
        Fmksxz& notice = forms().show<Fmksxz>();
        // With no true/false or case questions in the bank, both of those lines are hidden. The
        // composite line then takes the first free place after the multiple-choice line, at 2880,
        // as in the first test.
        QVERIFY(notice.Label9->isHidden());
        QVERIFY(notice.Label10->isHidden());
        QVERIFY(!notice.Label14->isHidden());
        QCOMPARE(notice.design().currentRect(notice.Label14).top(), 2880.0);
        QCOMPARE(notice.Label8->text(), QStringLiteral("多项选择共 14 题，每题 1.5 分，共 21 分"));
    }

    void theDeductionIsStatedWithTheTrueFalseLine()
    {
        TestFolder folder;
        chooseMockExam();
        // Setting the counts after the bank is counted stands in for a paper of 2 single-choice
        // and 2 true/false questions. The multiple-choice line still shows with a count of 0,
        // unlike the hidden true/false line in the first test.
        runState().TypeCounts = {2, 0, 2, 0, 0};
        Fmksxz& notice = forms().show<Fmksxz>();
        QVERIFY(!notice.Label8->isHidden());
        QCOMPARE(notice.Label8->text(), QStringLiteral("多项选择共 0 题，每题 1.5 分，共 0 分"));
        QCOMPARE(notice.Label9->text(), QStringLiteral("判断选择共 2 题，每题 0 分，共 0 分"));
        QVERIFY(!notice.Label15->isHidden());
        QCOMPARE(notice.Label15->text(), QStringLiteral("判断题做错倒扣 0.5分，本类试题最低零分"));
    }

    void startingDrawsThePaperUnderTheMockTitle()
    {
        TestFolder folder;
        chooseMockExam();
        Fmksxz& notice = forms().show<Fmksxz>();
        // The start button builds the paper from the counted types, names it after the subject
        // plus the mode, closes the notice and opens the answer board.
        click(notice.Command2);
        const RunState& s = runState();
        QCOMPARE(s.SetTitle, QStringLiteral("经济法基础全真模拟"));
        QCOMPARE(s.QuestionCount, 22);
        QCOMPARE(s.SetSize, 22);
        QVERIFY(!forms().find<Fmksxz>());
        Formcsdt* board = forms().find<Formcsdt>();
        QVERIFY(board && board->isVisible());
        QVERIFY(board->windowTitle().startsWith(QStringLiteral("经济法基础全真模拟——共22题")));
    }

    void aPaperOfNoQuestionsIsRefused()
    {
        TestFolder folder;
        FakePlatform& fake = static_cast<FakePlatform&>(platform());
        chooseMockExam();
        // An all-zero count array means the paper would be empty. Starting must then show one
        // message, leave the notice open, open no board and leave the title untouched.
        runState().TypeCounts = {};
        Fmksxz& notice = forms().show<Fmksxz>();
        click(notice.Command2);
        QCOMPARE(fake.messageTexts(), QStringList{"题目数量不能为零！"});
        QCOMPARE(forms().find<Fmksxz>(), &notice);
        QVERIFY(!forms().find<Formcsdt>());
        QCOMPARE(runState().SetTitle, QStringLiteral("经济法基础"));
    }

    void theNoticeAndTheSettingsOpenEachOther()
    {
        TestFolder folder;
        chooseMockExam();
        click(forms().show<Fmksxz>().Command1);
        QVERIFY(!forms().find<Fmksxz>());
        FmKsst* settings = forms().find<FmKsst>();
        QVERIFY(settings && settings->isVisible());
        QCOMPARE(settings->windowTitle(), QStringLiteral("全真模拟考试设置"));
        // `close()` returning false shows the settings window refuses to close by itself; the back
        // button is the only way out shown here.
        QVERIFY(!settings->close());   // no control box
        click(settings->BackButton);
        QVERIFY(!forms().find<FmKsst>());
        QVERIFY(forms().find<Fmksxz>());
    }

    void settingsOpenWithTheRunStateValues()
    {
        TestFolder folder({bankOf(kRoomyBank)});
        chooseMockExam();
        FmKsst& screen = forms().show<FmKsst>();
        QCOMPARE(screen.Text1->text(), QStringLiteral("120"));
        QCOMPARE(screen.Text2->text(), QStringLiteral("0"));
        // The roomy bank holds 120 single-choice questions, so the setting of 24 is shown
        // unclamped. Each line's total uses the shown values: 24 × 1 = 24 and 14 × 1.5 = 21.
        QCOMPARE(screen.CountBox[0]->text(), QStringLiteral("24"));
        QCOMPARE(screen.MarkBox[1]->text(), QStringLiteral("1.5"));
        QCOMPARE(screen.MarkBox[3]->text(), QStringLiteral("14"));
        QCOMPARE(screen.TypeLine[0]->text(), QStringLiteral("单项选择共      题，每题      分，共 24 分"));
        QCOMPARE(screen.TypeLine[1]->text(), QStringLiteral("多项选择共      题，每题      分，共 21 分"));
        QCOMPARE(screen.Summary->text(), QStringLiteral("共 43 题，合计  101 分"));
        QVERIFY(screen.TypeLine[4]->isHidden());   // composite questions are not offered
        QVERIFY(screen.Option1[2]->isChecked());
        // The third option stands for a half-mark deduction, matching the run state's default.
        QCOMPARE(screen.chosenDeduction(), 0.5f);
    }

    void theDeductionOptionFollowsTheSetting_data()
    {
        QTest::addColumn<float>("deduction");
        QTest::addColumn<int>("option");
        QTest::addColumn<float>("chosen");
        QTest::newRow("none") << 0.0f << 0 << 0.0f;
        QTest::newRow("one") << 1.0f << 1 << 1.0f;
        QTest::newRow("half") << 0.5f << 2 << 0.5f;
        // A deduction other than 0, 1 or 0.5 selects the first option, so saving afterwards would
        // store 0 and not the original 0.3.
        QTest::newRow("other") << 0.3f << 0 << 0.0f;
    }
    void theDeductionOptionFollowsTheSetting()
    {
        QFETCH(float, deduction);
        QFETCH(int, option);
        QFETCH(float, chosen);
        TestFolder folder;
        chooseMockExam();
        runState().WrongDeduction = deduction;
        FmKsst& screen = forms().show<FmKsst>();
        QVERIFY(screen.Option1[static_cast<size_t>(option)]->isChecked());
        QCOMPARE(screen.chosenDeduction(), chosen);
    }

    void boxesTakeOnlyWhatTheirNumberNeeds()
    {
        TestFolder folder({bankOf(kRoomyBank)});
        FakePlatform& fake = static_cast<FakePlatform&>(platform());
        chooseMockExam();
        FmKsst& screen = forms().show<FmKsst>();
        // The minutes box keeps digits only. The letter and point are dropped without a beep.
        retype(screen.Text1, QStringLiteral("1a.2"));
        QCOMPARE(screen.Text1->text(), QStringLiteral("12"));
        QCOMPARE(fake.beeps, 0);
        // A mark box takes one decimal point. Typing `1.5.x` keeps `1.5` and beeps once, so the
        // refused characters in this box are counted differently from the minutes box.
        retype(screen.MarkBox[0], QStringLiteral("1.5.x"));
        QCOMPARE(screen.MarkBox[0]->text(), QStringLiteral("1.5"));
        QCOMPARE(fake.beeps, 1);
        QTest::keyClick(screen.MarkBox[0], Qt::Key_Backspace);
        QCOMPARE(screen.MarkBox[0]->text(), QStringLiteral("1."));
        QTest::keyClicks(screen.MarkBox[0], QStringLiteral("5"));
        // A count box takes at most three characters, so `12345` stops at `123`. Because that is
        // above the bank's 70 multiple-choice questions, it becomes 70.
        retype(screen.CountBox[1], QStringLiteral("12345"));
        QCOMPARE(screen.CountBox[1]->text(), QStringLiteral("70"));   // three characters at most, then the bank's 70
        retype(screen.CountBox[0], QStringLiteral("99"));
        // The mark box now holds 1.5 again, so 99 single-choice questions give 99 × 1.5 = 148.5 in
        // that line's total, which is refreshed as the count is typed.
        QCOMPARE(screen.TypeLine[0]->text(), QStringLiteral("单项选择共      题，每题      分，共 148.5 分"));
    }

    // A stored value longer than what may be typed is shown whole and saved as it was.
    void storedValuesAreShownWholeAndKept()
    {
        TestFolder folder({bankOf(kRoomyBank)});
        chooseMockExam();
        runState().TypeMarks[0] = 12.5f;
        runState().TypeMarks[1] = 0.25f;
        runState().TypeMarks[2] = 0.3f;
        runState().TypeMarks[3] = 7.25f;
        FmKsst& screen = forms().show<FmKsst>();
        QCOMPARE(screen.MarkBox[0]->text(), QStringLiteral("12.5"));
        QCOMPARE(screen.MarkBox[1]->text(), QStringLiteral("0.25"));
        QCOMPARE(screen.MarkBox[3]->text(), QStringLiteral("7.25"));
        // Values longer than three characters must fit inside the box without clipping. The check
        // compares the text's drawn width with the box's content width.
        for (QLineEdit* box : {screen.MarkBox[0], screen.MarkBox[1], screen.MarkBox[3]})
            QVERIFY2(QFontMetrics(box->font()).horizontalAdvance(box->text()) <= box->contentsRect().width(),
                     qPrintable(box->text()));
        QCOMPARE(screen.MarkBox[2]->font(), screen.CountBox[2]->font());   // a short value keeps the design font
        // Saves a picture of the screen for looking at by eye; nothing is compared against it.
        screen.grab().save(QStringLiteral("/tmp/h10a_mock_settings_whole.png"));
        click(screen.SaveButton);
        QCOMPARE(regid(folder, "DFdaixt").toDouble(), 12.5);
        QCOMPARE(regid(folder, "DFduoxt").toDouble(), 0.25);
        QCOMPARE(regid(folder, "DFbudxt").toDouble(), 7.25);
        // The stored 0.3 must equal the decimal 0.3 rather than the float 0.3 widened to double,
        // so saving goes through the shown decimal text.
        QCOMPARE(regid(folder, "DFpaixt").toDouble(), 0.3);   // not 0.30000001192092896
        QCOMPARE(runState().TypeMarks[1], 0.25f);

        // The learner's own editing holds to three characters again.
        screen.MarkBox[3]->setFocus();
        screen.MarkBox[3]->end(false);
        // Removing the last digit of `7.25` leaves `7.2`. Typing `5` is then refused because three
        // characters are already there, even though a four-character value was accepted from
        // storage.
        QTest::keyClick(screen.MarkBox[3], Qt::Key_Backspace);
        QCOMPARE(screen.MarkBox[3]->text(), QStringLiteral("7.2"));
        QTest::keyClicks(screen.MarkBox[3], QStringLiteral("5"));
        QCOMPARE(screen.MarkBox[3]->text(), QStringLiteral("7.2"));
    }

    // The bank tool writes the marks of the settings source as written, too.
    void builtMarksAreTheirDecimals()
    {
        AppSettings settings = standardSettings();
        // Building the folder with these float marks must still store them as the decimals they
        // were written as, like the save path checked above.
        settings.DF = {0.3f, 1.1f, 0.7f, 2.2f, 0};
        settings.QF = 0.1f;
        TestFolder folder({bankOf(kRoomyBank)}, settings);
        QCOMPARE(regid(folder, "DFdaixt").toDouble(), 0.3);
        QCOMPARE(regid(folder, "DFduoxt").toDouble(), 1.1);
        QCOMPARE(regid(folder, "DFpaixt").toDouble(), 0.7);
        QCOMPARE(regid(folder, "DFbudxt").toDouble(), 2.2);
        QCOMPARE(regid(folder, "QF").toDouble(), 0.1);
    }

    void numberBoxesHoldForEveryWayIn_data()
    {
        QTest::addColumn<QString>("boxName");
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("after");
        // Each row is tried both by pasting from the context menu and by dropping text, the routes
        // that bypass the per-key filtering tested above.
        for (TextEntryWay way : {TextEntryWay::MenuPaste, TextEntryWay::Drop}) {
            const QString name = nameOfWay(way);
            const int w = static_cast<int>(way);
            QTest::newRow(qPrintable(name + " letters")) << "Text1" << w << "12" << "a" << "12";
            // Text containing any refused character is refused as a whole. `3x` adds nothing
            // rather than adding `3`.
            QTest::newRow(qPrintable(name + " a number then letters")) << "Text2" << w << "" << "3x" << "";
            QTest::newRow(qPrintable(name + " a second point")) << "Text7" << w << "1." << ".5" << "1.";
            // Text that would go past three characters is refused whole rather than cut: `1` plus
            // `234` stays `1`.
            QTest::newRow(qPrintable(name + " past three characters")) << "Text3" << w << "1" << "234" << "1";
            QTest::newRow(qPrintable(name + " digits")) << "Text1" << w << "1" << "05" << "105";
            QTest::newRow(qPrintable(name + " a mark")) << "Text8" << w << "" << "0.5" << "0.5";
        }
    }

    void numberBoxesHoldForEveryWayIn()
    {
        QFETCH(QString, boxName);
        QFETCH(int, way);
        QFETCH(QString, before);
        QFETCH(QString, entered);
        QFETCH(QString, after);
        TestFolder folder({bankOf(kRoomyBank)});
        chooseMockExam();
        FmKsst& screen = forms().show<FmKsst>();
        auto* box = screen.findChild<QLineEdit*>(boxName);
        QVERIFY(box);
        // `setText` puts the starting value in place without going through the input rules, so
        // only `enterText` is being tested.
        box->setText(before);
        enterText(box, entered, static_cast<TextEntryWay>(way));
        QCOMPARE(box->text(), after);
    }

    void aCountAboveTheBankBecomesTheBankCount()
    {
        TestFolder folder;   // 12 single-choice questions
        chooseMockExam();
        FmKsst& screen = forms().show<FmKsst>();
        // The default folder's bank has 12 single-choice questions, so the setting of 24 is
        // clamped as the screen fills. The summary count is then 12 + 6 + 0 + 3 + 1 = 22.
        QCOMPARE(screen.CountBox[0]->text(), QStringLiteral("12"));   // the setting of 24, clamped on filling
        retype(screen.CountBox[0], QStringLiteral("9"));
        QCOMPARE(screen.CountBox[0]->text(), QStringLiteral("9"));
        // Adding a second 9 gives 99, above the bank's 12, so the box is set back to 12 as soon as
        // the limit is passed.
        QTest::keyClicks(screen.CountBox[0], QStringLiteral("9"));
        QCOMPARE(screen.CountBox[0]->text(), QStringLiteral("12"));
        QCOMPARE(screen.summaryCount(), 12 + 6 + 0 + 3 + 1);
    }

    void defaultsAreShownButNotSaved()
    {
        AppSettings settings = standardSettings();
        settings.Tt = 90;
        settings.MN = {5, 5, 5, 1, 0};
        TestFolder folder({bankOf(kRoomyBank)}, settings);
        FakePlatform& fake = static_cast<FakePlatform&>(platform());
        chooseMockExam();
        FmKsst& screen = forms().show<FmKsst>();
        // The defaults button fills the screen with the built-in values (120 minutes, 43
        // questions, 101 marks, half-mark deduction) and says they take effect after saving. Until
        // then the row and the run state keep the folder's 90 minutes.
        click(screen.DefaultButton);
        QCOMPARE(fake.messageTexts(), QStringList{"已恢复成默认，保存后更新！"});
        QCOMPARE(screen.Text1->text(), QStringLiteral("120"));
        QCOMPARE(screen.Summary->text(), QStringLiteral("共 43 题，合计  101 分"));
        QCOMPARE(screen.summaryMarks(), 101.0f);
        QVERIFY(screen.Option1[2]->isChecked());
        QCOMPARE(regid(folder, "Tt").toInt(), 90);
        QCOMPARE(runState().ExamMinutes, 90);
    }

    void savingChecksTheValues_data()
    {
        QTest::addColumn<QString>("examMinutes");
        QTest::addColumn<QString>("submitMinutes");
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("message");
        const QString badTime = QStringLiteral("考试时间设置不正确，请重新调整！");
        const QString tooMany = QStringLiteral("题量设置超过题库限制，请重新调整！");
        const QString saved = QStringLiteral("已保存修改并更新参数！");
        QTest::newRow("empty time") << "" << "0" << 0 << "24" << badTime;
        QTest::newRow("2 minutes") << "2" << "0" << 0 << "24" << badTime;
        // Three minutes is the shortest exam accepted, and the hand-in time may equal it. Hand-in
        // after the end, as in 30 against 31, is refused.
        QTest::newRow("3 and 3") << "3" << "3" << 0 << "24" << saved;
        QTest::newRow("hand-in after the end") << "30" << "31" << 0 << "24" << badTime;
        // The limits are fixed per type (100 single-choice, 60 multiple-choice, 100 true/false, 40
        // case) and lie below the roomy bank's counts, so these rows test the limits rather than
        // the bank.
        QTest::newRow("100 single") << "120" << "0" << 0 << "100" << saved;
        QTest::newRow("101 single") << "120" << "0" << 0 << "101" << tooMany;
        QTest::newRow("61 multiple") << "120" << "0" << 1 << "61" << tooMany;
        QTest::newRow("60 multiple") << "120" << "0" << 1 << "60" << saved;
        QTest::newRow("101 true/false") << "120" << "0" << 2 << "101" << tooMany;
        QTest::newRow("41 case") << "120" << "0" << 3 << "41" << tooMany;
        QTest::newRow("40 case") << "120" << "0" << 3 << "40" << saved;
    }
    void savingChecksTheValues()
    {
        QFETCH(QString, examMinutes);
        QFETCH(QString, submitMinutes);
        QFETCH(int, slot);
        QFETCH(QString, count);
        QFETCH(QString, message);
        TestFolder folder({bankOf(kRoomyBank)});
        FakePlatform& fake = static_cast<FakePlatform&>(platform());
        chooseMockExam();
        const std::array<int, 5> countsBefore = runState().TypeCounts;
        FmKsst& screen = forms().show<FmKsst>();
        retype(screen.Text1, examMinutes);
        retype(screen.Text2, submitMinutes);
        retype(screen.CountBox[static_cast<size_t>(slot)], count);
        click(screen.SaveButton);
        QCOMPARE(fake.messageTexts(), QStringList{message});
        // Every message here is a plain OK box under the program's fixed title.
        QCOMPARE(fake.messages.front().buttons, MessageButtons::Ok);
        QCOMPARE(fake.messages.front().title, QStringLiteral("勤思软件工作室"));
        const bool accepted = message == QStringLiteral("已保存修改并更新参数！");
        QCOMPARE(runState().ExamMinutes, accepted ? examMinutes.toInt() : 120);
        QCOMPARE(regid(folder, "Tt").toInt(), accepted ? examMinutes.toInt() : 120);
        // On refusal the run state keeps the counts it had and the row keeps the folder's
        // settings, so nothing is partly saved.
        QCOMPARE(runState().TypeCounts[static_cast<size_t>(slot)], accepted ? count.toInt() : countsBefore[static_cast<size_t>(slot)]);
        QCOMPARE(regid(folder, kCountFields[static_cast<size_t>(slot)]).toInt(),
                 accepted ? count.toInt() : standardSettings().MN[static_cast<size_t>(slot)]);
        QCOMPARE(forms().find<FmKsst>(), &screen);   // the screen stays open either way
    }

    void aSaveReachesTheRowAndTheRunState()
    {
        TestFolder folder({bankOf(kRoomyBank)});
        chooseMockExam();
        FmKsst& screen = forms().show<FmKsst>();
        retype(screen.Text1, QStringLiteral("90"));
        retype(screen.Text2, QStringLiteral("30"));
        const QStringList counts{"50", "20", "10", "5", "2"};
        const QStringList marks{"1", "2", "1", "5", "10"};
        for (size_t i = 0; i < 5; ++i) {
            // `setText` fills all five types, including composite, past the typing rules, so this
            // test checks only what saving copies.
            screen.CountBox[i]->setText(counts.at(static_cast<int>(i)));
            screen.MarkBox[i]->setText(marks.at(static_cast<int>(i)));
        }
        // Choosing the second option makes the deduction 1.0, stored in the `QF` column next to
        // the other values.
        click(screen.Option1[1]);
        click(screen.SaveButton);

        const RunState& s = runState();
        QCOMPARE(s.ExamMinutes, 90);
        QCOMPARE(s.SubmitMinutes, 30);
        QCOMPARE(s.TypeCounts, (std::array<int, 5>{50, 20, 10, 5, 2}));
        QCOMPARE(s.TypeMarks, (std::array<float, 5>{1, 2, 1, 5, 10}));
        QCOMPARE(s.WrongDeduction, 1.0f);
        QCOMPARE(regid(folder, "Tj").toInt(), 30);
        QCOMPARE(regid(folder, "MNalixt").toInt(), 2);
        QCOMPARE(regid(folder, "DFalixt").toDouble(), 10.0);
        QCOMPARE(regid(folder, "QF").toDouble(), 1.0);

        // The main board reads the same values back, and the screen reopens with "1分".
        click(screen.BackButton);
        // Closing settings leads back to the notice, which is unloaded. Clearing the run state
        // before showing the main board proves the values come back from the row and not from
        // memory.
        forms().unload<Fmksxz>();
        runState() = RunState();
        forms().show<Mainbd>();
        QCOMPARE(runState().TypeCounts, (std::array<int, 5>{50, 20, 10, 5, 2}));
        QCOMPARE(runState().WrongDeduction, 1.0f);
        forms().unload<Mainbd>();
        // The settings screen clamps counts to `BankTypeCounts`, which the cleared run state no
        // longer has, so it is set again before reopening.
        runState().BankTypeCounts = kRoomyBank;
        QVERIFY(forms().show<FmKsst>().Option1[1]->isChecked());
    }

    void aRowThatCannotBeWrittenChangesNothing()
    {
        TestFolder folder({bankOf(kRoomyBank)});
        // A trigger that aborts every update of `regid` makes the save fail inside the database,
        // so the screen's error path can be checked.
        QSqlQuery(folder.scores()).exec(QStringLiteral("create trigger locked before update on regid begin select raise(abort, 'read-only'); end"));
        FakePlatform& fake = static_cast<FakePlatform&>(platform());
        chooseMockExam();
        FmKsst& screen = forms().show<FmKsst>();
        retype(screen.Text1, QStringLiteral("60"));
        click(screen.SaveButton);
        QCOMPARE(fake.messages.size(), size_t(1));
        // The failure message starts with the screen's own text and includes the database's error
        // text.
        QVERIFY(fake.lastMessage().startsWith(QStringLiteral("设置未能保存")));
        QVERIFY(fake.lastMessage().contains(QStringLiteral("read-only")));
        QCOMPARE(runState().ExamMinutes, 120);
        QCOMPARE(regid(folder, "Tt").toInt(), 120);
        // After the failed save the score database handle is left invalid.
        QVERIFY(!runState().ScoreDb.isValid());
    }

    void aBankWithoutTrueFalseQuestionsHidesTheirLines()
    {
        TestFolder folder({bankOf({30, 20, 0, 5, 0})});
        chooseMockExam();
        FmKsst& screen = forms().show<FmKsst>();
        QVERIFY(screen.TypeLine[2]->isHidden() && screen.CountBox[2]->isHidden() && screen.MarkBox[2]->isHidden());
        QVERIFY(screen.DeductionCaption->isHidden());
        for (QRadioButton* option : screen.Option1)
            QVERIFY(option->isHidden());
        // With the true/false row hidden, the case row moves into its place. Its boxes sit 60
        // units above its line text, at 1080 against 1140.
        QCOMPARE(screen.design().currentRect(screen.TypeLine[3]).top(), 1140.0);
        QCOMPARE(screen.design().currentRect(screen.CountBox[3]).top(), 1080.0);
        QCOMPARE(screen.design().currentRect(screen.MarkBox[3]).top(), 1080.0);
        QVERIFY(!screen.TypeLine[3]->isHidden());
    }
};

QTEST_MAIN(ExamSettingsTest)
#include "test_exam_settings.moc"
