#include "bankdata/DataBuild.h"

#include "bankdata/BankFiles.h"
#include "bankdata/BankSource.h"
#include "store/Database.h"
#include "store/LocalSettings.h"
#include "store/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSet>

namespace {

bool loadSources(const QString& sourceFolder, std::vector<SourceBank>* banks, AppSettings* settings, QStringList* problems)
{
    parseSettingsFile(sourceFolder + QStringLiteral("/settings.txt"), settings, problems);
    const QStringList folders = bankFolders(sourceFolder);
    if (folders.isEmpty())
        *problems << QStringLiteral("%1/banks: no bank folder with a bank.txt").arg(sourceFolder);
    QSet<QString> tables;
    QSet<QString> keys;
    for (const QString& folder : folders) {
        SourceBank bank;
        parseBankFolder(folder, &bank, problems);
        *problems << checkBank(bank);
        if (tables.contains(bank.table.toLower()))
            *problems << QStringLiteral("%1/bank.txt: table %2 is used by another bank").arg(folder, bank.table);
        tables.insert(bank.table.toLower());
        // The chapter list holds the rows of every bank under its key: two banks with one key
        // would show each other's chapters.
        if (!bank.key.isEmpty() && keys.contains(bank.key))
            *problems << QStringLiteral("%1/bank.txt: key %2 is used by another bank").arg(folder, bank.key);
        keys.insert(bank.key);
        banks->push_back(std::move(bank));
    }
    return problems->isEmpty();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

}  // namespace

QStringList checkSources(const QString& sourceFolder)
{
    std::vector<SourceBank> banks;
    AppSettings settings;
    QStringList problems;
    loadSources(sourceFolder, &banks, &settings, &problems);
    return problems;
}

QStringList buildDataFolder(const QString& sourceFolder, const QString& dest)
{
    QStringList problems;
    if (QFileInfo::exists(dest))
        return {QStringLiteral("%1 already exists").arg(dest)};
    std::vector<SourceBank> banks;
    AppSettings settings;
    if (!loadSources(sourceFolder, &banks, &settings, &problems))
        return problems;

    const QString temporary = dest + QStringLiteral(".building");
    QDir(temporary).removeRecursively();
    if (!QDir().mkpath(temporary))
        return {QStringLiteral("%1 cannot be created").arg(temporary)};
    const LocalSettings keys = readLocalSettings();
    QString error = createQuestionDb(temporary + QStringLiteral("/test.dat"), banks, keys.questionKey);
    if (error.isEmpty())
        error = createScoreDb(temporary + QStringLiteral("/score.dat"), settings, keys.settingsKey);
    // mc1 is the wrong answer (a falling pair of tones), mc2 the right one (a rising pair).
    if (error.isEmpty() && !writeFile(temporary + QStringLiteral("/mc1.wav"), makeToneWave(440, 260, 330)))
        error = QStringLiteral("mc1.wav cannot be written");
    if (error.isEmpty() && !writeFile(temporary + QStringLiteral("/mc2.wav"), makeToneWave(660, 200, 880)))
        error = QStringLiteral("mc2.wav cannot be written");
    if (error.isEmpty()) {
        // Leftovers of SQLite's journal are not part of the data folder.
        for (const QString& name : QDir(temporary).entryList({QStringLiteral("*-wal"), QStringLiteral("*-shm")}, QDir::Files))
            QFile::remove(temporary + QLatin1Char('/') + name);
        if (!QDir().rename(temporary, dest))
            error = QStringLiteral("%1 cannot be moved to %2").arg(temporary, dest);
    }
    if (!error.isEmpty()) {
        QDir(temporary).removeRecursively();
        return {error};
    }
    return {};
}

QStringList installDataFolder(const QString& sourceFolder, const QString& dest, bool* built)
{
    *built = false;
    if (QFileInfo::exists(dest))
        return {};
    const QStringList problems = buildDataFolder(sourceFolder, dest);
    *built = problems.isEmpty();
    return problems;
}

QStringList updateDataFolder(const QString& sourceFolder, const QString& folder, QStringList* notes)
{
    const QString path = folder + QStringLiteral("/test.dat");
    if (!QFileInfo::exists(path))
        return {QStringLiteral("%1 does not exist; build or install a data folder first").arg(path)};
    QLockFile lock(dataFolderLockPath(folder));
    lock.setStaleLockTime(0);
    if (!lock.tryLock(200))
        return {QStringLiteral("the program is running on %1; close it first").arg(folder)};

    std::vector<SourceBank> banks;
    AppSettings settings;
    QStringList problems;
    if (!loadSources(sourceFolder, &banks, &settings, &problems))
        return problems;

    QString error;
    QSqlDatabase db = openDatabaseFile(path, &error);
    if (!db.isValid())
        return {error};
    const LocalSettings keys = readLocalSettings();
    std::vector<BankMergeCounts> counts;
    error = mergeBanks(db, banks, keys.questionKey, &counts);
    if (error.isEmpty())
        execute(db, QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    closeDatabase(db);
    if (!error.isEmpty())
        return {error};
    for (size_t i = 0; i < banks.size(); ++i)
        *notes << QStringLiteral("%1: %2 added, %3 kept with their statistics, %4 removed")
                      .arg(banks[i].table)
                      .arg(counts[i].added)
                      .arg(counts[i].kept)
                      .arg(counts[i].removed);
    return {};
}
