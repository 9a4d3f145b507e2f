#include "bankdata/CsvBank.h"

#include "bankdata/BankFiles.h"
#include "bankdata/BankImport.h"
#include "bankdata/CellValues.h"
#include "bankdata/Csv.h"
#include "bankdata/Sheet.h"
#include "store/Database.h"
#include "store/LocalSettings.h"
#include "bankdata/SourceWrite.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace {

QString toSpreadsheetCell(const QString& text)
{
    return startsLikeFormula(text) ? QLatin1Char('\'') + text : text;
}

bool writeTableFile(const QString& path, const std::vector<QStringList>& rows, bool replace, QString* problem)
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
    if (path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive)) {
        *problem = writeXlsxFile(path, rows);
        return problem->isEmpty();
    }
    const QByteArray bytes = formatCsv(rows);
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

std::vector<QStringList> bankSheetRows(const SourceBank& bank)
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
    return rows;
}

QByteArray bankToCsv(const SourceBank& bank)
{
    return formatCsv(bankSheetRows(bank));
}

QStringList importSheetFile(const QString& csvPath, const QString& folder, const CsvImportOptions& options, QStringList* notes)
{
    QStringList problems;
    ImportFrame frame;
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

    const SheetTable table = readSheetFile(csvPath, options.sheet);
    ImportReport report = importSheet(table, frame);
    if (!table.xlsx && table.problem.isEmpty())
        *notes << QStringLiteral("%1: read as %2, separated by %3")
                      .arg(csvPath, encodingName(table.encoding),
                           table.separator == QLatin1Char('\t') ? QStringLiteral("tabs") : QStringLiteral("\"%1\"").arg(table.separator));
    for (const QString& note : report.notes)
        *notes << csvPath + QStringLiteral(": ") + note;
    // Problems of the bank folder or its options stop the import whatever the rows hold.
    problems << checkBankHeader(report.bank);
    const bool frameProblems = !problems.isEmpty();
    QStringList rowProblems;
    for (const QString& problem : report.fileProblems)
        rowProblems << csvPath + QStringLiteral(": ") + problem;
    for (const RowProblem& problem : report.problems)
        rowProblems << problem.text(csvPath);
    if (report.fileProblems.isEmpty())
        *notes << report.summary.text();
    if (report.fileProblems.isEmpty() && report.summary.imported == 0 && report.problems.empty())
        rowProblems << csvPath + QStringLiteral(": the file holds no question rows below its header");
    if (frameProblems || !report.mayWrite(options.goodRowsOnly) || options.dryRun)
        return problems << rowProblems;
    problems << writeBankSource(report.bank, folder, options.replace, notes);
    if (problems.isEmpty() && report.numberedCaptions)
        *notes << QStringLiteral("bank.txt lists numbered %1 (%2 … %3): write their real captions there")
                      .arg(report.bank.papers ? QStringLiteral("papers") : QStringLiteral("chapters"),
                           report.bank.captions.front(), report.bank.captions.back());
    if (problems.isEmpty()) {
        *notes << QStringLiteral("imported %1 questions from %2").arg(report.bank.questions.size()).arg(csvPath);
        // The rows left out are still reported, as notes, when only the good rows were wanted.
        for (const QString& left : std::as_const(rowProblems))
            *notes << QStringLiteral("left out: ") + left;
    }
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
    if (!writeTableFile(csvPath, bankSheetRows(bank), replace, &problem))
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
    if (!writeTableFile(csvPath, bankSheetRows(bank), replace, &problem))
        return {problem};
    return {};
}
