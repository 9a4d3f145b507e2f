#include "bankdata/Sheet.h"

#include <quazip.h>
#include <quazipfile.h>

#include <QBuffer>
#include <QHash>
#include <QXmlStreamReader>
#include <algorithm>
#include <map>

namespace {

bool readEntry(QuaZip& zip, const QString& name, QByteArray* bytes)
{
    if (!zip.setCurrentFile(name, QuaZip::csInsensitive))
        return false;
    QuaZipFile file(&zip);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    *bytes = file.readAll();
    file.close();
    return file.getZipError() == UNZ_OK;
}

// The text of a <si> or <is> element: its <t> texts, runs included, phonetic hints left out.
QString readStringItem(QXmlStreamReader& xml)
{
    const QString end = xml.name().toString();
    QString text;
    int phonetic = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++phonetic;
            else if (xml.name() == QLatin1String("t") && phonetic == 0)
                text += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --phonetic;
            else if (xml.name() == end)
                break;
        }
    }
    return text;
}

QStringList readSharedStrings(const QByteArray& bytes)
{
    QStringList strings;
    QXmlStreamReader xml(bytes);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("si"))
            strings << readStringItem(xml);
    }
    return strings;
}

// "C12" -> column 2 (from 0) and row 12; false when the reference is not one.
bool parseCellReference(QStringView ref, int* column, int* row)
{
    int c = 0;
    qsizetype i = 0;
    while (i < ref.size() && ref.at(i).isLetter()) {
        c = c * 26 + (ref.at(i).toUpper().unicode() - u'A' + 1);
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    *row = ref.mid(i).toInt(&ok);
    *column = c - 1;
    return ok && *row > 0;
}

// The path of the first sheet inside the container, from the workbook and its relations.
QString firstSheetPath(QuaZip& zip)
{
    QByteArray workbook, relations;
    QString sheetRelation;
    if (readEntry(zip, QStringLiteral("xl/workbook.xml"), &workbook)) {
        QXmlStreamReader xml(workbook);
        while (!xml.atEnd() && sheetRelation.isEmpty()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
                for (const QXmlStreamAttribute& a : xml.attributes())
                    if (a.name() == QLatin1String("id"))
                        sheetRelation = a.value().toString();
        }
    }
    if (!sheetRelation.isEmpty() && readEntry(zip, QStringLiteral("xl/_rels/workbook.xml.rels"), &relations)) {
        QXmlStreamReader xml(relations);
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("Relationship")
                && xml.attributes().value(QStringLiteral("Id")) == sheetRelation) {
                QString target = xml.attributes().value(QStringLiteral("Target")).toString();
                if (target.startsWith(QLatin1Char('/')))
                    return target.mid(1);
                return QStringLiteral("xl/") + target;
            }
        }
    }
    return QStringLiteral("xl/worksheets/sheet1.xml");
}

QString numberText(const QString& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? QString::number(number, 'g', 15) : value;
}

}  // namespace

QString readXlsxFirstSheet(const QByteArray& bytes, std::vector<SheetRow>* rows)
{
    rows->clear();
    QBuffer buffer;
    buffer.setData(bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdUnzip))
        return QStringLiteral("这个文件不是 .xlsx 工作簿（不是 zip 文件）");
    QByteArray shared, sheet;
    QStringList sharedStrings;
    if (readEntry(zip, QStringLiteral("xl/sharedStrings.xml"), &shared))
        sharedStrings = readSharedStrings(shared);
    const QString sheetPath = firstSheetPath(zip);
    if (!readEntry(zip, sheetPath, &sheet))
        return QStringLiteral("工作簿里没有工作表（缺少 %1）").arg(sheetPath);

    std::map<int, QStringList> byRow;
    struct Merge {
        int column, firstRow, lastRow;
    };
    std::vector<Merge> merges;
    QXmlStreamReader xml(sheet);
    int currentRow = 0;
    int nextColumn = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("row")) {
            bool ok = false;
            const int r = xml.attributes().value(QStringLiteral("r")).toInt(&ok);
            currentRow = ok ? r : currentRow + 1;
            nextColumn = 0;
            byRow[currentRow];
        } else if (xml.name() == QLatin1String("c")) {
            int column = nextColumn, row = currentRow;
            const QXmlStreamAttributes attributes = xml.attributes();
            parseCellReference(attributes.value(QStringLiteral("r")), &column, &row);
            const QString type = attributes.value(QStringLiteral("t")).toString();
            QString value;
            bool haveValue = false;
            while (!xml.atEnd()) {
                xml.readNext();
                if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                    break;
                if (!xml.isStartElement())
                    continue;
                if (xml.name() == QLatin1String("v")) {
                    value = xml.readElementText();
                    haveValue = true;
                } else if (xml.name() == QLatin1String("is")) {
                    value = readStringItem(xml);
                    haveValue = true;
                }
            }
            if (haveValue && type == QLatin1String("s")) {
                const int index = value.toInt();
                value = index >= 0 && index < sharedStrings.size() ? sharedStrings.at(index) : QString();
            } else if (haveValue && type == QLatin1String("b")) {
                value = value == QLatin1String("1") ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            } else if (haveValue && (type.isEmpty() || type == QLatin1String("n"))) {
                value = numberText(value);
            }
            QStringList& cells = byRow[row];
            while (cells.size() <= column)
                cells << QString();
            cells[column] = value;
            nextColumn = column + 1;
        } else if (xml.name() == QLatin1String("mergeCell")) {
            const QStringList corners = xml.attributes().value(QStringLiteral("ref")).toString().split(QLatin1Char(':'));
            int c1 = 0, r1 = 0, c2 = 0, r2 = 0;
            if (corners.size() == 2 && parseCellReference(corners.at(0), &c1, &r1) && parseCellReference(corners.at(1), &c2, &r2))
                merges.push_back({c1, r1, r2});
        }
    }
    if (xml.hasError())
        return QStringLiteral("工作表 %1 无法读取：%2").arg(sheetPath, xml.errorString());

    for (const Merge& merge : merges) {
        const auto top = byRow.find(merge.firstRow);
        if (top == byRow.end() || merge.column >= top->second.size())
            continue;
        const QString value = top->second.at(merge.column);
        for (int r = merge.firstRow + 1; r <= merge.lastRow; ++r) {
            // An empty row inside the range stays an empty row.
            const auto below = byRow.find(r);
            if (below == byRow.end()
                || std::all_of(below->second.begin(), below->second.end(), [](const QString& c) { return c.trimmed().isEmpty(); }))
                continue;
            QStringList& cells = below->second;
            while (cells.size() <= merge.column)
                cells << QString();
            cells[merge.column] = value;
        }
    }
    // Rows the sheet leaves out are empty rows of the spreadsheet.
    int expected = 1;
    for (const auto& [line, cells] : byRow) {
        for (; expected < line; ++expected)
            rows->push_back({expected, {}});
        rows->push_back({line, cells});
        expected = line + 1;
    }
    return {};
}
