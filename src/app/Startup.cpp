#include "app/Startup.h"

#include "store/DataLocation.h"
#include "store/Database.h"
#include "store/ErrorLog.h"
#include "store/ProgramFolder.h"
#include "store/Statements.h"

#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QSqlQuery>

namespace {
QString findDataFileProblem()
{
    QString error;
    QSqlDatabase questions = openDatabaseFile(questionDbPath(), &error);
    if (!questions.isValid())
        return error;
    error = checkTables(questions, requiredQuestionTables());
    closeDatabase(questions);
    if (!error.isEmpty())
        return error;

    QSqlDatabase scores = openDatabaseFile(scoreDbPath(), &error);
    if (!scores.isValid())
        return error;
    error = checkTables(scores, requiredScoreTables());
    if (error.isEmpty()) {
        QSqlQuery row(scores);
        if (!row.exec(sql::settingsTable()) || !row.next())
            error = QStringLiteral("数据文件缺少设置记录：%1").arg(QDir::toNativeSeparators(scoreDbPath()));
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

bool acquireSingleInstance(QLockFile** lock)
{
    const QString path = dataFolderLockPath(dataFolder());
    auto* file = new QLockFile(path);
    file->setStaleLockTime(0);
    if (!file->tryLock(200)) {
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
