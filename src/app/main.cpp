#include "platform/Forms.h"
#include "app/CommandLine.h"
#include "app/FirstPaint.h"
#include "app/Navigator.h"
#include "app/Startup.h"
#include "app/Welcome.h"
#include "core/AutomaticBackups.h"
#include "platform/Artwork.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "platform/QtPlatform.h"
#include "store/LocalSettings.h"
#include "store/ProgramFolder.h"
#include "store/WalCheckpointer.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QLockFile>
#include <QStandardPaths>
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
    const LocalSettings local = readLocalSettings();
    installPlatform(std::make_unique<QtPlatform>(local.calculator));
    setArtworkCacheFolder(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/artwork"));

    // The splash comes first; the files are looked at once it is on the screen. A start that
    // cannot go on takes the splash away and says why.
    std::unique_ptr<QLockFile> lock;
    std::unique_ptr<WalCheckpointer> checkpointer;
    auto refuse = [](const QString& text, MessageIcon icon) {
        forms().unload<Welcome>();
        showOk(text, QStringLiteral("经济法基础"), icon);
        QApplication::exit(1);
    };
    installNavigator();
    forms().show<Welcome>();
    afterFirstPaint(forms().find<Welcome>(), [&] {
        const QString placing = placeDataFolder(command.dataFolder);
        if (!placing.isEmpty())
            return refuse(placing + QStringLiteral("\n\n程序无法启动。"), MessageIcon::Stop);

        QLockFile* acquired = nullptr;
        QString lockProblem;
        if (!acquireSingleInstance(&acquired, &lockProblem)) {
            if (lockProblem.isEmpty())
                return refuse(QStringLiteral("本程序已经在运行，请不要同时打开两个。"), MessageIcon::Information);
            return refuse(lockProblem + QStringLiteral("\n\n程序无法启动。"), MessageIcon::Stop);
        }
        lock.reset(acquired);

        const QString problem = checkDataFiles();
        if (!problem.isEmpty()) {
            // The splash would move on to the main board, which reads score.dat, behind the question.
            forms().unload<Welcome>();
            if (!offerNewestGoodSnapshot(problem))
                return refuse(problem + QStringLiteral("\n\n程序无法启动。"), MessageIcon::Stop);
            forms().show<Welcome>();
        }
        backupAtStart();
        // Copies the question file's log back on a thread of its own while the program runs, and
        // last of all when it ends, after every screen has closed its connection.
        checkpointer = std::make_unique<WalCheckpointer>(questionDbPath());
        // A restore replaces the files while no connection to them is open, this one included.
        setRestoreConnectionHooks([&] { checkpointer.reset(); },
                                  [&] { checkpointer = std::make_unique<WalCheckpointer>(questionDbPath()); });

        // Said last, when the files are known to be sound: the splash may move on behind the box.
        if (!local.problem.isEmpty())
            showOk(QStringLiteral("设置文件 %1 有误，有关的设置已使用默认值：\n%2")
                       .arg(QDir::toNativeSeparators(localSettingsPath()), local.problem),
                   QStringLiteral("经济法基础"), MessageIcon::Warning);
    });
    const int code = QApplication::exec();
    forms().unloadAll();
    waitForBackups();
    checkpointer.reset();
    return code;
}
