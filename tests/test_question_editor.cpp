// The question editor opened from the practice board: filling it from the current question, the
// answer controls, the chapter box, the refusals and the save that restarts the question's
// statistics and shows the corrected question on the board.
#include "PracticeStart.h"
#include "editor/FormUp.h"
#include "core/QuestionEdit.h"
#include "platform/ClickableLabel.h"
#include "store/Codec.h"
#include "store/QuestionTypes.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"
#include "support/TextEntry.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtTest>

using namespace practicestart;

namespace {
FakePlatform& fake() { return static_cast<FakePlatform&>(platform()); }

// Chapter 1, in the order of the set (types 1, 2, 3, 6):
//   1: 101 single choice, key B, done 3 times and right once
//   2: 102 single choice, key A, with an option E
//   3: 103 multiple choice, key ACD
//   4: 104 multiple choice, stored key "31"
//   5: 105 true/false, key A, options A to D filled in
//   6: 106 composite, key A, options A to D filled in
SourceBank editorBank()
{
    SourceBank bank = standardChapterBank();
    SourceQuestion q101 = makeQuestion(101, kSingleChoice, 1, QStringLiteral("2"));
    q101.selnum = 4;
    q101.rightnum = 2;
    SourceQuestion q102 = makeQuestion(102, kSingleChoice, 1, QStringLiteral("1"));
    q102.E = QStringLiteral("选项E102");
    SourceQuestion q105 = makeQuestion(105, kTrueFalse, 1, QStringLiteral("1"));
    SourceQuestion q106 = makeQuestion(106, kComposite, 1, QStringLiteral("1"));
    for (SourceQuestion* q : {&q105, &q106}) {
        q->A = QStringLiteral("正确");
        q->B = QStringLiteral("错误");
        q->C = QStringLiteral("选项C");
        q->D = QStringLiteral("选项D");
    }
    bank.questions = {q101, q102, makeQuestion(103, kMultipleChoice, 1, QStringLiteral("134")),
                      makeQuestion(104, kMultipleChoice, 1, QStringLiteral("31")), q105, q106,
                      makeQuestion(201, kSingleChoice, 2, QStringLiteral("1"))};
    return bank;
}

const std::array<int, 5> kWithoutCases{1, 1, 1, 0, 1};

QVariant stored(TestFolder& folder, const QString& field, int id)
{
    return folder.questionValue(QStringLiteral("select %1 from \"13cpajjf\" where id=%2").arg(field).arg(id));
}

// Every field of a question but the selection flag, for comparing before and after.
QVariantList wholeRow(TestFolder& folder, int id)
{
    QSqlQuery query(folder.questions());
    query.exec(QStringLiteral("select id, tm, A, B, C, D, E, tx, zh, da, bz, selnum, rightnum, jx from \"13cpajjf\" where id=%1").arg(id));
    QVariantList values;
    if (query.next())
        for (int i = 0; i < query.record().count(); ++i)
            values << query.value(i);
    return values;
}

// The editor opened by the board's link on the question at this position.
FormUp* openEditorAt(Formlxty& board, int position)
{
    showPosition(board, position);
    QTest::mouseClick(board.Label9, Qt::LeftButton);
    return forms().find<FormUp>();
}

void retype(QPlainTextEdit* box, const QString& text) { box->setPlainText(text); }
}

class QuestionEditorTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup()
    {
        forms().unload<FormUp>();
        if (Formlxty* board = forms().find<Formlxty>())
            board->FinishPractice();
        resetProgram();
    }

    void opensOnTheBoardsQuestion()
    {
        TestFolder folder({editorBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kWithoutCases);
        QVERIFY(board);
        FormUp* editor = openEditorAt(*board, 2);
        QVERIFY(editor);
        QVERIFY(editor->isVisible());
        QVERIFY(!board->isVisible());
        QVERIFY(!runState().CaseBoardActive);
        QCOMPARE(editor->windowTitle(), QStringLiteral("题目修改，添加解析     勤思软件工作室"));
        QVERIFY(!(editor->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(!(editor->windowFlags() & Qt::WindowCloseButtonHint));
        editor->close();
        QVERIFY(editor->isVisible());

        QCOMPARE(editor->Label1->text(), QStringLiteral("2"));
        QCOMPARE(editor->Text2->toPlainText(), QStringLiteral("第102题的题目文字"));
        QVERIFY(editor->Text2->isReadOnly());
        QCOMPARE(editor->Text4->toPlainText(), QStringLiteral("选项A102"));
        QCOMPARE(editor->Text7->toPlainText(), QStringLiteral("选项D102"));
        QCOMPARE(editor->Text8->toPlainText(), QStringLiteral("选项E102"));
        QCOMPARE(editor->Text3->text(), QStringLiteral("1"));
        QCOMPARE(editor->Label7->text(), QStringLiteral("1"));
        QCOMPARE(editor->Text1->toPlainText(), QStringLiteral("第102题的解析"));
        QCOMPARE(editor->Label6->text(), QStringLiteral("1"));
        QVERIFY(!editor->Command1->isEnabled());
    }

    void answerControlsFollowTheType_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<bool>("checkBoxes");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QList<bool>>("chosen");
        QTest::newRow("single choice 2") << 1 << false << "2" << QList<bool>{false, true, false, false, false};
        QTest::newRow("multiple choice 134") << 3 << true << "134" << QList<bool>{true, false, true, true, false};
        QTest::newRow("stored 31 opens as 13") << 4 << true << "13" << QList<bool>{true, false, true, false, false};
        QTest::newRow("true/false 1") << 5 << false << "1" << QList<bool>{true, false, false, false, false};
        QTest::newRow("composite 1") << 6 << true << "1" << QList<bool>{true, false, false, false, false};
    }
    void answerControlsFollowTheType()
    {
        QFETCH(int, position);
        QFETCH(bool, checkBoxes);
        QFETCH(QString, answer);
        QFETCH(QList<bool>, chosen);
        TestFolder folder({editorBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kWithoutCases);
        QVERIFY(board);
        FormUp* editor = openEditorAt(*board, position);
        QVERIFY(editor);
        QCOMPARE(editor->Label6->text(), answer);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(editor->Check1[i]->isVisible(), checkBoxes);
            QCOMPARE(editor->Option1[i]->isVisible(), !checkBoxes);
            const bool shownChosen = checkBoxes ? editor->Check1[i]->isChecked() : editor->Option1[i]->isChecked();
            QCOMPARE(shownChosen, chosen[i]);
        }
    }

    void answerEntry()
    {
        TestFolder folder({editorBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kWithoutCases);
        QVERIFY(board);
        FormUp* editor = openEditorAt(*board, 3);   // 134
        QVERIFY(editor);
        QTest::mouseClick(editor->Check1[2], Qt::LeftButton);
        QCOMPARE(editor->Label6->text(), QStringLiteral("14"));
        QTest::mouseClick(editor->Check1[4], Qt::LeftButton);
        QTest::mouseClick(editor->Check1[1], Qt::LeftButton);
        QCOMPARE(editor->Label6->text(), QStringLiteral("1245"));
        for (int i : {0, 1, 3, 4})
            QTest::mouseClick(editor->Check1[i], Qt::LeftButton);
        QCOMPARE(editor->Label6->text(), QString());
        QTest::mouseClick(editor->Command9, Qt::LeftButton);

        editor = openEditorAt(*board, 1);   // single choice 2
        QVERIFY(editor);
        QTest::mouseClick(editor->Option1[3], Qt::LeftButton);
        QCOMPARE(editor->Label6->text(), QStringLiteral("4"));
        QVERIFY(!editor->Option1[1]->isChecked());
        QTest::mouseClick(editor->Option1[4], Qt::LeftButton);
        QCOMPARE(editor->Label6->text(), QStringLiteral("5"));
    }

    void theChapterBoxTakesDigitsOnly()
    {
        TestFolder folder({editorBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kWithoutCases);
        QVERIFY(board);
        FormUp* editor = openEditorAt(*board, 1);
        QVERIFY(editor);
        QLineEdit* box = editor->Text3;
        box->setFocus();
        box->end(false);
        QTest::keyClick(box, Qt::Key_Backspace);
        QCOMPARE(box->text(), QStringLiteral("1"));
        QTest::keyClicks(box, QStringLiteral("a-. 2"));
        QCOMPARE(box->text(), QStringLiteral("12"));
        QTest::keyClick(box, Qt::Key_Backspace);
        QTest::keyClick(box, Qt::Key_Return);
        QTest::keyClicks(box, QStringLiteral("0"));
        QCOMPARE(box->text(), QStringLiteral("120"));
        // Pasted text is held to digits as well.
        box->selectAll();
        box->insert(QStringLiteral("x7"));
        QCOMPARE(box->text(), QStringLiteral("120"));
    }

    // However text reaches the chapter box, only digits get in, and the stored chapter stays a number.
    void theChapterBoxHoldsForEveryWayIn_data()
    {
        QTest::addColumn<int>("way");
        QTest::addColumn<QString>("entered");
        QTest::addColumn<QString>("after");
        for (TextEntryWay way : {TextEntryWay::MenuPaste, TextEntryWay::Drop}) {
            const QString name = nameOfWay(way);
            const int w = static_cast<int>(way);
            QTest::newRow(qPrintable(name + " letters")) << w << QStringLiteral("x7") << QStringLiteral("1");
            QTest::newRow(qPrintable(name + " Chinese")) << w << QStringLiteral("第二章") << QStringLiteral("1");
            QTest::newRow(qPrintable(name + " wide digits")) << w << QStringLiteral("２") << QStringLiteral("1");
            QTest::newRow(qPrintable(name + " a blank")) << w << QStringLiteral(" ") << QStringLiteral("1");
            QTest::newRow(qPrintable(name + " digits")) << w << QStringLiteral("2") << QStringLiteral("12");
        }
    }

    void theChapterBoxHoldsForEveryWayIn()
    {
        QFETCH(int, way);
        QFETCH(QString, entered);
        QFETCH(QString, after);
        TestFolder folder({editorBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kWithoutCases);
        QVERIFY(board);
        FormUp* editor = openEditorAt(*board, 1);
        QVERIFY(editor);
        QCOMPARE(editor->Text3->text(), QStringLiteral("1"));
        enterText(editor->Text3, entered, static_cast<TextEntryWay>(way));
        QCOMPARE(editor->Text3->text(), after);
        QTest::mouseClick(editor->Command6, Qt::LeftButton);
        const QVariant zh = stored(folder, QStringLiteral("zh"), 101);
        QCOMPARE(zh.toString(), after);
        QCOMPARE(zh.typeId(), QMetaType::LongLong);
    }

    void refusals_data()
    {
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("message");
        const QString incomplete = QStringLiteral("题目和ABCD选项请填写完整！");
        QTest::newRow("single choice without D") << 1 << "D" << incomplete;
        QTest::newRow("multiple choice without D") << 3 << "D" << incomplete;
        QTest::newRow("true/false without D") << 5 << "D" << incomplete;
        QTest::newRow("composite without D") << 6 << "D" << incomplete;
        QTest::newRow("A of blanks only") << 1 << "A" << incomplete;
        QTest::newRow("nothing ticked") << 3 << "untick" << QStringLiteral("请选择正确答案！");
        QTest::newRow("no chapter") << 1 << "chapter" << QStringLiteral("请填写章号！");
        QTest::newRow("explanation outside GBK") << 1 << "emoji"
                                                 << QStringLiteral("解析中的字符“😀”无法保存到题库中，请删除或换成其他字符！");
    }
    void refusals()
    {
        QFETCH(int, position);
        QFETCH(QString, change);
        QFETCH(QString, message);
        TestFolder folder({editorBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kWithoutCases);
        QVERIFY(board);
        const int id = 100 + position;
        const QVariantList before = wholeRow(folder, id);
        const QString keyBefore = runState().AnswerKeyList.at(position);
        FormUp* editor = openEditorAt(*board, position);
        QVERIFY(editor);
        retype(editor->Text5, QStringLiteral("改过的B"));
        if (change == QLatin1String("D")) {
            editor->Text7->clear();
        } else if (change == QLatin1String("A")) {
            retype(editor->Text4, QStringLiteral("   "));
        } else if (change == QLatin1String("untick")) {
            for (QCheckBox* box : editor->Check1)
                if (box->isChecked())
                    QTest::mouseClick(box, Qt::LeftButton);
            QCOMPARE(editor->Label6->text(), QString());
        } else if (change == QLatin1String("chapter")) {
            editor->Text3->clear();
        } else if (change == QLatin1String("emoji")) {
            editor->Text1->setPlainText(QStringLiteral("我的解析😀"));
        }

        QTest::mouseClick(editor->Command6, Qt::LeftButton);
        QCOMPARE(fake().messageTexts(), QStringList{message});
        QCOMPARE(fake().messages.back().title, QString());
        QCOMPARE(fake().messages.back().buttons, MessageButtons::Ok);
        // Nothing written; the editor stays open with what was typed.
        QCOMPARE(wholeRow(folder, id), before);
        QCOMPARE(runState().AnswerKeyList.at(position), keyBefore);
        QCOMPARE(forms().find<FormUp>(), editor);
        QVERIFY(editor->isVisible() && !board->isVisible());
        QCOMPARE(editor->Text5->toPlainText(), QStringLiteral("改过的B"));
    }

    void savingRestartsTheQuestionAndJudgesByTheNewAnswer()
    {
        TestFolder folder({editorBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kWithoutCases);
        QVERIFY(board);
        QCOMPARE(board->Label6->text(), QStringLiteral("单项选择 (试题号101，已做3次，做对1次)"));
        FormUp* editor = openEditorAt(*board, 1);
        QVERIFY(editor);
        retype(editor->Text4, QStringLiteral("改正后的A项"));
        retype(editor->Text8, QStringLiteral("新增的E项"));
        retype(editor->Text1, QStringLiteral("我自己写的解析：票据'的\"要件\"; drop table x"));
        editor->Text3->setFocus();
        editor->Text3->selectAll();
        QTest::keyClicks(editor->Text3, QStringLiteral("2"));
        QTest::mouseClick(editor->Option1[2], Qt::LeftButton);
        QTest::mouseClick(editor->Command6, Qt::LeftButton);

        QVERIFY(fake().messages.empty());
        QVERIFY(!forms().find<FormUp>());
        QVERIFY(board->isVisible());
        QCOMPARE(board->Label6->text(), QStringLiteral("单项选择 (试题号101，已做0次，做对0次)"));
        QCOMPARE(board->Label3[0]->text(), QStringLiteral("A、改正后的A项"));
        QVERIFY(board->Label3[4]->isVisible());
        QCOMPARE(board->Label3[4]->text(), QStringLiteral("E、新增的E项"));
        QCOMPARE(runState().AnswerKeyList.at(1), QStringLiteral("3"));

        QCOMPARE(stored(folder, QStringLiteral("da"), 101).toString(), QStringLiteral("3"));
        QCOMPARE(stored(folder, QStringLiteral("A"), 101).toString(), QStringLiteral("改正后的A项"));
        QCOMPARE(stored(folder, QStringLiteral("E"), 101).toString(), QStringLiteral("新增的E项"));
        QCOMPARE(stored(folder, QStringLiteral("zh"), 101).toInt(), 2);
        QCOMPARE(stored(folder, QStringLiteral("tx"), 101).toInt(), 1);
        QCOMPARE(stored(folder, QStringLiteral("selnum"), 101).toInt(), 1);
        QCOMPARE(stored(folder, QStringLiteral("rightnum"), 101).toInt(), 1);
        // The question text and the explanation are stored scrambled.
        const QString tm = stored(folder, QStringLiteral("tm"), 101).toString();
        const QString jx = stored(folder, QStringLiteral("jx"), 101).toString();
        QVERIFY(!tm.contains(QStringLiteral("题目")));
        QVERIFY(!jx.contains(QStringLiteral("解析")));
        QCOMPARE(DecodeStoredText(tm, runState().QuestionKey, kQuestionDivisor), QStringLiteral("第101题的题目文字"));
        QCOMPARE(DecodeStoredText(jx, runState().ExplanationKey, kQuestionDivisor),
                 QStringLiteral("我自己写的解析：票据'的\"要件\"; drop table x"));
        // Only that question changed.
        QCOMPARE(stored(folder, QStringLiteral("da"), 102).toString(), QStringLiteral("1"));

        // C is now right, and this is the question's first judgment again.
        QTest::mouseClick(board->Option1[2], Qt::LeftButton);
        QVERIFY(board->Label11->isVisible());
        QVERIFY(board->Label4->text().startsWith(QStringLiteral("  【正确答案：C】")));
        QCOMPARE(stored(folder, QStringLiteral("selnum"), 101).toInt(), 2);
        QCOMPARE(stored(folder, QStringLiteral("rightnum"), 101).toInt(), 2);
    }

    void savingAMultipleChoiceAnswer()
    {
        TestFolder folder({editorBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kWithoutCases);
        QVERIFY(board);
        FormUp* editor = openEditorAt(*board, 3);   // 134
        QVERIFY(editor);
        QTest::mouseClick(editor->Check1[2], Qt::LeftButton);
        QTest::mouseClick(editor->Check1[1], Qt::LeftButton);
        editor->Text1->clear();
        QTest::mouseClick(editor->Command6, Qt::LeftButton);
        QVERIFY(!forms().find<FormUp>());
        QCOMPARE(stored(folder, QStringLiteral("da"), 103).toString(), QStringLiteral("124"));
        QCOMPARE(stored(folder, QStringLiteral("jx"), 103).toString(), QString());
        QCOMPARE(runState().AnswerKeyList.at(3), QStringLiteral("124"));
        QCOMPARE(board->Label2->text(), QStringLiteral("3、第103题的题目文字"));

        for (int row : {0, 1, 3})
            QTest::mouseClick(board->Check1[row], Qt::LeftButton);
        QTest::mouseClick(board->Command3, Qt::LeftButton);
        QVERIFY(board->Label11->isVisible());
        // An empty explanation leaves the tag alone.
        QCOMPARE(board->Label4->text(), QStringLiteral("  【正确答案：ABD】 "));
    }

    void leavingWithoutSavingTouchesNothing()
    {
        TestFolder folder({editorBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kWithoutCases);
        QVERIFY(board);
        showPosition(*board, 3);
        const QString shownBefore = board->Label2->text();
        const QVariantList before = wholeRow(folder, 103);
        const QString keyBefore = runState().AnswerKeyList.at(3);
        FormUp* editor = openEditorAt(*board, 3);
        QVERIFY(editor);
        retype(editor->Text4, QStringLiteral("不要保存"));
        QTest::mouseClick(editor->Check1[1], Qt::LeftButton);
        QTest::mouseClick(editor->Command9, Qt::LeftButton);

        QVERIFY(!forms().find<FormUp>());
        QVERIFY(board->isVisible());
        QCOMPARE(board->Label2->text(), shownBefore);
        QCOMPARE(wholeRow(folder, 103), before);
        QCOMPARE(runState().AnswerKeyList.at(3), keyBefore);
        QCOMPARE(runState().CurrentSet->absolutePosition(), 3);
        QVERIFY(fake().messages.empty());
    }

    void aRowTheDatabaseRefusesStaysInTheEditor()
    {
        TestFolder folder({editorBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kWithoutCases);
        QVERIFY(board);
        FormUp* editor = openEditorAt(*board, 1);
        QVERIFY(editor);
        const QVariantList before = wholeRow(folder, 101);
        QVERIFY(folder.executeOnQuestions(
            QStringLiteral("create trigger keep before update on \"13cpajjf\" begin select raise(abort, '题库只读'); end")));
        retype(editor->Text4, QStringLiteral("改正后的A项"));
        QTest::mouseClick(editor->Command6, Qt::LeftButton);

        QCOMPARE(fake().messages.size(), size_t(1));
        QVERIFY(fake().lastMessage().startsWith(QStringLiteral("修改没有保存到题库中。")));
        QVERIFY(fake().lastMessage().contains(QStringLiteral("题库只读")));
        QCOMPARE(forms().find<FormUp>(), editor);
        QVERIFY(editor->isVisible() && !board->isVisible());
        QCOMPARE(editor->Text4->toPlainText(), QStringLiteral("改正后的A项"));
        QCOMPARE(wholeRow(folder, 101), before);
        QCOMPARE(runState().AnswerKeyList.at(1), QStringLiteral("2"));
    }

    void pendingDelaysOfTheBoardAreCalledOff()
    {
        TestFolder folder({editorBank()});
        Formlxty* board = startChapterPracticeOn<Formlxty>(kWithoutCases);
        QVERIFY(board);
        // An answer with the auto-advance on arms it; the editor then opens on that question.
        board->Check2->setChecked(true);
        QTest::mouseClick(board->Label3[1], Qt::LeftButton);
        QVERIFY(board->Timer2->isActive());
        QTest::mouseClick(board->Label9, Qt::LeftButton);
        FormUp* editor = forms().find<FormUp>();
        QVERIFY(editor);
        QVERIFY(!board->Timer2->isActive());
        QVERIFY(!board->Timer3->isActive());
        editor->Text4->setPlainText(QStringLiteral("改正后的A项"));
        QTest::mouseClick(editor->Command6, Qt::LeftButton);
        QCOMPARE(runState().CurrentSet->absolutePosition(), 1);
        QCOMPARE(stored(folder, QStringLiteral("A"), 101).toString(), QStringLiteral("改正后的A项"));
        QCOMPARE(stored(folder, QStringLiteral("A"), 102).toString(), QStringLiteral("选项A102"));
    }

    void answerDigits_data()
    {
        QTest::addColumn<QList<bool>>("ticked");
        QTest::addColumn<QString>("digits");
        QTest::newRow("none") << QList<bool>{false, false, false, false, false} << "";
        QTest::newRow("A and C") << QList<bool>{true, false, true, false, false} << "13";
        QTest::newRow("all") << QList<bool>{true, true, true, true, true} << "12345";
        QTest::newRow("E alone") << QList<bool>{false, false, false, false, true} << "5";
    }
    void answerDigits()
    {
        QFETCH(QList<bool>, ticked);
        QFETCH(QString, digits);
        std::array<bool, 5> boxes{};
        for (int i = 0; i < 5; ++i)
            boxes[static_cast<size_t>(i)] = ticked[i];
        QCOMPARE(BuildAnswerDigits(boxes), digits);
    }
};

QTEST_MAIN(QuestionEditorTest)
#include "test_question_editor.moc"
