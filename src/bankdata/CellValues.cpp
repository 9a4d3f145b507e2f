#include "bankdata/CellValues.h"

#include "store/QuestionTypes.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

// Full-width letters, digits and punctuation as their half-width forms.
QString halfWidth(const QString& text)
{
    QString result = text;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(char16_t(u - 0xFEE0));
        else if (u == 0x3000)
            c = QLatin1Char(' ');
    }
    return result;
}

QString simplified(const QString& cell)
{
    return halfWidth(cleanCellText(cell)).simplified();
}

int chineseNumber(const QString& text)
{
    static const QString digits = QStringLiteral("零一二三四五六七八九");
    if (text.isEmpty())
        return 0;
    int value = 0;
    int current = 0;
    for (QChar c : text) {
        if (c == QChar(u'〇'))
            c = QChar(u'零');
        if (c == QChar(u'两'))
            c = QChar(u'二');
        const qsizetype digit = digits.indexOf(c);
        if (digit >= 0) {
            current = static_cast<int>(digit);
        } else if (c == QChar(u'十')) {
            value += (current == 0 ? 1 : current) * 10;
            current = 0;
        } else if (c == QChar(u'百')) {
            value += (current == 0 ? 1 : current) * 100;
            current = 0;
        } else {
            return 0;
        }
    }
    return value + current;
}

}  // namespace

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

QString cleanCellText(const QString& cell)
{
    QString text = cell;
    if (text.trimmed().startsWith(QLatin1Char('\'')) && startsLikeFormula(text.trimmed()))
        text = text.trimmed().mid(1);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar(0x00A0), QLatin1Char(' ')).replace(QChar(0x202F), QLatin1Char(' '));
    for (const char16_t zeroWidth : {u'\u200B', u'\u200C', u'\u200D', u'\u2060', u'\uFEFF'})
        text.remove(QChar(zeroWidth));
    text.replace(QChar(0x2022), QChar(0x00B7));
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        qsizetype end = line.size();
        while (end > 0 && line.at(end - 1).isSpace())
            --end;
        if (end == 0)
            continue;
        // The first line starts at its first character; later lines keep their indentation.
        QString kept = line.left(end);
        if (lines.isEmpty()) {
            qsizetype start = 0;
            while (start < kept.size() && kept.at(start).isSpace())
                ++start;
            kept = kept.mid(start);
        }
        lines << kept;
    }
    return lines.join(QLatin1Char('\n'));
}

int parseChapterCell(const QString& cell)
{
    const QString text = simplified(cell);
    bool ok = false;
    const double number = text.toDouble(&ok);
    if (ok)
        return number >= 1 && number == static_cast<int>(number) ? static_cast<int>(number) : 0;
    static const QRegularExpression chapter(
        QStringLiteral("^(?:第\\s*)?([0-9]+|[零〇一二两三四五六七八九十百]+)\\s*(?:[章节编部分单元套]|$)"));
    static const QRegularExpression english(QStringLiteral("^(?:chapter|ch\\.?|paper)\\s*([0-9]+)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    QRegularExpressionMatch match = chapter.match(text);
    if (!match.hasMatch())
        match = english.match(text);
    if (!match.hasMatch())
        return 0;
    const QString digits = match.captured(1);
    const int value = digits.toInt(&ok);
    return ok ? value : chineseNumber(digits);
}

int parseTypeCell(const QString& cell)
{
    const QString text = simplified(cell).remove(QLatin1Char(' ')).toLower();
    struct Spelling {
        int type;
        std::initializer_list<const char16_t*> names;
    };
    static const Spelling spellings[] = {
        {kSingleChoice, {u"1", u"单选", u"单选题", u"单项选择", u"单项选择题", u"单", u"single", u"singlechoice", u"sc", u"s", u"radio"}},
        {kMultipleChoice, {u"2", u"多选", u"多选题", u"多项选择", u"多项选择题", u"多", u"multiple", u"multiplechoice", u"multi", u"mc", u"m", u"checkbox"}},
        {kTrueFalse, {u"3", u"判断", u"判断题", u"是非", u"是非题", u"对错题", u"判", u"truefalse", u"tf", u"judge", u"judgement", u"j"}},
        {kOldCaseAnalysis, {u"4", u"不定项", u"不定项选择", u"不定项选择题"}},
        {kCaseAnalysis, {u"5", u"案例", u"案例分析", u"案例分析题", u"案例题"}},
        {kComposite, {u"6", u"综合", u"综合题"}},
    };
    for (const Spelling& spelling : spellings)
        for (const char16_t* name : spelling.names)
            if (text == QStringView(name))
                return spelling.type;
    return 0;
}

int parseTrueFalseCell(const QString& cell)
{
    QString text = simplified(cell).remove(QLatin1Char(' ')).toUpper();
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
        text = text.mid(1, text.size() - 2).remove(QLatin1Char('"')).remove(QLatin1Char('\''));
    static const QStringList truths{QStringLiteral("正确"), QStringLiteral("对"), QStringLiteral("√"), QStringLiteral("✓"),
                                    QStringLiteral("✔"), QStringLiteral("是"), QStringLiteral("T"), QStringLiteral("TRUE"),
                                    QStringLiteral("Y"), QStringLiteral("YES"), QStringLiteral("1"), QStringLiteral("A")};
    static const QStringList falsehoods{QStringLiteral("错误"), QStringLiteral("错"), QStringLiteral("×"), QStringLiteral("✗"),
                                        QStringLiteral("✘"), QStringLiteral("X"), QStringLiteral("否"), QStringLiteral("F"),
                                        QStringLiteral("FALSE"), QStringLiteral("N"), QStringLiteral("NO"), QStringLiteral("0"),
                                        QStringLiteral("B")};
    if (truths.contains(text))
        return 1;
    if (falsehoods.contains(text))
        return 2;
    return 0;
}

QString parseAnswerLetters(const QString& cell, QString* bad)
{
    bad->clear();
    QString text = simplified(cell).toUpper();
    if (text.startsWith(QLatin1Char('[')) && text.endsWith(QLatin1Char(']')))
        text = text.mid(1, text.size() - 2).remove(QLatin1Char('"')).remove(QLatin1Char('\''));
    QString letters;
    for (QChar c : text) {
        if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char(' ') || c == QChar(0x3001))
            continue;
        if (c < QLatin1Char('A') || c > QLatin1Char('Z')) {
            *bad = c;
            return {};
        }
        if (!letters.contains(c))
            letters += c;
    }
    std::sort(letters.begin(), letters.end());
    return letters;
}

QString shortValue(const QString& cell)
{
    const QString oneLine = cell.simplified();
    const bool cut = oneLine.size() > 30 || cell.trimmed().contains(QLatin1Char('\n'));
    QString first = cell.trimmed().section(QLatin1Char('\n'), 0, 0).simplified().left(30);
    return cut ? first + QStringLiteral("…") : first;
}
