#include "store/Statements.h"

namespace sql {

namespace {
// "(rightnum-1)/selnum*100" with real division: integer division would count 2 of 3 as 0 %.
const QString kMasteredExpression = QStringLiteral("CAST(rightnum-1 AS REAL)/selnum*100");

QString number(int n) { return QString::number(n); }
}

QString quoteTable(const QString& table)
{
    QString escaped = table;
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

QString historyFilter(int index)
{
    switch (index) {
    case 1: return QStringLiteral(" and selnum>1 ");
    case 2: return QStringLiteral(" and selnum=1 ");
    case 3: return QStringLiteral(" and selnum>1 and selnum-rightnum=0 ");
    case 4: return QStringLiteral(" and selnum-rightnum>0 ");
    case 5: return QStringLiteral(" and selnum-rightnum>1 ");
    case 6: return QStringLiteral(" and selnum-rightnum>2 ");
    case 7: return QStringLiteral(" and ") + kMasteredExpression + QStringLiteral("<=50 ");
    case 8: return QStringLiteral(" and bz=true ");
    default: return {};
    }
}

QString chapterCondition(int chapter) { return QStringLiteral(" and zh= ") + number(chapter); }
QString paperCondition(int paper) { return QStringLiteral(" and th= ") + number(paper); }

QString countAll(const QString& table) { return QStringLiteral("select  Count(*) from ") + quoteTable(table); }

QString countDone(const QString& table)
{
    return QStringLiteral("select  Count(*) from ") + quoteTable(table) + QStringLiteral(" where selnum>1");
}

QString countMastered(const QString& table)
{
    return QStringLiteral("select  Count(*) from ") + quoteTable(table) + QStringLiteral(" where ")
        + kMasteredExpression + QStringLiteral(">50");
}

QString countType(const QString& table, int typeCode, const QString& condition, const QString& filter)
{
    return QStringLiteral("select  Count(*) from ") + quoteTable(table) + QStringLiteral(" where tx=")
        + number(typeCode) + QLatin1Char(' ') + condition + filter;
}

QString countChapter(const QString& table, int chapter)
{
    return QStringLiteral("select  Count(*) from ") + quoteTable(table) + QStringLiteral(" where zh= ") + number(chapter);
}

QString countPaper(const QString& table, int paper)
{
    return QStringLiteral("select  Count(*) from ") + quoteTable(table) + QStringLiteral(" where th= ") + number(paper);
}

QString chapterList(const QString& bankKey)
{
    // Bank keys are the program's own constants; a quote is still doubled so the text stays one literal.
    QString escaped = bankKey;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QStringLiteral("select zjh from zhang where tbn = ") + QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

namespace {
QString bankLiteral(const QString& table)
{
    QString escaped = table;
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

// The ids of the bank's selected questions, as a subquery.
QString selectedIds(const QString& table)
{
    return QStringLiteral("(select id from selection where bank=") + bankLiteral(table) + QLatin1Char(')');
}
}

QString createSelectionTable()
{
    // The selection lives beside the banks, one narrow row per selected question: flagging and
    // clearing thousands of questions then writes a few pages instead of every selected bank row.
    return QStringLiteral("create table if not exists selection (bank TEXT NOT NULL, id INTEGER NOT NULL, "
                          "PRIMARY KEY (bank, id)) WITHOUT ROWID");
}

QStringList reservedQuestionTables()
{
    return {QStringLiteral("zhang"), QStringLiteral("selection"), QStringLiteral("userbanks"),
            QStringLiteral("review_state")};
}

QString createUserBanksTable()
{
    return QStringLiteral("create table if not exists userbanks (tbl TEXT PRIMARY KEY, bankkey TEXT NOT NULL, "
                          "caption TEXT NOT NULL, subject TEXT NOT NULL, papers INTEGER NOT NULL DEFAULT 0)");
}

QString clearSelection(const QString& table)
{
    return QStringLiteral("delete from selection where bank=") + bankLiteral(table);
}

QString flagType(const QString& table, int typeCode, const QString& condition, const QString& filter)
{
    return QStringLiteral("insert or ignore into selection (bank, id) select ") + bankLiteral(table)
        + QStringLiteral(", id from ") + quoteTable(table) + QStringLiteral(" where tx=") + number(typeCode)
        + QLatin1Char(' ') + condition + filter;
}

QString selectQuestion(const QString& table, qint64 id)
{
    return QStringLiteral("insert or ignore into selection (bank, id) values (") + bankLiteral(table)
        + QStringLiteral(", ") + QString::number(id) + QLatin1Char(')');
}

QString unselectQuestion(const QString& table, qint64 id)
{
    return QStringLiteral("delete from selection where bank=") + bankLiteral(table) + QStringLiteral(" and id=")
        + QString::number(id);
}

QString selectFlagged(const QString& table)
{
    return QStringLiteral("select * from ") + quoteTable(table) + QStringLiteral(" where id in ") + selectedIds(table)
        + QStringLiteral(" order by tx,id ");
}

QString drawCandidates(const QString& table, int typeCode, const QString& condition, const QString& filter)
{
    return QStringLiteral("select id from ") + quoteTable(table) + QStringLiteral(" where tx=") + number(typeCode)
        + QStringLiteral(" and id not in ") + selectedIds(table) + condition + filter;
}

QString selectBook(const QString& table, const QString& typeCodes, const QString& condition, const QString& filter)
{
    return QStringLiteral("select * from ") + quoteTable(table) + QStringLiteral(" where tx in (") + typeCodes
        + QStringLiteral(") ") + condition + filter + QStringLiteral(" order by tx,id ");
}

QString selectDrawnPaper(const QString& table) { return selectFlagged(table); }

QString selectWholePaper(const QString& table, int paper)
{
    return QStringLiteral("select * from ") + quoteTable(table) + QStringLiteral(" where th= ") + number(paper)
        + QStringLiteral(" order by tx,id ");
}

QString countMarked(const QString& table)
{
    return QStringLiteral("select  Count(*) from ") + quoteTable(table) + QStringLiteral(" where  bz =true");
}

QString clearMarks(const QString& table)
{
    // Only marked rows are written: an unmarked row keeps its page untouched.
    return QStringLiteral("update ") + quoteTable(table) + QStringLiteral(" set bz=false where bz=true");
}

QString countMarkedDeletable(const QString& table)
{
    return QStringLiteral("select  Count(*) from ") + quoteTable(table) + QStringLiteral(" where tx<5 and bz=true ");
}

QString deleteMarked(const QString& table)
{
    return QStringLiteral("delete from ") + quoteTable(table) + QStringLiteral("  where tx<5 and bz=true ");
}

QString insertScore()
{
    return QStringLiteral("insert into score(练习方式,交卷时间,考试科目,章节号,成绩,订正,题量,已答,用时) "
                          "values(?,?,?,?,?,?,?,?,?)");
}

QString scoreHistory() { return QStringLiteral("select * from score order by  交卷时间 desc "); }

QString settingsTable() { return QStringLiteral("select * from regid"); }

}  // namespace sql
