#include "store/Database.h"

#include "store/ErrorLog.h"

#include <QAtomicInt>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUrl>

namespace {
QString nextConnectionName()
{
    static QAtomicInt counter;
    return QStringLiteral("econlaw-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
}

void setError(QString* error, const QString& text)
{
    logUnexpectedError(text);
    if (error)
        *error = text;
}

// What keeps the file at path from being one of the program's databases, looked at without opening
// it through SQLite (which would write a header into an empty file); empty when nothing does.
QString fileProblem(const QString& path)
{
    const QFileInfo info(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!info.exists() || !info.isFile())
        return QStringLiteral("找不到数据文件：%1").arg(shown);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("数据文件无法读取：%1（%2）").arg(shown, file.errorString());
    static const QByteArray kHeader("SQLite format 3\0", 16);
    if (file.read(kHeader.size()) != kHeader)
        return QStringLiteral("数据文件不是本程序的文件：%1（不是数据库文件）").arg(shown);
    file.close();
    // SQLite would open a read-only file for reading only; every answer would then fail to be saved.
    if (!file.open(QIODevice::ReadWrite))
        return QStringLiteral("数据文件是只读的，无法保存练习记录：%1（请取消它的只读属性）").arg(shown);
    file.close();
    if (!QFileInfo(info.absolutePath()).isWritable())
        return QStringLiteral("数据文件夹不能写入：%1").arg(QDir::toNativeSeparators(info.absolutePath()));
    return {};
}

QSqlDatabase openConnection(const QString& path, QString* error)
{
    const QString problem = fileProblem(path);
    if (!problem.isEmpty()) {
        setError(error, problem);
        return {};
    }
    const QString name = nextConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // mode=rw: SQLite opens the file for reading and writing and never creates it.
    QUrl uri = QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath());
    uri.setQuery(QStringLiteral("mode=rw"));
    db.setDatabaseName(uri.toString(QUrl::FullyEncoded));
    db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=3000"));
    if (!db.open()) {
        setError(error, QStringLiteral("无法打开数据文件：%1（%2）")
                            .arg(QDir::toNativeSeparators(path), db.lastError().text()));
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return {};
    }
    return db;
}

QSqlDatabase failOpen(QSqlDatabase& db, QSqlQuery& query, const QString& path, QString* error)
{
    setError(error, QStringLiteral("数据文件无法读取：%1（%2）").arg(QDir::toNativeSeparators(path), query.lastError().text()));
    query.finish();
    query = QSqlQuery();
    closeDatabase(db);
    return {};
}
}

QSqlDatabase openDatabaseFile(const QString& path, QString* error)
{
    QSqlDatabase db = openConnection(path, error);
    if (!db.isValid())
        return {};
    QSqlQuery pragma(db);
    // A file that is not a database fails here, at its first read.
    if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        return failOpen(db, pragma, path, error);
    return db;
}

QSqlDatabase openDatabaseForCheck(const QString& path, QString* error)
{
    QSqlDatabase db = openConnection(path, error);
    if (!db.isValid())
        return {};
    QSqlQuery read(db);
    if (!read.exec(QStringLiteral("select count(*) from sqlite_master")) || !read.next())
        return failOpen(db, read, path, error);
    read.finish();
    return db;
}

void closeDatabase(QSqlDatabase& db)
{
    if (!db.isValid())
        return;
    const QString name = db.connectionName();
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

QString checkTables(const QSqlDatabase& db, const QStringList& tables)
{
    const QString fileName = QDir::toNativeSeparators(QUrl(db.databaseName()).toLocalFile());
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("select name from sqlite_master where type='table'")))
        return QStringLiteral("数据文件无法读取：%1（%2）").arg(fileName, query.lastError().text());
    QStringList present;
    while (query.next())
        present << query.value(0).toString().toLower();
    QStringList missing;
    for (const QString& table : tables)
        if (!present.contains(table.toLower()))
            missing << table;
    if (!missing.isEmpty())
        return QStringLiteral("数据文件不是本程序的文件：%1（缺少表 %2）").arg(fileName, missing.join(QStringLiteral("、")));
    return {};
}

QStringList requiredScoreTables() { return {QStringLiteral("regid"), QStringLiteral("score")}; }
bool hasTable(const QSqlDatabase& db, const QString& name)
{
    QSqlQuery query(db);
    query.prepare(QStringLiteral("select count(*) from sqlite_master where type = 'table' and lower(name) = lower(?)"));
    query.addBindValue(name);
    return query.exec() && query.next() && query.value(0).toInt() > 0;
}

QStringList requiredQuestionTables() { return {QStringLiteral("zhang")}; }

int queryCount(const QSqlDatabase& db, const QString& statement, QString* error, bool* ok)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const bool read = query.exec(statement) && query.next();
    if (ok)
        *ok = read;
    if (!read) {
        setError(error, query.lastError().text());
        return 0;
    }
    return query.value(0).toInt();
}

bool execute(const QSqlDatabase& db, const QString& statement, QString* error)
{
    QSqlQuery query(db);
    if (!query.exec(statement)) {
        setError(error, query.lastError().text());
        return false;
    }
    return true;
}
