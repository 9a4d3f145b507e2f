#include "bankdata/CsvBank.h"

#include "bankdata/BankFiles.h"
#include "bankdata/Csv.h"
#include "store/Database.h"
#include "store/LocalSettings.h"
#include "bankdata/SourceWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

enum Column { ChapterColumn, TypeColumn, QuestionColumn, AColumn, BColumn, CColumn, DColumn, EColumn,
              AnswerColumn, ExplanationColumn, PaperColumn };

// A text that a spreadsheet program would take for a formula, also after apostrophes added
// before (so that the apostrophe added on writing is always the one removed on reading).
bool startsLikeFormula(const QString& text)
{
    qsizetype at = 0;
    while (at < text.size() && text.at(at) == QLatin1Char('\''))
        ++at;
    if (at == text.size())
        return false;
    const QChar c = text.at(at);
    return c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char('@');
}

QString toSpreadsheetCell(const QString& text)
{
    return startsLikeFormula(text) ? QLatin1Char('\'') + text : text;
}

QString fromSpreadsheetCell(const QString& cell)
{
    const QString text = cell.trimmed();
    return text.startsWith(QLatin1Char('\'')) && startsLikeFormula(text) ? text.mid(1) : text;
}

// The form the readable source keeps: lines trimmed, no empty lines.
QString sourceText(const QString& cell)
{
    QString text = fromSpreadsheetCell(cell);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines.join(QLatin1Char('\n'));
}

// Reads a chapter or paper number cell: empty gives 0 when allowed.
bool readNumber(const QString& cell, const QString& columnName, bool required, int* value, QString* problem)
{
    const QString text = fromSpreadsheetCell(cell);
    if (text.isEmpty()) {
        *value = 0;
        if (required)
            *problem = QStringLiteral("%1 is missing").arg(columnName);
        return !required;
    }
    bool ok = false;
    *value = text.toInt(&ok);
    if (!ok)
        *problem = QStringLiteral("%1 \"%2\" is not a number such as 1, 2, 3").arg(columnName, text);
    return ok;
}

QStringList numberedCaptions(int count, bool papers)
{
    QStringList captions;
    for (int i = 1; i <= count; ++i)
        captions << (papers ? QStringLiteral("第%1套试卷") : QStringLiteral("第%1章")).arg(i);
    return captions;
}

bool writeCsvFile(const QString& path, const QByteArray& bytes, bool replace, QString* problem)
{
    const QFileInfo info(path);
    if (info.isDir()) {
        *problem = QStringLiteral("%1 is a folder").arg(path);
        return false;
    }
    if (info.exists() && !replace) {
        *problem = QStringLiteral("%1 already exists: add --replace to replace it").arg(path);
        return false;
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        *problem = QStringLiteral("%1 cannot be written: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

}  // namespace

QStringList csvBankHeader(bool withPaperColumn)
{
    QStringList header{QStringLiteral("章节"), QStringLiteral("题型"), QStringLiteral("题目"),
                       QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("E"),
                       QStringLiteral("答案"), QStringLiteral("解析")};
    if (withPaperColumn)
        header << QStringLiteral("试卷");
    return header;
}

CsvBankResult bankFromCsv(const QByteArray& bytes, const QString& name, const CsvBankFrame& frame)
{
    CsvBankResult result;
    SourceBank& bank = result.bank;
    bank.folder = frame.folder;
    bank.table = frame.table;
    bank.key = frame.key;
    bank.subject = frame.subject;

    std::vector<CsvRecord> records;
    QString problem;
    int problemLine = 0;
    if (!parseCsv(bytes, &records, &problemLine, &problem)) {
        result.problems << QStringLiteral("%1:%2: %3").arg(name).arg(problemLine).arg(problem);
        return result;
    }
    if (records.empty()) {
        result.problems << name + QStringLiteral(": the file is empty; it needs the header ") + csvBankHeader(false).join(QLatin1Char(','));
        return result;
    }
    QStringList header;
    for (const QString& cell : records.front().fields)
        header << cell.trimmed();
    while (header.size() > 10 && header.back().isEmpty())
        header.removeLast();
    const bool paperColumn = header == csvBankHeader(true);
    if (!paperColumn && header != csvBankHeader(false)) {
        result.problems << QStringLiteral("%1:%2: the header must be %3 (with 试卷 as an 11th column for a bank of papers), not %4")
                               .arg(name)
                               .arg(records.front().line)
                               .arg(csvBankHeader(false).join(QLatin1Char(',')), header.join(QLatin1Char(',')));
        return result;
    }
    bank.papers = frame.papers.value_or(paperColumn);
    const int columns = static_cast<int>(header.size());

    struct Row {
        QStringList problems;
        bool answerProblem = false;
    };
    std::vector<Row> rows;
    int highestNumber = 1;
    for (size_t r = 1; r < records.size(); ++r) {
        QStringList cells = records[r].fields;
        if (std::all_of(cells.begin(), cells.end(), [](const QString& c) { return c.trimmed().isEmpty(); }))
            continue;   // spreadsheets often save empty rows at the end
        Row row;
        SourceQuestion q;
        q.id = static_cast<int>(bank.questions.size()) + 1;
        q.origin = QStringLiteral("%1:%2").arg(name).arg(records[r].line);
        const qsizetype filled = std::distance(cells.begin(), std::find_if(cells.rbegin(), cells.rend(), [](const QString& c) {
                                                                   return !c.trimmed().isEmpty();
                                                               }).base());
        if (filled > columns)
            row.problems << QStringLiteral("the row has %1 cells, the header %2").arg(filled).arg(columns);
        while (cells.size() < columns)
            cells << QString();

        const QString typeText = fromSpreadsheetCell(cells.at(TypeColumn));
        q.type = parseTypeName(typeText);
        if (typeText.isEmpty())
            row.problems << QStringLiteral("题型 is missing");
        else if (q.type == 0)
            row.problems << QStringLiteral("题型 \"%1\" is unknown (单选, 多选, 判断, 案例, 综合 or 1, 2, 3, 5, 6)").arg(typeText);

        // The number that places the question in the list of bank.txt is required; the other may be empty.
        const bool numberInChapterColumn = !bank.papers || !paperColumn;
        if (!readNumber(cells.at(ChapterColumn), QStringLiteral("章节"), numberInChapterColumn, &q.chapter, &problem))
            row.problems << problem;
        if (paperColumn && !readNumber(cells.at(PaperColumn), QStringLiteral("试卷"), !numberInChapterColumn, &q.paper, &problem))
            row.problems << problem;
        if (bank.papers && !paperColumn) {
            q.paper = q.chapter;
            q.chapter = 0;
        }
        int& listNumber = bank.papers ? q.paper : q.chapter;
        if (listNumber == 0 && !row.problems.isEmpty())
            listNumber = 1;   // already reported; keeps the list check from repeating it
        highestNumber = std::max(highestNumber, listNumber);

        q.question = sourceText(cells.at(QuestionColumn));
        q.A = sourceText(cells.at(AColumn));
        q.B = sourceText(cells.at(BColumn));
        q.C = sourceText(cells.at(CColumn));
        q.D = sourceText(cells.at(DColumn));
        q.E = sourceText(cells.at(EColumn));
        q.explanation = sourceText(cells.at(ExplanationColumn));
        if (q.type != 0) {
            QString answerProblem;
            q.answer = parseAnswerText(fromSpreadsheetCell(cells.at(AnswerColumn)), q.type, &answerProblem);
            if (!answerProblem.isEmpty()) {
                row.problems << answerProblem;
                row.answerProblem = true;
            }
        }
        bank.questions.push_back(q);
        rows.push_back(row);
    }
    if (bank.questions.empty()) {
        result.problems << name + QStringLiteral(": the file holds no question rows below its header");
        return result;
    }

    result.numberedCaptions = !frame.captions.has_value();
    bank.captions = frame.captions.value_or(numberedCaptions(highestNumber, bank.papers));
    for (size_t i = 0; i < bank.questions.size(); ++i) {
        const SourceQuestion& q = bank.questions[i];
        QStringList problems = rows[i].problems;
        for (QString& p : problems)
            p = q.origin + QStringLiteral(": ") + p;
        if (q.type != 0) {
            QStringList checks = checkQuestion(bank, q);
            if (rows[i].answerProblem)   // already said why the answer could not be read
                checks.removeAll(q.origin + QStringLiteral(": the answer is missing"));
            problems << checks;
            problems.removeDuplicates();
        }
        result.problems << problems;
    }
    return result;
}

QByteArray bankToCsv(const SourceBank& bank)
{
    std::vector<const SourceQuestion*> questions;
    bool paperColumn = bank.papers;
    for (const SourceQuestion& q : bank.questions) {
        questions.push_back(&q);
        paperColumn = paperColumn || q.paper != 0;
    }
    std::stable_sort(questions.begin(), questions.end(), [](const SourceQuestion* a, const SourceQuestion* b) { return a->id < b->id; });
    std::vector<QStringList> rows{csvBankHeader(paperColumn)};
    for (const SourceQuestion* q : questions) {
        QStringList row{(paperColumn && q->chapter == 0) ? QString() : QString::number(q->chapter),
                        typeName(q->type),
                        toSpreadsheetCell(q->question),
                        toSpreadsheetCell(q->A), toSpreadsheetCell(q->B), toSpreadsheetCell(q->C),
                        toSpreadsheetCell(q->D), toSpreadsheetCell(q->E),
                        answerText(q->type, q->answer),
                        toSpreadsheetCell(q->explanation)};
        if (paperColumn)
            row << (q->paper == 0 ? QString() : QString::number(q->paper));
        rows.push_back(row);
    }
    return formatCsv(rows);
}

QStringList importCsvFile(const QString& csvPath, const QString& folder, const CsvImportOptions& options, QStringList* notes)
{
    QFile file(csvPath);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("%1 cannot be read: %2").arg(csvPath, file.errorString())};
    const QByteArray bytes = file.readAll();

    QStringList problems;
    CsvBankFrame frame;
    frame.folder = folder;
    const QString headerPath = folder + QStringLiteral("/bank.txt");
    if (QFileInfo::exists(headerPath)) {
        SourceBank existing;
        if (!parseBankHeader(headerPath, &existing, &problems))
            return problems;
        auto agree = [&](const QString& given, const QString& kept, const char* option) {
            if (!given.isEmpty() && given != kept)
                problems << QStringLiteral("%1: it says %2 \"%3\", not \"%4\"; leave out --%2 or edit bank.txt")
                                .arg(headerPath, QLatin1String(option), kept, given);
        };
        agree(options.table, existing.table, "table");
        agree(options.key, existing.key, "key");
        agree(options.subject, existing.subject, "subject");
        if (options.papers.has_value() && *options.papers != existing.papers)
            problems << QStringLiteral("%1: it lists %2; leave out --list or edit bank.txt")
                            .arg(headerPath, existing.papers ? QStringLiteral("papers") : QStringLiteral("chapters"));
        if (!options.replace && !questionFiles(folder).isEmpty())
            problems << QStringLiteral("%1 already holds questions: add --replace to replace them").arg(folder);
        frame.table = existing.table;
        frame.key = existing.key;
        frame.subject = existing.subject;
        frame.papers = existing.papers;
        frame.captions = existing.captions;
    } else {
        QStringList missing;
        if (options.table.isEmpty()) missing << QStringLiteral("--table");
        if (options.key.isEmpty()) missing << QStringLiteral("--key");
        if (options.subject.isEmpty()) missing << QStringLiteral("--subject");
        if (!missing.isEmpty())
            problems << QStringLiteral("%1 has no bank.txt: a new bank needs %2").arg(folder, missing.join(QStringLiteral(", ")));
        frame.table = options.table;
        frame.key = options.key;
        frame.subject = options.subject;
        frame.papers = options.papers;
    }

    CsvBankResult result = bankFromCsv(bytes, csvPath, frame);
    problems << checkBankHeader(result.bank) << result.problems;
    if (!problems.isEmpty())
        return problems;
    problems = writeBankSource(result.bank, folder, options.replace, notes);
    if (problems.isEmpty() && result.numberedCaptions)
        *notes << QStringLiteral("bank.txt lists numbered %1 (%2 … %3): write their real captions there")
                      .arg(result.bank.papers ? QStringLiteral("papers") : QStringLiteral("chapters"),
                           result.bank.captions.front(), result.bank.captions.back());
    if (problems.isEmpty())
        *notes << QStringLiteral("imported %1 questions from %2").arg(result.bank.questions.size()).arg(csvPath);
    return problems;
}

QStringList exportSourceBankToCsv(const QString& folder, const QString& csvPath, bool replace)
{
    SourceBank bank;
    QStringList problems;
    parseBankFolder(folder, &bank, &problems);
    problems << checkBank(bank);
    if (!problems.isEmpty())
        return problems;
    QString problem;
    if (!writeCsvFile(csvPath, bankToCsv(bank), replace, &problem))
        return {problem};
    return {};
}

QStringList exportDatabaseBankToCsv(const QString& dbPath, const QString& table, const QString& csvPath, bool replace)
{
    QString error;
    QSqlDatabase db = openDatabaseFile(dbPath, &error);
    if (!db.isValid())
        return {error};
    SourceBank bank;
    error = checkTables(db, requiredQuestionTables());
    const bool chapterList = requiredQuestionTables().contains(table, Qt::CaseInsensitive);
    if (error.isEmpty() && (chapterList || !checkTables(db, {table}).isEmpty()))
        error = QStringLiteral("%1 holds no bank table \"%2\"").arg(dbPath, table);
    if (error.isEmpty()) {
        error = readBank(db, table, QString(), readLocalSettings().questionKey, &bank);
        if (!error.isEmpty())
            error = QStringLiteral("%1: %2").arg(dbPath, error);
    }
    closeDatabase(db);
    if (!error.isEmpty())
        return {error};
    QString problem;
    if (!writeCsvFile(csvPath, bankToCsv(bank), replace, &problem))
        return {problem};
    return {};
}
