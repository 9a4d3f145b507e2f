// Importing a teacher's question table into a bank of the program: the preview against the bank,
// the append that leaves the stored questions and the learner's progress alone, and the import
// dialog of the bank chooser.
#include "app/Mainbd.h"
#include "bankdata/BankFiles.h"
#include "core/BankTableImport.h"
#include "core/Connections.h"
#include "core/RunState.h"
#include "core/UserBanks.h"
#include "platform/ClickableLabel.h"
#include "platform/Forms.h"
#include "select/BankImportDialog.h"
#include "select/Seltkfg.h"
#include "select/Selfzcs.h"
#include "store/Database.h"
#include "store/LocalSettings.h"
#include "store/QuestionTypes.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStringEncoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A WPS-style table: GBK, tab-separated, headers by other names, an extra 题号 column, questions of
// two and three options. Lines 5 and 6 have problems: an answer naming an option the row lacks,
// and a chapter the bank's list does not have (the standard bank has three).
const char16_t kTable[] =
    u"题号\t题干\t选项A\t选项B\t选项C\t选项D\t正确答案\t答案解析\t章节\n"
    u"1\t两个选项的单选题\t甲\t乙\t\t\tB\t解析一\t第二章\n"
    u"2\t三个选项的多选题\t甲\t乙\t丙\t\tA、C\t解析二\t2\n"
    u"3\t一道判断题\t\t\t\t\t对\t解析三\t3\n"
    u"4\t答案不在选项里\t甲\t乙\t\t\tD\t解析四\t1\n"
    u"5\t章节超出\t甲\t乙\t丙\t丁\tA\t解析五\t第九章\n";

QString writeTable(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("wps.csv"));
    QStringEncoder gbk("GBK");
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(gbk.encode(QString::fromUtf16(kTable)));
    return path;
}

const ImportTarget kChapterBank{QStringLiteral("13cpajjf"), QStringLiteral("cpajjf"), QStringLiteral("经济法基础"), false};

struct Expected {
    int id;
    int type;
    int chapter;
    QString answer;
    QString question, A, B, C;
};
// The good rows, with ids after the highest stored id (310).
const Expected kGoodRows[] = {
    {311, kSingleChoice, 2, QStringLiteral("2"), QStringLiteral("两个选项的单选题"), QStringLiteral("甲"), QStringLiteral("乙"), QString()},
    {312, kMultipleChoice, 2, QStringLiteral("13"), QStringLiteral("三个选项的多选题"), QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")},
    {313, kTrueFalse, 3, QStringLiteral("1"), QStringLiteral("一道判断题"), QString(), QString(), QString()},
};

int storedCount(TestFolder& folder) { return folder.questionValue(QStringLiteral("select count(*) from \"13cpajjf\"")).toInt(); }

// The bank as stored, texts unscrambled.
SourceBank storedBank(TestFolder& folder)
{
    SourceBank bank;
    const QString error = readBank(folder.questions(), kChapterBank.table, kChapterBank.key, readLocalSettings().questionKey, &bank);
    if (!error.isEmpty())
        qWarning() << error;
    return bank;
}

void verifyGoodRowsStored(TestFolder& folder)
{
    const SourceBank bank = storedBank(folder);
    for (const Expected& e : kGoodRows) {
        const auto q = std::find_if(bank.questions.begin(), bank.questions.end(), [&](const SourceQuestion& s) { return s.id == e.id; });
        QVERIFY2(q != bank.questions.end(), qPrintable(QString::number(e.id)));
        QCOMPARE(q->type, e.type);
        QCOMPARE(q->chapter, e.chapter);
        QCOMPARE(q->answer, e.answer);
        QCOMPARE(q->question, e.question);
        QCOMPARE(q->A, e.A);
        QCOMPARE(q->B, e.B);
        QCOMPARE(q->C, e.C);
        QCOMPARE(q->D, QString());
    }
}

// A learner's progress on a stored question, to be found unchanged after an import.
void recordProgress(TestFolder& folder)
{
    QVERIFY(folder.executeOnQuestions(QStringLiteral("update \"13cpajjf\" set selnum = 7, rightnum = 3, bz = 1, havesel = 1 where id = 101")));
}
void verifyProgressKept(TestFolder& folder)
{
    QCOMPARE(folder.questionValue(QStringLiteral("select selnum || '/' || rightnum || '/' || bz || '/' || havesel from \"13cpajjf\" where id = 101"))
                 .toString(),
             QStringLiteral("7/3/1/1"));
}

QStringList problemLines(const ImportReport& report)
{
    QStringList lines;
    for (const RowProblem& problem : report.problems)
        lines << QString::number(problem.line);
    return lines;
}

}  // namespace

class TableImportTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    void previewAgainstTheBank()
    {
        TestFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        QTemporaryDir dir;
        const SheetTable table = readSheetFile(writeTable(dir));
        QVERIFY2(table.problem.isEmpty(), qPrintable(table.problem));

        const ImportReport report = previewTableImport(folder.questions(), table, kChapterBank);
        QCOMPARE(problemLines(report), (QStringList{QStringLiteral("5"), QStringLiteral("6")}));
        QList<int> ids;
        for (const SourceQuestion& q : report.bank.questions)
            ids << q.id;
        QCOMPARE(ids, (QList<int>{311, 312, 313}));
        QVERIFY(!report.mayWrite(false));
        QVERIFY(report.mayWrite(true));

        ImportReport unreadable = previewTableImport(folder.questions(), table,
                                                     {QStringLiteral("nosuchbank"), QStringLiteral("none"), QStringLiteral("x"), false});
        QVERIFY(!unreadable.fileProblems.isEmpty());
        QVERIFY(!unreadable.mayWrite(true));
    }

    void appendWritesAllOrNothingAndKeepsProgress()
    {
        TestFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        recordProgress(folder);
        QTemporaryDir dir;
        const ImportReport report = previewTableImport(folder.questions(), readSheetFile(writeTable(dir)), kChapterBank);
        const QString key = readLocalSettings().questionKey;

        // Rows with problems and no choice of the good rows: nothing is written.
        QVERIFY(!appendTableImport(folder.questions(), report, false, key).isEmpty());
        QCOMPARE(storedCount(folder), 30);

        QList<int> progress;
        const QString error = appendTableImport(folder.questions(), report, true, key, [&](int done, int) { progress << done; });
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(progress, (QList<int>{1, 2, 3}));
        QCOMPARE(storedCount(folder), 33);
        verifyGoodRowsStored(folder);
        verifyProgressKept(folder);
        QCOMPARE(folder.questionValue(QStringLiteral("select selnum || '/' || rightnum || '/' || bz || '/' || havesel from \"13cpajjf\" where id = 311"))
                     .toString(),
                 QStringLiteral("1/1/0/0"));

        // The same report again: its ids are taken now, and the whole append is refused.
        QVERIFY(!appendTableImport(folder.questions(), report, true, key).isEmpty());
        QCOMPARE(storedCount(folder), 33);
    }

    void dialogOfTheBankChooser()
    {
        TestFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        recordProgress(folder);
        QTemporaryDir dir;
        const QString path = writeTable(dir);

        forms().show<Mainbd>();
        QTest::mouseClick(forms().find<Mainbd>()->Command4, Qt::LeftButton);
        Seltkfg* chooser = forms().find<Seltkfg>();
        QVERIFY(chooser);
        QVERIFY(chooser->Label8->isVisible());
        QCOMPARE(chooser->Label8->text(), QStringLiteral("导入题库…"));
        QTest::mouseClick(chooser->Label8, Qt::LeftButton);
        auto* dialog = chooser->findChild<BankImportDialog*>(QStringLiteral("BankImportDialog"));
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());

        dialog->loadFile(path);
        QVERIFY2(dialog->DetectedLabel->text().contains(QStringLiteral("GB18030")), qPrintable(dialog->DetectedLabel->text()));
        QVERIFY2(dialog->DetectedLabel->text().contains(QStringLiteral("制表符")), qPrintable(dialog->DetectedLabel->text()));
        // The mapping row: each column's header and what it is imported as.
        const QStringList expectedMapping{QStringLiteral("（不导入）"), QStringLiteral("题目"), QStringLiteral("A"), QStringLiteral("B"),
                                          QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("答案"), QStringLiteral("解析"),
                                          QStringLiteral("章节")};
        QCOMPARE(dialog->MappingTable->columnCount(), expectedMapping.size());
        for (int c = 0; c < expectedMapping.size(); ++c)
            QCOMPARE(qobject_cast<QComboBox*>(dialog->MappingTable->cellWidget(1, c))->currentText(), expectedMapping.at(c));
        QCOMPARE(dialog->MappingTable->item(0, 1)->text(), QStringLiteral("题干"));
        // The preview as stored: chapter, type, text, options, answer, explanation.
        QCOMPARE(dialog->PreviewTable->rowCount(), 3);
        const QStringList firstRow{QStringLiteral("2"), QStringLiteral("单选"), QStringLiteral("两个选项的单选题"), QStringLiteral("甲"),
                                   QStringLiteral("乙"), QString(), QString(), QString(), QStringLiteral("B"), QStringLiteral("解析一")};
        for (int c = 0; c < firstRow.size(); ++c)
            QCOMPARE(dialog->PreviewTable->item(0, c)->text(), firstRow.at(c));
        QCOMPARE(dialog->PreviewTable->item(2, 8)->text(), QStringLiteral("正确"));
        // Every problem with its row; nothing may be imported until the good rows are chosen.
        const QString problems = dialog->ReportView->toPlainText();
        QVERIFY2(problems.contains(QStringLiteral("wps.csv:5:")) && problems.contains(QStringLiteral("wps.csv:6:")), qPrintable(problems));
        QVERIFY(!dialog->ImportButton->isEnabled());

        // A column mapped by hand: the explanation column not imported.
        qobject_cast<QComboBox*>(dialog->MappingTable->cellWidget(1, 7))->setCurrentIndex(0);
        QCOMPARE(dialog->PreviewTable->item(0, 9)->text(), QString());
        qobject_cast<QComboBox*>(dialog->MappingTable->cellWidget(1, 7))->setCurrentText(QStringLiteral("解析"));
        QCOMPARE(dialog->PreviewTable->item(0, 9)->text(), QStringLiteral("解析一"));

        dialog->GoodRowsBox->setChecked(true);
        QVERIFY(dialog->ImportButton->isEnabled());
        QTest::mouseClick(dialog->ImportButton, Qt::LeftButton);
        QCOMPARE(storedCount(folder), 33);
        verifyGoodRowsStored(folder);
        verifyProgressKept(folder);
        QCOMPARE(dialog->ImportProgress->value(), dialog->ImportProgress->maximum());
        QVERIFY(dialog->SummaryLabel->text().contains(QStringLiteral("已把 3 题导入")));
        // A second click cannot import the rows twice.
        QVERIFY(!dialog->ImportButton->isEnabled());

        // The chapter selector on the bank finds the new questions.
        QTest::mouseClick(dialog->CloseButton, Qt::LeftButton);
        QTest::mouseClick(chooser->Label1, Qt::LeftButton);
        QCOMPARE(queryCount(runState().QuestionDb, QStringLiteral("select count(*) from \"13cpajjf\"")), 33);
    }

    // A table can also become a bank of its own: numbered chapters up to the highest used, ids from
    // 1, registered under its caption and subject in the same transaction. Names the chooser cannot
    // show are refused and nothing is written.
    void aTableBecomesANewBank()
    {
        TestFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        QTemporaryDir dir;
        const SheetTable table = readSheetFile(writeTable(dir));
        QSqlDatabase& db = folder.questions();
        const QString name = freeUserBankTable(db);
        QCOMPARE(name, QStringLiteral("userbank1"));
        const ImportReport report = previewNewBankImport(table, {name, name, QStringLiteral("网络安全"), false});
        // The chapter 第九章 is a chapter of the new bank; only the answer outside the options is a problem.
        QCOMPARE(problemLines(report), QStringList{QStringLiteral("5")});
        const QString key = readLocalSettings().questionKey;

        const QStringList refusedCaptions{QString(), QStringLiteral("基础训练"), QStringLiteral("两行\n名称")};
        for (const QString& caption : refusedCaptions) {
            QVERIFY(!createBankFromImport(db, report, true, caption, key).isEmpty());
            QVERIFY(readUserBanks(db).empty());
            QCOMPARE(freeUserBankTable(db), name);
        }

        const QString error = createBankFromImport(db, report, true, QStringLiteral("网络安全题库"), key);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        const std::vector<UserBank> banks = readUserBanks(db);
        QCOMPARE(banks.size(), size_t(1));
        QCOMPARE(banks[0].caption, QStringLiteral("网络安全题库"));
        QCOMPARE(banks[0].subject, QStringLiteral("网络安全"));
        QCOMPARE(banks[0].table, name);
        QCOMPARE(folder.questionValue(QStringLiteral("select group_concat(id) from (select id from userbank1 order by id)")).toString(), QStringLiteral("1,2,3,4"));
        QCOMPARE(folder.questionValue(QStringLiteral("select count(*) from zhang where tbn = 'userbank1'")).toInt(), 9);
        QCOMPARE(storedCount(folder), 30);   // the shipped bank is untouched
        // The same caption a second time is refused.
        QVERIFY(!createBankFromImport(db, previewNewBankImport(table, {QStringLiteral("userbank2"), QStringLiteral("userbank2"),
                                                                       QStringLiteral("网络安全"), false}),
                                      true, QStringLiteral("网络安全题库"), key)
                     .isEmpty());
    }

    // Through the screens: the dialog makes the bank, the chooser lists it, and a click opens the
    // chapter selector on it.
    void theChooserOffersTheNewBank()
    {
        TestFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        QTemporaryDir dir;
        forms().show<Mainbd>();
        QTest::mouseClick(forms().find<Mainbd>()->Command4, Qt::LeftButton);
        Seltkfg* chooser = forms().find<Seltkfg>();
        QVERIFY(chooser);
        QVERIFY(!chooser->UserBankList->isVisible());
        QTest::mouseClick(chooser->Label8, Qt::LeftButton);
        auto* dialog = chooser->findChild<BankImportDialog*>(QStringLiteral("BankImportDialog"));
        QVERIFY(dialog);
        dialog->loadFile(writeTable(dir));
        QVERIFY(!dialog->NewNameEdit->isEnabled());
        dialog->TargetBox->setCurrentText(QStringLiteral("新建题库"));
        QVERIFY(dialog->NewNameEdit->isEnabled());
        dialog->NewNameEdit->setText(QStringLiteral("网络安全题库"));
        dialog->NewSubjectEdit->setText(QStringLiteral("网络安全"));
        dialog->GoodRowsBox->setChecked(true);
        QTest::mouseClick(dialog->ImportButton, Qt::LeftButton);
        QVERIFY2(dialog->SummaryLabel->text().contains(QStringLiteral("网络安全题库")), qPrintable(dialog->SummaryLabel->text()));
        QTest::mouseClick(dialog->CloseButton, Qt::LeftButton);

        QVERIFY(chooser->UserBankList->isVisible());
        QCOMPARE(chooser->UserBankList->count(), 1);
        QCOMPARE(chooser->UserBankList->item(0)->text(), QStringLiteral("网络安全题库（网络安全）"));
        chooser->onUserBankClicked(0);
        Selfzcs* selector = forms().find<Selfzcs>();
        QVERIFY(selector && selector->isVisible());
        QCOMPARE(runState().CurrentBankTable, QStringLiteral("userbank1"));
        QCOMPARE(runState().SubjectName, QStringLiteral("网络安全"));
        QCOMPARE(static_cast<FakePlatform&>(platform()).messageTexts(), QStringList());
    }

    void dialogRefusesAFileItCannotRead()
    {
        TestFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("broken.xlsx"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is not a workbook");
        file.close();
        forms().show<Mainbd>();
        BankImportDialog dialog;
        dialog.loadFile(path);
        QVERIFY(dialog.SummaryLabel->text().startsWith(QStringLiteral("这个文件不能导入")));
        QVERIFY(!dialog.ImportButton->isEnabled());
        dialog.GoodRowsBox->setChecked(true);
        QVERIFY(!dialog.ImportButton->isEnabled());
        QCOMPARE(storedCount(folder), 30);
    }
};

QTEST_MAIN(TableImportTest)
#include "test_table_import.moc"
