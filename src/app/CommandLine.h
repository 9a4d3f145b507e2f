#pragma once
#include <QString>
#include <QStringList>

// The program's command line: --help, --version and --data DIR. Anything else is answered with the
// usage and exit code 2 before a window opens.

struct CommandLine {
    bool run = false;          // start the program; otherwise print output and end with exitCode
    QString dataFolder;        // --data DIR, empty when not given
    QString output;            // the text to print when not running
    bool toStandardError = false;
    int exitCode = 0;
};

CommandLine parseCommandLine(const QStringList& arguments);   // arguments[0] is the program
QString programVersion();
