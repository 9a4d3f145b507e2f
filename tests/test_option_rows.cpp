// Choice questions of two to five options: the practice board and the test board show a row (and
// its answer control) for each option the question has, and no empty rows below them.
#include "ExamFixture.h"
#include "PracticeStart.h"
#include "exam/Formcsdt.h"
#include "platform/ClickableLabel.h"
#include "practice/Formlxty.h"
#include "store/QuestionTypes.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QRadioButton>
#include <QtTest>
#include <map>
#include <set>

namespace {

// id -> how many options the question has; the ids of chapter 1 of the bank below.
const std::map<int, int> kOptionCounts{{101, 2}, {102, 3}, {103, 5}, {104, 3}, {105, 4}, {106, 2}};

SourceQuestion withOptions(SourceQuestion q, int count)
{
    QString* options[] = {&q.A, &q.B, &q.C, &q.D, &q.E};
    for (int i = 0; i < 5; ++i)
        *options[i] = i < count ? QStringLiteral("选项%1之%2").arg(QChar(u'A' + i)).arg(q.id) : QString();
    return q;
}

// Chapter 1: three single-choice questions and three multiple-choice questions of 2 to 5 options.
SourceBank fewOptionsBank()
{
    SourceBank bank = standardChapterBank();
    std::erase_if(bank.questions, [](const SourceQuestion& q) { return q.chapter == 1; });
    bank.questions.push_back(withOptions(makeQuestion(101, kSingleChoice, 1, QStringLiteral("2")), 2));
    bank.questions.push_back(withOptions(makeQuestion(102, kSingleChoice, 1, QStringLiteral("3")), 3));
    bank.questions.push_back(withOptions(makeQuestion(103, kSingleChoice, 1, QStringLiteral("5")), 5));
    bank.questions.push_back(withOptions(makeQuestion(104, kMultipleChoice, 1, QStringLiteral("13")), 3));
    bank.questions.push_back(withOptions(makeQuestion(105, kMultipleChoice, 1, QStringLiteral("24")), 4));
    bank.questions.push_back(withOptions(makeQuestion(106, kMultipleChoice, 1, QStringLiteral("12")), 2));
    return bank;
}

int shownId() { return runState().CurrentSet->field(QStringLiteral("id")).toInt(); }

// Rows A.. up to the question's option count are shown with a text and a visible control of the
// kind the type answers with; the rows after them are hidden with their controls.
template <class Board>
void verifyRows(const Board& board, bool checkBoxes)
{
    const int id = shownId();
    QVERIFY2(kOptionCounts.count(id), qPrintable(QStringLiteral("id %1").arg(id)));
    const int count = kOptionCounts.at(id);
    for (int row = 0; row < 5; ++row) {
        const bool expected = row < count;
        const QString where = QStringLiteral("id %1 row %2").arg(id).arg(QChar(u'A' + row));
        QVERIFY2(board.Label3[row]->isVisible() == expected, qPrintable(where));
        QWidget* control = checkBoxes ? static_cast<QWidget*>(board.Check1[row]) : static_cast<QWidget*>(board.Option1[row]);
        QVERIFY2(control->isVisible() == expected, qPrintable(where));
        QVERIFY2(!(checkBoxes ? static_cast<QWidget*>(board.Option1[row]) : static_cast<QWidget*>(board.Check1[row]))->isVisible(),
                 qPrintable(where));
        if (expected)
            QVERIFY2(board.Label3[row]->text().contains(QStringLiteral("之%1").arg(id)), qPrintable(where));
    }
}

}  // namespace

class OptionRowsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup()
    {
        if (Formlxty* board = forms().find<Formlxty>())
            board->FinishPractice();
        resetProgram();
    }

    void practiceBoardShowsTheOptionsAQuestionHas()
    {
        TestFolder folder({fewOptionsBank(), standardPaperBank()});
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        auto* board = practicestart::startChapterPracticeOn<Formlxty>({3, 3, 0, 0, 0});
        QVERIFY(board);
        std::set<int> seen;
        for (int position = 1; position <= 6; ++position) {
            practicestart::showPosition(*board, position);
            seen.insert(shownId());
            verifyRows(*board, shownId() >= 104);
            if (QTest::currentTestFailed())
                return;
        }
        QCOMPARE(seen.size(), kOptionCounts.size());
    }

    void testBoardShowsTheOptionsAQuestionHas()
    {
        TestFolder folder({fewOptionsBank(), standardPaperBank()});
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        Formcsdt* board = examfixture::startChapterTest(1, {3, 3, 0, 0, 0});
        QVERIFY(board);
        std::set<int> seen;
        board->onFirstClicked();
        for (int position = 1; position <= 6; ++position) {
            seen.insert(shownId());
            verifyRows(*board, shownId() >= 104);
            if (QTest::currentTestFailed())
                return;
            board->onNextClicked();
        }
        QCOMPARE(seen.size(), kOptionCounts.size());
    }
};

QTEST_MAIN(OptionRowsTest)
#include "test_option_rows.moc"
