#include "store/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>

namespace {
QString& overrideFolder()
{
    static QString folder;
    return folder;
}

QString& overrideDataFolder()
{
    static QString folder;
    return folder;
}
}

QString programFolder()
{
    if (!overrideFolder().isEmpty())
        return overrideFolder();
    return QCoreApplication::applicationDirPath();
}

void setProgramFolderOverride(const QString& folder)
{
    overrideFolder() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QString dataFolder()
{
    if (!overrideDataFolder().isEmpty())
        return overrideDataFolder();
    return programFolder() + QStringLiteral("/data");
}

void setDataFolderOverride(const QString& folder)
{
    overrideDataFolder() = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
}

QString temporaryFolder()
{
    if (dataFolder() == QDir::cleanPath(programFolder() + QStringLiteral("/data")))
        return programFolder();
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    QDir().mkpath(cache);
    return cache;
}
QString questionDbPath() { return dataFolder() + QStringLiteral("/test.dat"); }
QString scoreDbPath() { return dataFolder() + QStringLiteral("/score.dat"); }
QString localSettingsPath() { return programFolder() + QStringLiteral("/econlaw.ini"); }

QString dataFolderLockPath(const QString& folder)
{
    return QDir(folder).absoluteFilePath(QStringLiteral("econlaw.lock"));
}
