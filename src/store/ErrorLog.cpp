#include "store/ErrorLog.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

QString errorLogPath()
{
    QString state = qEnvironmentVariable("XDG_STATE_HOME");
    if (QStandardPaths::isTestModeEnabled())
        state = QDir::home().filePath(QStringLiteral(".qttest/state"));
    if (state.isEmpty() || !QDir::isAbsolutePath(state))
        state = QDir::home().filePath(QStringLiteral(".local/state"));
    return QDir(state).filePath(QStringLiteral("econlaw/econlaw.log"));
}

qint64 errorLogLimit() { return 256 * 1024; }

void logUnexpectedError(const QString& what)
{
    const QString path = errorLogPath();
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray line = (QDateTime::currentDateTime().toString(Qt::ISODate) + QLatin1Char(' ')
                             + QString(what).replace(QLatin1Char('\n'), QLatin1Char(' ')) + QLatin1Char('\n'))
                                .toUtf8();
    if (QFileInfo(path).size() + line.size() > errorLogLimit()) {
        const QString older = path + QStringLiteral(".1");
        QFile::remove(older);
        QFile::rename(path, older);
    }
    QFile log(path);
    if (log.open(QIODevice::WriteOnly | QIODevice::Append))
        log.write(line);   // a log that cannot be written must not become another error
}
