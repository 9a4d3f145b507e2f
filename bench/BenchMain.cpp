#include "BenchMain.h"

#include "core/Connections.h"
#include "platform/Forms.h"
#include "platform/Look.h"

#include <QApplication>
#include <benchmark/benchmark.h>

int runScreenBenchmarks(int argc, char** argv, const std::function<void()>& cleanUp)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    installFontSubstitutions();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    forms().unloadAll();
    closeCurrentSet();
    CloseQuestionDb();
    if (cleanUp)
        cleanUp();
    return 0;
}
