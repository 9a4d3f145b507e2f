#include "platform/Forms.h"
#include "app/Navigator.h"
#include "app/Startup.h"
#include "app/Welcome.h"
#include "platform/Look.h"
#include "platform/Platform.h"
#include "platform/QtPlatform.h"
#include "store/LocalSettings.h"

#include <QApplication>
#include <QLockFile>
#include <QStyleFactory>
#include <memory>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    applyApplicationIdentity();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    // Screens hand over by hiding one and showing the next; only "退出" ends the program.
    QApplication::setQuitOnLastWindowClosed(false);
    installFontSubstitutions();
    installPlatform(std::make_unique<QtPlatform>(readLocalSettings().calculator));

    QLockFile* lock = nullptr;
    if (!acquireSingleInstance(&lock)) {
        showOk(QStringLiteral("本程序已经在运行，请不要同时打开两个。"), QStringLiteral("经济法基础"), MessageIcon::Information);
        return 1;
    }
    std::unique_ptr<QLockFile> releaseAtExit(lock);

    const QString problem = checkDataFiles();
    if (!problem.isEmpty()) {
        showOk(problem + QStringLiteral("\n\n程序无法启动。"), QStringLiteral("经济法基础"), MessageIcon::Stop);
        return 1;
    }

    installNavigator();
    forms().show<Welcome>();
    const int code = QApplication::exec();
    forms().unloadAll();
    return code;
}
