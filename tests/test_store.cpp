/*
 * Tests the storage layer under the boards: the question-type table, the exact text of each SQL
 * statement, and those statements run on a real bank. It also covers how RecordSet moves over and
 * writes back rows, including rows it failed to read, and how the settings file reports its
 * problems. The rest checks the answer-key cache, the refusal to create a missing question file,
 * and the WAL log handled by WalCheckpointer. The tests build files in a TestFolder, open
 * runState().QuestionDb through OpenQuestionDb, and then read or write through RecordSet and the
 * sql:: statements. The results are checked through a second connection from the folder.
 */
#include "core/Connections.h"
#include "core/RunState.h"
#include "core/AnswerCache.h"
#include "store/Database.h"
#include "store/LocalSettings.h"
#include "store/ProgramFolder.h"
#include "store/QuestionTypes.h"
#include "store/RecordSet.h"
#include "store/WalCheckpointer.h"
#include "store/Statements.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QFile>
#include <QSet>
#include <QSqlQuery>
#include <QtTest>

class StoreTest : public QObject {
    Q_OBJECT
private slots:
    // One table says how each type is answered; the boards differ only in having the case pane.
    void theTypeTableDecidesHowATypeIsAnswered_data()
    {
        QTest::addColumn<int>("tx");
        QTest::addColumn<bool>("casePane");
        QTest::addColumn<bool>("ticks");
        QTest::addColumn<int>("controls");
        // The enum is cast to int so the column can be a plain int.
        const auto row = [](const char* name, int tx, bool pane, bool ticks, AnswerControls controls) {
            QTest::newRow(name) << tx << pane << ticks << static_cast<int>(controls);
        };
        row("single, either board", kSingleChoice, true, false, AnswerControls::OptionButtons);
        row("multiple, either board", kMultipleChoice, false, true, AnswerControls::CheckBoxes);
        row("true/false", kTrueFalse, true, false, AnswerControls::TrueFalse);
        row("old case of a past paper", kOldCaseAnalysis, true, true, AnswerControls::CheckBoxes);
        // The two case types depend on the case pane: beside it they are self-assessed, without it
        // they fall back to ticked check boxes.
        row("case beside the pane", kCaseAnalysis, true, false, AnswerControls::SelfAssessment);
        row("case without the pane", kCaseAnalysis, false, true, AnswerControls::CheckBoxes);
        row("composite beside the pane", kComposite, true, false, AnswerControls::SelfAssessment);
        row("composite without the pane", kComposite, false, true, AnswerControls::CheckBoxes);
        // An unknown code falls back to check boxes that are ticked, on either board.
        row("a code outside the table", 9, true, true, AnswerControls::CheckBoxes);
    }

    void theTypeTableDecidesHowATypeIsAnswered()
    {
        QFETCH(int, tx);
        QFETCH(bool, casePane);
        QFETCH(bool, ticks);
        QFETCH(int, controls);
        QCOMPARE(static_cast<int>(answerControls(tx, casePane)), controls);
        QCOMPARE(ticksCheckBoxes(tx, casePane), ticks);
    }

    void everyCountedTypeHasItsSlotAndMarkField()
    {
        QSet<QString> fields;
        // The five counted slots map to type codes and back, and each has its own mark field; the
        // set size catches two slots sharing one.
        for (int slot = 0; slot < 5; ++slot) {
            const QuestionType& type = countedType(slot);
            QCOMPARE(typeSlot(type.code), slot);
            QVERIFY(type.markField);
            fields << QString::fromLatin1(type.markField);
        }
        QCOMPARE(fields.size(), 5);
        // The old case type is known but not counted, so it has no mark field.
        QVERIFY(!questionType(kOldCaseAnalysis)->markField);
        QVERIFY(!questionType(0) && !questionType(7));
    }

    // Qt runs init before every test function, wherever it is declared, including the two declared
    // above it.
    void init() { resetProgram(); }

    void statementsAsCatalogued_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        const QString t = QStringLiteral("13cpajjf");
        // chapterCondition(3) supplies " and zh= 3" and historyFilter(4) " and selnum-rightnum>0
        // ", as the expected texts show.
        const QString c = sql::chapterCondition(3);
        const QString f = sql::historyFilter(4);
        // The texts are compared character for character, so the double spaces after select and
        // before where are part of each statement.
        QTest::newRow("total") << sql::countAll(t) << R"(select  Count(*) from "13cpajjf")";
        QTest::newRow("done") << sql::countDone(t) << R"(select  Count(*) from "13cpajjf" where selnum>1)";
        QTest::newRow("mastered") << sql::countMastered(t)
                                  << R"(select  Count(*) from "13cpajjf" where CAST(rightnum-1 AS REAL)/selnum*100>50)";
        QTest::newRow("type count") << sql::countType(t, 2, c, f)
                                    << R"(select  Count(*) from "13cpajjf" where tx=2  and zh= 3 and selnum-rightnum>0 )";
        QTest::newRow("chapter total") << sql::countChapter(t, 3) << R"(select  Count(*) from "13cpajjf" where zh= 3)";
        QTest::newRow("paper total") << sql::countPaper(t, 2) << R"(select  Count(*) from "13cpajjf" where th= 2)";
        QTest::newRow("chapter list") << sql::chapterList(QStringLiteral("cpajjf")) << "select zjh from zhang where tbn = 'cpajjf'";
        QTest::newRow("flag") << sql::flagType(t, 5, c, f)
                              << R"(insert or ignore into selection (bank, id) select '13cpajjf', id from "13cpajjf" where tx=5  and zh= 3 and selnum-rightnum>0 )";
        QTest::newRow("flagged set") << sql::selectFlagged(t) << R"(select * from "13cpajjf" where id in (select id from selection where bank='13cpajjf') order by tx,id )";
        QTest::newRow("draw 1") << sql::drawCandidates(t, 1, c, f)
                                << R"(select id from "13cpajjf" where tx=1 and id not in (select id from selection where bank='13cpajjf') and zh= 3 and selnum-rightnum>0 )";
        // With an empty condition and filter, the draw keeps only the type and not-yet-selected
        // clauses.
        QTest::newRow("draw 3, mock") << sql::drawCandidates(t, 3, {}, {})
                                      << R"(select id from "13cpajjf" where tx=3 and id not in (select id from selection where bank='13cpajjf'))";
        QTest::newRow("clear selection") << sql::clearSelection(t) << "delete from selection where bank='13cpajjf'";
        QTest::newRow("select one") << sql::selectQuestion(t, 105) << "insert or ignore into selection (bank, id) values ('13cpajjf', 105)";
        QTest::newRow("unselect one") << sql::unselectQuestion(t, 105) << "delete from selection where bank='13cpajjf' and id=105";
        QTest::newRow("drawn paper") << sql::selectDrawnPaper(t) << R"(select * from "13cpajjf" where id in (select id from selection where bank='13cpajjf') order by tx,id )";
        QTest::newRow("whole paper") << sql::selectWholePaper(QStringLiteral("12zjztsjjjf"), 2)
                                     << R"(select * from "12zjztsjjjf" where th= 2 order by tx,id )";
        QTest::newRow("marked") << sql::countMarked(t) << R"(select  Count(*) from "13cpajjf" where  bz =true)";
        QTest::newRow("clear marks") << sql::clearMarks(t) << R"(update "13cpajjf" set bz=false where bz=true)";
        QTest::newRow("delete marked") << sql::deleteMarked(t) << R"(delete from "13cpajjf"  where tx<5 and bz=true )";
        QTest::newRow("history") << sql::scoreHistory() << "select * from score order by  交卷时间 desc ";
        // Filter 7 is the complement of mastered, with <= where mastered uses >.
        QTest::newRow("not mastered filter") << sql::historyFilter(7) << " and CAST(rightnum-1 AS REAL)/selnum*100<=50 ";
    }
    void statementsAsCatalogued()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    // Every statement shape runs on a real bank, and the history filters select what they say.
    void historyFiltersAndMasteredBoundary()
    {
        SourceBank bank = standardChapterBank();
        // Keeps the first six rows, ids 101-106.
        bank.questions.resize(6);   // chapter 1: ids 101..106
        auto stats = [&](int index, int selnum, int rightnum, bool marked) {
            bank.questions[static_cast<size_t>(index)].selnum = selnum;
            bank.questions[static_cast<size_t>(index)].rightnum = rightnum;
            bank.questions[static_cast<size_t>(index)].marked = marked;
        };
        stats(0, 1, 1, false);   // never done
        stats(1, 3, 3, false);   // 2 of 3 right: 66.7 % mastered
        stats(2, 2, 2, true);    // 1 of 2: exactly 50 %, not mastered
        stats(3, 2, 1, false);   // wrong once
        stats(4, 4, 2, false);   // wrong twice
        stats(5, 5, 1, true);    // wrong four times
        TestFolder folder({bank});
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        QVERIFY(OpenQuestionDb());
        const QSqlDatabase& db = runState().QuestionDb;
        const QString t = bank.table;
        QCOMPARE(queryCount(db, sql::countAll(t)), 6);
        QCOMPARE(queryCount(db, sql::countDone(t)), 5);
        // Only 102 (2/3) is mastered; 103, at exactly 1/2, fails the strict > 50.
        QCOMPARE(queryCount(db, sql::countMastered(t)), 1);

        // Types 1 and 2 together cover all six rows, so filter 0 gives 6. Filter 4 (wrong at least
        // once) gives 104, 105 and 106, which is 3. Filter 7 (not mastered) gives every row but
        // 102, which is 5.
        const int expected[sql::kHistoryFilterCount] = {6, 5, 1, 2, 3, 2, 1, 5, 2};
        for (int i = 0; i < sql::kHistoryFilterCount; ++i) {
            const int total = queryCount(db, sql::countType(t, 1, {}, sql::historyFilter(i)))
                + queryCount(db, sql::countType(t, 2, {}, sql::historyFilter(i)));
            QVERIFY2(total == expected[i], qPrintable(QStringLiteral("filter %1 gave %2").arg(i).arg(total)));
        }
        // None of the six rows is in chapter 2.
        QCOMPARE(queryCount(db, sql::countType(t, 1, sql::chapterCondition(2), {})), 0);
        QCOMPARE(queryCount(db, sql::countMarked(t)), 2);
        QVERIFY(execute(db, sql::clearMarks(t)));
        QCOMPARE(queryCount(db, sql::countMarked(t)), 0);
    }

    void recordSetMovesAndPositions()
    {
        TestFolder folder;
        QVERIFY(OpenQuestionDb());
        // Fills the selection with chapter 2, so selectFlagged yields its 10 rows ordered by tx,
        // id.
        QVERIFY(execute(runState().QuestionDb, QStringLiteral(R"(insert into selection select '13cpajjf', id from "13cpajjf" where zh=2)")));
        RecordSet set;
        QVERIFY2(set.open(runState().QuestionDb, sql::selectFlagged(QStringLiteral("13cpajjf"))), qPrintable(set.lastError()));
        QCOMPARE(set.recordCount(), 10);
        // Positions are 1-based and a fresh set stands on the first row.
        QCOMPARE(set.absolutePosition(), 1);
        QCOMPARE(set.field(QStringLiteral("id")).toInt(), 201);
        QCOMPARE(set.field(QStringLiteral("ID")).toInt(), 201);   // names match without regard to case
        // Column indexes are 0-based, so index 2 is the third column.
        QCOMPARE(set.field(2).toString(), QStringLiteral("选项A201"));   // position 3 holds option A
        set.moveLast();
        QCOMPARE(set.absolutePosition(), 10);
        QCOMPARE(set.field(QStringLiteral("tx")).toInt(), 6);
        set.moveNext();
        QVERIFY(set.eof());
        QVERIFY(!set.hasCurrent());
        // Moving past the end is clamped; a second moveNext leaves the set at EOF.
        set.moveNext();   // stays at EOF
        QVERIFY(set.eof());
        set.movePrevious();
        QCOMPARE(set.absolutePosition(), 10);
        // From 10, four back is 6.
        set.move(-4);
        QCOMPARE(set.absolutePosition(), 6);
        QCOMPARE(set.field(QStringLiteral("id")).toInt(), 206);   // ordered by tx then id
        // Ten back from 6 runs past the first row and lands on BOF instead of wrapping.
        set.move(-10);
        QVERIFY(set.bof());
        set.moveTo(3);
        QCOMPARE(set.field(QStringLiteral("id")).toInt(), 203);
    }

    void recordSetWritesBackByRowid()
    {
        TestFolder folder;
        QVERIFY(OpenQuestionDb());
        RecordSet set;
        QVERIFY(set.open(runState().QuestionDb, QStringLiteral(R"(select * from "13cpajjf" where zh= 1 order by tx,id )")));
        set.moveTo(2);
        set.setField(QStringLiteral("selnum"), 7);
        QVERIFY(set.update());
        // Rows are ordered by tx, id, so position 2 is 102.
        QCOMPARE(folder.questionValue(QStringLiteral(R"(select selnum from "13cpajjf" where id=102)")).toInt(), 7);

        // Implicit write-back when the set moves on, and when it closes.
        set.setField(QStringLiteral("rightnum"), 5);
        // A pending field change is written back before the set moves to 103.
        set.moveNext();
        QCOMPARE(folder.questionValue(QStringLiteral(R"(select rightnum from "13cpajjf" where id=102)")).toInt(), 5);
        set.setField(QStringLiteral("bz"), true);
        // Closing writes back 103's pending bz.
        set.close();
        QCOMPARE(folder.questionValue(QStringLiteral(R"(select bz from "13cpajjf" where id=103)")).toInt(), 1);
        // Only the assigned row changed.
        QCOMPARE(folder.questionValue(QStringLiteral(R"(select count(*) from "13cpajjf" where selnum<>1)")).toInt(), 1);
    }

    // A row that cannot be read must never be written: judging would add one to Null and replace
    // the question's whole history with 1.
    void aRowThatCouldNotBeReadIsNeverWrittenBack()
    {
        TestFolder folder;
        // A known history of 8 and 6 makes any overwrite by 1 visible.
        QVERIFY(folder.executeOnQuestions(QStringLiteral(R"(update "13cpajjf" set selnum=8, rightnum=6 where id=102)")));
        QVERIFY(OpenQuestionDb());
        RecordSet set;
        // jx is selected so that renaming it breaks reading the next row.
        QVERIFY(set.open(runState().QuestionDb, QStringLiteral(R"(select id,selnum,rightnum,jx from "13cpajjf" where zh= 1 order by tx,id )")));
        QCOMPARE(set.field(QStringLiteral("id")).toInt(), 101);
        // Another program changes the table under the open set: reading the next row now fails.
        QVERIFY(folder.executeOnQuestions(QStringLiteral(R"(alter table "13cpajjf" rename column jx to jx_old)")));
        // The set still has a current row, but its read failed and its fields hold nothing read.
        set.moveNext();
        QVERIFY(set.hasCurrent());
        QVERIFY(set.currentReadFailed());
        QVERIFY(!set.lastError().isEmpty());

        // These follow judging's add-one pattern; from unread fields they would store 1.
        set.setField(QStringLiteral("selnum"), set.field(QStringLiteral("selnum")).toInt() + 1);
        set.setField(QStringLiteral("rightnum"), set.field(QStringLiteral("rightnum")).toInt() + 1);
        // update refuses a row whose read failed and names reading in its error.
        QVERIFY(!set.update());
        QVERIFY(set.lastError().contains(QStringLiteral("读取")));
        QCOMPARE(folder.questionValue(QStringLiteral(R"(select selnum from "13cpajjf" where id=102)")).toInt(), 8);
        QCOMPARE(folder.questionValue(QStringLiteral(R"(select rightnum from "13cpajjf" where id=102)")).toInt(), 6);

        // Nor is it written when the set closes.
        set.setField(QStringLiteral("selnum"), 1);
        // Closing does not write the pending selnum either.
        set.close();
        QCOMPARE(folder.questionValue(QStringLiteral(R"(select selnum from "13cpajjf" where id=102)")).toInt(), 8);
    }

    // What is wrong with econlaw.ini is said, never ignored without a word.
    void settingsFileProblemsAreNamed_data()
    {
        QTest::addColumn<QString>("ini");
        QTest::addColumn<QString>("named");   // empty: nothing is wrong
        QTest::newRow("fine") << "[platform]\ncalculator=galculator\n" << "";
        // A key outside the known names is reported with its section, as section/key.
        QTest::newRow("misspelt name") << "[codec]\nsettingskey=abc\n" << "codec/settingskey";
        QTest::newRow("wrong section") << "[platfrom]\ncalculator=galculator\n" << "platfrom/calculator";
        // A bad settings key is reported by its key name alone.
        QTest::newRow("bad settings key") << "[codec]\nsettings_key=abc\n" << "settings_key";
    }

    void settingsFileProblemsAreNamed()
    {
        QFETCH(QString, ini);
        QFETCH(QString, named);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("econlaw.ini"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(ini.toUtf8());
        file.close();
        const LocalSettings settings = readLocalSettings(path);
        if (named.isEmpty())
            QCOMPARE(settings.problem, QString());
        else
            QVERIFY2(settings.problem.contains(named), qPrintable(settings.problem));
        // In every row the settings key equals the one read from a missing file, so no entry in
        // these files changes it.
        QCOMPARE(settings.settingsKey, readLocalSettings(dir.filePath(QStringLiteral("missing.ini"))).settingsKey);
    }

    void answerCacheMatchesAWalkOverTheSet()
    {
        TestFolder folder;
        QVERIFY(OpenQuestionDb());
        // Chapter 3 and question 105 give 11 selected rows.
        QVERIFY(execute(runState().QuestionDb, QStringLiteral(R"(insert into selection select '13cpajjf', id from "13cpajjf" where zh=3 or id=105)")));
        QVERIFY(execute(runState().QuestionDb, QStringLiteral(R"(update "13cpajjf" set da=NULL where id=302)")));
        runState().CurrentSet = std::make_unique<RecordSet>();
        QVERIFY(runState().CurrentSet->open(runState().QuestionDb, sql::selectFlagged(QStringLiteral("13cpajjf"))));
        // The answer list starts at a wrong size with an answer at 1; the cache must resize it to
        // the set and empty it.
        runState().UserAnswerList.redim(2);
        runState().UserAnswerList.set(1, QStringLiteral("3"));
        // cacheAllAnswerKeys returns the number of keys cached, one per row.
        QCOMPARE(cacheAllAnswerKeys(), 11);
        RecordSet& set = *runState().CurrentSet;
        // After its walk, the cache leaves the set back on the first row.
        QCOMPARE(set.absolutePosition(), 1);
        for (set.moveFirst(); !set.eof(); set.moveNext())
            QCOMPARE(runState().AnswerKeyList.at(set.absolutePosition()), set.field(QStringLiteral("da")).toString());
        QCOMPARE(runState().AnswerKeyList.at(5), QStringLiteral("124"));   // id 105 sorts first among the tx 2 rows
        // Position 2 is 302, whose answer was set to Null.
        QCOMPARE(runState().AnswerKeyList.at(2), QString());              // a Null answer is cached as empty
        QCOMPARE(runState().UserAnswerList.size(), 11);
        QCOMPARE(runState().UserAnswerList.at(1), QString());   // emptied
        // Releases the set that runState owns, so the next test starts without it.
        closeCurrentSet();
    }

    void emptySetIsAtBothEnds()
    {
        TestFolder folder;
        QVERIFY(OpenQuestionDb());
        RecordSet set;
        QVERIFY(set.open(runState().QuestionDb, sql::selectFlagged(QStringLiteral("13cpajjf"))));
        QCOMPARE(set.recordCount(), 0);
        // An empty set reports both BOF and EOF; the moves after that do nothing, and fields read
        // as Null.
        QVERIFY(set.bof() && set.eof());
        set.moveNext();
        set.moveLast();
        QVERIFY(!set.hasCurrent());
        QVERIFY(set.field(QStringLiteral("id")).isNull());
    }

    void missingFileIsNeverCreated()
    {
        TestFolder folder;
        QVERIFY(QFile::remove(questionDbPath()));
        QString error;
        // Opening must fail and name test.dat rather than let SQLite create an empty file in its
        // place.
        QVERIFY(!OpenQuestionDb(&error));
        QVERIFY(error.contains(QStringLiteral("test.dat")));
        QVERIFY(!QFile::exists(questionDbPath()));
    }

    void committedWritesSurviveWithoutClose()
    {
        // Each write is committed when it returns: a second connection sees it at once.
        TestFolder folder;
        QVERIFY(OpenQuestionDb());
        RecordSet set;
        QVERIFY(set.open(runState().QuestionDb, QStringLiteral(R"(select * from "13cpajjf" where id=101)")));
        set.setField(QStringLiteral("selnum"), 9);
        QVERIFY(set.update());
        // A second connection reads the value while the program's connection is still open.
        QCOMPARE(folder.questionValue(QStringLiteral(R"(select selnum from "13cpajjf" where id=101)")).toInt(), 9);
        QCOMPARE(folder.questionValue(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
    }

    // While the checkpointer runs, closing the program's connection never copies the log back (that
    // is the wait a learner would feel at the end of a practice); the checkpointer does it on its own
    // thread, and removes the log when it stops last.
    void theLogIsCopiedBackOnlyBesideTheProgram()
    {
        TestFolder folder;
        const QString log = questionDbPath() + QStringLiteral("-wal");
        // A one-hour interval means only the explicit checkpointNow runs within the test.
        auto checkpointer = std::make_unique<WalCheckpointer>(questionDbPath(), std::chrono::hours(1));
        QVERIFY(OpenQuestionDb());
        QVERIFY(execute(runState().QuestionDb, QStringLiteral(R"(update "13cpajjf" set selnum=7 where id=101)")));
        QSqlQuery automatic(runState().QuestionDb);
        QVERIFY(automatic.exec(QStringLiteral("PRAGMA wal_autocheckpoint")) && automatic.next());
        // Automatic checkpoints are off on the program's connection, so its writes stay in the
        // log.
        QCOMPARE(automatic.value(0).toInt(), 0);
        automatic.finish();
        // Closing the program's connection leaves the log unmerged; this is the wait the test
        // keeps off the program's thread.
        CloseQuestionDb();
        QVERIFY(QFileInfo(log).size() > 0);   // not copied back by the close

        checkpointer->checkpointNow();
        // checkpointNow copies the log back once, on the checkpointer's thread.
        QCOMPARE(checkpointer->checkpointsRun(), 1);
        // Destroying the checkpointer, the last connection, removes the log, and the change
        // survives in the main file.
        checkpointer.reset();
        QVERIFY(!QFile::exists(log));
        QCOMPARE(folder.questionValue(QStringLiteral(R"(select selnum from "13cpajjf" where id=101)")).toInt(), 7);
    }
};

// Nothing in these tests shows a widget, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(StoreTest)
#include "test_store.moc"
