#include "bankdata/BankImport.h"

#include "bankdata/CellValues.h"
#include "store/Codec.h"
#include "store/QuestionTypes.h"

#include <QSet>
#include <algorithm>

namespace {

constexpr ImportField kOptionFields[] = {ImportField::OptionA, ImportField::OptionB, ImportField::OptionC, ImportField::OptionD,
                                         ImportField::OptionE, ImportField::OptionF, ImportField::OptionG, ImportField::OptionH};
constexpr int kStoredOptions = 5;

QString headerKey(const QString& header)
{
    QString key = cleanCellText(header).toLower();
    for (QChar& c : key)
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(char16_t(c.unicode() - 0xFEE0));
    key.remove(QLatin1Char(' ')).remove(QChar(0x3000)).remove(QLatin1Char('_')).remove(QLatin1Char('*'));
    return key;
}

bool isBlank(const QStringList& cells)
{
    return std::all_of(cells.begin(), cells.end(), [](const QString& c) { return cleanCellText(c).isEmpty(); });
}

QString numberedCaption(int number, bool papers)
{
    return (papers ? QStringLiteral("第%1套试卷") : QStringLiteral("第%1章")).arg(number);
}

QString unstorable(const QString& text)
{
    const QString character = firstUnstorableCharacter(text);
    if (character.isEmpty())
        return {};
    return QStringLiteral("“%1”（U+%2）是 GBK 以外的字符，题库存不下")
        .arg(character, QString::number(character.toUcs4().value(0), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

}  // namespace

ImportField fieldForHeader(const QString& header)
{
    const QString key = headerKey(header);
    if (key.isEmpty())
        return ImportField::Ignored;
    struct Synonyms {
        ImportField field;
        std::initializer_list<const char16_t*> names;
    };
    static const Synonyms table[] = {
        {ImportField::Chapter, {u"章节", u"章", u"章节号", u"所属章节", u"章节名称", u"chapter"}},
        {ImportField::Type, {u"题型", u"类型", u"试题类型", u"题目类型", u"题型名称", u"type", u"questiontype"}},
        {ImportField::Question, {u"题目", u"题干", u"题目内容", u"试题", u"试题内容", u"题目名称", u"问题", u"question", u"stem", u"title"}},
        {ImportField::Answer, {u"答案", u"正确答案", u"标准答案", u"参考答案", u"answer", u"key", u"correctanswer"}},
        {ImportField::Explanation, {u"解析", u"答案解析", u"试题解析", u"题目解析", u"解释", u"解答", u"explanation", u"analysis"}},
        {ImportField::Paper, {u"试卷", u"试卷号", u"套卷", u"paper"}},
    };
    for (const Synonyms& entry : table)
        for (const char16_t* name : entry.names)
            if (key == QStringView(name))
                return entry.field;
    // Options: A, 选项A, A选项, 选项 A, optionA, A项.
    static const QStringList prefixes{QStringLiteral("选项"), QStringLiteral("option"), QString()};
    static const QStringList suffixes{QStringLiteral("选项"), QStringLiteral("项"), QString()};
    for (int i = 0; i < 8; ++i) {
        const QString letter = QString(QChar(u'a' + i));
        for (const QString& prefix : prefixes)
            for (const QString& suffix : suffixes)
                if ((prefix.isEmpty() || suffix.isEmpty()) && key == prefix + letter + suffix)
                    return kOptionFields[i];
    }
    return ImportField::Ignored;
}

QString fieldName(ImportField field)
{
    switch (field) {
    case ImportField::Ignored: return QStringLiteral("（不导入）");
    case ImportField::Chapter: return QStringLiteral("章节");
    case ImportField::Type: return QStringLiteral("题型");
    case ImportField::Question: return QStringLiteral("题目");
    case ImportField::Answer: return QStringLiteral("答案");
    case ImportField::Explanation: return QStringLiteral("解析");
    case ImportField::Paper: return QStringLiteral("试卷");
    default: break;
    }
    for (int i = 0; i < 8; ++i)
        if (kOptionFields[i] == field)
            return QString(QChar(u'A' + i));
    return {};
}

std::vector<ImportField> allImportFields()
{
    return {ImportField::Ignored, ImportField::Chapter, ImportField::Type, ImportField::Question,
            ImportField::OptionA, ImportField::OptionB, ImportField::OptionC, ImportField::OptionD, ImportField::OptionE,
            ImportField::OptionF, ImportField::OptionG, ImportField::OptionH,
            ImportField::Answer, ImportField::Explanation, ImportField::Paper};
}

std::vector<ImportField> mapHeader(const QStringList& header)
{
    std::vector<ImportField> mapping;
    QSet<int> used;
    for (const QString& cell : header) {
        ImportField field = fieldForHeader(cell);
        if (field != ImportField::Ignored && used.contains(static_cast<int>(field)))
            field = ImportField::Ignored;
        used.insert(static_cast<int>(field));
        mapping.push_back(field);
    }
    return mapping;
}

QString RowProblem::text(const QString& fileName) const
{
    QString out = QStringLiteral("%1:%2: ").arg(fileName).arg(line);
    if (!column.isEmpty())
        out += QStringLiteral("[%1] ").arg(column);
    out += reason;
    if (!value.isEmpty())
        out += QStringLiteral(": \"%1\"").arg(value);
    return out;
}

QString ImportSummary::text() const
{
    return QStringLiteral("读取 %1 行，导入 %2 题，跳过空行 %3 行，有问题 %4 行")
        .arg(rowsRead).arg(imported).arg(skippedBlank).arg(withErrors);
}

bool ImportReport::mayWrite(bool goodRowsOnly) const
{
    return fileProblems.isEmpty() && summary.imported > 0 && (problems.empty() || goodRowsOnly);
}

QStringList ImportReport::lines(const QString& fileName) const
{
    QStringList out;
    for (const QString& note : notes)
        out << fileName + QStringLiteral(": ") + note;
    for (const QString& problem : fileProblems)
        out << fileName + QStringLiteral(": ") + problem;
    for (const RowProblem& problem : problems)
        out << problem.text(fileName);
    if (fileProblems.isEmpty())
        out << summary.text();
    return out;
}

const SheetRow* headerRow(const SheetTable& table)
{
    for (const SheetRow& row : table.rows)
        if (!isBlank(row.cells))
            return &row;
    return nullptr;
}

ImportReport importSheet(const SheetTable& table, const ImportFrame& frame, std::vector<ImportField> mapping,
                         const ImportProgress& progress)
{
    ImportReport report;
    SourceBank& bank = report.bank;
    bank.folder = frame.folder;
    bank.table = frame.table;
    bank.key = frame.key;
    bank.subject = frame.subject;
    if (!table.problem.isEmpty()) {
        report.fileProblems << table.problem;
        return report;
    }
    const SheetRow* header = headerRow(table);
    if (!header) {
        report.fileProblems << QStringLiteral("文件是空的：第一行应是表头，例如 章节,题型,题目,A,B,C,D,E,答案,解析");
        return report;
    }
    if (mapping.empty())
        mapping = mapHeader(header->cells);
    mapping.resize(static_cast<size_t>(std::max<qsizetype>(header->cells.size(), static_cast<qsizetype>(mapping.size()))),
                   ImportField::Ignored);
    report.mapping = mapping;

    auto columnOf = [&](ImportField field) {
        const auto at = std::find(mapping.begin(), mapping.end(), field);
        return at == mapping.end() ? -1 : static_cast<int>(at - mapping.begin());
    };
    auto columnTitle = [&](ImportField field) {
        const int column = columnOf(field);
        const QString title = column >= 0 && column < header->cells.size() ? cleanCellText(header->cells.at(column)) : QString();
        return title.isEmpty() ? fieldName(field) : title;
    };
    QStringList ignored;
    for (size_t c = 0; c < mapping.size(); ++c)
        if (mapping[c] == ImportField::Ignored && static_cast<qsizetype>(c) < header->cells.size()
            && !cleanCellText(header->cells.at(static_cast<qsizetype>(c))).isEmpty())
            ignored << cleanCellText(header->cells.at(static_cast<qsizetype>(c)));
    if (!ignored.isEmpty())
        report.notes << QStringLiteral("不导入的列：%1").arg(ignored.join(QStringLiteral("、")));
    if (columnOf(ImportField::Question) < 0)
        report.fileProblems << QStringLiteral("第 %1 行：没有题目列，请把一列命名为 题目（或 题干、题目内容、试题）")
                                   .arg(header->line);
    if (columnOf(ImportField::Answer) < 0)
        report.fileProblems << QStringLiteral("第 %1 行：没有答案列，请把一列命名为 答案（或 正确答案、标准答案）").arg(header->line);
    if (!report.fileProblems.isEmpty())
        return report;

    const bool paperColumn = columnOf(ImportField::Paper) >= 0;
    const bool chapterColumn = columnOf(ImportField::Chapter) >= 0;
    bank.papers = frame.papers.value_or(paperColumn);
    // Without a 试卷 column the 章节 column holds a paper bank's paper number.
    const bool numberInChapterColumn = !bank.papers || !paperColumn;
    const ImportField listField = numberInChapterColumn ? ImportField::Chapter : ImportField::Paper;
    int filledInNumbers = 0;
    int highestNumber = 1;

    const auto firstData = table.rows.begin() + (header - table.rows.data()) + 1;
    const int total = static_cast<int>(table.rows.end() - firstData);
    int done = 0;
    for (auto it = firstData; it != table.rows.end(); ++it, ++done) {
        if (progress && done % 1000 == 0)
            progress(done, total);
        const SheetRow& row = *it;
        ++report.summary.rowsRead;
        if (isBlank(row.cells)) {
            ++report.summary.skippedBlank;
            continue;
        }
        std::vector<RowProblem> problems;
        auto raw = [&](ImportField field) {
            const int column = columnOf(field);
            return column >= 0 && column < row.cells.size() ? row.cells.at(column) : QString();
        };
        auto cell = [&](ImportField field) { return cleanCellText(raw(field)); };
        auto problem = [&](ImportField field, const QString& reason, const QString& value) {
            problems.push_back({row.line, columnTitle(field), reason, shortValue(value)});
        };

        for (qsizetype c = static_cast<qsizetype>(mapping.size()); c < row.cells.size(); ++c)
            if (!cleanCellText(row.cells.at(c)).isEmpty()) {
                problems.push_back({row.line, QString(),
                                    QStringLiteral("这一行在表头最后一列的右边还有内容：可能错了列"),
                                    shortValue(row.cells.at(c))});
                break;
            }
        SourceQuestion q;
        q.origin = QString::number(row.line);
        q.question = cell(ImportField::Question);
        q.explanation = cell(ImportField::Explanation);
        QString options[8];
        int optionCount = 0;
        for (int i = 0; i < 8; ++i) {
            options[i] = cell(kOptionFields[i]);
            if (!options[i].isEmpty())
                optionCount = i + 1;
        }
        if (q.question.isEmpty())
            problem(ImportField::Question, QStringLiteral("缺少题目"), QString());
        for (int i = kStoredOptions; i < 8; ++i)
            if (!options[i].isEmpty())
                problem(kOptionFields[i], QStringLiteral("选项多于 5 个：一道题最多有 A 到 E"), options[i]);
        for (int i = 0; i < std::min(optionCount, kStoredOptions); ++i)
            if (options[i].isEmpty())
                problem(kOptionFields[i], QStringLiteral("选项 %1 是空的，后面的选项却有内容").arg(QChar(u'A' + i)),
                        QString());

        // The type, from its column or from the answer and the options.
        const QString answerCell = cell(ImportField::Answer);
        const QString typeCell = cell(ImportField::Type);
        const bool trueFalseOptions = optionCount == 2 && parseTrueFalseCell(options[0]) == 1 && parseTrueFalseCell(options[1]) == 2
                                      && options[0].size() <= 2 && options[1].size() <= 2;
        QString badLetter;
        const QString letters = parseAnswerLetters(answerCell, &badLetter);
        if (!typeCell.isEmpty()) {
            q.type = parseTypeCell(typeCell);
            if (q.type == 0)
                problem(ImportField::Type, QStringLiteral("不认识的题型（应为 单选、多选、判断、不定项、案例、综合 或 1 到 6）"), typeCell);
        } else if (!answerCell.isEmpty()) {
            if ((optionCount == 0 && parseTrueFalseCell(answerCell) != 0) || trueFalseOptions)
                q.type = kTrueFalse;
            else if (badLetter.isEmpty() && letters.size() == 1)
                q.type = kSingleChoice;
            else if (badLetter.isEmpty() && letters.size() > 1)
                q.type = kMultipleChoice;
            else
                problem(ImportField::Type, QStringLiteral("没有题型，从答案也看不出题型"), answerCell);
        }

        if (answerCell.isEmpty()) {
            problem(ImportField::Answer, QStringLiteral("缺少答案"), QString());
        } else if (q.type == kTrueFalse) {
            int value = parseTrueFalseCell(answerCell);
            // With options 正确/错误 (or 错误/正确) a letter names the option's text.
            if (optionCount == 2 && (letters == QStringLiteral("A") || letters == QStringLiteral("B")))
                value = parseTrueFalseCell(options[letters == QStringLiteral("A") ? 0 : 1]);
            if (value == 0)
                problem(ImportField::Answer, QStringLiteral("判断题的答案应为 正确/错误、对/错、√/×、是/否、T/F、Y/N 或 1/0"),
                        answerCell);
            q.answer = value == 0 ? QString() : QString::number(value);
            for (QString& option : options)
                option.clear();
            optionCount = 0;
        } else if (q.type == kCaseAnalysis || q.type == kComposite) {
            QString answerProblem;
            q.answer = parseAnswerText(letters.isEmpty() ? answerCell : letters, q.type, &answerProblem);
            if (!answerProblem.isEmpty())
                problem(ImportField::Answer, QStringLiteral("案例题的答案应为 A（会做）或 B（不会）"), answerCell);
        } else if (q.type != 0) {
            if (!badLetter.isEmpty()) {
                problem(ImportField::Answer, QStringLiteral("\"%1\" is not an option letter").arg(badLetter), answerCell);
            } else {
                if (optionCount < 2)
                    problem(ImportField::OptionB, QStringLiteral("选择题至少要有选项 A 和 B"), QString());
                for (QChar letter : letters) {
                    const int index = letter.unicode() - u'A';
                    if (index >= optionCount || index >= kStoredOptions)
                        problem(ImportField::Answer, QStringLiteral("答案里的选项 %1 这道题没有").arg(letter),
                                answerCell);
                    else
                        q.answer += QString::number(index + 1);
                }
                if (q.type == kSingleChoice && letters.size() > 1)
                    problem(ImportField::Answer, QStringLiteral("单选题的答案只能是一个字母"), answerCell);
            }
        }
        q.A = options[0];
        q.B = options[1];
        q.C = options[2];
        q.D = options[3];
        q.E = options[4];

        // The chapter (or paper) number.
        auto readNumber = [&](ImportField field, bool required, int* number) {
            const QString text = cell(field);
            if (text.isEmpty()) {
                *number = required ? 1 : 0;
                filledInNumbers += required ? 1 : 0;
                return;
            }
            *number = parseChapterCell(text);
            if (*number == 0)
                problem(field, field == ImportField::Paper ? QStringLiteral("不是试卷号（例如 1 或 第1套）")
                                                           : QStringLiteral("不是章节号（例如 3、第3章 或 第三章）"),
                        text);
        };
        int chapterNumber = 0, paperNumber = 0;
        if (chapterColumn)
            readNumber(ImportField::Chapter, numberInChapterColumn, &chapterNumber);
        else if (numberInChapterColumn) {
            chapterNumber = 1;
            ++filledInNumbers;
        }
        if (paperColumn)
            readNumber(ImportField::Paper, !numberInChapterColumn, &paperNumber);
        if (bank.papers && !paperColumn) {
            paperNumber = chapterNumber;
            chapterNumber = 0;
        }
        q.chapter = chapterNumber;
        q.paper = paperNumber;
        const int listNumber = bank.papers ? q.paper : q.chapter;
        if (frame.captions && listNumber > frame.captions->size())
            problem(listField, (bank.papers ? QStringLiteral("第%1套试卷不在题库的列表里（只有 1 到 %2）")
                                            : QStringLiteral("第%1章不在题库的列表里（只有 1 到 %2）"))
                                   .arg(listNumber)
                                   .arg(frame.captions->size()),
                    cell(listField));

        if (const QString why = unstorable(q.question); !why.isEmpty())
            problem(ImportField::Question, why, q.question);
        if (const QString why = unstorable(q.explanation); !why.isEmpty())
            problem(ImportField::Explanation, why, q.explanation);

        if (problems.empty()) {
            highestNumber = std::max(highestNumber, listNumber);
            bank.questions.push_back(q);
        } else {
            ++report.summary.withErrors;
            report.problems.insert(report.problems.end(), problems.begin(), problems.end());
        }
    }
    if (progress)
        progress(total, total);

    report.numberedCaptions = !frame.captions.has_value();
    if (frame.captions) {
        bank.captions = *frame.captions;
    } else {
        for (int n = 1; n <= highestNumber; ++n)
            bank.captions << numberedCaption(n, bank.papers);
    }
    // The checks of the build, so that an imported bank always builds.
    std::vector<SourceQuestion> kept;
    for (SourceQuestion& q : bank.questions) {
        const QStringList checks = checkQuestion(bank, q);
        if (checks.isEmpty()) {
            q.id = frame.firstId + static_cast<int>(kept.size());
            kept.push_back(q);
            continue;
        }
        ++report.summary.withErrors;
        for (const QString& check : checks)
            report.problems.push_back({q.origin.toInt(), QString(), check.section(QStringLiteral(": "), 1), QString()});
    }
    std::stable_sort(report.problems.begin(), report.problems.end(),
                     [](const RowProblem& a, const RowProblem& b) { return a.line < b.line; });
    bank.questions = std::move(kept);
    report.summary.imported = static_cast<int>(bank.questions.size());
    if (filledInNumbers > 0)
        report.notes << QStringLiteral("有 %1 行没有%2：放在%3")
                            .arg(filledInNumbers)
                            .arg(fieldName(listField))
                            .arg(bank.papers ? QStringLiteral("第1套试卷") : QStringLiteral("第1章"));
    return report;
}
