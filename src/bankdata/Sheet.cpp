#include "bankdata/Sheet.h"

#include "bankdata/Csv.h"

#include <QFile>

SheetTable readSheetFile(const QString& path, const SheetReadOptions& options)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        SheetTable table;
        table.problem = QStringLiteral("无法读取 %1：%2").arg(path, file.errorString());
        return table;
    }
    return readSheetBytes(file.readAll(), path, options);
}

SheetTable readSheetBytes(const QByteArray& bytes, const QString& name, const SheetReadOptions& options)
{
    SheetTable table;
    table.xlsx = bytes.startsWith("PK\x03\x04") || name.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive);
    if (table.xlsx) {
        table.problem = readXlsxFirstSheet(bytes, &table.rows);
        return table;
    }
    QString text;
    int problemLine = 0;
    if (!decodeText(bytes, options.encoding, &text, &table.encoding, &problemLine)) {
        table.problem = QStringLiteral("第 %1 行不是 %2 文字：请选择文件的编码")
                            .arg(problemLine).arg(encodingName(table.encoding));
        return table;
    }
    table.separator = options.separator.isNull() ? detectCsvSeparator(text) : options.separator;
    std::vector<CsvRecord> records;
    QString problem;
    if (!parseCsvText(text, table.separator, &records, &problemLine, &problem)) {
        table.problem = QStringLiteral("第 %1 行：%2").arg(problemLine).arg(problem);
        return table;
    }
    for (CsvRecord& record : records)
        table.rows.push_back({record.line, std::move(record.fields)});
    return table;
}
