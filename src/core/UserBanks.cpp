#include "core/UserBanks.h"

#include "bankdata/BankFiles.h"
#include "store/Database.h"
#include "store/Statements.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {
constexpr int kLongestName = 20;

// The captions the chooser shows already, shipped and made.
QStringList shownCaptions(const QSqlDatabase& db)
{
    QStringList captions{QStringLiteral("基础训练"), QStringLiteral("历年试卷")};
    for (const UserBank& bank : readUserBanks(db))
        captions << bank.caption;
    return captions;
}

QString checkOneLine(const QString& text, const QString& what)
{
    if (text.trimmed().isEmpty())
        return QStringLiteral("请填写%1。").arg(what);
    if (text.contains(QLatin1Char('\n')) || text.contains(QLatin1Char('\r')))
        return QStringLiteral("%1只能写在一行里。").arg(what);
    if (text.trimmed().size() > kLongestName)
        return QStringLiteral("%1最多 %2 个字。").arg(what).arg(kLongestName);
    return {};
}
}  // namespace

std::vector<UserBank> readUserBanks(const QSqlDatabase& db, QString* error)
{
    std::vector<UserBank> banks;
    if (!hasTable(db, QStringLiteral("userbanks")))
        return banks;
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select tbl, bankkey, caption, subject, papers from userbanks order by rowid"))) {
        if (error)
            *error = query.lastError().text();
        return banks;
    }
    while (query.next())
        banks.push_back({query.value(0).toString(), query.value(1).toString(), query.value(2).toString(),
                         query.value(3).toString(), query.value(4).toInt() != 0});
    return banks;
}

QString checkNewBankNames(const QSqlDatabase& db, const QString& caption, const QString& subject)
{
    QString problem = checkOneLine(caption, QStringLiteral("题库名称"));
    if (problem.isEmpty())
        problem = checkOneLine(subject, QStringLiteral("科目"));
    if (problem.isEmpty() && shownCaptions(db).contains(caption.trimmed()))
        problem = QStringLiteral("已经有名为“%1”的题库，请换一个名称。").arg(caption.trimmed());
    return problem;
}

QString freeUserBankTable(const QSqlDatabase& db)
{
    for (int n = 1;; ++n) {
        const QString name = QStringLiteral("userbank%1").arg(n);
        if (!hasTable(db, name))
            return name;
    }
}

ImportReport previewNewBankImport(const SheetTable& table, const ImportTarget& target, const std::vector<ImportField>& mapping,
                                  const ImportProgress& progress)
{
    ImportFrame frame;
    frame.table = target.table;
    frame.key = target.key;
    frame.subject = target.subject;
    frame.firstId = 1;
    return importSheet(table, frame, mapping, progress);
}

QString createBankFromImport(QSqlDatabase& db, const ImportReport& report, bool goodRowsOnly, const QString& caption,
                             const QString& questionKey, const ImportProgress& progress)
{
    if (!report.mayWrite(goodRowsOnly))
        return report.fileProblems.isEmpty() ? QStringLiteral("表格里有问题行，或者没有可导入的题目。")
                                             : report.fileProblems.join(QLatin1Char('\n'));
    const QString names = checkNewBankNames(db, caption, report.bank.subject);
    if (!names.isEmpty())
        return names;
    if (hasTable(db, report.bank.table) || sql::reservedQuestionTables().contains(report.bank.table.toLower()))
        return QStringLiteral("题库表 %1 已经存在。").arg(report.bank.table);
    return writeBank(db, report.bank, questionKey, progress, [&](QSqlDatabase& inTransaction) -> QString {
        QSqlQuery create(inTransaction);
        if (!create.exec(sql::createUserBanksTable()))
            return create.lastError().text();
        QSqlQuery add(inTransaction);
        add.prepare(QStringLiteral("insert into userbanks (tbl, bankkey, caption, subject, papers) values (?, ?, ?, ?, ?)"));
        add.addBindValue(report.bank.table);
        add.addBindValue(report.bank.key);
        add.addBindValue(caption.trimmed());
        add.addBindValue(report.bank.subject.trimmed());
        add.addBindValue(report.bank.papers ? 1 : 0);
        return add.exec() ? QString() : add.lastError().text();
    });
}
