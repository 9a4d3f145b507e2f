#include "app/Startup.h"

#include "core/AutomaticBackups.h"
#include "platform/Platform.h"
#include "store/DataLocation.h"
#include "store/Database.h"
#include "store/ErrorLog.h"
#include "store/ProgramFolder.h"
#include "store/SettingsRow.h"
#include "store/Statements.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
// A settings row without a field would read as zero and be blamed on the learner later ("考试时间设置
// 不正确" for a missing Tt): name the missing fields at start instead.
QString checkSettingsFields(const QSqlRecord& record)
{
    QStringList missing;
    for (const char* field : kSettingsFields)
        if (!record.contains(QLatin1String(field)))
            missing << QLatin1String(field);
    if (missing.isEmpty())
        return {};
    return QStringLiteral("数据文件的设置记录缺少字段 %1：%2")
        .arg(missing.join(QStringLiteral("、")), QDir::toNativeSeparators(scoreDbPath()));
}
}

namespace {
// A file whose pages SQLite finds broken is reported as damaged, not first met halfway through a
// practice.
QString damageOf(const QSqlDatabase& db, const QString& path)
{
    QSqlQuery check(db);
    if (!check.exec(QStringLiteral("PRAGMA quick_check")) || !check.next())
        return QStringLiteral("数据文件已损坏：%1").arg(QDir::toNativeSeparators(path));
    const QString verdict = check.value(0).toString();
    if (verdict == QLatin1String("ok"))
        return {};
    return QStringLiteral("数据文件已损坏：%1（%2）").arg(QDir::toNativeSeparators(path), verdict.left(200));
}

QString findDataFileProblem()
{
    QString error;
    QSqlDatabase questions = openDatabaseForCheck(questionDbPath(), &error);
    if (!questions.isValid())
        return error;
    error = checkTables(questions, requiredQuestionTables());
    if (error.isEmpty())
        error = damageOf(questions, questionDbPath());
    closeDatabase(questions);
    if (!error.isEmpty())
        return error;

    QSqlDatabase scores = openDatabaseForCheck(scoreDbPath(), &error);
    if (!scores.isValid())
        return error;
    error = checkTables(scores, requiredScoreTables());
    if (error.isEmpty())
        error = damageOf(scores, scoreDbPath());
    if (error.isEmpty()) {
        QSqlQuery row(scores);
        if (!row.exec(sql::settingsTable()) || !row.next())
            error = QStringLiteral("数据文件缺少设置记录：%1").arg(QDir::toNativeSeparators(scoreDbPath()));
        else
            error = checkSettingsFields(row.record());
    }
    closeDatabase(scores);
    return error;
}
}

QString checkDataFiles()
{
    const QString problem = findDataFileProblem();
    if (!problem.isEmpty())
        logUnexpectedError(problem);
    return problem;
}

bool offerNewestGoodSnapshot(const QString& problem)
{
    const Backups backups = dataFolderBackups();
    const std::optional<Snapshot> good = backups.newestGood();
    if (!good)
        return false;
    const QString question = QStringLiteral("%1\n\n备份文件夹中有 %2 的完好备份（%3 条成绩记录）。是否用它恢复数据？\n"
                                            "损坏的文件会先另存到 %4。")
                                 .arg(problem, good->takenAt.toString(QStringLiteral("yyyy-MM-dd HH:mm")),
                                      QString::number(qMax(good->resultCount, 0)), QDir::toNativeSeparators(backups.folder()));
    if (platform().showMessage(question, MessageButtons::YesNo, MessageIcon::Warning, QStringLiteral("经济法基础"))
        != MessageAnswer::Yes)
        return false;
    QString error;
    if (!backups.setDamagedFilesAside(&error) || !backups.restore(*good, &error)) {
        showOk(error, QStringLiteral("经济法基础"), MessageIcon::Stop);
        return false;
    }
    return checkDataFiles().isEmpty();
}

QString placeDataFolder(const QString& explicitFolder)
{
    const DataLocation location = chooseDataLocation({explicitFolder, programFolder(), perUserDataFolder()});
    setDataFolderOverride(location.folder);
    if (location.place == DataPlace::BesideProgram)
        return {};
    QString error;
    if (!fillFromShipped(shippedDataFolder(programFolder()), location.folder, &error))
        logUnexpectedError(error);
    return error;
}

bool acquireSingleInstance(QLockFile** lock, QString* problem)
{
    const QString path = dataFolderLockPath(dataFolder());
    auto* file = new QLockFile(path);
    file->setStaleLockTime(0);
    if (!file->tryLock(200)) {
        if (problem && file->error() != QLockFile::LockFailedError)
            *problem = QFileInfo(dataFolder()).isDir()
                ? QStringLiteral("数据文件夹不能写入：%1").arg(QDir::toNativeSeparators(dataFolder()))
                : QStringLiteral("找不到数据文件夹：%1").arg(QDir::toNativeSeparators(dataFolder()));
        delete file;
        return false;
    }
    *lock = file;
    return true;
}

void applyApplicationIdentity()
{
    QCoreApplication::setApplicationName(QStringLiteral("econlaw"));
}
