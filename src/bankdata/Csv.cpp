#include "bankdata/Csv.h"

#include <QStringDecoder>

namespace {

// Line of the first byte sequence that is not UTF-8, or 0. A line break byte never occurs inside
// a multi-byte sequence, so each line can be decoded on its own.
int firstLineNotUtf8(const QByteArray& bytes)
{
    const QList<QByteArray> lines = bytes.split('\n');
    for (int i = 0; i < lines.size(); ++i) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString decoded = utf8.decode(lines.at(i));
        Q_UNUSED(decoded);
        if (utf8.hasError())
            return i + 1;
    }
    return 0;
}

bool needsQuotes(const QString& field)
{
    if (field.isEmpty())
        return false;
    return field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) || field.contains(QLatin1Char('\n'))
        || field.contains(QLatin1Char('\r')) || field.front().isSpace() || field.back().isSpace();
}

}  // namespace

bool parseCsv(const QByteArray& bytes, std::vector<CsvRecord>* records, int* problemLine, QString* problem)
{
    records->clear();
    QByteArray data = bytes;
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    if (const int badLine = firstLineNotUtf8(data)) {
        *problemLine = badLine;
        *problem = QStringLiteral("the file is not UTF-8 text (save it as \"CSV UTF-8\")");
        return false;
    }
    // The byte order mark is already gone: a U+FEFF that follows it is the first field's own text,
    // which QString::fromUtf8 would drop as a second mark.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return parseCsvText(utf8.decode(data), QLatin1Char(','), records, problemLine, problem);
}

QChar detectCsvSeparator(const QString& text)
{
    // The header line decides: the separator it holds most often outside quotes.
    int commas = 0, semicolons = 0, tabs = 0;
    bool quoted = false;
    for (QChar c : text) {
        if (c == QLatin1Char('"'))
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            break;
        else if (c == QLatin1Char(','))
            ++commas;
        else if (c == QLatin1Char(';'))
            ++semicolons;
        else if (c == QLatin1Char('\t'))
            ++tabs;
    }
    if (tabs > 0 && tabs >= commas && tabs >= semicolons)
        return QLatin1Char('\t');
    if (semicolons > commas)
        return QLatin1Char(';');
    return QLatin1Char(',');
}

bool parseCsvText(const QString& text, QChar separator, std::vector<CsvRecord>* records, int* problemLine, QString* problem)
{
    records->clear();
    int line = 1;
    CsvRecord record;
    record.line = 1;
    QString field;
    bool quoted = false;         // inside a quoted field
    bool fieldStarted = false;   // the record has a character or a separator so far
    int quoteLine = 0;
    auto endField = [&]() {
        record.fields << field;
        field.clear();
    };
    auto endRecord = [&]() {
        endField();
        records->push_back(record);
        record = CsvRecord();
        fieldStarted = false;
    };
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        const bool lineBreak = c == QLatin1Char('\n') || c == QLatin1Char('\r');
        // CRLF is one line break; so are a lone CR and a lone LF.
        if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < size && text.at(i + 1) == QLatin1Char('"')) {
                    field += QLatin1Char('"');
                    ++i;
                } else {
                    quoted = false;
                }
            } else if (lineBreak) {
                field += QLatin1Char('\n');
                ++line;
            } else {
                field += c;
            }
            continue;
        }
        if (lineBreak) {
            endRecord();
            ++line;
            record.line = line;
            continue;
        }
        if (!fieldStarted)
            record.line = line;
        fieldStarted = true;
        if (c == separator) {
            endField();
        } else if (c == QLatin1Char('"') && field.isEmpty()) {
            quoted = true;
            quoteLine = line;
        } else {
            field += c;   // a quote inside an unquoted field is kept as it stands
        }
    }
    if (quoted) {
        *problemLine = quoteLine;
        *problem = QStringLiteral("引号里的内容没有结束（缺少右引号）");
        records->clear();
        return false;
    }
    if (fieldStarted || !field.isEmpty() || !record.fields.isEmpty())
        endRecord();
    return true;
}

QByteArray formatCsv(const std::vector<QStringList>& rows)
{
    QString text;
    for (const QStringList& row : rows) {
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (i > 0)
                text += QLatin1Char(',');
            const QString& field = row.at(i);
            if (needsQuotes(field))
                text += QLatin1Char('"') + QString(field).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
            else
                text += field;
        }
        text += QStringLiteral("\r\n");
    }
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}
