#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>

QString programVersion() { return QStringLiteral(ECONLAW_VERSION); }

CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("经济法基础 — practise chapter by chapter, sit tests and mock exams."));
    const QCommandLineOption help(QStringList{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and end."));
    const QCommandLineOption version(QStringList{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Show the version and end."));
    const QCommandLineOption data(QStringLiteral("data"),
                                  QStringLiteral("Keep the question banks and results in DIR (filled from the installed copy when empty)."),
                                  QStringLiteral("DIR"));
    parser.addOption(help);
    parser.addOption(version);
    parser.addOption(data);

    const QString program = arguments.isEmpty() ? QStringLiteral("econlaw") : arguments.constFirst();
    const QString usage = parser.helpText().replace(QCoreApplication::arguments().value(0, program), program);
    CommandLine result;
    if (!parser.parse(arguments)) {
        result.output = parser.errorText() + QStringLiteral("\n\n") + usage;
        result.toStandardError = true;
        result.exitCode = 2;
        return result;
    }
    if (!parser.positionalArguments().isEmpty()) {
        result.output = QStringLiteral("Unexpected argument: %1\n\n").arg(parser.positionalArguments().constFirst()) + usage;
        result.toStandardError = true;
        result.exitCode = 2;
        return result;
    }
    if (parser.isSet(help)) {
        result.output = usage;
        return result;
    }
    if (parser.isSet(version)) {
        result.output = QStringLiteral("econlaw %1\n").arg(programVersion());
        return result;
    }
    if (parser.isSet(data) && parser.value(data).isEmpty()) {
        result.output = QStringLiteral("--data needs a folder.\n\n") + usage;
        result.toStandardError = true;
        result.exitCode = 2;
        return result;
    }
    result.run = true;
    result.dataFolder = parser.value(data);
    return result;
}
