#include "bankdata/BankShape.h"

#include "store/QuestionTypes.h"

#include <QHash>
#include <QRegularExpression>
#include <QTextStream>
#include <algorithm>

namespace {

int groupOf(const SourceBank& bank, const SourceQuestion& q) { return bank.papers ? q.paper : q.chapter; }

int filledOptions(const SourceQuestion& q)
{
    int filled = 0;
    for (const QString* option : {&q.A, &q.B, &q.C, &q.D, &q.E})
        filled += option->trimmed().isEmpty() ? 0 : 1;
    return filled;
}

// Two texts that differ only in blanks and line breaks are the same question.
QString comparable(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!c.isSpace())
            out += c;
    return out;
}

// What a reader sees of an HTML page, compared as above: tags dropped, the entities that an HTML
// writer escapes turned back into their characters.
QString visibleText(const QByteArray& page)
{
    QString text = QString::fromUtf8(page);
    text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
    for (const auto& [entity, character] : {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""},
                                            std::pair{"&#x27;", "'"}, std::pair{"&#39;", "'"}, std::pair{"&amp;", "&"}})
        text.replace(QLatin1String(entity), QLatin1String(character));
    return comparable(text);
}

// The board shows a case's material page over the question text, so the page must show the
// sub-questions and their options: every line of the question after its first.
bool pageShowsQuestion(const SourceQuestion& q)
{
    const QString page = visibleText(q.picture);
    const QStringList lines = q.question.split(QLatin1Char('\n'));
    return std::all_of(lines.begin() + 1, lines.end(), [&](const QString& line) { return page.contains(comparable(line)); });
}

double percent(int part, int whole) { return whole == 0 ? 0.0 : 100.0 * part / whole; }

int typeTotal(const BankShape& shape, int type)
{
    int sum = 0;
    for (const auto& [group, byType] : shape.countByGroupAndType) {
        const auto found = byType.find(type);
        sum += found == byType.end() ? 0 : found->second;
    }
    return sum;
}

// Choice questions of the exam have options A–D and nothing in E.
void checkFourOptions(const BankShape& shape, int type, QStringList* problems)
{
    for (const auto& [typeAndOptions, count] : shape.optionsByType)
        if (typeAndOptions.first == type && typeAndOptions.second != 4)
            *problems << QStringLiteral("%1 %2 questions have %3 options instead of 4")
                             .arg(count).arg(typeName(type)).arg(typeAndOptions.second);
}

void checkSingleKeySpread(const BankShape& shape, QStringList* problems)
{
    int singles = 0;
    for (const auto& [option, count] : shape.singleKeyCount)
        singles += count;
    for (int option = 1; option <= 4; ++option) {
        const auto found = shape.singleKeyCount.find(option);
        const double share = percent(found == shape.singleKeyCount.end() ? 0 : found->second, singles);
        if (share < 20.0 || share > 30.0)
            *problems << QStringLiteral("single choice key %1 on %2 % of the questions (20 to 30 % expected)")
                             .arg(QChar(u'A' + option - 1)).arg(share, 0, 'f', 1);
    }
}

void checkMultiKeySpread(const BankShape& shape, QStringList* problems)
{
    for (const auto& [keys, count] : shape.multiKeyCount)
        if (keys < 1 || keys > 4)
            *problems << QStringLiteral("%1 multiple choice questions have %2 keys").arg(count).arg(keys);
}

void checkCommon(const BankShape& shape, QStringList* problems)
{
    for (const QString& id : shape.withoutExplanation)
        *problems << QStringLiteral("question %1 has no explanation").arg(id);
    for (const QString& pair : shape.duplicateTexts)
        *problems << QStringLiteral("questions %1 have the same text").arg(pair);
}

}  // namespace

BankShape measureBank(const SourceBank& bank)
{
    BankShape shape;
    QHash<QString, int> idByText;
    for (const SourceQuestion& q : bank.questions) {
        ++shape.total;
        const int group = groupOf(bank, q);
        ++shape.countByGroupAndType[group][q.type];
        if (q.type == kSingleChoice && q.answer.size() == 1)
            ++shape.singleKeyCount[q.answer.at(0).digitValue()];
        if (q.type == kMultipleChoice || q.type == kOldCaseAnalysis)
            ++shape.multiKeyCount[static_cast<int>(q.answer.size())];
        if (q.type == kTrueFalse) {
            auto& split = shape.trueFalseByGroup[group];
            (q.answer == QStringLiteral("1") ? split.first : split.second) += 1;
        }
        if (q.type == kSingleChoice || q.type == kMultipleChoice || q.type == kOldCaseAnalysis)
            ++shape.optionsByType[{q.type, filledOptions(q)}];
        if (q.explanation.trimmed().isEmpty())
            shape.withoutExplanation << QString::number(q.id);
        const QString text = comparable(q.question);
        const auto earlier = idByText.constFind(text);
        if (earlier != idByText.constEnd())
            shape.duplicateTexts << QStringLiteral("%1 and %2").arg(*earlier).arg(q.id);
        else
            idByText.insert(text, q.id);
    }
    return shape;
}

QString formatBankSummary(const SourceBank& bank, const BankShape& shape)
{
    QString text;
    QTextStream out(&text);
    out << "bank " << bank.table;
    if (!bank.subject.isEmpty())
        out << " (" << bank.subject << ')';
    out << ": " << shape.total << " questions\n";
    std::vector<int> types;
    for (const auto& [group, byType] : shape.countByGroupAndType)
        for (const auto& [type, count] : byType)
            if (std::find(types.begin(), types.end(), type) == types.end())
                types.push_back(type);
    std::sort(types.begin(), types.end());

    out << (bank.papers ? "paper" : "chapter");
    for (int type : types)
        out << '\t' << typeName(type);
    out << "\ttotal\tshare\ttrue/false 正确\n";
    for (const auto& [group, byType] : shape.countByGroupAndType) {
        int sum = 0;
        out << group;
        for (int type : types) {
            const auto found = byType.find(type);
            const int count = found == byType.end() ? 0 : found->second;
            sum += count;
            out << '\t' << count;
        }
        out << '\t' << sum << '\t' << QString::number(percent(sum, shape.total), 'f', 1) << " %";
        const auto split = shape.trueFalseByGroup.find(group);
        if (split != shape.trueFalseByGroup.end()) {
            const int answered = split->second.first + split->second.second;
            out << '\t' << split->second.first << '/' << answered << " ("
                << QString::number(percent(split->second.first, answered), 'f', 0) << " %)";
        }
        out << '\n';
    }
    out << "all";
    for (int type : types)
        out << '\t' << typeTotal(shape, type) << " (" << QString::number(percent(typeTotal(shape, type), shape.total), 'f', 0)
            << " %)";
    out << '\n';

    out << "single choice keys:";
    for (const auto& [option, count] : shape.singleKeyCount)
        out << ' ' << QChar(u'A' + option - 1) << ' ' << count;
    out << "\nmultiple choice keys:";
    for (const auto& [keys, count] : shape.multiKeyCount)
        out << ' ' << count << " with " << keys;
    out << "\noptions:";
    for (const auto& [typeAndOptions, count] : shape.optionsByType)
        out << ' ' << typeName(typeAndOptions.first) << ' ' << typeAndOptions.second << " options " << count << ';';
    out << "\nwithout explanation: " << shape.withoutExplanation.size()
        << "; same text twice: " << shape.duplicateTexts.size() << '\n';
    return text;
}

QStringList chapterBankShapeProblems(const SourceBank& bank)
{
    QStringList problems;
    const BankShape shape = measureBank(bank);
    if (shape.total < 900)
        problems << QStringLiteral("%1 questions; a chapter bank worth studying holds at least 900").arg(shape.total);
    for (const ChapterShare& share : kExamChapterShares) {
        const auto found = shape.countByGroupAndType.find(share.chapter);
        int inChapter = 0;
        if (found != shape.countByGroupAndType.end())
            for (const auto& [type, count] : found->second)
                inChapter += count;
        const double actual = percent(inChapter, shape.total);
        if (actual < share.minPercent || actual > share.maxPercent)
            problems << QStringLiteral("chapter %1 holds %2 % of the questions (%3 to %4 % expected)")
                            .arg(share.chapter).arg(actual, 0, 'f', 1).arg(share.minPercent).arg(share.maxPercent);
        if (found == shape.countByGroupAndType.end())
            continue;
        // Within a chapter the types mix as in the exam: about 45 % single, 20 % multiple,
        // 20 % true/false, the rest cases.
        struct Mix { int type; double min, max; };
        for (const Mix& mix : {Mix{kSingleChoice, 40, 50}, Mix{kMultipleChoice, 15, 25}, Mix{kTrueFalse, 15, 25},
                               Mix{kCaseAnalysis, 8, 20}}) {
            const auto count = found->second.find(mix.type);
            const double typeShare = percent(count == found->second.end() ? 0 : count->second, inChapter);
            if (typeShare < mix.min || typeShare > mix.max)
                problems << QStringLiteral("chapter %1: %2 make %3 % (%4 to %5 % expected)")
                                .arg(share.chapter).arg(typeName(mix.type)).arg(typeShare, 0, 'f', 1).arg(mix.min).arg(mix.max);
        }
        for (const auto& [type, count] : found->second)
            if (type != kSingleChoice && type != kMultipleChoice && type != kTrueFalse && type != kCaseAnalysis)
                problems << QStringLiteral("chapter %1 holds %2 questions of type %3").arg(share.chapter).arg(count).arg(typeName(type));
    }
    for (const auto& [chapter, split] : shape.trueFalseByGroup) {
        const double trueShare = percent(split.first, split.first + split.second);
        if (trueShare < 45.0 || trueShare > 55.0)
            problems << QStringLiteral("chapter %1: %2 % of the true/false answers are 正确 (45 to 55 % expected)")
                            .arg(chapter).arg(trueShare, 0, 'f', 1);
    }
    checkFourOptions(shape, kSingleChoice, &problems);
    checkFourOptions(shape, kMultipleChoice, &problems);
    checkSingleKeySpread(shape, &problems);
    checkMultiKeySpread(shape, &problems);
    // Two, three and four keys are all common in the exam; a single key is never a multiple choice.
    int multis = 0;
    for (const auto& [keys, count] : shape.multiKeyCount)
        multis += count;
    for (int keys = 2; keys <= 4; ++keys) {
        const auto found = shape.multiKeyCount.find(keys);
        const double share = percent(found == shape.multiKeyCount.end() ? 0 : found->second, multis);
        if (share < 15.0)
            problems << QStringLiteral("only %1 % of the multiple choice questions have %2 keys").arg(share, 0, 'f', 1).arg(keys);
    }
    if (shape.multiKeyCount.count(1))
        problems << QStringLiteral("%1 multiple choice questions have a single key").arg(shape.multiKeyCount.at(1));
    for (const SourceQuestion& q : bank.questions) {
        if (q.type != kCaseAnalysis)
            continue;
        if (!q.hasPicture || !q.question.contains(QStringLiteral("（3）")))
            problems << QStringLiteral("case %1 needs its material as a picture and at least three sub-questions").arg(q.id);
        else if (q.pictureFile.endsWith(QStringLiteral(".html"), Qt::CaseInsensitive) && !pageShowsQuestion(q))
            problems << QStringLiteral("case %1: its material page does not show its sub-questions (tools/case_pages.py writes them)").arg(q.id);
    }
    checkCommon(shape, &problems);
    return problems;
}

QStringList paperBankShapeProblems(const SourceBank& bank)
{
    QStringList problems;
    const BankShape shape = measureBank(bank);
    if (shape.countByGroupAndType.size() < 4)
        problems << QStringLiteral("%1 papers; at least 4 expected").arg(shape.countByGroupAndType.size());
    for (const auto& [paper, byType] : shape.countByGroupAndType) {
        std::map<int, int> expected(kPaperTypeCounts.begin(), kPaperTypeCounts.end());
        for (const auto& [type, count] : byType)
            if (expected[type] != count)
                problems << QStringLiteral("paper %1 holds %2 questions of type %3 (%4 expected)")
                                .arg(paper).arg(count).arg(typeName(type)).arg(expected[type]);
        for (const auto& [type, count] : kPaperTypeCounts)
            if (!byType.count(type))
                problems << QStringLiteral("paper %1 has no questions of type %2").arg(paper).arg(typeName(type));
    }
    for (int type : {kSingleChoice, kMultipleChoice, kOldCaseAnalysis})
        checkFourOptions(shape, type, &problems);
    checkSingleKeySpread(shape, &problems);
    checkMultiKeySpread(shape, &problems);
    for (const SourceQuestion& q : bank.questions)
        if (q.type == kMultipleChoice && q.answer.size() < 2)
            problems << QStringLiteral("multiple choice question %1 has a single key").arg(q.id);
    checkCommon(shape, &problems);
    return problems;
}

QStringList sharedQuestionTexts(const SourceBank& first, const SourceBank& second)
{
    QHash<QString, int> idByText;
    for (const SourceQuestion& q : first.questions)
        idByText.insert(comparable(q.question), q.id);
    QStringList shared;
    for (const SourceQuestion& q : second.questions) {
        const auto found = idByText.constFind(comparable(q.question));
        if (found != idByText.constEnd())
            shared << QStringLiteral("%1 %2 and %3 %4").arg(first.table).arg(*found).arg(second.table).arg(q.id);
    }
    return shared;
}
