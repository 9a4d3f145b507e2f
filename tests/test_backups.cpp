#include "app/Mainbd.h"
#include "app/Startup.h"
#include "core/AutomaticBackups.h"
#include "core/ScoreRecord.h"
#include "exam/BackupRestoreDialog.h"
#include "exam/Form1.h"
#include "platform/Forms.h"
#include "store/Backups.h"
#include "store/Database.h"
#include "store/ProgramFolder.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QThread>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTreeWidget>
#include <QtTest>
#include <csignal>
#include <sys/types.h>

namespace {
const QDateTime kStart(QDate(2026, 11, 1), QTime(9, 0));

// A clock the test moves by hand.
struct ManualClock {
    QDateTime now = kStart;
    Backups::Clock clock() { return [this] { return now; }; }
};

// Every row of every table, in rowid order: two files with the same dump hold the same data.
QString dumpDatabase(const QString& path)
{
    QString dump;
    QSqlDatabase db = openDatabaseForCheck(path);
    if (!db.isValid())
        return QStringLiteral("<unreadable>");
    QStringList tables;
    QSqlQuery names(db);
    names.exec(QStringLiteral("select name from sqlite_master where type='table' order by name"));
    while (names.next())
        tables << names.value(0).toString();
    for (const QString& table : std::as_const(tables)) {
        QSqlQuery rows(db);
        rows.exec(QStringLiteral("select * from \"%1\" order by rowid").arg(table));
        dump += table + QLatin1Char('\n');
        while (rows.next()) {
            for (int i = 0; i < rows.record().count(); ++i)
                dump += rows.value(i).toString() + QLatin1Char('|');
            dump += QLatin1Char('\n');
        }
    }
    names = QSqlQuery();
    closeDatabase(db);
    return dump;
}

QByteArray fileHash(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(&file);
    return hash.result();
}

bool executeOn(const QString& path, const QString& statement)
{
    QSqlDatabase db = openDatabaseFile(path);
    bool ok = db.isValid();
    if (ok) {
        QSqlQuery query(db);
        ok = query.exec(statement);
    }
    closeDatabase(db);
    return ok;
}

int scoreRows(const QString& path)
{
    QSqlDatabase db = openDatabaseForCheck(path);
    const int count = queryCount(db, QStringLiteral("select count(*) from score"));
    closeDatabase(db);
    return count;
}

// Overwrites the middle of a file with garbage, as a failing disk would.
void damage(const QString& path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const qint64 size = file.size();
    QVERIFY(size > 8192);
    QVERIFY(file.seek(4096));
    QVERIFY(file.write(QByteArray(int(size - 4096), '\xA5')) > 0);
}

QStringList snapshotNames(const Backups& backups)
{
    QStringList names;
    for (const Snapshot& snapshot : backups.list())
        names << QFileInfo(snapshot.folder).fileName();
    return names;
}

ResultRow practiceRow()
{
    ResultRow row;
    row.modeName = QStringLiteral("章节练习");
    row.handedIn = QDateTime(QDate(2026, 11, 2), QTime(10, 0));
    row.subjectName = QStringLiteral("经济法基础");
    row.chapterText = QStringLiteral("第一章 总论");
    row.firstScore = 80;
    row.questionCount = 10;
    row.answeredCount = 10;
    row.timeUsedText = QStringLiteral("0:10:00");
    return row;
}
}

class BackupsTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup()
    {
        setBackupClock({});
        resetProgram();
    }

    void keepsTheLatestTenAndOnePerDayForThirtyDays_data()
    {
        QTest::addColumn<QList<int>>("hoursAgo");   // newest first
        QTest::addColumn<QList<int>>("kept");
        // Twelve from today: the ten newest stay.
        QTest::newRow("one day") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
        // Beyond the ten newest, the newest of each older day stays, the day's earlier ones go.
        QTest::newRow("older days") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 30, 34, 54, 58}
                                    << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
        // 29 days ago is the last day kept; 30 days ago is gone.
        QTest::newRow("thirty days") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 29 * 24, 30 * 24}
                                     << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
        // The ten newest stay even when they are older than thirty days.
        QTest::newRow("long pause") << QList<int>{0, 2000, 2001, 2002, 2003, 2004, 2005, 2006, 2007, 2008, 2009}
                                    << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    }
    void keepsTheLatestTenAndOnePerDayForThirtyDays()
    {
        QFETCH(QList<int>, hoursAgo);
        QFETCH(QList<int>, kept);
        const QDateTime now(QDate(2026, 11, 30), QTime(12, 0));
        std::vector<QDateTime> times;
        for (int hours : hoursAgo)
            times.push_back(now.addSecs(-3600LL * hours));
        const std::vector<int> keep = snapshotsToKeep(times, now);
        QCOMPARE(QList<int>(keep.begin(), keep.end()), kept);
    }

    // Snapshots taken over forty days, four a day: what stays on disk follows the rule, and every
    // snapshot listed is whole and passes its check.
    void snapshotsAppearAndRotate()
    {
        TestFolder folder;
        QVERIFY2(folder.ok(), qPrintable(folder.error()));
        ManualClock clock;
        Backups backups(dataFolder(), clock.clock());
        QVERIFY(backups.list().empty());

        std::vector<QDateTime> taken;
        for (int i = 0; i < 160; ++i) {
            clock.now = kStart.addSecs(6LL * 3600 * i);
            QString error;
            QVERIFY2(backups.take(SnapshotKind::Result, &error), qPrintable(error));
            taken.insert(taken.begin(), clock.now);
        }
        const std::vector<int> keep = snapshotsToKeep(taken, clock.now);
        QStringList expected;
        for (int index : keep)
            expected << taken[index].toString(QStringLiteral("yyyyMMdd-HHmmss")) + QStringLiteral("-result");
        QCOMPARE(snapshotNames(backups), expected);
        // The last is taken on 2026-12-11 at 03:00; the newest ten reach back to 12-08 21:00, so
        // they cover four days, and the 26 other days back to 11-12 keep their last snapshot (21:00).
        QCOMPARE(int(keep.size()), 10 + 26);
        QCOMPARE(expected.last(), QStringLiteral("20261112-210000-result"));
        for (const Snapshot& snapshot : backups.list()) {
            QVERIFY(Backups::verify(snapshot.folder));
            QVERIFY(snapshot.bytes > 0);
            QCOMPARE(snapshot.resultCount, 0);
        }
        QCOMPARE(QDir(backups.folder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden).size(), expected.size());
    }

    void startSnapshotAtMostOnceAnHour()
    {
        TestFolder folder;
        ManualClock clock;
        Backups backups(dataFolder(), clock.clock());
        QVERIFY(backups.takeAtStart());
        clock.now = kStart.addSecs(59 * 60);
        QVERIFY(backups.takeAtStart());
        QCOMPARE(backups.list().size(), size_t(1));
        clock.now = kStart.addSecs(60 * 60);
        QVERIFY(backups.takeAtStart());
        QCOMPARE(snapshotNames(backups), (QStringList{"20261101-100000-start", "20261101-090000-start"}));
        // Two in the same second are both kept.
        QVERIFY(backups.take(SnapshotKind::Result));
        QVERIFY(backups.take(SnapshotKind::Result));
        QCOMPARE(backups.list().size(), size_t(4));
    }

    // Every stored result is followed by a snapshot that holds it.
    void storedResultIsSnapshotted()
    {
        TestFolder folder;
        setBackupClock([] { return kStart; });
        QString error;
        QVERIFY2(InsertScoreRecord(practiceRow(), &error), qPrintable(error));
        QVERIFY(waitForBackups());
        const std::vector<Snapshot> snapshots = dataFolderBackups().list();
        QCOMPARE(snapshots.size(), size_t(1));
        QVERIFY(snapshots.front().kind == SnapshotKind::Result);
        QCOMPARE(snapshots.front().resultCount, 1);
        QCOMPARE(dumpDatabase(QDir(snapshots.front().folder).filePath("score.dat")), dumpDatabase(scoreDbPath()));
        QVERIFY(takeBackupNotice().isEmpty());
    }

    // A backup that cannot be written never keeps a result from being stored; the learner hears of
    // it once per run, and the reason is logged.
    void failedBackupIsToldOnceAndStopsNothing()
    {
        TestFolder folder;
        QFile blocker(QDir(dataFolder()).filePath("backups"));   // a file where the folder belongs
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        QString error;
        QVERIFY(InsertScoreRecord(practiceRow(), &error));
        QVERIFY(error.isEmpty());
        QVERIFY(!waitForBackups());
        const QString notice = takeBackupNotice();
        QVERIFY2(notice.contains(QStringLiteral("自动备份没有成功")), qPrintable(notice));
        QVERIFY(InsertScoreRecord(practiceRow()));
        QVERIFY(!waitForBackups());
        QVERIFY(takeBackupNotice().isEmpty());
        QCOMPARE(scoreRows(scoreDbPath()), 2);
        backupAfterResult();
        QVERIFY(!waitForBackups());
        QVERIFY(takeBackupNotice().isEmpty());

        // The notice shows when the main board comes (back), once.
        forgetBackupNotices();
        backupAtStart();
        QVERIFY(!waitForBackups());
        FakePlatform& fake = installFakePlatform();
        forms().show<Mainbd>();
        QTRY_COMPARE(fake.messages.size(), size_t(1));
        QVERIFY(fake.messages.front().text.contains(QStringLiteral("自动备份没有成功")));
        QVERIFY(fake.messages.front().icon == MessageIcon::Information);
        forms().unloadAll();
        forms().show<Mainbd>();
        QTest::qWait(50);
        QCOMPARE(fake.messages.size(), size_t(1));
    }

    // A restore brings back exactly the snapshot's data, after keeping the state it replaces.
    void restoreBringsBackExactlyTheSnapshot()
    {
        TestFolder folder;
        ManualClock clock;
        setBackupClock(clock.clock());
        Backups backups = dataFolderBackups();
        QVERIFY(InsertScoreRecord(practiceRow()));   // snapshot 1: one result
        QVERIFY(waitForBackups());
        const Snapshot first = backups.list().front();
        const QString questionsThen = dumpDatabase(questionDbPath());
        const QString scoresThen = dumpDatabase(scoreDbPath());

        clock.now = kStart.addSecs(600);
        QVERIFY(executeOn(questionDbPath(), QStringLiteral("update \"13cpajjf\" set havesel = 5, rightnum = 3, bz = 'mine'")));
        QVERIFY(InsertScoreRecord(practiceRow()));
        QVERIFY(waitForBackups());
        const QString questionsLater = dumpDatabase(questionDbPath());
        QVERIFY(questionsLater != questionsThen);

        clock.now = kStart.addSecs(1200);
        // A connection held outside the run state is closed while the files are replaced.
        QStringList hookCalls;
        setRestoreConnectionHooks([&] { hookCalls << (dumpDatabase(questionDbPath()) == questionsLater ? "close, before" : "close, after"); },
                                  [&] { hookCalls << (dumpDatabase(questionDbPath()) == questionsThen ? "reopen, after" : "reopen, before"); });
        QString error;
        const bool restored = restoreSnapshot(first, &error);
        setRestoreConnectionHooks({}, {});
        QVERIFY2(restored, qPrintable(error));
        QCOMPARE(hookCalls, (QStringList{"close, before", "reopen, after"}));
        QCOMPARE(dumpDatabase(questionDbPath()), questionsThen);
        QCOMPARE(dumpDatabase(scoreDbPath()), scoresThen);
        QCOMPARE(scoreRows(scoreDbPath()), 1);
        QVERIFY(!QFileInfo::exists(questionDbPath() + ".restoring"));

        // What was replaced is the newest snapshot now, and restoring it undoes the restore.
        const Snapshot before = backups.list().front();
        QVERIFY(before.kind == SnapshotKind::BeforeRestore);
        QCOMPARE(before.resultCount, 2);
        QVERIFY(restoreSnapshot(before, &error));
        QCOMPARE(dumpDatabase(questionDbPath()), questionsLater);
        QCOMPARE(scoreRows(scoreDbPath()), 2);
        // The program's files still open and check as before.
        QCOMPARE(checkDataFiles(), QString());
    }

    // A damaged snapshot is never put back, and a failed restore leaves the live files as they were.
    void damagedSnapshotIsRefused()
    {
        TestFolder folder;
        ManualClock clock;
        Backups backups(dataFolder(), clock.clock());
        QVERIFY(backups.take(SnapshotKind::Start));
        clock.now = kStart.addSecs(60);
        QVERIFY(backups.take(SnapshotKind::Result));
        const Snapshot newest = backups.list().front();
        damage(QDir(newest.folder).filePath("test.dat"));
        QVERIFY(!Backups::verify(newest.folder));
        QCOMPARE(QFileInfo(backups.newestGood()->folder).fileName(), QStringLiteral("20261101-090000-start"));

        const QByteArray liveBefore = fileHash(questionDbPath());
        QString error;
        QVERIFY(!backups.restore(newest, &error));
        QVERIFY2(error.contains(QStringLiteral("备份无法使用")), qPrintable(error));
        QCOMPARE(fileHash(questionDbPath()), liveBefore);
    }

    // A data file found damaged at start: the check says so, and the newest good snapshot is offered
    // and, when accepted, brings the program back with the damaged file kept aside.
    void damagedFileAtStartOffersNewestGoodSnapshot_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("accept");
        QTest::newRow("score.dat, accepted") << QStringLiteral("score.dat") << true;
        QTest::newRow("test.dat, accepted") << QStringLiteral("test.dat") << true;
        QTest::newRow("test.dat, refused") << QStringLiteral("test.dat") << false;
    }
    void damagedFileAtStartOffersNewestGoodSnapshot()
    {
        QFETCH(QString, file);
        QFETCH(bool, accept);
        TestFolder folder;
        ManualClock clock;
        setBackupClock(clock.clock());
        QVERIFY(InsertScoreRecord(practiceRow()));
        QVERIFY(waitForBackups());
        clock.now = kStart.addSecs(3600);
        QVERIFY(InsertScoreRecord(practiceRow()));
        QVERIFY(waitForBackups());
        const QString goodQuestions = dumpDatabase(questionDbPath());
        // The newest snapshot is damaged too: the one before it is offered.
        Backups backups = dataFolderBackups();
        damage(QDir(backups.list().front().folder).filePath(file));

        const QString live = QDir(dataFolder()).filePath(file);
        damage(live);
        const QByteArray damagedHash = fileHash(live);
        const QString problem = checkDataFiles();
        QVERIFY2(problem.contains(QStringLiteral("已损坏")) || problem.contains(QStringLiteral("无法读取")), qPrintable(problem));

        FakePlatform& fake = installFakePlatform();
        fake.answer(accept ? MessageAnswer::Yes : MessageAnswer::No);
        QCOMPARE(offerNewestGoodSnapshot(problem), accept);
        QCOMPARE(fake.messages.size(), size_t(1));
        QVERIFY2(fake.messages.front().text.contains(QStringLiteral("2026-11-01 09:00")), qPrintable(fake.messages.front().text));
        QVERIFY(fake.messages.front().text.contains(QStringLiteral("1 条成绩记录")));
        if (!accept) {
            QCOMPARE(fileHash(live), damagedHash);
            return;
        }
        QCOMPARE(checkDataFiles(), QString());
        QCOMPARE(scoreRows(scoreDbPath()), 1);
        QCOMPARE(dumpDatabase(questionDbPath()), goodQuestions);
        const QStringList aside = QDir(backups.folder()).entryList({"damaged-*"}, QDir::Dirs);
        QCOMPARE(aside.size(), 1);
        QCOMPARE(fileHash(QDir(backups.folder()).filePath(aside.front() + "/" + file)), damagedHash);
    }

    void noGoodSnapshotOffersNothing()
    {
        TestFolder folder;
        damage(scoreDbPath());
        const QString problem = checkDataFiles();
        QVERIFY(!problem.isEmpty());
        FakePlatform& fake = installFakePlatform();
        QVERIFY(!offerNewestGoodSnapshot(problem));
        QVERIFY(fake.messages.empty());
    }

    // A program killed while it writes a snapshot leaves the live files as they were; the half
    // written snapshot is never listed and goes with the next one.
    void killDuringSnapshotLeavesLiveFilesUntouched()
    {
        TestFolder folder;
        // Enough data that a snapshot takes a while.
        QVERIFY(executeOn(questionDbPath(), QStringLiteral(
            "create table filler as with recursive n(i) as (select 1 union all select i + 1 from n where i < 3000) "
            "select i, randomblob(8000) as b from n")));
        QVERIFY(executeOn(questionDbPath(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)")));
        const QString questionsBefore = dumpDatabase(questionDbPath());
        const QByteArray questionHash = fileHash(questionDbPath());
        const QByteArray scoreHash = fileHash(scoreDbPath());
        // Held open so that the killed program is never the last connection to close.
        QSqlDatabase keeper = openDatabaseFile(questionDbPath());
        QVERIFY(keeper.isValid());

        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--snapshot-forever"), dataFolder()});
        QVERIFY(child.waitForStarted());
        const QDir backups(QDir(dataFolder()).filePath("backups"));
        QString partial;
        QDeadlineTimer deadline(60000);
        while (partial.isEmpty() && !deadline.hasExpired()) {
            for (const QString& name : backups.entryList({".partial-*"}, QDir::Dirs | QDir::Hidden))
                if (QFileInfo(backups.filePath(name + "/test.dat")).size() > 0)
                    partial = name;
            if (partial.isEmpty())
                QThread::msleep(2);
        }
        ::kill(pid_t(child.processId()), SIGKILL);
        QVERIFY(child.waitForFinished());
        QVERIFY2(!partial.isEmpty(), "the snapshot was never caught half written");

        QCOMPARE(fileHash(questionDbPath()), questionHash);
        QCOMPARE(fileHash(scoreDbPath()), scoreHash);
        closeDatabase(keeper);
        QCOMPARE(dumpDatabase(questionDbPath()), questionsBefore);
        QCOMPARE(checkDataFiles(), QString());

        Backups afterwards(dataFolder());
        for (const Snapshot& snapshot : afterwards.list())
            QVERIFY(Backups::verify(snapshot.folder));
        QVERIFY(afterwards.take(SnapshotKind::Start));
        QVERIFY(backups.entryList({".partial-*"}, QDir::Dirs | QDir::Hidden).isEmpty());
    }

    // The score history lists the snapshots; a confirmed restore replaces the data and the list.
    void scoreHistoryRestoresAChosenSnapshot()
    {
        TestFolder folder;
        ManualClock clock;
        setBackupClock(clock.clock());
        QVERIFY(InsertScoreRecord(practiceRow()));
        QVERIFY(waitForBackups());
        clock.now = kStart.addSecs(600);
        QVERIFY(InsertScoreRecord(practiceRow()));
        QVERIFY(waitForBackups());
        clock.now = kStart.addSecs(1200);

        FakePlatform& fake = installFakePlatform();
        Form1& history = forms().show<Form1>();
        QCOMPARE(history.lstv->topLevelItemCount(), 2);
        QVERIFY(history.restoreBackupButton->isVisible());
        QTest::mouseClick(history.restoreBackupButton, Qt::LeftButton);
        auto* dialog = history.findChild<BackupRestoreDialog*>(QStringLiteral("BackupRestoreDialog"));
        QVERIFY(dialog && dialog->isVisible());
        QCOMPARE(dialog->list->topLevelItemCount(), 2);
        QCOMPARE(dialog->list->topLevelItem(0)->text(0), QStringLiteral("2026-11-01 09:10:00"));
        QCOMPARE(dialog->list->topLevelItem(0)->text(1), QStringLiteral("交卷后"));
        QCOMPARE(dialog->list->topLevelItem(0)->text(3), QStringLiteral("2"));
        QCOMPARE(dialog->list->topLevelItem(1)->text(3), QStringLiteral("1"));

        // Declined: nothing changes.
        dialog->list->setCurrentItem(dialog->list->topLevelItem(1));
        fake.answer(MessageAnswer::No);
        QTest::mouseClick(dialog->restoreButton, Qt::LeftButton);
        QCOMPARE(scoreRows(scoreDbPath()), 2);
        QCOMPARE(dialog->list->topLevelItemCount(), 2);

        fake.answer(MessageAnswer::Yes);
        QTest::mouseClick(dialog->restoreButton, Qt::LeftButton);
        QCOMPARE(scoreRows(scoreDbPath()), 1);
        QCOMPARE(history.lstv->topLevelItemCount(), 1);
        QVERIFY(fake.lastMessage().contains(QStringLiteral("已恢复")));
        QCOMPARE(dialog->list->topLevelItemCount(), 3);
        QCOMPARE(dialog->list->topLevelItem(0)->text(1), QStringLiteral("恢复前"));
        QCOMPARE(dialog->list->topLevelItem(0)->text(3), QStringLiteral("2"));
    }
};

int main(int argc, char* argv[])
{
    // The child of killDuringSnapshotLeavesLiveFilesUntouched: snapshots until it is killed.
    if (argc == 3 && QByteArray(argv[1]) == "--snapshot-forever") {
        QCoreApplication app(argc, argv);
        Backups backups(QString::fromLocal8Bit(argv[2]));
        for (;;)
            backups.take(SnapshotKind::Result);
    }
    QApplication app(argc, argv);
    BackupsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_backups.moc"
