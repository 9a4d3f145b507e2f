#include "platform/Forms.h"
#include "app/CommandLine.h"
#include "app/Navigator.h"
#include "app/Startup.h"
#include "app/Welcome.h"
#include "core/AutomaticBackups.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "platform/QtPlatform.h"
#include "store/LocalSettings.h"
#include "store/ProgramFolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QStyleFactory>
#include <cstdio>
#include <memory>

namespace {
// Read before any window system is touched, so that --help, --version and a wrong option work
// without a display and never open a window.
CommandLine readCommandLine(int argc, char* argv[])
{
    QCoreApplication probe(argc, argv);
    return parseCommandLine(QCoreApplication::arguments());
}
}

int main(int argc, char* argv[])
{
    QCoreApplication::setApplicationName(QStringLiteral("econlaw"));
    QCoreApplication::setApplicationVersion(programVersion());
    const CommandLine command = readCommandLine(argc, argv);
    if (!command.run) {
        std::fputs(command.output.toLocal8Bit().constData(), command.toStandardError ? stderr : stdout);
        return command.exitCode;
    }

    QApplication app(argc, argv);
    applyApplicationIdentity();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Screens hand over by hiding one and showing the next; only "退出" ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutions();
    installPlatform(std::make_unique<QtPlatform>(readLocalSettings().calculator));

    const QString placing = placeDataFolder(command.dataFolder);
    if (!placing.isEmpty()) {
        showOk(placing + QStringLiteral("\n\n程序无法启动。"), QStringLiteral("经济法基础"), MessageIcon::Stop);
        return 1;
    }

    QLockFile* lock = nullptr;
    QString lockProblem;
    if (!acquireSingleInstance(&lock, &lockProblem)) {
        if (lockProblem.isEmpty())
            showOk(QStringLiteral("本程序已经在运行，请不要同时打开两个。"), QStringLiteral("经济法基础"), MessageIcon::Information);
        else
            showOk(lockProblem + QStringLiteral("\n\n程序无法启动。"), QStringLiteral("经济法基础"), MessageIcon::Stop);
        return 1;
    }
    std::unique_ptr<QLockFile> releaseAtExit(lock);

    const LocalSettings local = readLocalSettings();
    if (!local.problem.isEmpty())
        showOk(QStringLiteral("设置文件 %1 有误，有关的设置已使用默认值：\n%2")
                   .arg(QDir::toNativeSeparators(localSettingsPath()), local.problem),
               QStringLiteral("经济法基础"), MessageIcon::Warning);

    const QString problem = checkDataFiles();
    if (!problem.isEmpty() && !offerNewestGoodSnapshot(problem)) {
        showOk(problem + QStringLiteral("\n\n程序无法启动。"), QStringLiteral("经济法基础"), MessageIcon::Stop);
        return 1;
    }
    backupAtStart();

    installNavigator();
    forms().show<Welcome>();
    const int code = QApplication::exec();
    forms().unloadAll();
    return code;
}
