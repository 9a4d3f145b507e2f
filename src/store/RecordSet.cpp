#include "store/RecordSet.h"

#include "store/ErrorLog.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlQuery>
#include <algorithm>

namespace {
const QRegularExpression& selectPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*select\s+(.+?)\s+from\s+("(?:[^"]|"")+"|[^\s"]+)(.*)$)"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}
}

RecordSet::~RecordSet() { close(); }

bool RecordSet::open(const QSqlDatabase& db, const QString& statement)
{
    close();
    lastError_.clear();
    const auto match = selectPattern().match(statement);
    if (!match.hasMatch()) {
        lastError_ = QStringLiteral("not a select statement: %1").arg(statement);
        return false;
    }
    fieldList_ = match.captured(1).trimmed();
    table_ = match.captured(2);
    const QString rest = match.captured(3);
    rest_ = rest;

    QSqlQuery keys(db);
    keys.setForwardOnly(true);
    if (!keys.exec(QStringLiteral("select rowid from ") + table_ + rest)) {
        lastError_ = keys.lastError().text();
        return false;
    }
    rowids_.clear();
    while (keys.next())
        rowids_.push_back(keys.value(0).toLongLong());

    // The field names, without reading any row.
    QSqlQuery shape(db);
    shape.setForwardOnly(true);
    if (!shape.exec(QStringLiteral("select ") + fieldList_ + QStringLiteral(" from ") + table_ + QStringLiteral(" limit 0"))) {
        lastError_ = shape.lastError().text();
        rowids_.clear();
        return false;
    }
    const QSqlRecord shapeRecord = shape.record();
    names_.clear();
    for (int i = 0; i < shapeRecord.count(); ++i)
        names_ << shapeRecord.fieldName(i);
    values_.assign(static_cast<size_t>(names_.size()), QVariant());

    db_ = db;
    statement_ = statement;
    rowQuery_ = std::make_unique<QSqlQuery>(db_);
    rowQuery_->setForwardOnly(true);
    rowQuery_->prepare(QStringLiteral("select ") + fieldList_ + QStringLiteral(" from ") + table_ + QStringLiteral(" where rowid=?"));
    open_ = true;
    index_ = rowids_.empty() ? -1 : 0;
    loadCurrent();
    return true;
}

void RecordSet::close()
{
    if (!open_)
        return;
    settle();
    open_ = false;
    rowids_.clear();
    index_ = -1;
    names_.clear();
    values_.clear();
    dirty_.clear();
    rowQuery_.reset();
    db_ = QSqlDatabase();
}

void RecordSet::settle()
{
    if (!dirty_.empty())
        update();
}

void RecordSet::loadCurrent()
{
    std::fill(values_.begin(), values_.end(), QVariant());
    readFailed_ = false;
    if (!open_ || !hasCurrent())
        return;
    QSqlQuery& row = *rowQuery_;
    row.bindValue(0, rowids_[static_cast<size_t>(index_)]);
    if (!row.exec()) {
        lastError_ = row.lastError().text();
        readFailed_ = true;
        return;
    }
    if (row.next()) {
        for (size_t i = 0; i < values_.size(); ++i)
            values_[i] = row.value(static_cast<int>(i));
    } else if (row.lastError().isValid()) {
        lastError_ = row.lastError().text();
        readFailed_ = true;
    }
    row.finish();
    // A row deleted since the set was opened reads as all Null.
}

void RecordSet::moveFirst()
{
    settle();
    index_ = rowids_.empty() ? -1 : 0;
    loadCurrent();
}

void RecordSet::moveLast()
{
    settle();
    index_ = rowids_.empty() ? -1 : recordCount() - 1;
    loadCurrent();
}

void RecordSet::moveNext() { move(1); }
void RecordSet::movePrevious() { move(-1); }

void RecordSet::move(int offset)
{
    settle();
    if (rowids_.empty())
        return;
    const int target = std::clamp(index_ + offset, -1, recordCount());
    index_ = target;
    loadCurrent();
}

void RecordSet::moveTo(int position)
{
    settle();
    if (rowids_.empty())
        return;
    index_ = std::clamp(position - 1, -1, recordCount());
    loadCurrent();
}

int RecordSet::resolve(const QString& name) const
{
    for (int i = 0; i < names_.size(); ++i)
        if (names_.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant RecordSet::field(const QString& name) const { return field(resolve(name)); }

QVariant RecordSet::field(int index) const
{
    if (!hasCurrent() || index < 0 || index >= fieldCount())
        return {};
    return values_[static_cast<size_t>(index)];
}

void RecordSet::setField(const QString& name, const QVariant& value) { setField(resolve(name), value); }

void RecordSet::setField(int index, const QVariant& value)
{
    if (!hasCurrent() || index < 0 || index >= fieldCount())
        return;
    values_[static_cast<size_t>(index)] = value;
    if (std::find(dirty_.begin(), dirty_.end(), index) == dirty_.end())
        dirty_.push_back(index);
}

QStringList RecordSet::fieldNames() const { return names_; }

std::vector<QVariant> RecordSet::columnValues(const QString& name)
{
    settle();
    std::vector<QVariant> result(rowids_.size() + 1);
    const int index = resolve(name);
    if (!open_ || index < 0)
        return result;
    QString quoted = names_.at(index);
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    QSqlQuery query(db_);
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("select rowid, \"") + quoted + QStringLiteral("\" from ") + table_ + rest_)) {
        lastError_ = query.lastError().text();
        return result;
    }
    QHash<qint64, QVariant> byRowid;
    byRowid.reserve(static_cast<qsizetype>(rowids_.size()));
    while (query.next())
        byRowid.insert(query.value(0).toLongLong(), query.value(1));
    for (size_t i = 0; i < rowids_.size(); ++i)
        result[i + 1] = byRowid.value(rowids_[i]);
    return result;
}

qint64 RecordSet::currentRowid() const { return hasCurrent() ? rowids_[static_cast<size_t>(index_)] : -1; }

bool RecordSet::update()
{
    if (dirty_.empty())
        return true;
    if (!hasCurrent()) {
        dirty_.clear();
        lastError_ = QStringLiteral("no current row to write back");
        return false;
    }
    if (readFailed_) {
        // Values computed from a row that could not be read would replace what the table holds.
        dirty_.clear();
        lastError_ = QStringLiteral("读取当前记录失败，未写入：") + lastError_;
        return false;
    }
    QStringList assignments;
    for (int index : dirty_) {
        QString name = names_.at(index);
        name.replace(QLatin1Char('"'), QLatin1String("\"\""));
        assignments << QLatin1Char('"') + name + QStringLiteral("\"=?");
    }
    QSqlQuery write(db_);
    write.prepare(QStringLiteral("update ") + table_ + QStringLiteral(" set ") + assignments.join(QLatin1Char(','))
                  + QStringLiteral(" where rowid=?"));
    for (int index : dirty_)
        write.addBindValue(values_[static_cast<size_t>(index)]);
    write.addBindValue(rowids_[static_cast<size_t>(index_)]);
    dirty_.clear();
    if (!write.exec()) {
        lastError_ = write.lastError().text();
        logUnexpectedError(QStringLiteral("%1: %2").arg(table_, lastError_));
        loadCurrent();   // show what the table really holds
        return false;
    }
    return true;
}
