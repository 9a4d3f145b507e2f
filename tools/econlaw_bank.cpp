// econlaw-bank: builds and checks the program's data files from their readable sources, and moves
// banks between their readable form and a spreadsheet's CSV.
#include "bankdata/BankFiles.h"
#include "bankdata/BankShape.h"
#include "bankdata/BankSource.h"
#include "bankdata/CsvBank.h"
#include "bankdata/DataBuild.h"
#include "bankdata/TextEncoding.h"
#include "store/Database.h"
#include "store/LocalSettings.h"
#include "store/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QMap>
#include <QTextStream>

namespace {

// Prints the help to stderr and returns 2. This keeps a command-line error apart from 1, which
// report returns when there are content problems, and from 0 for success.
int usage(QTextStream& err)
{
    err << "usage:\n"
           "  econlaw-bank check SOURCES            check the readable sources (settings and banks)\n"
           "  econlaw-bank summary SOURCES          print each bank's questions per chapter (or paper) and type,\n"
           "                                        the spread of the keys and the share of true answers\n"
           "  econlaw-bank summary --from-db TEST.DAT  the same for the banks of a built question file\n"
           "  econlaw-bank build SOURCES DEST       build a new data folder DEST from SOURCES\n"
           "  econlaw-bank install SOURCES DEST     build DEST only when it does not exist yet\n"
           "  econlaw-bank update SOURCES DATA      bring the banks of the data folder DATA to SOURCES, keeping\n"
           "                                        the learner's statistics, marks and results\n"
           "  econlaw-bank import FILE.xlsx|FILE.csv BANKFOLDER [--table T --key K --subject S] [--list chapters|papers]\n"
           "               [--replace] [--dry-run] [--good-rows] [--encoding utf-8|gbk|utf-16] [--separator comma|semicolon|tab]\n"
           "                                        make a bank folder from a question table; --replace replaces the\n"
           "                                        questions of an existing bank folder; --dry-run only reports;\n"
           "                                        --good-rows writes the good rows although others have problems\n"
           "  econlaw-bank export BANKFOLDER FILE.xlsx|FILE.csv [--replace]\n"
           "  econlaw-bank export --from-db TEST.DAT TABLE FILE.xlsx|FILE.csv [--replace]\n"
           "                                        write a bank as a workbook or as CSV (UTF-8 with BOM), texts\n"
           "                                        unscrambled (import-csv and export-csv are the same commands)\n";
    return 2;
}

// Writes each problem on its own line. An empty list gives exit code 0 and any problem gives 1.
int report(const QStringList& problems, QTextStream& err)
{
    for (const QString& problem : problems)
        err << problem << '\n';
    return problems.isEmpty() ? 0 : 1;
}

// Splits "--name value" options and the flag --replace from the positional arguments; false on an
// unknown option or a missing value.
bool splitOptions(const QStringList& args, const QStringList& valueOptions, QStringList* positional,
                  QMap<QString, QString>* values, bool* replace, bool* fromDb, QStringList* flags = nullptr)
{
    // A value option is stored under its name without the leading "--", and a repeated option
    // overwrites the earlier value. A value option in last place, with nothing after it, falls
    // through to the "--" test and fails. --dry-run and --good-rows are accepted only when a flags
    // list is passed; otherwise they are rejected as unknown options.
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args.at(i);
        if (arg == QStringLiteral("--replace"))
            *replace = true;
        else if (flags && (arg == QStringLiteral("--dry-run") || arg == QStringLiteral("--good-rows")))
            *flags << arg;
        else if (arg == QStringLiteral("--from-db"))
            *fromDb = true;
        else if (valueOptions.contains(arg) && i + 1 < args.size())
            values->insert(arg.mid(2), args.at(++i));
        else if (arg.startsWith(QStringLiteral("--")))
            return false;
        else
            *positional << arg;
    }
    return true;
}

int importCsv(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList positional;
    QMap<QString, QString> values;
    bool replace = false;
    bool fromDb = false;
    QStringList flags;
    const QStringList valueOptions{QStringLiteral("--table"), QStringLiteral("--key"), QStringLiteral("--subject"), QStringLiteral("--list"),
                                   QStringLiteral("--encoding"), QStringLiteral("--separator")};
    // Import rejects --from-db and needs exactly two positionals, the table file and the bank
    // folder.
    if (!splitOptions(args, valueOptions, &positional, &values, &replace, &fromDb, &flags) || fromDb || positional.size() != 2)
        return usage(err);
    CsvImportOptions options;
    options.table = values.value(QStringLiteral("table"));
    options.key = values.value(QStringLiteral("key"));
    options.subject = values.value(QStringLiteral("subject"));
    options.replace = replace;
    options.dryRun = flags.contains(QStringLiteral("--dry-run"));
    options.goodRowsOnly = flags.contains(QStringLiteral("--good-rows"));
    if (values.contains(QStringLiteral("encoding"))) {
        bool known = false;
        // An encoding name that is not recognised ends in usage rather than falling back to a
        // default.
        options.sheet.encoding = encodingFromName(values.value(QStringLiteral("encoding")), &known);
        if (!known)
            return usage(err);
    }
    if (values.contains(QStringLiteral("separator"))) {
        // Both the names and the literal characters are accepted. The value is lowercased first,
        // so "TAB" maps to a tab, and any other value ends in usage.
        static const QMap<QString, QChar> separators{{QStringLiteral("comma"), QLatin1Char(',')}, {QStringLiteral(","), QLatin1Char(',')},
                                                     {QStringLiteral("semicolon"), QLatin1Char(';')}, {QStringLiteral(";"), QLatin1Char(';')},
                                                     {QStringLiteral("tab"), QLatin1Char('\t')}};
        const QString name = values.value(QStringLiteral("separator")).toLower();
        if (!separators.contains(name))
            return usage(err);
        options.sheet.separator = separators.value(name);
    }
    // Without --list the options keep their default; a list value other than chapters or papers
    // ends in usage.
    if (values.contains(QStringLiteral("list"))) {
        const QString list = values.value(QStringLiteral("list"));
        if (list != QStringLiteral("chapters") && list != QStringLiteral("papers"))
            return usage(err);
        options.papers = list == QStringLiteral("papers");
    }
    QStringList notes;
    // The importer's problems go to stderr first, then its notes go to stdout even when the import
    // failed.
    const int code = report(importSheetFile(positional.at(0), positional.at(1), options, &notes), err);
    for (const QString& note : notes)
        out << note << '\n';
    // In a dry run, the dry-run line replaces the "nothing was written" message, even when there
    // were problems.
    if (options.dryRun)
        out << "dry run: nothing was written\n";
    else if (code != 0)
        err << "nothing was written\n";
    return code;
}

void printSummary(const SourceBank& bank, QTextStream& out)
{
    // The summary is printed before the shape advice, and advice never changes the exit code.
    out << formatBankSummary(bank, measureBank(bank)) << '\n';
    // The shape rules are advice for the bank's authors, not a reason to refuse the summary.
    const QStringList advice = bank.papers ? paperBankShapeProblems(bank) : chapterBankShapeProblems(bank);
    for (const QString& line : advice)
        out << "shape: " << line << '\n';
    out << '\n';
}

int summary(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList problems;
    // The --from-db form takes exactly the flag and a file. Its banks are read with the question
    // key from the local settings.
    if (args.size() == 2 && args.at(0) == QStringLiteral("--from-db")) {
        QString error;
        QSqlDatabase db = openDatabaseFile(args.at(1), &error);
        std::vector<SourceBank> banks;
        // When the file did not open, the error from openDatabaseFile is kept. Banks read before a
        // read error are still summarised below.
        if (db.isValid())
            error = readAllBanks(db, readLocalSettings().questionKey, &banks);
        // The database is closed before anything is printed; the printing uses only the copied
        // banks.
        closeDatabase(db);
        for (const SourceBank& bank : banks)
            printSummary(bank, out);
        if (!error.isEmpty())
            problems << error;
        return report(problems, err);
    }
    // Otherwise the only argument is the sources folder.
    if (args.size() != 1)
        return usage(err);
    const QStringList folders = bankFolders(args.at(0));
    for (const QString& folder : folders) {
        SourceBank bank;
        // A folder that fails to parse adds its problems, and the remaining folders are still
        // summarised.
        if (parseBankFolder(folder, &bank, &problems))
            printSummary(bank, out);
    }
    if (folders.isEmpty())
        problems << QStringLiteral("%1/banks: no bank folder with a bank.txt").arg(args.at(0));
    return report(problems, err);
}

int exportCsv(const QStringList& args, QTextStream& out, QTextStream& err)
{
    QStringList positional;
    QMap<QString, QString> values;
    bool replace = false;
    bool fromDb = false;
    // No value options are allowed here, so --table and the like are rejected. --from-db needs
    // three positionals (file, table, output); the plain form needs two (bank folder, output).
    if (!splitOptions(args, {}, &positional, &values, &replace, &fromDb) || positional.size() != (fromDb ? 3 : 2))
        return usage(err);
    // The output path is always the last positional in both forms.
    const QString csv = positional.back();
    const QStringList problems = fromDb ? exportDatabaseBankToCsv(positional.at(0), positional.at(1), csv, replace)
                                        : exportSourceBankToCsv(positional.at(0), csv, replace);
    const int code = report(problems, err);
    if (code == 0)
        out << "wrote " << csv << '\n';
    return code;
}

}  // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // Drops the program name so args[0] is the command.
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage(err);
    const QString command = args.at(0);
    // A problem in the local settings is only a warning, and the defaults are used. It is printed
    // for every command, including one that ends in usage.
    if (const QString problem = readLocalSettings().problem; !problem.isEmpty())
        err << "warning: " << QDir::toNativeSeparators(localSettingsPath()) << ": " << problem << " (the defaults are used)\n";
    // check, build, install and update need exact argument counts. A wrong count falls through to
    // the final usage call.
    if (command == QStringLiteral("check") && args.size() == 2) {
        const int code = report(checkSources(args.at(1)), err);
        if (code == 0)
            out << "sources are fine: " << args.at(1) << '\n';
        return code;
    }
    if (command == QStringLiteral("summary"))
        return summary(args.mid(1), out, err);
    if (command == QStringLiteral("build") && args.size() == 3) {
        const int code = report(buildDataFolder(args.at(1), args.at(2)), err);
        if (code == 0)
            out << "built " << args.at(2) << '\n';
        return code;
    }
    if (command == QStringLiteral("install") && args.size() == 3) {
        bool built = false;
        const int code = report(installDataFolder(args.at(1), args.at(2), &built), err);
        // The flag tells a newly built folder apart from an existing one that was left untouched;
        // both exit with 0.
        if (code == 0)
            out << (built ? "built " : "kept the existing data folder ") << args.at(2) << '\n';
        return code;
    }
    if (command == QStringLiteral("update") && args.size() == 3) {
        QStringList notes;
        const int code = report(updateDataFolder(args.at(1), args.at(2), &notes), err);
        for (const QString& note : notes)
            out << note << '\n';
        if (code != 0)
            err << "nothing was written\n";
        return code;
    }
    // import-csv and export-csv are aliases for import and export.
    if (command == QStringLiteral("import") || command == QStringLiteral("import-csv"))
        return importCsv(args.mid(1), out, err);
    if (command == QStringLiteral("export") || command == QStringLiteral("export-csv"))
        return exportCsv(args.mid(1), out, err);
    return usage(err);
}
