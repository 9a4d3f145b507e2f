#include "core/BankTableImport.h"

#include "bankdata/BankFiles.h"
#include "core/QuestionSearch.h"
#include "store/Statements.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

bool readBankList(const QSqlDatabase& db, const ImportTarget& target, QStringList* captions, int* highestId, QString* error)
{
    QSqlQuery list(db);
    if (!list.exec(sql::chapterList(target.key))) {
        *error = list.lastError().text();
        return false;
    }
    while (list.next())
        *captions << list.value(0).toString();
    QSqlQuery ids(db);
    if (!ids.exec(QStringLiteral("select max(id) from %1").arg(sql::quoteTable(target.table))) || !ids.next()) {
        *error = ids.lastError().text();
        return false;
    }
    *highestId = ids.value(0).toInt();
    return true;
}

}  // namespace

ImportReport previewTableImport(const QSqlDatabase& db, const SheetTable& table, const ImportTarget& target,
                                const std::vector<ImportField>& mapping, const ImportProgress& progress)
{
    QStringList captions;
    int highestId = 0;
    QString error;
    if (!readBankList(db, target, &captions, &highestId, &error)) {
        ImportReport report;
        report.fileProblems << QStringLiteral("题库 %1 无法读取：%2").arg(target.table, error);
        return report;
    }
    ImportFrame frame;
    frame.table = target.table;
    frame.key = target.key;
    frame.subject = target.subject;
    frame.papers = target.papers;
    frame.captions = captions;
    frame.firstId = highestId + 1;
    return importSheet(table, frame, mapping, progress);
}

QString appendTableImport(QSqlDatabase& db, const ImportReport& report, bool goodRowsOnly, const QString& questionKey,
                          const ImportProgress& progress)
{
    if (!report.mayWrite(goodRowsOnly))
        return report.fileProblems.isEmpty() ? QStringLiteral("表格里有问题行，或者没有可导入的题目")
                                             : report.fileProblems.join(QLatin1Char('\n'));
    noteBankTextsChanged();
    return appendQuestions(db, report.bank.table, report.bank.questions, questionKey, progress);
}
