#include "store/Database.h"

#include "store/ErrorLog.h"

#include <QAtomicInt>
#include <QDir>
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
}

QSqlDatabase openDatabaseFile(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile()) {
        setError(error, QStringLiteral("找不到数据文件：%1").arg(QDir::toNativeSeparators(path)));
        return {};
    }
    const QString name = nextConnectionName();
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    // mode=rw: SQLite opens the file for reading and writing and never creates it.
    QUrl uri = QUrl::fromLocalFile(info.absoluteFilePath());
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
    QSqlQuery pragma(db);
    // A file that is not a database fails here, at its first read.
    if (!pragma.exec(QStringLiteral("PRAGMA journal_mode=WAL")) || !pragma.exec(QStringLiteral("PRAGMA synchronous=NORMAL"))) {
        setError(error, QStringLiteral("数据文件无法读取：%1（%2）")
                            .arg(QDir::toNativeSeparators(path), pragma.lastError().text()));
        pragma.finish();
        pragma = QSqlQuery();
        db.close();
        db = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return {};
    }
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
