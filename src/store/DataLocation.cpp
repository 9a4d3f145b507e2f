#include "store/DataLocation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#ifndef ECONLAW_SHIPPED_DATA_RELATIVE
#define ECONLAW_SHIPPED_DATA_RELATIVE "../share/econlaw"
#endif

namespace {
bool isWritableFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

bool isDatabase(const QString& name)
{
    return name == QStringLiteral("test.dat") || name == QStringLiteral("score.dat");
}
}

DataLocation chooseDataLocation(const DataLocationInputs& inputs)
{
    if (!inputs.explicitFolder.isEmpty())
        return {QDir::cleanPath(QDir(inputs.explicitFolder).absolutePath()), DataPlace::Explicit};
    const QString beside = QDir(inputs.programFolder).filePath(QStringLiteral("data"));
    if (isWritableFolder(beside))
        return {QDir::cleanPath(beside), DataPlace::BesideProgram};
    return {QDir::cleanPath(inputs.perUserFolder), DataPlace::PerUser};
}

QString perUserDataFolder()
{
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("data"));
}

QString shippedDataFolder(const QString& programFolder)
{
    const QString folder = QDir::cleanPath(QDir(programFolder).filePath(QStringLiteral(ECONLAW_SHIPPED_DATA_RELATIVE)));
    return QFileInfo::exists(QDir(folder).filePath(QStringLiteral("test.dat"))) ? folder : QString();
}

bool fillFromShipped(const QString& shipped, const QString& folder, QString* error)
{
    auto fail = [error](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (shipped.isEmpty())
        return true;
    if (!QDir().mkpath(folder))
        return fail(QStringLiteral("无法建立数据文件夹：%1").arg(QDir::toNativeSeparators(folder)));
    const QDir source(shipped);
    const QDir target(folder);
    const bool databasesMissing = !target.exists(QStringLiteral("test.dat")) && !target.exists(QStringLiteral("score.dat"));
    for (const QString& name : source.entryList(QDir::Files)) {
        if (target.exists(name) || (isDatabase(name) && !databasesMissing))
            continue;
        const QString copy = target.filePath(name);
        if (!QFile::copy(source.filePath(name), copy) && !QFileInfo::exists(copy))   // another start may have just copied it
            return fail(QStringLiteral("无法复制数据文件：%1").arg(QDir::toNativeSeparators(copy)));
        QFile::setPermissions(copy, QFile::permissions(copy) | QFile::ReadOwner | QFile::WriteOwner);
    }
    return true;
}
