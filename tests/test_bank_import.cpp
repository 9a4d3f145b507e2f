// Importing a teacher's question table: header synonyms, encodings, separators, answer spellings,
// .xlsx workbooks and every problem of every row.
#include "bankdata/BankImport.h"
#include "bankdata/BankSource.h"
#include "bankdata/CellValues.h"
#include "bankdata/CsvBank.h"
#include "bankdata/Sheet.h"
#include "store/Codec.h"
#include "store/QuestionTypes.h"
#include "support/TestData.h"

#include <quazip.h>
#include <quazipfile.h>

#include <QBuffer>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// type | chapter | question | A..E | answer digits | explanation
QString describe(const SourceQuestion& q)
{
    // Joins the ten fields with " | " so a whole question compares as one string; an empty field
    // leaves two spaces between separators, as in "4年 |  | 3", and the answer appears as the digit
    // string the import stored.
    return QStringList{QString::number(q.type), QString::number(q.chapter), q.question, q.A, q.B, q.C, q.D, q.E, q.answer,
                       q.explanation}
        .join(QStringLiteral(" | "));
}

// Keeps the bank's order, so comparing against a list checks both content and order; an empty bank
// gives an empty list.
QStringList describeAll(const ImportReport& report)
{
    QStringList rows;
    for (const SourceQuestion& q : report.bank.questions)
        rows << describe(q);
    return rows;
}

// Report lines are prefixed with the name passed here, which is why the expected problem lines
// begin "t:2:" and the tool's output begins "题库.csv:3:".
QString problemsOf(const ImportReport& report)
{
    return report.lines(QStringLiteral("t")).join('\n');
}

// Runs the whole path a CSV takes: text to UTF-8 bytes, readSheetBytes under the name t.csv, then
// importSheet with a default ImportFrame.
ImportReport importText(const QString& csv)
{
    return importSheet(readSheetBytes(csv.toUtf8(), QStringLiteral("t.csv")), ImportFrame());
}

// The bom bytes are prepended unchanged, so one text can be produced with or without a byte order
// mark by the caller's choice.
QByteArray encoded(const QString& text, const char* encoding, const QByteArray& bom = {})
{
    QStringEncoder encoder(encoding);
    return bom + QByteArray(encoder.encode(text));
}

// A workbook written by hand to the Office Open XML layout.
QByteArray zipOf(const QList<QPair<QString, QByteArray>>& entries)
{
    // The archive is built in memory; an empty QByteArray is returned when the archive or any
    // entry cannot be opened.
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        return {};
    // Each pair becomes one entry, written in list order and named by its path inside the archive.
    for (const auto& [name, bytes] : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)))
            return {};
        file.write(bytes);
        file.close();
    }
    // A zip's central directory is written at the end, so buffer.data() holds a complete archive
    // only after close.
    zip.close();
    return buffer.data();
}

// The single sheet is reached through r:id rId7, which kRelations maps to
// worksheets/questions.xml, a name other than sheet1.xml.
const QByteArray kWorkbook =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
    "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>"
    "<sheet name=\"题库\" sheetId=\"1\" r:id=\"rId7\"/></sheets></workbook>";
// The target is relative to xl/, giving xl/worksheets/questions.xml, the entry name used in
// handMadeWorkbook and named in the "zip without a sheet" message.
const QByteArray kRelations =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId7\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
    "Target=\"worksheets/questions.xml\"/></Relationships>";

QByteArray handMadeWorkbook()
{
    // Shared strings 0–4 are the header cells and 6–7 are options. String 5 is split over two runs
    // with a phonetic rPh part; the expected question text shows the runs joined and the rPh text
    // left out.
    const QByteArray shared = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><sst xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<si><t>章节</t></si><si><t>题干</t></si><si><t>选项A</t></si><si><t>选项B</t></si><si><t>正确答案</t></si>"
        "<si><r><t>普通诉讼时效</t></r><r><rPr><b/></rPr><t>期间为（ ）。</t></r><rPh><t>ふりがな</t></rPh></si>"
        "<si><t>3年</t></si><si><t>2年</t></si></sst>").toUtf8();
    // Row 2: shared strings and a number; row 3 is empty; row 4 has an inline string and its
    // chapter comes from the merged range A2:A4.
    const QByteArray sheet = QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?><worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<sheetData>"
        "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c><c r=\"C1\" t=\"s\"><v>2</v></c>"
        "<c r=\"D1\" t=\"s\"><v>3</v></c><c r=\"E1\" t=\"s\"><v>4</v></c></row>"
        "<row r=\"2\"><c r=\"A2\"><v>2</v></c><c r=\"B2\" t=\"s\"><v>5</v></c><c r=\"C2\" t=\"s\"><v>6</v></c>"
        "<c r=\"D2\" t=\"s\"><v>7</v></c><c r=\"E2\" t=\"inlineStr\"><is><t>A</t></is></c></row>"
        "<row r=\"4\"><c r=\"B4\" t=\"inlineStr\"><is><t>会计档案保管清册应当永久保管。</t></is></c>"
        "<c r=\"E4\" t=\"inlineStr\"><is><t>√</t></is></c></row>"
        "</sheetData><mergeCells count=\"1\"><mergeCell ref=\"A2:A4\"/></mergeCells></worksheet>").toUtf8();
    // The content-types part is a bare stub; the test still expects the workbook to read without
    // problems.
    return zipOf({{QStringLiteral("[Content_Types].xml"), "<Types/>"},
                  {QStringLiteral("xl/workbook.xml"), kWorkbook},
                  {QStringLiteral("xl/_rels/workbook.xml.rels"), kRelations},
                  {QStringLiteral("xl/sharedStrings.xml"), shared},
                  {QStringLiteral("xl/worksheets/questions.xml"), sheet}});
}

}  // namespace

// QtTest runs each private slot as a test; a slot with a _data twin runs once per row added there,
// and QFETCH reads that row's columns by name.
class BankImportTest : public QObject {
    Q_OBJECT
private slots:
    // One table feeds four cell parsers plus cleanCellText; the expected value is always a string,
    // so integer results and letter answers share one column.
    void cellSpellingsAreRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cell");
        QTest::addColumn<QString>("expected");
        // Chapter spellings: plain numbers, "3.0", Chinese numerals with or without 第…章, trailing
        // words and inner spaces; 0 is expected for words, a fraction ("2.5") or a negative
        // ("-1").
        for (const auto& [cell, number] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"3", "3"}, {"3.0", "3"}, {"第3章", "3"}, {"第一章", "1"}, {"第十章 劳动合同", "10"}, {"第十二章", "12"},
                 {"第二十章", "20"}, {"  第 4 章", "4"}, {"三", "3"}, {"总论", "0"}, {"2.5", "0"}, {"-1", "0"}})
            QTest::addRow("chapter %s", cell) << "chapter" << QString::fromUtf8(cell) << QString::fromUtf8(number);
        // Type spellings map to the type constants; "1" counts as single choice, and an unknown
        // spelling such as 填空 gives 0.
        for (const auto& [cell, type] : std::initializer_list<std::pair<const char*, int>>{
                 {"单选", kSingleChoice}, {"单选题", kSingleChoice}, {"单项选择题", kSingleChoice}, {"single", kSingleChoice},
                 {"SC", kSingleChoice}, {"1", kSingleChoice}, {"多选题", kMultipleChoice}, {"MC", kMultipleChoice},
                 {"多项选择题", kMultipleChoice}, {"判断题", kTrueFalse}, {"是非题", kTrueFalse}, {"TF", kTrueFalse},
                 {"不定项选择题", kOldCaseAnalysis}, {"案例分析题", kCaseAnalysis}, {"综合题", kComposite}, {"填空", 0}})
            QTest::addRow("type %s", cell) << "type" << QString::fromUtf8(cell) << QString::number(type);
        // True/false results are 1 for true, 2 for false and 0 when unrecognised; option letters
        // count too, so full-width "Ａ" gives 1 and "B" gives 2.
        for (const auto& [cell, value] : std::initializer_list<std::pair<const char*, int>>{
                 {"正确", 1}, {"对", 1}, {"√", 1}, {"是", 1}, {"T", 1}, {"true", 1}, {"Y", 1}, {"1", 1}, {"Ａ", 1},
                 {"错误", 2}, {"错", 2}, {"×", 2}, {"否", 2}, {"F", 2}, {"N", 2}, {"0", 2}, {"B", 2}, {"也许", 0}})
            QTest::addRow("true/false %s", cell) << "truefalse" << QString::fromUtf8(cell) << QString::number(value);
        // Letters come back upper-case, without separators and in order ("D B" gives "BD"); JSON
        // lists and full-width letters are accepted. For "A2" the rejected part "2" is expected,
        // marked with "!".
        for (const auto& [cell, letters] : std::initializer_list<std::pair<const char*, const char*>>{
                 {"ＢＣＤ", "BCD"}, {"B;C;D", "BCD"}, {"B；C；D", "BCD"}, {"B,C,D", "BCD"}, {"B，C", "BC"}, {"B、C、D", "BCD"},
                 {"bcd", "BCD"}, {"D B", "BD"}, {"[\"B\"]", "B"}, {"[\"B\", \"D\"]", "BD"}, {"A2", "!2"}})
            QTest::addRow("letters %s", cell) << "letters" << QString::fromUtf8(cell) << QString::fromUtf8(letters);
        // The no-break space becomes a plain space; the zero-width space and the byte order mark
        // are removed.
        QTest::newRow("text nbsp and zero width") << "text" << QStringLiteral("甲\u00A0乙\u200B丙\uFEFF") << QStringLiteral("甲 乙丙");
        // The bullet is replaced by a middle dot; the slot then checks that the result holds no
        // unstorable character.
        QTest::newRow("text bullet") << "text" << QStringLiteral("• 要点") << QStringLiteral("· 要点");
        // Only the outer ends are trimmed: the inner indentation stays, CRLF becomes LF, and the
        // empty line between is dropped.
        QTest::newRow("text indentation kept") << "text" << QStringLiteral("  首行\n    （1）缩进\r\n\r\n末行  ")
                                               << QStringLiteral("首行\n    （1）缩进\n末行");
        // A leading apostrophe before "=" is removed, leaving the formula-like text as plain text.
        QTest::newRow("text formula apostrophe") << "text" << QStringLiteral("'=1+1") << QStringLiteral("=1+1");
    }
    // Dispatches on kind and turns each result into a string before comparing, matching the single
    // expected column.
    void cellSpellingsAreRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, cell);
        QFETCH(QString, expected);
        if (kind == QStringLiteral("chapter")) {
            QCOMPARE(QString::number(parseChapterCell(cell)), expected);
        } else if (kind == QStringLiteral("type")) {
            QCOMPARE(QString::number(parseTypeCell(cell)), expected);
        } else if (kind == QStringLiteral("truefalse")) {
            QCOMPARE(QString::number(parseTrueFalseCell(cell)), expected);
        } else if (kind == QStringLiteral("letters")) {
            QString bad;
            const QString letters = parseAnswerLetters(cell, &bad);
            // A non-empty bad wins over the letters and is prefixed with "!", so a rejected cell
            // can't pass as a letter result.
            QCOMPARE(bad.isEmpty() ? letters : QStringLiteral("!") + bad, expected);
        } else {
            const QString cleaned = cleanCellText(cell);
            QCOMPARE(cleaned, expected);
            // firstUnstorableCharacter must return an empty string, meaning every cleaned
            // character can be stored.
            QCOMPARE(firstUnstorableCharacter(cleaned), QString());
        }
    }

    // Each row writes the same question with different header spellings, column orders or extra
    // columns; ignored is the expected note about unused columns, empty when every column is used.
    void headerVariantsGiveTheSameQuestion_data()
    {
        QTest::addColumn<QString>("csv");
        QTest::addColumn<QString>("ignored");
        const QString row = QStringLiteral("1,单选,时效为（ ）。,1年,2年,3年,4年,,C,三年。");
        QTest::newRow("documented") << QStringLiteral("章节,题型,题目,A,B,C,D,E,答案,解析\n") + row << QString();
        QTest::newRow("synonyms") << QStringLiteral("章节,类型,题干,A选项,B选项,C选项,D选项,E选项,正确答案,答案解析\n") + row << QString();
        QTest::newRow("more synonyms") << QStringLiteral("章节,题型,试题,选项A,选项 B,选项C,选项D,选项E,标准答案,解析\n") + row << QString();
        // The answer column comes before the question, the chapter is spelled 第一章 and the type
        // 单选题; the three unknown columns are listed in the note in file order.
        QTest::newRow("other order and extra columns")
            << QStringLiteral("编号,答案,题目内容,选项A,选项B,选项C,选项D,难度,章节,题型,知识点,解析\n"
                              "17,C,时效为（ ）。,1年,2年,3年,4年,易,第一章,单选题,时效,三年。")
            << QStringLiteral("不导入的列：编号、难度、知识点");
        // With no type column, the type comes from the answer; the full-width "Ｃ" still gives a
        // single-choice question.
        QTest::newRow("no type, chapter as words") << QStringLiteral("章节,题目,A,B,C,D,答案,解析\n第一章,时效为（ ）。,1年,2年,3年,4年,Ｃ,三年。")
                                                   << QString();
        QTest::newRow("full-width header") << QStringLiteral("章节,题型,题目,Ａ,Ｂ,Ｃ,Ｄ,答案,解析\n1,SC,时效为（ ）。,1年,2年,3年,4年,c,三年。")
                                           << QString();
    }
    // Every variant must give exactly one question: type 1, chapter 1, answer C stored as 3, an
    // empty E and explanation 三年。.
    void headerVariantsGiveTheSameQuestion()
    {
        QFETCH(QString, csv);
        QFETCH(QString, ignored);
        const ImportReport report = importText(csv);
        QVERIFY2(report.problems.empty() && report.fileProblems.isEmpty(), qPrintable(problemsOf(report)));
        QCOMPARE(describeAll(report), QStringList{"1 | 1 | 时效为（ ）。 | 1年 | 2年 | 3年 | 4年 |  | 3 | 三年。"});
        QCOMPARE(report.notes.join('\n'), ignored);
    }

    // The same two-row table appears in several encodings and separators. GBK bytes are expected
    // to be reported as GB18030, which is a superset of GBK.
    void encodingsAndSeparatorsAreDetected_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("separator");
        // The question cell holds a full-width comma; quoting keeps it one cell in the comma
        // version.
        const QString text = QStringLiteral("章节,题型,题目,A,B,答案\r\n2,判断,\"会计档案，永久保管。\",,,正确\r\n");
        QString tabbed = text;
        // Replacing ',' leaves the full-width comma untouched, since it is not an ASCII comma.
        tabbed.replace(QLatin1Char(','), QLatin1Char('\t')).replace(QStringLiteral("\"会计档案\t永久保管。\""), QStringLiteral("会计档案，永久保管。"));
        QString semicolons = text;
        // The quotes are dropped first, then every ASCII comma becomes a semicolon.
        semicolons.replace(QStringLiteral("\"会计档案，永久保管。\""), QStringLiteral("会计档案，永久保管。")).replace(QLatin1Char(','), QLatin1Char(';'));
        QTest::newRow("UTF-8 with BOM") << encoded(text, "UTF-8", "\xEF\xBB\xBF") << "UTF-8" << ",";
        QTest::newRow("UTF-8") << encoded(text, "UTF-8") << "UTF-8" << ",";
        QTest::newRow("GBK (CSV 逗号分隔)") << encoded(text, "GBK") << "GB18030" << ",";
        QTest::newRow("GB18030") << encoded(text, "GB18030") << "GB18030" << ",";
        QTest::newRow("UTF-16 with BOM (Unicode 文本), tabs") << encoded(tabbed, "UTF-16LE", "\xFF\xFE") << "UTF-16LE" << "\t";
        // Without a BOM, UTF-16LE must still be recognised from the bytes alone.
        QTest::newRow("UTF-16 without BOM") << encoded(text, "UTF-16LE") << "UTF-16LE" << ",";
        QTest::newRow("UTF-8 tabs") << encoded(tabbed, "UTF-8") << "UTF-8" << "\t";
        QTest::newRow("GBK semicolons") << encoded(semicolons, "GBK") << "GB18030" << ";";
    }
    // Detection is checked on the table itself, then the import must give one true/false question
    // in chapter 2 with answer 1 (from 正确), no options and an empty explanation.
    void encodingsAndSeparatorsAreDetected()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, encoding);
        QFETCH(QString, separator);
        const SheetTable table = readSheetBytes(bytes, QStringLiteral("t.csv"));
        QCOMPARE(table.problem, QString());
        QCOMPARE(encodingName(table.encoding), encoding);
        QCOMPARE(QString(table.separator), separator);
        const ImportReport report = importSheet(table, ImportFrame());
        QVERIFY2(report.problems.empty(), qPrintable(problemsOf(report)));
        QCOMPARE(describeAll(report), QStringList{"3 | 2 | 会计档案，永久保管。 |  |  |  |  |  | 1 | "});
    }

    void encodingCanBeChosen()
    {
        // Bytes that are valid UTF-8 and GB18030 alike are read as chosen.
        const QByteArray bytes = encoded(QStringLiteral("题目,答案\n浣犲ソ,对\n"), "GB18030");
        // options.encoding replaces detection: the GB18030 bytes read back as the same characters
        // they were written from.
        SheetReadOptions options;
        options.encoding = TextEncoding::Gb18030;
        const SheetTable asGb = readSheetBytes(bytes, QStringLiteral("t.csv"), options);
        QCOMPARE(asGb.rows.at(1).cells.at(0), QStringLiteral("浣犲ソ"));
        options.encoding = TextEncoding::Utf8;
        const SheetTable asUtf8 = readSheetBytes(QStringLiteral("题目,答案\n你好,对\n").toUtf8(), QStringLiteral("t.csv"), options);
        QCOMPARE(asUtf8.rows.at(1).cells.at(0), QStringLiteral("你好"));
        options.encoding = TextEncoding::Utf8;
        const SheetTable wrong = readSheetBytes(encoded(QStringLiteral("Q,A\n你好,对\n"), "GBK"), QStringLiteral("t.csv"), options);
        QVERIFY2(wrong.problem.startsWith(QStringLiteral("第 2 行不是 UTF-8 文字")), qPrintable(wrong.problem));
    }

    // Each row goes under a fixed header with columns A–E; expected is "type | stored answer".
    void answerSpellingsAreStored_data()
    {
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("expected");
        // %1 is the type cell and %2 the answer; there are four options and E is empty.
        const QString choice = QStringLiteral("1,%1,题,甲,乙,丙,丁,,%2");
        QTest::newRow("full-width letters") << choice.arg(QStringLiteral("多选"), QStringLiteral("ＢＣＤ")) << "2 | 234";
        QTest::newRow("semicolons") << choice.arg(QStringLiteral("多选"), QStringLiteral("B;C;D")) << "2 | 234";
        // The JSON list sits in a quoted CSV cell with doubled quotes, so the cell reads ["B"].
        QTest::newRow("JSON list") << choice.arg(QStringLiteral("单选"), QStringLiteral("\"[\"\"B\"\"]\"")) << "1 | 2";
        // With no type, the number of letters decides: "b、d" gives multiple choice (2), a single
        // "Ｄ" gives single choice (1).
        QTest::newRow("lower case, no type") << choice.arg(QString(), QStringLiteral("b、d")) << "2 | 24";
        QTest::newRow("one letter, no type") << choice.arg(QString(), QStringLiteral("Ｄ")) << "1 | 4";
        const QString trueFalse = QStringLiteral("1,%1,题,,,,,,%2");
        for (const char* truth : {"对", "√", "是", "T", "Y", "1", "正确"})
            QTest::addRow("判断 %s", truth) << trueFalse.arg(QStringLiteral("判断"), QString::fromUtf8(truth)) << "3 | 1";
        for (const char* falsehood : {"错", "×", "否", "F", "N", "0", "错误"})
            QTest::addRow("判断 %s", falsehood) << trueFalse.arg(QStringLiteral("判断题"), QString::fromUtf8(falsehood)) << "3 | 2";
        QTest::newRow("true/false without type") << trueFalse.arg(QString(), QStringLiteral("×")) << "3 | 2";
        // Options 正确/错误 without a type make a true/false question; answer B names 错误, so 2 is
        // stored.
        QTest::newRow("options 正确/错误, no type") << QStringLiteral("1,,题,正确,错误,,,,B") << "3 | 2";
        // The options are reversed, so answer A names 错误 and 2 is stored: the option text decides,
        // not the letter.
        QTest::newRow("options 错误/正确 reversed") << QStringLiteral("1,判断,题,错误,正确,,,,A") << "3 | 2";
        QTest::newRow("two options") << QStringLiteral("1,单选,题,甲,乙,,,,B") << "1 | 2";
        QTest::newRow("three options") << QStringLiteral("1,多选,题,甲,乙,丙,,,AC") << "2 | 13";
        // A case-analysis self-assessment answer is stored as 1, under type 5.
        QTest::newRow("case self-assessment") << QStringLiteral("1,案例分析题,题,,,,,,会做") << "5 | 1";
    }
    // Each row must import alone, without problems, before its type and answer are compared.
    void answerSpellingsAreStored()
    {
        QFETCH(QString, row);
        QFETCH(QString, expected);
        const ImportReport report = importText(QStringLiteral("章节,题型,题目,A,B,C,D,E,答案\n") + row + QLatin1Char('\n'));
        QVERIFY2(report.problems.empty() && report.summary.imported == 1, qPrintable(problemsOf(report)));
        const SourceQuestion& q = report.bank.questions.front();
        QCOMPARE(QStringLiteral("%1 | %2").arg(q.type).arg(q.answer), expected);
        if (q.type == kTrueFalse)   // the board shows 正确/错误 itself
            QCOMPARE(q.A + q.B, QString());
    }

    // One table with problems in most rows; each expected line reads "file:line: [column header]
    // message: \"cell\"", followed by the summary.
    void everyProblemOfEveryRowIsReported()
    {
        const QString csv = QStringLiteral(
            "题型,题目,A,B,C,D,E,F,答案,章节\n"          // 1
            "单选,二选一,甲,乙,,,,,C,1\n"               // 2 the answer names C
            "多选,六个选项,a,b,c,d,e,f,AB,1\n"          // 3 more than 5 options
            ",,,,,,,,,\n"                              // 4 blank
            "填空,\"答案\n跨两行\",a,,c,,,,\"A\nB\",第X章\n"  // 5-7 type, gap at B, chapter
            "\n"                                       // 8 blank
            "判断,题😀,,,,,,,也许,2\n"                  // 9 answer and GBK
            "多选,好题,a,b,c,,,,AC,第二章\n");          // 10 fine
        const ImportReport report = importText(csv);
        const QString all = problemsOf(report);
        for (const QString& expected : {
                 QStringLiteral("t:2: [答案] 答案里的选项 C 这道题没有: \"C\""),
                 QStringLiteral("t:3: [F] 选项多于 5 个：一道题最多有 A 到 E: \"f\""),
                 QStringLiteral("t:5: [题型] 不认识的题型（应为 单选、多选、判断、不定项、案例、综合 或 1 到 6）: \"填空\""),
                 QStringLiteral("t:5: [B] 选项 B 是空的，后面的选项却有内容"),
                 QStringLiteral("t:5: [章节] 不是章节号（例如 3、第3章 或 第三章）: \"第X章\""),
                 QStringLiteral("t:9: [答案] 判断题的答案应为 正确/错误、对/错、√/×、是/否、T/F、Y/N 或 1/0: \"也许\""),
                 QStringLiteral("t:9: [题目] “😀”（U+1F600）是 GBK 以外的字符，题库存不下: \"题😀\""),
                 QStringLiteral("读取 7 行，导入 1 题，跳过空行 2 行，有问题 4 行")})
            QVERIFY2(all.contains(expected), qPrintable(expected + QStringLiteral("\nnot in\n") + all));
        // A cell over several lines is shown as its first line.
        QVERIFY2(all.contains(QStringLiteral("[题型] 不认识的题型（应为 单选、多选、判断、不定项、案例、综合 或 1 到 6）: \"填空\"")),
                 qPrintable(all));
        // The good row must produce no problem line of its own.
        QVERIFY2(!all.contains(QStringLiteral("t:10")), qPrintable(all));
        // With problem rows, mayWrite(false) refuses and mayWrite(true) allows.
        QVERIFY(!report.mayWrite(false));
        QVERIFY(report.mayWrite(true));
        QCOMPARE(describeAll(report), QStringList{"2 | 2 | 好题 | a | b | c |  |  | 13 | "});
    }

    void missingChapterGoesToChapterOne()
    {
        // With no chapter column, both rows are noted and placed in chapter 1, the bank's only
        // caption.
        const ImportReport report = importText(QStringLiteral("题目,答案\n题一,对\n题二,AB\n"));
        QVERIFY2(report.notes.join('\n').contains(QStringLiteral("有 2 行没有章节：放在第1章")), qPrintable(report.notes.join('\n')));
        QCOMPARE(report.bank.captions, QStringList{QStringLiteral("第1章")});
        // "AB" without options is no question: the report says what is missing.
        QVERIFY2(problemsOf(report).contains(QStringLiteral("t:3: [B] 选择题至少要有选项 A 和 B")),
                 qPrintable(problemsOf(report)));
        // Only 题一 is imported: 对 makes it true/false with answer 1.
        QCOMPARE(describeAll(report), QStringList{"3 | 1 | 题一 |  |  |  |  |  | 1 | "});
    }

    void handMadeWorkbookIsRead()
    {
        // The .xlsx name and zip bytes lead to the workbook reader, which sets table.xlsx.
        SheetTable table = readSheetBytes(handMadeWorkbook(), QStringLiteral("bank.xlsx"));
        QCOMPARE(table.problem, QString());
        QVERIFY(table.xlsx);
        const ImportReport report = importSheet(table, ImportFrame());
        QVERIFY2(report.problems.empty() && report.fileProblems.isEmpty(), qPrintable(problemsOf(report)));
        // The first question has two options and answer A, so type 1 and answer 1. The second
        // takes chapter 2 from the merged range and answer 1 from √.
        QCOMPARE(describeAll(report), (QStringList{"1 | 2 | 普通诉讼时效期间为（ ）。 | 3年 | 2年 |  |  |  | 1 | ",
                                                   "3 | 2 | 会计档案保管清册应当永久保管。 |  |  |  |  |  | 1 | "}));
        // Three rows are read: 2, the missing 3 counted as blank, and 4.
        QCOMPARE(report.summary.text(), QStringLiteral("读取 3 行，导入 2 题，跳过空行 1 行，有问题 0 行"));
        // The missing row is kept as an empty row, so index 3 is sheet row 4 and line numbers
        // follow the sheet's r attribute.
        QCOMPARE(table.rows.at(3).line, 4);
    }

    void badWorkbooksAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("problem");
        // Plain text named .xlsx is refused as a workbook instead of being read as CSV.
        QTest::newRow("not a zip") << QByteArray("章节,题目\n") << "这个文件不是 .xlsx 工作簿";
        // The workbook and relations are present, but the entry the relationship names is not; the
        // message names that path.
        QTest::newRow("zip without a sheet")
            << zipOf({{QStringLiteral("xl/workbook.xml"), kWorkbook}, {QStringLiteral("xl/_rels/workbook.xml.rels"), kRelations}})
            << "工作簿里没有工作表（缺少 xl/worksheets/questions.xml）";
        // A truncated sheet with no workbook part must be reported as unreadable.
        QTest::newRow("broken sheet")
            << zipOf({{QStringLiteral("xl/worksheets/sheet1.xml"), "<worksheet><sheetData><row>"}})
            << "工作表 xl/worksheets/sheet1.xml 无法读取";
    }
    // The reader's problem must reach fileProblems (matched by prefix), and even mayWrite(true)
    // refuses.
    void badWorkbooksAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, problem);
        const ImportReport report = importSheet(readSheetBytes(bytes, QStringLiteral("bank.xlsx")), ImportFrame());
        QVERIFY2(report.fileProblems.join('\n').startsWith(problem), qPrintable(report.fileProblems.join('\n')));
        QVERIFY(!report.mayWrite(true));
    }

    // Each standard bank is written to .xlsx and read back with its captions in the frame. The
    // expected list is the source stable-sorted by id, with the paper appended because describe
    // leaves it out.
    void exportedWorkbookImportsAsTheSameBank()
    {
        QTemporaryDir dir;
        for (const SourceBank& source : {standardChapterBank(), standardPaperBank()}) {
            const QString path = dir.filePath(source.table + QStringLiteral(".xlsx"));
            QCOMPARE(writeXlsxFile(path, bankSheetRows(source)), QString());
            ImportFrame frame;
            frame.captions = source.captions;
            const ImportReport report = importSheet(readSheetFile(path), frame);
            QVERIFY2(report.problems.empty() && report.fileProblems.isEmpty(), qPrintable(problemsOf(report)));
            QCOMPARE(report.bank.papers, source.papers);
            QStringList expected;
            std::vector<SourceQuestion> sorted = source.questions;
            std::stable_sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
            for (const SourceQuestion& q : sorted)
                expected << describe(q) + QStringLiteral(" | paper %1").arg(q.paper);
            QStringList actual;
            for (const SourceQuestion& q : report.bank.questions)
                actual << describe(q) + QStringLiteral(" | paper %1").arg(q.paper);
            QCOMPARE(actual, expected);
        }
    }

    // 100000 rows are built straight into a SheetTable; chapters cycle 1–8 and answers alternate
    // between A and B.
    void largeTableReportsProgress()
    {
        SheetTable table;
        table.rows.push_back({1, {QStringLiteral("章节"), QStringLiteral("题目"), QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("答案")}});
        const int rows = 100000;
        for (int i = 0; i < rows; ++i)
            table.rows.push_back({i + 2, {QString::number(i % 8 + 1), QStringLiteral("第%1题").arg(i), QStringLiteral("甲"), QStringLiteral("乙"),
                                          i % 2 ? QStringLiteral("A") : QStringLiteral("B")}});
        QList<int> reported;
        // The callback gets (done, total). The reports must start at 0, end at total, never
        // decrease, and include the halfway count.
        const ImportReport report = importSheet(table, ImportFrame(), {}, [&](int done, int total) {
            QCOMPARE(total, rows);
            reported << done;
        });
        QCOMPARE(report.summary.imported, rows);
        QCOMPARE(reported.front(), 0);
        QCOMPARE(reported.back(), rows);
        QVERIFY(std::is_sorted(reported.begin(), reported.end()));
        QVERIFY(reported.contains(50000));
        // The last question's id must equal the row count.
        QCOMPARE(report.bank.questions.back().id, rows);
    }

    void toolDryRunReportsWithoutWriting()
    {
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("题库.csv"));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(encoded(QStringLiteral("题号\t题干\t选项A\t选项B\t正确答案\n1\t题一\t甲\t乙\tB\n2\t题二\t甲\t乙\tF\n"), "GBK"));
        file.close();
        const QString folder = dir.filePath(QStringLiteral("banks/99mine"));
        // Starts the tool at ECONLAW_BANK_TOOL with fixed import arguments plus extras, waits up
        // to 60 s, and returns the exit code with stdout and stderr joined into output.
        auto run = [&](const QStringList& extra, QString* output) {
            QProcess tool;
            tool.start(QStringLiteral(ECONLAW_BANK_TOOL),
                       QStringList{QStringLiteral("import"), csv, folder, QStringLiteral("--table"), QStringLiteral("99mine"),
                                   QStringLiteral("--key"), QStringLiteral("mine"), QStringLiteral("--subject"), QStringLiteral("经济法基础")}
                           + extra);
            tool.waitForFinished(60000);
            *output = QString::fromUtf8(tool.readAllStandardOutput() + tool.readAllStandardError());
            return tool.exitCode();
        };
        QString output;
        // A dry run with one bad row exits 1, reports the detected encoding, note, problem and
        // summary, and creates no folder.
        QCOMPARE(run({QStringLiteral("--dry-run")}, &output), 1);
        for (const QString& expected : {QStringLiteral("read as GB18030, separated by tabs"), QStringLiteral("不导入的列：题号"),
                                        QStringLiteral("题库.csv:3: [正确答案] 答案里的选项 F"),
                                        QStringLiteral("读取 2 行，导入 1 题，跳过空行 0 行，有问题 1 行"),
                                        QStringLiteral("dry run: nothing was written")})
            QVERIFY2(output.contains(expected), qPrintable(expected + QStringLiteral("\nnot in\n") + output));
        QVERIFY(!QFileInfo::exists(folder));
        // Without flags, the bad row still gives exit 1 and no folder.
        QCOMPARE(run({}, &output), 1);
        QVERIFY(!QFileInfo::exists(folder));
        // --good-rows imports the one good row and exits 0.
        QCOMPARE(run({QStringLiteral("--good-rows")}, &output), 0);
        QVERIFY2(output.contains(QStringLiteral("imported 1 questions")), qPrintable(output));
        SourceBank bank;
        QStringList problems;
        // The written folder is parsed back and checked; both steps must report nothing.
        parseBankFolder(folder, &bank, &problems);
        problems << checkBank(bank);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QCOMPARE(bank.questions.size(), size_t(1));
        QCOMPARE(describe(bank.questions.front()), QStringLiteral("1 | 1 | 题一 | 甲 | 乙 |  |  |  | 2 | "));

        // export → .xlsx → import gives the bank again.
        const QString xlsx = dir.filePath(QStringLiteral("out.xlsx"));
        // The exported workbook, imported with the bank's captions, must describe the same single
        // question.
        QProcess tool;
        tool.start(QStringLiteral(ECONLAW_BANK_TOOL), {QStringLiteral("export"), folder, xlsx});
        QVERIFY(tool.waitForFinished(60000));
        QCOMPARE(tool.exitCode(), 0);
        ImportFrame frame;
        frame.captions = bank.captions;
        const ImportReport again = importSheet(readSheetFile(xlsx), frame);
        QCOMPARE(describeAll(again), QStringList{describe(bank.questions.front())});
    }
};

// QTEST_GUILESS_MAIN makes a main without a GUI application; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(BankImportTest)
#include "test_bank_import.moc"
