/*
 * Tests the CSV side of the question banks: the low-level reader and writer (parseCsv, formatCsv),
 * the spreadsheet import that turns rows into a bank folder (importSheetFile, importSheet), and
 * the exports from a source folder or from a built database. The helpers write and read raw bytes
 * in temporary folders, parse a finished folder back through parseBankFolder and checkBank, and
 * reduce each question to one comparable text line. Most import tests take the same path: write a
 * CSV, import it, then either parse the folder back and compare described rows, or check that the
 * problems name file and line and that nothing is left on disk. Round-trip tests chain an export,
 * an import into a folder holding a copy of bank.txt, and a second export that must match the
 * first byte for byte.
 */
#include "bankdata/BankFiles.h"
#include "bankdata/BankImport.h"
#include "bankdata/BankSource.h"
#include "bankdata/Csv.h"
#include "bankdata/CsvBank.h"
#include "bankdata/Sheet.h"
#include "bankdata/DataBuild.h"
#include "store/LocalSettings.h"
#include "store/ProgramFolder.h"
#include "store/QuestionTypes.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

namespace {

// UTF-8 encoding of U+FEFF; several tests prefix their input with it and check that every written
// CSV begins with it.
const QByteArray kBom("\xEF\xBB\xBF");

// Creates missing parent folders first, because tests write into nested paths such as banks/99mine
// under a fresh temporary directory.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readBytes(const QString& path)
{
    QFile file(path);
    // An unreadable or missing file yields empty bytes, so a comparison against expected contents
    // fails instead of aborting the test.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Table, key and subject for a bank that does not exist yet; tests that import into a folder
// already holding bank.txt pass default options instead.
CsvImportOptions newBankOptions()
{
    CsvImportOptions options;
    options.table = QStringLiteral("99mine");
    options.key = QStringLiteral("mine");
    options.subject = QStringLiteral("经济法基础");
    return options;
}

// Reads a folder as a build would, appends checkBank's consistency problems to the parse problems,
// and orders questions by id so later checks do not depend on the order files or records were read
// in; the stable sort keeps equal ids in read order.
SourceBank parsedFolder(const QString& folder, QStringList* problems)
{
    SourceBank bank;
    parseBankFolder(folder, &bank, problems);
    *problems << checkBank(bank);
    std::stable_sort(bank.questions.begin(), bank.questions.end(),
                     [](const SourceQuestion& a, const SourceQuestion& b) { return a.id < b.id; });
    return bank;
}

// Everything a spreadsheet row carries; ids and pictures are not part of it.
QString describe(const SourceQuestion& q)
{
    return QStringList{QString::number(q.type), QString::number(q.chapter), QString::number(q.paper), q.question,
                       q.A, q.B, q.C, q.D, q.E, q.answer, q.explanation}
        .join(QStringLiteral(" | "));
}

// Takes the questions by value so the caller's bank keeps its order; sorting by id lets two banks
// be compared row for row.
QStringList describeAll(std::vector<SourceQuestion> questions)
{
    std::stable_sort(questions.begin(), questions.end(), [](const SourceQuestion& a, const SourceQuestion& b) { return a.id < b.id; });
    QStringList rows;
    for (const SourceQuestion& q : questions)
        rows << describe(q);
    return rows;
}

}  // namespace

class CsvBankTest : public QObject {
    Q_OBJECT
private slots:
    void recordsKeepTheLineTheyStartOn()
    {
        const QByteArray csv = kBom + QByteArrayLiteral("a,b\r\n\"one, two\",\"say \"\"hi\"\"\"\r\n\"first\r\nsecond\nthird\",x\n\nlast,\"\"");
        std::vector<CsvRecord> records;
        int line = 0;
        QString problem;
        QVERIFY2(parseCsv(csv, &records, &line, &problem), qPrintable(problem));
        // The blank line counts as a record of its own, which is why five records come back rather
        // than four.
        QCOMPARE(records.size(), size_t(5));
        QCOMPARE(records[0].fields, (QStringList{"a", "b"}));
        QCOMPARE(records[1].fields, (QStringList{"one, two", "say \"hi\""}));
        QCOMPARE(records[2].fields, (QStringList{"first\nsecond\nthird", "x"}));
        QCOMPARE(records[2].line, 3);
        QCOMPARE(records[3].line, 6);   // the empty line
        QCOMPARE(records[4].line, 7);
        QCOMPARE(records[4].fields, (QStringList{"last", ""}));
    }

    void unreadableCsvNamesItsLine_data()
    {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("problem");
        QTest::newRow("quote never closed") << QByteArrayLiteral("a,b\n1,\"open\n2,3\n") << 2 << "没有结束";
        QTest::newRow("saved as GBK") << QByteArrayLiteral("a,b\n1,2\n3,\xD5\xFD\xC8\xB7\n") << 3 << "not UTF-8";
    }
    void unreadableCsvNamesItsLine()
    {
        QFETCH(QByteArray, csv);
        QFETCH(int, line);
        QFETCH(QString, problem);
        std::vector<CsvRecord> records;
        int problemLine = 0;
        QString text;
        // parseCsv reports failure by its return value and fills the line and message out
        // parameters.
        QVERIFY(!parseCsv(csv, &records, &problemLine, &text));
        QCOMPARE(problemLine, line);
        QVERIFY2(text.contains(problem), qPrintable(text));
    }

    void writtenCsvReadsBackAsWritten()
    {
        // Rows cover a comma, embedded quotes with a newline, an empty field and surrounding
        // spaces, all of which must come back unchanged.
        const std::vector<QStringList> rows{{"章节", "题目"}, {"1", "甲, 乙"}, {"2", "他说\"是\"\n第二行"}, {"", " 两端有空格 "}};
        const QByteArray csv = formatCsv(rows);
        QVERIFY(csv.startsWith(kBom));
        QVERIFY(csv.contains("\r\n"));
        // Only the field with a comma is quoted; the plain "1" before it is written bare.
        QVERIFY(csv.contains(QStringLiteral("\r\n1,\"甲, 乙\"\r\n").toUtf8()));   // only the field that needs it is quoted
        std::vector<CsvRecord> records;
        int line = 0;
        QString problem;
        QVERIFY(parseCsv(csv, &records, &line, &problem));
        // Same number of records as rows, so the newline inside the quoted field did not split a
        // record.
        QCOMPARE(records.size(), rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            QCOMPARE(records[i].fields, rows[i]);
    }

    // A first field that itself starts with U+FEFF keeps it: only the file's own byte order mark is
    // taken off, by the bank reader and by the spreadsheet reader alike.
    void aLeadingZeroWidthNoBreakSpaceInTheFirstFieldSurvives()
    {
        const QString first = QString(QChar(0xFEFF)) + QStringLiteral("章节");
        const std::vector<QStringList> rows{{first, "题目"}, {"1", "甲"}};
        const QByteArray csv = formatCsv(rows);
        std::vector<CsvRecord> records;
        int line = 0;
        QString problem;
        QVERIFY(parseCsv(csv, &records, &line, &problem));
        QCOMPARE(records.size(), rows.size());
        QCOMPARE(records[0].fields, rows[0]);

        // The same bytes go through the spreadsheet reader, which must report no problem and keep
        // the leading U+FEFF of the first cell as well.
        const SheetTable table = readSheetBytes(csv, QStringLiteral("bank.csv"));
        QVERIFY2(table.problem.isEmpty(), qPrintable(table.problem));
        QVERIFY(!table.rows.empty());
        QCOMPARE(table.rows[0].cells, rows[0]);
    }

    // The sheet uses type names and numeric codes, a quoted question across a CRLF, a lower-case
    // answer letter, a comma-separated multiple answer out of order, 正确 and 错误 for true/false, and
    // options starting with ', -, @ and +. The expected rows show the stored form: b becomes 2,
    // "E,A" becomes 15, 正确 1 and 错误 2, 案例 type 5; '=1+1 and '-5 lose the apostrophe while @x and
    // +y arrive unchanged.
    void importsEveryTypeFromASpreadsheet()
    {
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("questions.csv"));
        writeBytes(csv, kBom + QStringLiteral(
            "章节,题型,题目,A,B,C,D,E,答案,解析\r\n"
            "1,单选,\"甲公司, 乙公司\r\n哪一个是法人？\",甲,乙,丙,丁,,b,\"解析, 带逗号\"\r\n"
            "1,多选,下列哪些正确,一,二,三,四,五,\"E,A\",多选解析\r\n"
            "2,判断,这句话是对的,,,,,,正确,判断解析\r\n"
            "2,3,这句话是错的,,,,,,错误,\r\n"
            "2,案例,阅读案例回答问题,,,,,,A,案例解析\r\n"
            "3,6,综合题目,,,,,,B,综合解析\r\n"
            "3,1,用代码写的单选,'=1+1,'-5,@x,+y,,D,\r\n").toUtf8());
        const QString folder = dir.filePath(QStringLiteral("banks/99mine"));
        QStringList notes;
        // Problems come back as the return value; notes collect informational lines such as the
        // range of chapters created.
        const QStringList problems = importSheetFile(csv, folder, newBankOptions(), &notes);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        // With no bank.txt in the target, the chapters seen in the sheet, 1 to 3, get default
        // captions, reported as a range.
        QVERIFY2(notes.join('\n').contains(QStringLiteral("第1章 … 第3章")), qPrintable(notes.join('\n')));

        QStringList checkProblems;
        const SourceBank bank = parsedFolder(folder, &checkProblems);
        QVERIFY2(checkProblems.isEmpty(), qPrintable(checkProblems.join('\n')));
        QCOMPARE(bank.table, QStringLiteral("99mine"));
        // Default captions are numbered by chapter, one for each chapter up to the highest used.
        QCOMPARE(bank.captions, (QStringList{"第1章", "第2章", "第3章"}));
        QCOMPARE(bank.questions.size(), size_t(7));
        const QStringList expected{
            "1 | 1 | 0 | 甲公司, 乙公司\n哪一个是法人？ | 甲 | 乙 | 丙 | 丁 |  | 2 | 解析, 带逗号",
            "2 | 1 | 0 | 下列哪些正确 | 一 | 二 | 三 | 四 | 五 | 15 | 多选解析",
            "3 | 2 | 0 | 这句话是对的 |  |  |  |  |  | 1 | 判断解析",
            "3 | 2 | 0 | 这句话是错的 |  |  |  |  |  | 2 | ",
            "5 | 2 | 0 | 阅读案例回答问题 |  |  |  |  |  | 1 | 案例解析",
            "6 | 3 | 0 | 综合题目 |  |  |  |  |  | 2 | 综合解析",
            "1 | 3 | 0 | 用代码写的单选 | =1+1 | -5 | @x | +y |  | 4 | "};
        QCOMPARE(describeAll(bank.questions), expected);
        // Ids run 1 to 7 in sheet row order, since the expected rows above are in row order and
        // describeAll sorts by id.
        for (int i = 0; i < 7; ++i)
            QCOMPARE(bank.questions[i].id, i + 1);
    }

    void badRowsAreReportedByLineAndNothingIsWritten()
    {
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("bad.csv"));
        writeBytes(csv, QStringLiteral(
            "章节,题型,题目,A,B,C,D,E,答案,解析\n"
            "1,填空,未知题型,,,,,,A,\n"                       // 2
            "1,单选,\"题目跨\n两行\",a,b,c,d,,E,\n"            // 3-4
            "1,多选,,a,b,c,d,,AB,\n"                          // 5
            "1,判断,判断题,,,,,,对,\n"                         // 6
            "1,单选,缺选项,a,b,,,,A,\n"                        // 7
            "总论,单选,章节不是数字,a,b,c,d,,A,\n"             // 8
            "1,单选,好的一行,a,b,c,d,,A,\n"                    // 9
            "1,多选,题目含😀,a,b,c,d,,AB,\n").toUtf8());       // 10
        const QString folder = dir.filePath(QStringLiteral("banks/99mine"));
        QStringList notes;
        const QStringList problems = importSheetFile(csv, folder, newBankOptions(), &notes);
        const QString all = problems.join('\n');
        for (const QString& expected : {
                 // Each message carries file name, starting line, the column header in brackets,
                 // the reason and the offending cell.
                 QStringLiteral("bad.csv:2: [题型] 不认识的题型（应为 单选、多选、判断、不定项、案例、综合 或 1 到 6）: \"填空\""),
                 QStringLiteral("bad.csv:3: [答案] 答案里的选项 E 这道题没有: \"E\""),
                 QStringLiteral("bad.csv:5: [题目] 缺少题目"),
                 QStringLiteral("bad.csv:8: [章节] 不是章节号（例如 3、第3章 或 第三章）: \"总论\""),
                 QStringLiteral("bad.csv:10: [题目] “😀”（U+1F600）是 GBK 以外的字符")})
            QVERIFY2(all.contains(expected), qPrintable(expected + QStringLiteral("\nnot in\n") + all));
        // 对 is a true/false answer, and two options make a choice question.
        QVERIFY2(!all.contains(QStringLiteral("bad.csv:6")), qPrintable(all));
        QVERIFY2(!all.contains(QStringLiteral("bad.csv:7")), qPrintable(all));
        QVERIFY2(!all.contains(QStringLiteral("bad.csv:9")), qPrintable(all));
        // No partial bank remains: neither the target folder nor any work folder beside it.
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(QDir(dir.filePath(QStringLiteral("banks"))).isEmpty());   // no temporary folder left either
    }

    // A header lacking the question or answer column is refused; a file whose first line is data
    // has that line read as a header, which then has no answer column.
    void headerWithoutQuestionOrAnswerIsRefused_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("problem");
        QTest::newRow("no question column") << "章节,题型,内容,A,B,C,D,E,答案,解析" << "没有题目列";
        QTest::newRow("no answer column") << "章节,题型,题目,A,B,C,D,E,结果,解析" << "没有答案列";
        QTest::newRow("no header") << "1,单选,题目,a,b,c,d,,A," << "没有答案列";
    }
    void headerWithoutQuestionOrAnswerIsRefused()
    {
        QFETCH(QString, header);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("q.csv"));
        writeBytes(csv, (header + QStringLiteral("\n1,单选,题目,a,b,c,d,,A,\n")).toUtf8());
        const QString folder = dir.filePath(QStringLiteral("bank"));
        QStringList notes;
        const QStringList problems = importSheetFile(csv, folder, newBankOptions(), &notes);
        QVERIFY2(problems.join('\n').startsWith(QStringLiteral("%1: 第 1 行：%2").arg(csv, problem)), qPrintable(problems.join('\n')));
        QVERIFY(!QFileInfo::exists(folder));
    }

    void rowLongerThanTheHeaderIsReported()
    {
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("q.csv"));
        writeBytes(csv, QStringLiteral("章节,题型,题目,A,B,C,D,答案,解析\n1,单选,题目,a,b,c,d,,A,解析\n").toUtf8());
        QStringList notes;
        const QString all = importSheetFile(csv, dir.filePath(QStringLiteral("bank")), newBankOptions(), &notes).join('\n');
        QVERIFY2(all.contains(QStringLiteral("q.csv:2: 这一行在表头最后一列的右边还有内容")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("q.csv:2: [答案] 缺少答案")), qPrintable(all));
        // Row problems stop the import just as header problems do, so the bank folder is never
        // created.
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("bank"))));
    }

    // The folder holds a bank.txt with two captioned chapters and one question file. The attempts
    // run in order: default options are refused because questions exist; replace with a different
    // table is refused; with the table cleared, chapter 3 is outside the two captions; finally a
    // valid sheet replaces old.txt and leaves bank.txt byte-identical.
    void existingBankFolderIsReplacedOnlyWhenAsked()
    {
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("bank"));
        const QByteArray header = QStringLiteral("table: 99mine\nkey: mine\nsubject: 经济法基础\nlist: chapters\n1: 第一章 总论\n2: 第二章 会计法律制度\n").toUtf8();
        const QByteArray oldQuestions = QStringLiteral("id: 7\nchapter: 1\ntype: 判断\nquestion: 旧题\nanswer: 正确\n").toUtf8();
        writeBytes(folder + QStringLiteral("/bank.txt"), header);
        writeBytes(folder + QStringLiteral("/old.txt"), oldQuestions);
        const QString csv = dir.filePath(QStringLiteral("q.csv"));
        writeBytes(csv, QStringLiteral("章节,题型,题目,A,B,C,D,E,答案,解析\n2,判断,新题,,,,,,错误,\n").toUtf8());

        QStringList notes;
        CsvImportOptions options;
        // Default options leave replace off, which is what triggers the refusal below.
        QStringList problems = importSheetFile(csv, folder, options, &notes);
        QVERIFY2(problems.join('\n').contains(QStringLiteral("already holds questions: add --replace")), qPrintable(problems.join('\n')));
        QCOMPARE(readBytes(folder + QStringLiteral("/old.txt")), oldQuestions);

        options.table = QStringLiteral("99other");
        options.replace = true;
        problems = importSheetFile(csv, folder, options, &notes);
        QVERIFY2(problems.join('\n').contains(QStringLiteral("it says table \"99mine\", not \"99other\"")), qPrintable(problems.join('\n')));
        QCOMPARE(readBytes(folder + QStringLiteral("/old.txt")), oldQuestions);

        // A chapter beyond the list of the existing bank.txt is a bad row.
        writeBytes(csv, QStringLiteral("章节,题型,题目,A,B,C,D,E,答案,解析\n3,判断,新题,,,,,,错误,\n").toUtf8());
        // An empty table option means no table comparison; replace is still set from above.
        options.table.clear();
        problems = importSheetFile(csv, folder, options, &notes);
        QVERIFY2(problems.join('\n').contains(QStringLiteral("q.csv:2: [章节] 第3章不在题库的列表里（只有 1 到 2）: \"3\"")),
                 qPrintable(problems.join('\n')));

        writeBytes(csv, QStringLiteral("章节,题型,题目,A,B,C,D,E,答案,解析\n2,判断,新题,,,,,,错误,\n").toUtf8());
        problems = importSheetFile(csv, folder, options, &notes);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QCOMPARE(readBytes(folder + QStringLiteral("/bank.txt")), header);
        // Replacing removes the old question files rather than merging with them.
        QVERIFY(!QFileInfo::exists(folder + QStringLiteral("/old.txt")));
        QStringList checkProblems;
        const SourceBank bank = parsedFolder(folder, &checkProblems);
        QVERIFY2(checkProblems.isEmpty(), qPrintable(checkProblems.join('\n')));
        // The new question keeps chapter 2 and the captions already listed in bank.txt; 错误 is
        // stored as 2.
        QCOMPARE(describeAll(bank.questions), QStringList{"3 | 2 | 0 | 新题 |  |  |  |  |  | 2 | "});
        QCOMPARE(bank.captions, (QStringList{"第一章 总论", "第二章 会计法律制度"}));
    }

    // Two shipped banks, one listing chapters and one listing papers, plus an empty folder entry
    // that the test fills with awkward texts.
    void exportThenImportGivesTheSameBank_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("shipped chapter bank") << QStringLiteral(ECONLAW_SOURCE_DATA "/banks/13cpajjf");
        QTest::newRow("shipped paper bank") << QStringLiteral(ECONLAW_SOURCE_DATA "/banks/12zjztsjjjf");
        QTest::newRow("awkward texts") << QString();
    }
    void exportThenImportGivesTheSameBank()
    {
        QFETCH(QString, folder);
        QTemporaryDir dir;
        // The awkward bank lists papers, has a question with both paper and chapter, multi-line
        // question and explanation texts with commas and quotes, option texts that start with =,
        // -, ' and @, a numeric type 4 with five options, and ids out of order.
        if (folder.isEmpty()) {
            folder = dir.filePath(QStringLiteral("awkward"));
            writeBytes(folder + QStringLiteral("/bank.txt"),
                       QStringLiteral("table: 99mine\nkey: mine\nsubject: 经济法基础\nlist: papers\n1: 模拟一\n2: 模拟二\n").toUtf8());
            writeBytes(folder + QStringLiteral("/q.txt"), QStringLiteral(
                "id: 5\npaper: 2\nchapter: 3\ntype: 单选\nquestion: 含逗号, 和\"引号\"\n  还有第二行\n"
                "A: =SUM(A1)\nB: -10%\nC: '+1\nD: @x\nanswer: A\nexplanation: 第一行\n  第二行, 带逗号\n\n"
                "id: 2\npaper: 1\ntype: 4\nquestion: 旧案例\nA: a\nB: b\nC: c\nD: d\nE: e\nanswer: ACE\n").toUtf8());
        }
        QStringList problems;
        const SourceBank original = parsedFolder(folder, &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

        const QString csv = dir.filePath(QStringLiteral("bank.csv"));
        // false means an existing CSV would not be overwritten; the file does not exist yet here.
        problems = exportSourceBankToCsv(folder, csv, false);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QVERIFY(readBytes(csv).startsWith(kBom));

        // Importing into a folder that holds a copy of bank.txt keeps the captions.
        const QString copy = dir.filePath(QStringLiteral("copy"));
        QDir().mkpath(copy);
        QVERIFY(QFile::copy(folder + QStringLiteral("/bank.txt"), copy + QStringLiteral("/bank.txt")));
        QStringList notes;
        // The copy holds bank.txt but no questions, so default options without replace are enough.
        problems = importSheetFile(csv, copy, CsvImportOptions(), &notes);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));

        const SourceBank imported = parsedFolder(copy, &problems);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));   // no pictures, still valid
        QCOMPARE(imported.captions, original.captions);
        QCOMPARE(imported.papers, original.papers);
        // Row descriptions compare every spreadsheet cell; ids and pictures are left out of the
        // comparison.
        QCOMPARE(describeAll(imported.questions), describeAll(original.questions));
        for (const SourceQuestion& q : imported.questions)
            QVERIFY(!q.hasPicture);

        // A second export of the imported bank is the same file.
        const QString again = dir.filePath(QStringLiteral("again.csv"));
        QVERIFY(exportSourceBankToCsv(copy, again, false).isEmpty());
        // The second export is byte-identical, so formatting depends only on the bank contents.
        QCOMPARE(readBytes(again), readBytes(csv));
    }

    void exportRefusesToOverwriteUnlessAsked()
    {
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("out.csv"));
        writeBytes(csv, "keep me");
        const QString bank = QStringLiteral(ECONLAW_SOURCE_DATA "/banks/13cpajjf");
        // Refused without touching the file when the last argument is false; the call with true
        // below overwrites it with a BOM and the header row.
        const QStringList problems = exportSourceBankToCsv(bank, csv, false);
        QVERIFY2(problems.join('\n').contains(QStringLiteral("already exists")), qPrintable(problems.join('\n')));
        QCOMPARE(readBytes(csv), QByteArray("keep me"));
        QVERIFY(exportSourceBankToCsv(bank, csv, true).isEmpty());
        QVERIFY(readBytes(csv).startsWith(kBom + QStringLiteral("章节,题型").toUtf8()));
    }

    // The database stores question text in a form that differs from the source text, and the
    // export must write the plain text. Reading that CSV back through importSheet, with the source
    // captions as frame, reproduces every question; unknown table names are refused and no file is
    // created.
    void exportFromTheDatabaseUnscramblesTheTexts()
    {
        TestFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        const SourceBank source = standardChapterBank();
        const QString stored = folder.questionValue(QStringLiteral(R"(select tm from "13cpajjf" where id=101)")).toString();
        QVERIFY(!stored.isEmpty());
        // The stored text is not the plain question, so finding the plain text in the CSV shows
        // the export converted it.
        QVERIFY(stored != source.questions.front().question);

        const QString csv = folder.path() + QStringLiteral("/bank.csv");
        QStringList problems = exportDatabaseBankToCsv(questionDbPath(), QStringLiteral("13cpajjf"), csv, false);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        const QByteArray bytes = readBytes(csv);
        QVERIFY(bytes.startsWith(kBom));
        QVERIFY(bytes.contains(source.questions.front().question.toUtf8()));
        QVERIFY(bytes.contains(source.questions.front().explanation.toUtf8()));

        ImportFrame frame;
        // The frame's captions play the role a bank.txt plays for a folder import.
        frame.captions = source.captions;
        const ImportReport result = importSheet(readSheetBytes(bytes, csv), frame);
        // result.lines(csv) formats all row and file problems with the given file name for the
        // failure message.
        QVERIFY2(result.problems.empty() && result.fileProblems.isEmpty(), qPrintable(result.lines(csv).join('\n')));
        QCOMPARE(describeAll(result.bank.questions), describeAll(source.questions));

        problems = exportDatabaseBankToCsv(questionDbPath(), QStringLiteral("13nosuch"), folder.path() + QStringLiteral("/x.csv"), false);
        QVERIFY2(problems.join('\n').contains(QStringLiteral("no bank table \"13nosuch\"")), qPrintable(problems.join('\n')));
        problems = exportDatabaseBankToCsv(questionDbPath(), QStringLiteral("zhang"), folder.path() + QStringLiteral("/x.csv"), false);
        QVERIFY2(problems.join('\n').contains(QStringLiteral("no bank table \"zhang\"")), qPrintable(problems.join('\n')));
        // Neither refused export leaves an output file behind.
        QVERIFY(!QFileInfo::exists(folder.path() + QStringLiteral("/x.csv")));
    }

    // The database is built with the local question key reversed; the export is refused and no CSV
    // appears.
    void exportWithOtherKeysIsRefused()
    {
        QTemporaryDir dir;
        QString otherKey = readLocalSettings().questionKey;
        std::reverse(otherKey.begin(), otherKey.end());
        const QString db = dir.filePath(QStringLiteral("test.dat"));
        // createQuestionDb returns an empty string on success.
        QCOMPARE(createQuestionDb(db, {standardChapterBank()}, otherKey), QString());
        const QString csv = dir.filePath(QStringLiteral("bank.csv"));
        const QStringList problems = exportDatabaseBankToCsv(db, QStringLiteral("13cpajjf"), csv, false);
        QVERIFY2(problems.join('\n').contains(QStringLiteral("cannot be unscrambled")), qPrintable(problems.join('\n')));
        QVERIFY(!QFileInfo::exists(csv));
    }

    // Drives the command-line tool as a separate process through import, check, build and export.
    void commandLineImportsAndExports()
    {
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("q.csv"));
        const QString folder = dir.filePath(QStringLiteral("sources/banks/99mine"));
        // Waits up to 60 seconds, gathers standard output and error into one text, and returns the
        // exit code.
        auto run = [](const QStringList& args, QString* output) {
            QProcess tool;
            tool.start(QStringLiteral(ECONLAW_BANK_TOOL), args);
            tool.waitForFinished(60000);
            *output = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
            return tool.exitCode();
        };
        QString output;
        writeBytes(csv, QStringLiteral("章节,题型,题目,A,B,C,D,E,答案,解析\n1,单选,题目,a,b,c,d,,F,\n").toUtf8());
        const QStringList importArgs{QStringLiteral("import-csv"), csv, folder, QStringLiteral("--table"), QStringLiteral("99mine"),
                                     QStringLiteral("--key"), QStringLiteral("mine"), QStringLiteral("--subject"), QStringLiteral("经济法基础")};
        // An answer letter with no option gives exit code 1, the row message, and no bank folder.
        QCOMPARE(run(importArgs, &output), 1);
        QVERIFY2(output.contains(QStringLiteral("q.csv:2: [答案] 答案里的选项 F 这道题没有")), qPrintable(output));
        QVERIFY(!QFileInfo::exists(folder));

        writeBytes(csv, QStringLiteral("章节,题型,题目,A,B,C,D,E,答案,解析\n1,单选,题目,a,b,c,d,,D,\n").toUtf8());
        QCOMPARE(run(importArgs, &output), 0);
        QVERIFY2(output.contains(QStringLiteral("第1章")), qPrintable(output));

        // The imported bank builds, and its export from the built file unscrambles the texts.
        const QString sources = dir.filePath(QStringLiteral("sources"));
        // The sources folder gets the shipped settings.txt beside banks/99mine before check and
        // build run on it.
        QVERIFY(QFile::copy(QStringLiteral(ECONLAW_SOURCE_DATA "/settings.txt"), sources + QStringLiteral("/settings.txt")));
        QCOMPARE(run({QStringLiteral("check"), sources}, &output), 0);
        QCOMPARE(run({QStringLiteral("build"), sources, dir.filePath(QStringLiteral("data"))}, &output), 0);
        const QString out = dir.filePath(QStringLiteral("out.csv"));
        QCOMPARE(run({QStringLiteral("export-csv"), QStringLiteral("--from-db"), dir.filePath(QStringLiteral("data/test.dat")),
                      QStringLiteral("99mine"), out}, &output), 0);
        // The export from the built file equals the header plus the single imported row, so the
        // build and the export lose nothing and the answer goes back to the letter D.
        QCOMPARE(readBytes(out), formatCsv({csvBankHeader(false), {"1", "单选", "题目", "a", "b", "c", "d", "", "D", ""}}));
        // out.csv now exists, so exporting again without --replace fails and the message names
        // that option.
        QCOMPARE(run({QStringLiteral("export-csv"), folder, out}, &output), 1);
        QVERIFY2(output.contains(QStringLiteral("--replace")), qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(CsvBankTest)
#include "test_csv_bank.moc"
