// Where the data lives (beside the program, per-user from an installed read-only copy, --data), the
// command line, and the log of unexpected errors.
#include "app/CommandLine.h"
#include "app/Startup.h"
#include "store/DataLocation.h"
#include "store/Database.h"
#include "store/ErrorLog.h"
#include "store/ProgramFolder.h"
#include "support/TestData.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Returns an empty array when the file cannot be opened, so a missing file and an empty one
// compare the same.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // Succeeds only when the file opens and every byte is written. A short write counts as
    // failure.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// Every file below root with the hash of its bytes: what "nothing was written here" compares.
QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> files;
    // Folders are recorded as well, with a fixed marker in place of a hash, so a new empty folder
    // also changes the snapshot. Hidden entries are included.
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(root).relativeFilePath(path),
                     QFileInfo(path).isDir() ? QByteArray("dir") : QCryptographicHash::hash(fileBytes(path), QCryptographicHash::Sha1));
    }
    return files;
}

void makeReadOnly(const QString& root)
{
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList paths;
    // All paths are collected before any permission changes, so taking write access away does not
    // disturb the walk.
    while (it.hasNext())
        paths << it.next();
    paths << root;
    for (const QString& path : paths)
        QFile::setPermissions(path, QFileInfo(path).isDir() ? (QFile::ReadOwner | QFile::ExeOwner) : QFile::ReadOwner);
}

void makeWritable(const QString& root)
{
    // The root is opened first so the walk below can reach its children. The temporary folder can
    // only be removed once everything is writable again.
    QFile::setPermissions(root, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// An installed program: PREFIX/bin (the program's folder, with no data/ beside it) and the shipped
// copy in PREFIX/share/econlaw, built like the real one and made read-only.
struct InstalledPrefix {
    // Declared before `prefix`, so the built folder exists before the constructor copies its data.
    // The destructor body runs before either member is destroyed, so permissions are restored
    // before `QTemporaryDir` deletes the tree.
    TestFolder built;
    QTemporaryDir prefix;
    QString bin() const { return prefix.filePath(QStringLiteral("bin")); }
    QString shipped() const { return prefix.filePath(QStringLiteral("share/econlaw")); }

    InstalledPrefix()
    {
        QDir().mkpath(bin());
        QDir().mkpath(shipped());
        const QDir data(built.path() + QStringLiteral("/data"));
        for (const QString& name : data.entryList(QDir::Files))
            QFile::copy(data.filePath(name), QDir(shipped()).filePath(name));
        // The sound files hold marker text, so a test can tell a copy of the shipped file from a
        // learner's own.
        writeFile(QDir(shipped()).filePath(QStringLiteral("mc1.wav")), "shipped wrong sound");
        writeFile(QDir(shipped()).filePath(QStringLiteral("mc2.wav")), "shipped right sound");
        makeReadOnly(prefix.path());
    }
    ~InstalledPrefix() { makeWritable(prefix.path()); }
};

// Points the program at a folder for one test and puts everything back afterwards.
struct ProgramAt {
    explicit ProgramAt(const QString& folder) { setProgramFolderOverride(folder); }
    ~ProgramAt()
    {
        // Both overrides are cleared, because placing the data folder during a test may set the
        // data override as well as the program one.
        setProgramFolderOverride({});
        setDataFolderOverride({});
    }
};
}

class InstallTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Test mode sends `AppDataLocation` to a separate test location. Clearing it makes the
        // per-user folder start out absent, which tests check with `QFileInfo::exists`.
        QStandardPaths::setTestModeEnabled(true);
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively();
    }
    void cleanup() { QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).removeRecursively(); }

    void choosesTheDataFolder_data()
    {
        QTest::addColumn<QString>("besideProgram");   // "writable", "read-only" or "missing"
        QTest::addColumn<QString>("explicitFolder");
        QTest::addColumn<int>("expected");
        QTest::newRow("writable data beside the program") << "writable" << "" << int(DataPlace::BesideProgram);
        QTest::newRow("read-only data beside the program") << "read-only" << "" << int(DataPlace::PerUser);
        QTest::newRow("nothing beside the program") << "missing" << "" << int(DataPlace::PerUser);
        QTest::newRow("--data wins over data beside the program") << "writable" << "chosen" << int(DataPlace::Explicit);
        QTest::newRow("--data in an installation") << "missing" << "chosen" << int(DataPlace::Explicit);
    }
    void choosesTheDataFolder()
    {
        QFETCH(QString, besideProgram);
        QFETCH(QString, explicitFolder);
        QFETCH(int, expected);
        QTemporaryDir program;
        const QString beside = program.filePath(QStringLiteral("data"));
        if (besideProgram != QStringLiteral("missing"))
            QVERIFY(QDir().mkpath(beside));
        if (besideProgram == QStringLiteral("read-only"))
            QFile::setPermissions(beside, QFile::ReadOwner | QFile::ExeOwner);
        // A user who can write through read-only permissions, such as root, would make this row
        // meaningless, so it is skipped.
        if (besideProgram == QStringLiteral("read-only") && QFileInfo(beside).isWritable())
            QSKIP("this user writes through read-only permissions");
        QTemporaryDir other;
        const QString chosen = explicitFolder.isEmpty() ? QString() : other.filePath(explicitFolder);

        // The arguments are the `--data` folder, the program folder and the per-user folder. The
        // per-user path is only returned here and never created.
        const DataLocation location = chooseDataLocation({chosen, program.path(), QStringLiteral("/home/learner/.local/share/econlaw/data")});
        QCOMPARE(int(location.place), expected);
        const QString expectedFolder = expected == int(DataPlace::Explicit) ? chosen
                                       : expected == int(DataPlace::BesideProgram) ? beside
                                                                                  : QStringLiteral("/home/learner/.local/share/econlaw/data");
        QCOMPARE(location.folder, expectedFolder);
        // Restores write access so `QTemporaryDir` can remove the folder whatever the row.
        QFile::setPermissions(beside, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    void besideTheProgramIsUsedAsItIs()
    {
        TestFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        ProgramAt at(folder.path());
        const QStringList before = QDir(folder.path() + QStringLiteral("/data")).entryList(QDir::Files);
        // An empty string from `placeDataFolder` means success. The files beside the program are
        // used as they are, with nothing added, and the per-user folder is never created.
        QCOMPARE(placeDataFolder({}), QString());
        QCOMPARE(dataFolder(), folder.path() + QStringLiteral("/data"));
        QCOMPARE(checkDataFiles(), QString());
        QCOMPARE(temporaryFolder(), folder.path());
        QCOMPARE(QDir(folder.path() + QStringLiteral("/data")).entryList(QDir::Files), before);
        QVERIFY(!QFileInfo::exists(perUserDataFolder()));
    }

    void anInstalledProgramFillsThePerUserFolderFromTheShippedCopy()
    {
        InstalledPrefix installed;
        QVERIFY2(installed.built.ok(), qPrintable(installed.built.error()));
        ProgramAt at(installed.bin());
        // The shipped copy is found from the program's `bin` folder alone.
        QCOMPARE(shippedDataFolder(installed.bin()), installed.shipped());
        const auto prefixBefore = snapshot(installed.prefix.path());

        QCOMPARE(placeDataFolder({}), QString());
        QCOMPARE(dataFolder(), perUserDataFolder());
        QVERIFY(dataFolder().startsWith(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)));
        QCOMPARE(checkDataFiles(), QString());
        for (const QString& name : QDir(installed.shipped()).entryList(QDir::Files)) {
            const QString copy = QDir(dataFolder()).filePath(name);
            QCOMPARE(fileBytes(copy), fileBytes(QDir(installed.shipped()).filePath(name)));
            // Copies of read-only shipped files must be writable by the owner, because the
            // databases in them are written during use.
            QVERIFY2(QFileInfo(copy).permissions() & QFile::WriteOwner, qPrintable(copy));
        }
        QVERIFY(!temporaryFolder().startsWith(installed.prefix.path()));
        // The whole read-only prefix must come out byte for byte as before, folders included.
        QCOMPARE(snapshot(installed.prefix.path()), prefixBefore);
    }

    void aLearnersFilesAreNeverReplaced_data()
    {
        QTest::addColumn<QStringList>("learnerHas");
        QTest::addColumn<QStringList>("copied");
        QTest::newRow("first start") << QStringList{} << QStringList{"mc1.wav", "mc2.wav", "score.dat", "test.dat"};
        // The two databases are copied only as a pair: if the learner has either one, neither is
        // copied. Each missing sound is copied on its own.
        QTest::newRow("both databases kept, lost sounds come back")
            << QStringList{"test.dat", "score.dat"} << QStringList{"mc1.wav", "mc2.wav"};
        QTest::newRow("a lone results file is not joined by shipped banks")
            << QStringList{"score.dat"} << QStringList{"mc1.wav", "mc2.wav"};
        QTest::newRow("a lone bank file is not joined by empty results")
            << QStringList{"test.dat", "mc1.wav"} << QStringList{"mc2.wav"};
    }
    void aLearnersFilesAreNeverReplaced()
    {
        QFETCH(QStringList, learnerHas);
        QFETCH(QStringList, copied);
        InstalledPrefix installed;
        QVERIFY2(installed.built.ok(), qPrintable(installed.built.error()));
        QTemporaryDir learner;
        for (const QString& name : learnerHas)
            QVERIFY(writeFile(learner.filePath(name), "the learner's own " + name.toUtf8()));

        QString error;
        // `fillFromShipped` reports failure through its result and the error text. Files the
        // learner already has must keep their own bytes.
        QVERIFY2(fillFromShipped(installed.shipped(), learner.path(), &error), qPrintable(error));
        for (const QString& name : learnerHas)
            QCOMPARE(fileBytes(learner.filePath(name)), "the learner's own " + name.toUtf8());
        QStringList present = QDir(learner.path()).entryList(QDir::Files);
        for (const QString& name : learnerHas)
            present.removeAll(name);
        present.sort();
        QCOMPARE(present, copied);
    }

    void aFolderGivenWithDataIsFilledAndUsed()
    {
        InstalledPrefix installed;
        QVERIFY2(installed.built.ok(), qPrintable(installed.built.error()));
        ProgramAt at(installed.bin());
        QTemporaryDir chosen;
        // The chosen folder does not exist yet and its name contains a space. It is created and
        // filled from the shipped copy.
        const QString folder = chosen.filePath(QStringLiteral("my econlaw"));
        const auto prefixBefore = snapshot(installed.prefix.path());

        QCOMPARE(placeDataFolder(folder), QString());
        QCOMPARE(dataFolder(), folder);
        QCOMPARE(checkDataFiles(), QString());
        QCOMPARE(fileBytes(folder + QStringLiteral("/test.dat")), fileBytes(installed.shipped() + QStringLiteral("/test.dat")));
        QVERIFY(!QFileInfo::exists(perUserDataFolder()));
        QCOMPARE(snapshot(installed.prefix.path()), prefixBefore);
    }

    void aFolderGivenWithDataInTheBuildTreeIsNotFilled()
    {
        TestFolder folder;   // a program folder with data/ beside it, and no installed copy
        ProgramAt at(folder.path());
        QTemporaryDir chosen;
        // With no shipped copy to fill from, the chosen folder stays empty. The missing database
        // is reported by name from `checkDataFiles` rather than created.
        QCOMPARE(placeDataFolder(chosen.path()), QString());
        QCOMPARE(dataFolder(), chosen.path());
        QVERIFY(QDir(chosen.path()).isEmpty());
        QVERIFY(checkDataFiles().contains(QStringLiteral("test.dat")));   // reported by name, nothing created
    }

    void readsTheCommandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("run");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("dataFolder");
        QTest::addColumn<QString>("outputHas");
        QTest::newRow("nothing") << QStringList{} << true << 0 << "" << "";
        QTest::newRow("--data DIR") << QStringList{"--data", "/tmp/mine"} << true << 0 << "/tmp/mine" << "";
        QTest::newRow("--data=DIR") << QStringList{"--data=/tmp/mine"} << true << 0 << "/tmp/mine" << "";
        QTest::newRow("--help") << QStringList{"--help"} << false << 0 << "" << "--data <DIR>";
        QTest::newRow("-h") << QStringList{"-h"} << false << 0 << "" << "--version";
        QTest::newRow("--version") << QStringList{"--version"} << false << 0 << ""
                                   << QStringLiteral("econlaw " ECONLAW_PROJECT_VERSION "\n");
        // Usage errors exit with code 2 and write the usage text to standard error. `--help` and
        // `--version` exit with 0 and write to standard output.
        QTest::newRow("unknown option") << QStringList{"--fullscreen"} << false << 2 << "" << "Usage: econlaw";
        QTest::newRow("unknown short option") << QStringList{"-x"} << false << 2 << "" << "Usage: econlaw";
        QTest::newRow("--data without a folder") << QStringList{"--data"} << false << 2 << "" << "Usage: econlaw";
        QTest::newRow("--data with an empty folder") << QStringList{"--data", ""} << false << 2 << "" << "Usage: econlaw";
        // A stray argument is named in the output so the user sees what was not understood.
        QTest::newRow("a stray argument") << QStringList{"somefile"} << false << 2 << "" << "somefile";
    }
    void readsTheCommandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, run);
        QFETCH(int, exitCode);
        QFETCH(QString, dataFolder);
        QFETCH(QString, outputHas);
        const CommandLine command = parseCommandLine(QStringList{QStringLiteral("econlaw")} + arguments);
        QCOMPARE(command.run, run);
        QCOMPARE(command.exitCode, exitCode);
        QCOMPARE(command.dataFolder, dataFolder);
        QCOMPARE(command.toStandardError, exitCode != 0);
        QVERIFY2(command.output.contains(outputHas), qPrintable(command.output));
        // A run that goes ahead prints nothing, and any answer that prints something does not run.
        QCOMPARE(command.output.isEmpty(), run);
    }

    // The real program, with no display at all: what the command line answers needs no window.
    void theProgramAnswersWithoutAWindow_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QByteArray>("stdoutHas");
        QTest::addColumn<QByteArray>("stderrHas");
        QTest::newRow("--version") << QStringList{"--version"} << 0 << QByteArray("econlaw " ECONLAW_PROJECT_VERSION) << QByteArray();
        QTest::newRow("--help") << QStringList{"--help"} << 0 << QByteArray("--data <DIR>") << QByteArray();
        QTest::newRow("unknown option") << QStringList{"--no-such-option"} << 2 << QByteArray() << QByteArray("Usage:");
    }
    void theProgramAnswersWithoutAWindow()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QByteArray, stdoutHas);
        QFETCH(QByteArray, stderrHas);
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Without these variables a window could not be opened, so the command line must answer
        // before any window or display is needed.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(ECONLAW_PROGRAM), arguments);
        // Allows a minute for a slow start before counting the run as hung.
        QVERIFY(program.waitForFinished(60000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), exitCode);
        const QByteArray out = program.readAllStandardOutput();
        const QByteArray err = program.readAllStandardError();
        QVERIFY2(out.contains(stdoutHas), out.constData());
        QVERIFY2(err.contains(stderrHas), err.constData());
        // An error goes only to standard error, leaving standard output empty.
        if (exitCode != 0)
            QVERIFY(out.isEmpty());
    }

    void logsUnexpectedErrorsWithTheTime()
    {
        QFile::remove(errorLogPath());
        QString error;
        // Opening a database at a path that cannot exist fails and must add a line to the error
        // log.
        QVERIFY(!openDatabaseFile(QStringLiteral("/nonexistent/econlaw/test.dat"), &error).isValid());
        const QString log = QString::fromUtf8(fileBytes(errorLogPath()));
        QVERIFY2(log.contains(QStringLiteral("/nonexistent/econlaw/test.dat")), qPrintable(log));
        // Each log line starts with a date and time to the second, followed by a space, then the
        // message.
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d ")).match(log).hasMatch(), qPrintable(log));
        QVERIFY(!errorLogPath().startsWith(QDir::homePath() + QStringLiteral("/.local")));   // tests never touch the real log
    }

    void theLogRotatesInsteadOfGrowing()
    {
        QFile::remove(errorLogPath());
        QFile::remove(errorLogPath() + QStringLiteral(".1"));
        const QString line = QStringLiteral("写入失败 ") + QString(200, QLatin1Char('x'));
        // Writes about three times the size limit, so the log must rotate more than once.
        for (qint64 written = 0; written < 3 * errorLogLimit(); written += line.toUtf8().size())
            logUnexpectedError(line);
        logUnexpectedError(QStringLiteral("the last one"));
        QVERIFY(QFileInfo(errorLogPath()).size() <= errorLogLimit());
        QVERIFY(QFileInfo(errorLogPath() + QStringLiteral(".1")).size() <= errorLogLimit());
        // The backup holds more than half the limit, so it was a full log moved aside and not a
        // nearly empty one. Only a single backup, `.1`, is checked.
        QVERIFY(QFileInfo(errorLogPath() + QStringLiteral(".1")).size() > errorLogLimit() / 2);
        // The newest line must end up at the end of the current log after the last rotation.
        QVERIFY(fileBytes(errorLogPath()).endsWith("the last one\n"));
    }
};

QTEST_MAIN(InstallTest)
#include "test_install.moc"
