#include "app/Startup.h"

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
QString findDataFileProblem()
{
    QString error;
    QSqlDatabase questions = openDatabaseForCheck(questionDbPath(), &error);
    if (!questions.isValid())
        return error;
    error = checkTables(questions, requiredQuestionTables());
    closeDatabase(questions);
    if (!error.isEmpty())
        return error;

    QSqlDatabase scores = openDatabaseForCheck(scoreDbPath(), &error);
    if (!scores.isValid())
        return error;
    error = checkTables(scores, requiredScoreTables());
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
