#include "ExamFixture.h"
#include "exam/Form4.h"
#include "exam/Formcsdt.h"
#include "platform/ClickableLabel.h"
#include "settings/Fmksxz.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlQuery>
#include <QtTest>

namespace {
void click(QWidget* widget) { QTest::mouseClick(widget, Qt::LeftButton); }

// Answers the positions of the open paper with the given row letters ("" leaves one open), then
// hands in.
Form4* answerAndHandIn(Formcsdt& board, const QStringList& rows)
{
    for (const QString& row : rows) {
        for (QChar letter : row)
            click(board.Label3[static_cast<size_t>(letter.unicode() - u'A')]);
        click(board.Command2);
    }
    board.onCountdownTick();
    click(board.Command3);
    return forms().find<Form4>();
}

// Chapter 1 in paper order: keys A, B, C, D, ABD, AC, A, B, A, A.
const QStringList kSevenRight{"A", "B", "C", "D", "ABD", "AC", "A", "A", "B", ""};

QStringList entries(const QListWidget* list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}
}

using TypeMarkArray = std::array<float, 5>;
Q_DECLARE_METATYPE(TypeMarkArray)

class AnswerSheetTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    void showsEveryPositionTheRightCountAndTheFirstScore()
    {
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        Form4* sheet = answerAndHandIn(*board, kSevenRight);
        QVERIFY(sheet && sheet->isVisible());
        QVERIFY(board->isHidden());
        QCOMPARE(sheet->windowTitle(), QStringLiteral("经济法基础第一章 总论--评分  勤思软件工作室"));
        QCOMPARE(sheet->Label2->text(), QStringLiteral("10"));
        QCOMPARE(sheet->Label3->text(), QStringLiteral("7"));
        QCOMPARE(sheet->Label1[6]->text(), QStringLiteral("70"));
        QCOMPARE(entries(sheet->List1), (QStringList{"1√", "2√", "3√", "4√", "5√", "6√", "7√", "8×", "9×", "10×"}));
        QCOMPARE(runState().CurrentSet->absolutePosition(), 1);
    }

    void aCorrectionShowsOnTheNextSheet()
    {
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        Form4* sheet = answerAndHandIn(*board, kSevenRight);
        sheet->onEntryChosen(7);
        click(board->Label3[1]);   // 108: B
        sheet = answerAndHandIn(*board, {});
        QCOMPARE(sheet->Label3->text(), QStringLiteral("8"));
        QCOMPARE(entries(sheet->List1).at(7), QStringLiteral("8√"));
        QCOMPARE(sheet->Label1[6]->text(), QStringLiteral("70"));
    }

    void everyAnswerRightEndsWithoutAskingAndStoresAHundred()
    {
        TestFolder folder;
        FakePlatform& fake = static_cast<FakePlatform&>(platform());
        Formcsdt* board = examfixture::startWholeChapterOne();
        Form4* sheet = answerAndHandIn(*board, kSevenRight);
        sheet->onEntryChosen(7);
        click(board->Label3[1]);
        click(board->Command2);
        click(board->Label3[0]);
        click(board->Command2);
        click(board->Label3[0]);
        sheet = answerAndHandIn(*board, {});
        click(sheet->Command2);

        QVERIFY(fake.messages.empty());
        QSqlQuery row(folder.scores());
        QVERIFY(row.exec(QStringLiteral("select * from score")) && row.next());
        QCOMPARE(row.value(QStringLiteral("练习方式")).toString(), QStringLiteral("章节测试"));
        QCOMPARE(row.value(QStringLiteral("章节号")).toString(), QStringLiteral("第一章 总论"));
        QCOMPARE(row.value(QStringLiteral("成绩")).toDouble(), 70.0);
        QCOMPARE(row.value(QStringLiteral("订正")).toDouble(), 100.0);
        QCOMPARE(row.value(QStringLiteral("题量")).toInt(), 10);
        QCOMPARE(row.value(QStringLiteral("已答")).toInt(), 9);
        QCOMPARE(row.value(QStringLiteral("用时")).toString(), QStringLiteral("0:00:01"));
        QVERIFY(!row.next());

        const RunState& s = runState();
        QVERIFY(!s.CurrentSet);
        QVERIFY(!s.QuestionDb.isValid());
        QVERIFY(!s.TestScored);
        QCOMPARE(s.FirstScore, 0.0f);
        QCOMPARE(s.AnsweredCount, 0);
        QVERIFY(!forms().find<Form4>());
        QVERIFY(!forms().find<Formcsdt>());
        QVERIFY(forms().find<Mainbd>() && forms().find<Mainbd>()->isVisible());
    }

    void wrongAnswersAskFirst()
    {
        TestFolder folder;
        FakePlatform& fake = static_cast<FakePlatform&>(platform());
        Formcsdt* board = examfixture::startWholeChapterOne();
        Form4* sheet = answerAndHandIn(*board, kSevenRight);
        sheet->onEntryChosen(7);
        click(board->Label3[1]);
        sheet = answerAndHandIn(*board, {});

        fake.answer(MessageAnswer::Cancel);
        click(sheet->Command2);
        QCOMPARE(fake.messageTexts(), QStringList{"您还没有全部订正，确定退出吗？\n取消后点击做错题号可返回修改。"});
        QCOMPARE(fake.messages.front().buttons, MessageButtons::OkCancel);
        QCOMPARE(fake.messages.front().icon, MessageIcon::Information);
        QCOMPARE(forms().find<Form4>(), sheet);
        QVERIFY(runState().CurrentSet);
        QCOMPARE(folder.scoreValue(QStringLiteral("select count(*) from score")).toInt(), 0);

        click(sheet->Command2);   // OK
        QCOMPARE(folder.scoreValue(QStringLiteral("select 成绩 from score")).toDouble(), 70.0);
        QCOMPARE(folder.scoreValue(QStringLiteral("select 订正 from score")).toDouble(), 80.0);
        QVERIFY(!forms().find<Form4>());
    }

    void aMockExamIsCorrectedByMarks()
    {
        TestFolder folder;
        Formcsdt* board = examfixture::startWholeChapterOne();
        RunState& s = runState();
        s.MarkScoring = true;
        s.TypeMarks = {1, 2, 1, 5, 10};
        s.WrongDeduction = 0.5f;
        // 4 single right, multiples right, true/false one right and one wrong, case wrong, composite open.
        Form4* sheet = answerAndHandIn(*board, kSevenRight);
        QCOMPARE(s.FirstScore, 4 + 4 + 0.5f);
        QCOMPARE(sheet->Label1[6]->text(), QStringLiteral("8.5"));
        sheet->onEntryChosen(8);
        click(board->Label3[0]);   // 109 right now
        sheet = answerAndHandIn(*board, {});
        click(sheet->Command2);
        QCOMPARE(folder.scoreValue(QStringLiteral("select 订正 from score")).toDouble(), 13.5);
        QCOMPARE(folder.scoreValue(QStringLiteral("select 成绩 from score")).toDouble(), 8.5);
    }

    // With marks, everything right is the full marks of the test (not 100), and marks of one decimal
    // are shown and stored as such.
    void everyAnswerRightByMarksStoresTheFullMarks_data()
    {
        QTest::addColumn<TypeMarkArray>("marks");
        QTest::addColumn<QString>("firstShown");
        QTest::addColumn<double>("firstStored");
        QTest::addColumn<double>("fullMarks");
        QTest::newRow("0.1 each") << TypeMarkArray{0.1f, 0.1f, 0.1f, 0.1f, 0.1f} << "0.7" << 0.7 << 1.0;
        QTest::newRow("0.3 and 0.6") << TypeMarkArray{0.3f, 0.6f, 0.3f, 0.6f, 0.3f} << "2.7" << 2.7 << 3.9;
        QTest::newRow("whole marks") << TypeMarkArray{1, 2, 1, 5, 10} << "9" << 9.0 << 25.0;
    }
    void everyAnswerRightByMarksStoresTheFullMarks()
    {
        QFETCH(TypeMarkArray, marks);
        QFETCH(QString, firstShown);
        QFETCH(double, firstStored);
        QFETCH(double, fullMarks);
        TestFolder folder;
        FakePlatform& fake = static_cast<FakePlatform&>(platform());
        Formcsdt* board = examfixture::startWholeChapterOne();
        RunState& s = runState();
        s.MarkScoring = true;
        s.TypeMarks = marks;
        s.WrongDeduction = 0;
        Form4* sheet = answerAndHandIn(*board, kSevenRight);
        QCOMPARE(sheet->Label1[6]->text(), firstShown);
        sheet->grab().save(QStringLiteral("/tmp/h10a_sheet_marks.png"));
        sheet->onEntryChosen(7);
        click(board->Label3[1]);
        click(board->Command2);
        click(board->Label3[0]);
        click(board->Command2);
        click(board->Label3[0]);
        sheet = answerAndHandIn(*board, {});
        click(sheet->Command2);
        QVERIFY(fake.messages.empty());
        QCOMPARE(folder.scoreValue(QStringLiteral("select 成绩 from score")).toDouble(), firstStored);
        QCOMPARE(folder.scoreValue(QStringLiteral("select 订正 from score")).toDouble(), fullMarks);
    }

    void aResultThatCannotBeStoredIsReported()
    {
        TestFolder folder;
        QSqlQuery(folder.scores()).exec(QStringLiteral(
            "create trigger full before insert on score begin select raise(abort, 'disk full'); end"));
        FakePlatform& fake = static_cast<FakePlatform&>(platform());
        Formcsdt* board = examfixture::startWholeChapterOne();
        Form4* sheet = answerAndHandIn(*board, kSevenRight);
        click(sheet->Command2);
        QCOMPARE(fake.messages.size(), size_t(2));
        QVERIFY(fake.messages.back().text.startsWith(QStringLiteral("本次考试的成绩未能保存。")));
        QVERIFY(fake.messages.back().text.contains(QStringLiteral("disk full")));
        QVERIFY(forms().find<Mainbd>() && !forms().find<Form4>() && !forms().find<Formcsdt>());
        QVERIFY(!runState().TestScored);
    }

    void aMockExamFromTheNoticeToItsStoredRow()
    {
        TestFolder folder;   // settings 24, 14, 0, 4, 1 with marks 1, 1.5, 0, 14, 0 on 12, 6, 6, 3, 3 questions
        examfixture::selectChapterBank();
        examfixture::countBankTypes();
        RunState& s = runState();
        s.MarkScoring = true;
        s.ModeName = QStringLiteral("全真模拟");
        s.ChapterText = QStringLiteral("全部试题");
        click(forms().show<Fmksxz>().Command2);
        Formcsdt* board = forms().find<Formcsdt>();
        QVERIFY(board);
        QCOMPARE(s.SetSize, 12 + 6 + 3 + 1);
        // Every case question (positions 19 to 21) answered "会做", which its key says.
        s.CurrentSet->moveTo(19);
        board->ShowTestQuestion();
        for (int i = 0; i < 3; ++i) {
            click(board->Label3[0]);
            click(board->Command2);
        }
        Form4* sheet = answerAndHandIn(*board, {});
        QCOMPARE(s.FirstScore, 42.0f);
        QCOMPARE(sheet->Label1[6]->text(), QStringLiteral("42"));
        click(sheet->Command2);   // OK to the question
        QSqlQuery row(folder.scores());
        QVERIFY(row.exec(QStringLiteral("select * from score")) && row.next());
        QCOMPARE(row.value(QStringLiteral("练习方式")).toString(), QStringLiteral("全真模拟"));
        QCOMPARE(row.value(QStringLiteral("考试科目")).toString(), QStringLiteral("经济法基础"));
        QCOMPARE(row.value(QStringLiteral("章节号")).toString(), QStringLiteral("全部试题"));
        QCOMPARE(row.value(QStringLiteral("成绩")).toDouble(), 42.0);
        QCOMPARE(row.value(QStringLiteral("订正")).toDouble(), 42.0);
        QCOMPARE(row.value(QStringLiteral("题量")).toInt(), 22);
        QCOMPARE(row.value(QStringLiteral("已答")).toInt(), 3);
        // The main board loaded the stored settings again: the notice's clamp is forgotten.
        QCOMPARE(s.TypeCounts, standardSettings().MN);
    }

    void theListFillsFifteenColumnsColumnByColumn()
    {
        RunState& s = runState();
        s.SetSize = 130;
        s.UserAnswerList.redim(130);
        s.AnswerKeyList.redim(130);
        s.AnswerKeyList.set(3, QStringLiteral("1"));
        Form4& sheet = forms().show<Form4>();
        QListWidget* list = sheet.List1;
        QCOMPARE(list->count(), 130);
        QCOMPARE(list->item(2)->text(), QStringLiteral("3×"));
        QCOMPARE(list->item(129)->text(), QStringLiteral("130√"));
        const QRect first = list->visualItemRect(list->item(0));
        const QRect second = list->visualItemRect(list->item(1));
        QCOMPARE(second.left(), first.left());
        QVERIFY(second.top() > first.top());
        int rows = 1;
        while (list->visualItemRect(list->item(rows)).left() == first.left())
            ++rows;
        QVERIFY(rows >= 5);
        QVERIFY(list->visualItemRect(list->item(rows)).left() > first.left());
        QCOMPARE(list->visualItemRect(list->item(rows)).top(), first.top());
        // The entry in the sixteenth column lies beyond the list: the list scrolls sideways.
        QVERIFY(list->visualItemRect(list->item(15 * rows)).left() >= list->viewport()->width() - 3);
        QVERIFY(list->horizontalScrollBar()->maximum() > 0);
        // Every entry fits its column.
        QVERIFY(list->gridSize().width() >= list->fontMetrics().horizontalAdvance(QStringLiteral("130√")));
    }

    void theSheetCannotBeClosedByItsFrame()
    {
        RunState& s = runState();
        s.SetSize = 1;
        s.UserAnswerList.redim(1);
        s.AnswerKeyList.redim(1);
        Form4& sheet = forms().show<Form4>();
        QVERIFY(!sheet.close());
        QCOMPARE(forms().find<Form4>(), &sheet);
        QVERIFY(!(sheet.windowFlags() & Qt::WindowCloseButtonHint));
    }
};

QTEST_MAIN(AnswerSheetTest)
#include "test_answer_sheet.moc"
