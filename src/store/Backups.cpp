#include "store/Backups.h"

#include "store/Database.h"
#include "store/ErrorLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {
const QStringList kDataFiles{QStringLiteral("test.dat"), QStringLiteral("score.dat")};
const QString kPartialPrefix = QStringLiteral(".partial-");
const QString kStampFormat = QStringLiteral("yyyyMMdd-HHmmss");

QString kindToken(SnapshotKind kind)
{
    switch (kind) {
    case SnapshotKind::Start: return QStringLiteral("start");
    case SnapshotKind::Result: return QStringLiteral("result");
    case SnapshotKind::BeforeRestore: return QStringLiteral("restore");
    }
    return {};
}

std::optional<SnapshotKind> kindOfToken(const QString& token)
{
    for (SnapshotKind kind : {SnapshotKind::Start, SnapshotKind::Result, SnapshotKind::BeforeRestore})
        if (kindToken(kind) == token)
            return kind;
    return std::nullopt;
}

bool fail(QString* error, const QString& text)
{
    logUnexpectedError(text);
    if (error)
        *error = text;
    return false;
}

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// VACUUM INTO takes its target as an expression; the path is written as a quoted SQL literal.
QString sqlLiteral(const QString& text) { return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

bool snapshotFile(const QString& live, const QString& target, QString* error)
{
    QString openError;
    QSqlDatabase db = openDatabaseForCheck(live, &openError);
    if (!db.isValid())
        return fail(error, QStringLiteral("备份失败：%1").arg(openError));
    QSqlQuery vacuum(db);
    const bool written = vacuum.exec(QStringLiteral("VACUUM INTO ") + sqlLiteral(target));
    const QString reason = vacuum.lastError().text();
    vacuum = QSqlQuery();
    closeDatabase(db);
    if (!written)
        return fail(error, QStringLiteral("备份失败：%1 无法写入 %2（%3）").arg(shown(live), shown(target), reason));
    return true;
}

bool replaceFile(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}
}

std::vector<int> snapshotsToKeep(const std::vector<QDateTime>& newestFirst, const QDateTime& now, int keepLatest,
                                 int keepDays)
{
    std::vector<int> keep;
    QSet<QDate> daysSeen;
    for (int i = 0; i < int(newestFirst.size()); ++i) {
        const QDate day = newestFirst[i].date();
        const qint64 daysAgo = day.daysTo(now.date());
        const bool newestOfItsDay = !daysSeen.contains(day);
        daysSeen.insert(day);
        if (i < keepLatest || (newestOfItsDay && daysAgo >= 0 && daysAgo < keepDays))
            keep.push_back(i);
    }
    return keep;
}

QString snapshotKindText(SnapshotKind kind)
{
    switch (kind) {
    case SnapshotKind::Start: return QStringLiteral("启动时");
    case SnapshotKind::Result: return QStringLiteral("交卷后");
    case SnapshotKind::BeforeRestore: return QStringLiteral("恢复前");
    }
    return {};
}

Backups::Backups(QString dataFolder, Clock clock)
    : dataFolder_(std::move(dataFolder)), clock_(std::move(clock))
{
}

QString Backups::folder() const { return QDir(dataFolder_).filePath(QStringLiteral("backups")); }

std::vector<Snapshot> Backups::list() const
{
    static const QRegularExpression name(QStringLiteral("^(\\d{8}-\\d{6})-([a-z]+)(-\\d+)?$"));
    std::vector<Snapshot> snapshots;
    const QDir backups(folder());
    const QStringList entries = backups.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString& entry : entries) {
        const QRegularExpressionMatch match = name.match(entry);
        if (!match.hasMatch())
            continue;
        const std::optional<SnapshotKind> kind = kindOfToken(match.captured(2));
        const QDateTime takenAt = QDateTime::fromString(match.captured(1), kStampFormat);
        if (!kind || !takenAt.isValid())
            continue;
        Snapshot snapshot;
        snapshot.folder = backups.filePath(entry);
        snapshot.takenAt = takenAt;
        snapshot.kind = *kind;
        bool whole = true;
        for (const QString& file : kDataFiles) {
            const QFileInfo info(QDir(snapshot.folder).filePath(file));
            whole = whole && info.isFile();
            snapshot.bytes += info.size();
        }
        if (!whole)
            continue;
        QSqlDatabase scores = openDatabaseForCheck(QDir(snapshot.folder).filePath(QStringLiteral("score.dat")));
        if (scores.isValid()) {
            bool ok = false;
            const int count = queryCount(scores, QStringLiteral("select count(*) from score"), nullptr, &ok);
            snapshot.resultCount = ok ? count : -1;
            closeDatabase(scores);
        }
        snapshots.push_back(snapshot);
    }
    // Names sort by time; two taken in the same second differ by their number.
    std::stable_sort(snapshots.begin(), snapshots.end(),
                     [](const Snapshot& a, const Snapshot& b) { return a.takenAt > b.takenAt; });
    return snapshots;
}

bool Backups::take(SnapshotKind kind, QString* error, Snapshot* taken)
{
    QDir backups(folder());
    if (!QDir().mkpath(backups.path()))
        return fail(error, QStringLiteral("备份失败：无法建立备份文件夹 %1").arg(shown(backups.path())));
    // What a killed program left half written is never a snapshot.
    for (const QString& leftover : backups.entryList({kPartialPrefix + QLatin1Char('*')}, QDir::Dirs | QDir::Hidden))
        QDir(backups.filePath(leftover)).removeRecursively();

    const QDateTime now = clock_();
    QString finalName = now.toString(kStampFormat) + QLatin1Char('-') + kindToken(kind);
    for (int n = 2; backups.exists(finalName); ++n)
        finalName = now.toString(kStampFormat) + QLatin1Char('-') + kindToken(kind) + QLatin1Char('-') + QString::number(n);
    const QString partial = backups.filePath(kPartialPrefix + finalName);
    if (!QDir().mkpath(partial))
        return fail(error, QStringLiteral("备份失败：无法建立备份文件夹 %1").arg(shown(partial)));

    QString problem;
    bool ok = true;
    for (const QString& file : kDataFiles)
        ok = ok && snapshotFile(QDir(dataFolder_).filePath(file), QDir(partial).filePath(file), &problem);
    if (ok && !verify(partial, &problem)) {
        ok = false;
        problem = QStringLiteral("备份失败：新备份未通过检查（%1）").arg(problem);
        logUnexpectedError(problem);
    }
    if (ok && !backups.rename(kPartialPrefix + finalName, finalName)) {
        ok = false;
        problem = QStringLiteral("备份失败：无法命名备份 %1").arg(shown(backups.filePath(finalName)));
        logUnexpectedError(problem);
    }
    if (!ok) {
        QDir(partial).removeRecursively();
        if (error)
            *error = problem;
        return false;
    }

    const std::vector<Snapshot> snapshots = list();
    std::vector<QDateTime> times;
    for (const Snapshot& snapshot : snapshots)
        times.push_back(snapshot.takenAt);
    const std::vector<int> keep = snapshotsToKeep(times, now);
    for (int i = 0; i < int(snapshots.size()); ++i) {
        if (std::find(keep.begin(), keep.end(), i) == keep.end())
            QDir(snapshots[i].folder).removeRecursively();
        else if (taken && QFileInfo(snapshots[i].folder).fileName() == finalName)
            *taken = snapshots[i];
    }
    return true;
}

bool Backups::takeAtStart(QString* error)
{
    const std::vector<Snapshot> snapshots = list();
    if (!snapshots.empty()) {
        const qint64 age = snapshots.front().takenAt.secsTo(clock_());
        if (age >= 0 && age < 3600)
            return true;
    }
    return take(SnapshotKind::Start, error);
}

std::optional<Snapshot> Backups::newestGood() const
{
    for (const Snapshot& snapshot : list())
        if (verify(snapshot.folder))
            return snapshot;
    return std::nullopt;
}

bool Backups::verify(const QString& snapshotFolder, QString* error)
{
    for (const QString& file : kDataFiles) {
        const QString path = QDir(snapshotFolder).filePath(file);
        QString problem;
        QSqlDatabase db = openDatabaseForCheck(path, &problem);
        if (!db.isValid()) {
            if (error)
                *error = problem;
            return false;
        }
        QSqlQuery check(db);
        QString result;
        if (!check.exec(QStringLiteral("PRAGMA integrity_check")))
            result = check.lastError().text();
        else
            while (check.next() && result.size() < 500)
                result += (result.isEmpty() ? QString() : QStringLiteral("; ")) + check.value(0).toString();
        check = QSqlQuery();
        if (result == QLatin1String("ok"))
            result = checkTables(db, file == QLatin1String("test.dat") ? requiredQuestionTables() : requiredScoreTables());
        else
            result = QStringLiteral("%1 已损坏（%2）").arg(shown(path), result);
        closeDatabase(db);
        if (!result.isEmpty()) {
            if (error)
                *error = result;
            return false;
        }
    }
    return true;
}

bool Backups::restore(const Snapshot& snapshot, QString* error) const
{
    QString problem;
    if (!verify(snapshot.folder, &problem))
        return fail(error, QStringLiteral("备份无法使用：%1").arg(problem));
    const QDir data(dataFolder_);
    // Both copies are made before either live file is replaced: a full disk stops here, harmlessly.
    for (const QString& file : kDataFiles) {
        const QString copy = data.filePath(file + QStringLiteral(".restoring"));
        QFile::remove(copy);
        if (!QFile::copy(QDir(snapshot.folder).filePath(file), copy)) {
            for (const QString& written : kDataFiles)
                QFile::remove(data.filePath(written + QStringLiteral(".restoring")));
            return fail(error, QStringLiteral("恢复失败：无法写入 %1（磁盘可能已满），原数据未改动").arg(shown(copy)));
        }
        QFile(copy).setPermissions(QFile(copy).permissions() | QFileDevice::WriteOwner | QFileDevice::ReadOwner);
    }
    for (const QString& file : kDataFiles) {
        const QString live = data.filePath(file);
        QFile::remove(live + QStringLiteral("-wal"));
        QFile::remove(live + QStringLiteral("-shm"));
        if (!replaceFile(live + QStringLiteral(".restoring"), live))
            return fail(error, QStringLiteral("恢复失败：无法替换 %1").arg(shown(live)));
    }
    return true;
}

bool Backups::setDamagedFilesAside(QString* error) const
{
    const QString aside = QDir(folder()).filePath(QStringLiteral("damaged-") + clock_().toString(kStampFormat));
    if (!QDir().mkpath(aside))
        return fail(error, QStringLiteral("无法建立文件夹 %1").arg(shown(aside)));
    const QDir data(dataFolder_);
    for (const QString& file : kDataFiles)
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")}) {
            const QString live = data.filePath(file + suffix);
            const QString target = QDir(aside).filePath(file + suffix);
            if (QFileInfo::exists(live) && !QFileInfo::exists(target) && !QFile::copy(live, target))
                return fail(error, QStringLiteral("无法保存损坏的文件 %1").arg(shown(live)));
        }
    return true;
}
