#include "platform/Forms.h"
#include "app/Mainbd.h"
#include "core/RunState.h"
#include "app/Startup.h"
#include "app/Welcome.h"
#include "app/FirstPaint.h"
#include "platform/Artwork.h"
#include "platform/ClickableLabel.h"
#include "store/ProgramFolder.h"
#include "support/FakePlatform.h"
#include "support/TestData.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QLockFile>
#include <QPushButton>
#include <QSqlQuery>
#include <QtTest>

class MainBoardTest : public QObject {
    Q_OBJECT
private slots:
    void init() { resetProgram(); }
    void cleanup() { resetProgram(); }

    // The splash pictures are painted once and read back from the cache on later starts; a damaged
    // or wrongly sized copy is painted anew.
    void splashPicturesAreKeptOnceAndReadBack()
    {
        QTemporaryDir cache;
        setArtworkCacheFolder(cache.path());
        const QSize size(337, 102);
        const QImage painted = splashTitlePicture(size).toImage();
        const QStringList kept = QDir(cache.path()).entryList({QStringLiteral("*.png")});
        QCOMPARE(kept.size(), 1);
        QCOMPARE(splashTitlePicture(size).toImage(), painted);

        QFile damaged(QDir(cache.path()).filePath(kept.first()));
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write("not a picture");
        damaged.close();
        QCOMPARE(splashTitlePicture(size).toImage(), painted);
        setArtworkCacheFolder(QString());
    }

    // The start goes on after the splash has been painted, never before; and also when the splash is
    // closed before it was ever painted.
    void theStartGoesOnAfterTheSplashIsPainted()
    {
        auto& splash = forms().show<Welcome>();
        bool paintedBefore = false;
        bool ran = false;
        bool sawPaint = false;
        struct PaintSeen : QObject {
            bool* seen;
            explicit PaintSeen(bool* s) : seen(s) {}
            bool eventFilter(QObject*, QEvent* e) override
            {
                if (e->type() == QEvent::Paint)
                    *seen = true;
                return false;
            }
        } watcher(&sawPaint);
        splash.installEventFilter(&watcher);
        afterFirstPaint(&splash, [&] {
            paintedBefore = sawPaint;
            ran = true;
        }, 60000);
        QTRY_VERIFY(ran);
        QVERIFY(paintedBefore);
        splash.removeEventFilter(&watcher);

        auto* never = new QWidget;
        bool closedRan = false;
        afterFirstPaint(never, [&] { closedRan = true; }, 60000);
        delete never;
        QTRY_VERIFY(closedRan);
    }

    void loadFillsTheRunStateFromTheSettingsRow()
    {
        AppSettings settings = standardSettings();
        settings.Tt = 90;
        settings.Tj = 5;
        settings.MN = {30, 10, 5, 2, 1};
        settings.DF = {1, 2, 0.5f, 10, 12};
        settings.QF = 1;
        settings.DCcolor = 0x123456;
        settings.FMcolor = 0xABCDEF;
        TestFolder folder({standardChapterBank()}, settings);
        QVERIFY(folder.ok());
        FakePlatform& fake = static_cast<FakePlatform&>(platform());
        fake.machineName = QStringLiteral("STUDY-PC");

        auto& board = forms().show<Mainbd>();
        QVERIFY(!board.loadFailed());
        const RunState& s = runState();
        QCOMPARE(s.ExamMinutes, 90);
        QCOMPARE(s.SubmitMinutes, 5);
        QCOMPARE(s.TypeCounts, (std::array<int, 5>{30, 10, 5, 2, 1}));
        QCOMPARE(s.TypeMarks, (std::array<float, 5>{1, 2, 0.5f, 10, 12}));
        QCOMPARE(s.WrongDeduction, 1.0f);
        QCOMPARE(s.DCcolor, 0x123456u);
        QCOMPARE(s.FMcolor, 0xABCDEFu);
        QCOMPARE(s.TBcolor, settings.TBcolor);
        QCOMPARE(s.ProgramName, QStringLiteral("经济法基础学习系统"));
        QCOMPARE(s.AppTitle, QStringLiteral("勤思软件工作室"));
        QCOMPARE(s.ShopLink, settings.MyShop);
        QCOMPARE(s.ContactLink, settings.MyTx);
        QCOMPARE(s.SpaceLink, settings.MyQQ);
        QCOMPARE(s.MachineName, QStringLiteral("STUDY-PC"));
        QCOMPARE(s.QuestionKey.size(), 62);
        QCOMPARE(s.ExplanationKey, s.QuestionKey);
        QCOMPARE(board.windowTitle(), QStringLiteral("勤思软件工作室—欢迎您！"));
        QCOMPARE(board.Label1->text(), QStringLiteral("经济法基础学习系统"));
        QCOMPARE(board.Label2->text(), QStringLiteral("勤思软件工作室"));
        QCOMPARE(board.Label5->text(), settings.MyEmail);
        QVERIFY(!board.Label4->isVisible() && !board.Label6->isVisible() && !board.Label7->isVisible() && !board.Label8->isVisible());
        QVERIFY(board.Label2->isVisible());
        QVERIFY(fake.messages.empty());
    }

    void everyLoadRestoresTheStoredSettings()
    {
        TestFolder folder;
        forms().show<Mainbd>();
        runState().TypeCounts = {1, 1, 1, 1, 1};   // changed by a selector, not saved
        runState().ExamMinutes = 7;
        forms().unload<Mainbd>();
        forms().show<Mainbd>();
        QCOMPARE(runState().TypeCounts, standardSettings().MN);
        QCOMPARE(runState().ExamMinutes, 120);
    }

    void unreadableNameShowsUnknown()
    {
        TestFolder folder;
        static_cast<FakePlatform&>(platform()).machineName.reset();
        forms().show<Mainbd>();
        QCOMPARE(runState().MachineName, QStringLiteral("(未知)"));
    }

    void nextSetsTheDefaultBank()
    {
        TestFolder folder;
        auto& board = forms().show<Mainbd>();
        QTest::mouseClick(board.Command1, Qt::LeftButton);
        const RunState& s = runState();
        QCOMPARE(s.CurrentBankTable, QStringLiteral("13cpajjf"));
        QCOMPARE(s.CurrentBankKey, QStringLiteral("cpajjf"));
        QCOMPARE(s.SubjectName, QStringLiteral("经济法基础"));
        QCOMPARE(s.SetTitle, QStringLiteral("经济法基础"));
    }

    void linksOpenOnlyWebAddresses()
    {
        AppSettings settings = standardSettings();
        settings.MyTx = QStringLiteral("file:///bin/sh");
        TestFolder folder({standardChapterBank()}, settings);
        FakePlatform& fake = static_cast<FakePlatform&>(platform());
        auto& board = forms().show<Mainbd>();
        QTest::mouseClick(board.Label2, Qt::LeftButton);
        QTest::mouseClick(board.Label5, Qt::LeftButton);
        QCOMPARE(fake.addresses, QStringList{settings.MyShop});
    }

    void exitEndsTheProgram()
    {
        TestFolder folder;
        FakePlatform& fake = static_cast<FakePlatform&>(platform());
        auto& board = forms().show<Mainbd>();
        QTest::mouseClick(board.Command2, Qt::LeftButton);
        QCOMPARE(fake.quitCodes, std::vector<int>{0});
    }

    void splashGivesWayOnClickOrTimer()
    {
        TestFolder folder;
        auto& splash = forms().show<Welcome>();
        QCOMPARE(splash.Timer1->interval(), 5000);
        QVERIFY(splash.Timer1->isActive());
        QTest::mouseClick(splash.Image2, Qt::LeftButton);
        QVERIFY(forms().find<Welcome>() == nullptr);
        QVERIFY(forms().find<Mainbd>() != nullptr);
        QVERIFY(forms().find<Mainbd>()->isVisible());

        resetProgram();
        auto& again = forms().show<Welcome>();
        again.onTimerElapsed();
        QVERIFY(forms().find<Welcome>() == nullptr);
        QVERIFY(forms().find<Mainbd>() != nullptr);
    }

    // A display name of its own would be appended to every window caption by the platform.
    void captionsCarryNoApplicationSuffix()
    {
        applyApplicationIdentity();
        QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("econlaw"));
        QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
    }

    void onlyOneCopyWorksOnADataFolder()
    {
        TestFolder folder;
        QLockFile* first = nullptr;
        QLockFile* second = nullptr;
        QVERIFY(acquireSingleInstance(&first));
        QVERIFY(!acquireSingleInstance(&second));
        delete first;
        QVERIFY(acquireSingleInstance(&second));
        delete second;
    }

    // A copy started in another session (another temporary folder) still finds the first one's lock.
    void theLockIsFoundWhateverTheTemporaryFolder()
    {
        TestFolder folder;
        const QByteArray tmpBefore = qgetenv("TMPDIR");
        QTemporaryDir firstTmp;
        QTemporaryDir secondTmp;
        QLockFile* first = nullptr;
        QLockFile* second = nullptr;
        qputenv("TMPDIR", firstTmp.path().toLocal8Bit());
        const bool firstLocked = acquireSingleInstance(&first);
        qputenv("TMPDIR", secondTmp.path().toLocal8Bit());
        QString problem;
        const bool secondLocked = acquireSingleInstance(&second, &problem);
        if (tmpBefore.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpBefore);
        delete second;
        QVERIFY(firstLocked);
        QVERIFY(!secondLocked);
        QVERIFY(problem.isEmpty());   // refused because the first copy runs, not for a fault
        delete first;
    }

    // The start-up check looks before it changes anything: a file it refuses keeps every byte and
    // its journal mode, and no -wal or -shm file is left beside it.
    void aRefusedFileIsLeftExactlyAsItWas_data()
    {
        QTest::addColumn<QString>("file");      // test.dat or score.dat
        QTest::addColumn<QString>("content");   // "empty" or "foreign" (a database of another program)
        QTest::newRow("empty test.dat") << "test.dat" << "empty";
        QTest::newRow("empty score.dat") << "score.dat" << "empty";
        QTest::newRow("foreign test.dat") << "test.dat" << "foreign";
        QTest::newRow("foreign score.dat") << "score.dat" << "foreign";
    }

    void aRefusedFileIsLeftExactlyAsItWas()
    {
        QFETCH(QString, file);
        QFETCH(QString, content);
        TestFolder folder;
        const QString path = dataFolder() + QLatin1Char('/') + file;
        QVERIFY(QFile::remove(path));
        if (content == QLatin1String("empty")) {
            QFile empty(path);
            QVERIFY(empty.open(QIODevice::WriteOnly));
        } else {
            QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            other.setDatabaseName(path);
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("create table notes(id integer primary key, text)")));
            QVERIFY(QSqlQuery(other).exec(QStringLiteral("insert into notes(text) values('kept')")));
            other.close();
            other = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        }
        QFile before(path);
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();

        const QString message = checkDataFiles();
        QVERIFY2(message.contains(file), qPrintable(message));
        QVERIFY(before.open(QIODevice::ReadOnly));
        QCOMPARE(before.readAll(), bytes);   // for a database: still in rollback journal mode (byte 18 is 1)
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
        QVERIFY(!QFile::exists(path + QStringLiteral("-shm")));
    }

    void aReadOnlyDataFileIsRefusedAtStart_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("test.dat") << "test.dat";
        QTest::newRow("score.dat") << "score.dat";
    }

    void aReadOnlyDataFileIsRefusedAtStart()
    {
        QFETCH(QString, file);
        TestFolder folder;
        const QString path = dataFolder() + QLatin1Char('/') + file;
        QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
        QFile probe(path);
        if (probe.open(QIODevice::ReadWrite))
            QSKIP("this user may write read-only files (root)");
        const QString message = checkDataFiles();
        QVERIFY2(message.contains(QStringLiteral("只读")) && message.contains(file), qPrintable(message));
        QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
        QVERIFY(!QFile::exists(path + QStringLiteral("-shm")));
    }

    // A settings row that lacks a field is named at start, not blamed on the learner when saving.
    void aSettingsRowWithoutAFieldIsNamedAtStart()
    {
        TestFolder folder;
        QVERIFY(QSqlQuery(folder.scores()).exec(QStringLiteral("alter table regid drop column Tt")));
        const QString message = checkDataFiles();
        QVERIFY2(message.contains(QStringLiteral("Tt")) && message.contains(QStringLiteral("score.dat")), qPrintable(message));
    }

    void badDataFilesAreReportedAndNothingIsCreated()
    {
        {
            TestFolder folder;
            QVERIFY(checkDataFiles().isEmpty());
            QVERIFY(QFile::remove(scoreDbPath()));
            const QString message = checkDataFiles();
            QVERIFY(message.contains(QStringLiteral("score.dat")));
            QVERIFY(!QFile::exists(scoreDbPath()));
        }
        {
            TestFolder folder;
            QVERIFY(QFile::remove(questionDbPath()));
            QFile foreign(questionDbPath());
            QVERIFY(foreign.open(QIODevice::WriteOnly));
            foreign.write("this is not a database at all, just some text that a learner saved here by mistake");
            foreign.close();
            const QString message = checkDataFiles();
            QVERIFY2(message.contains(QStringLiteral("test.dat")), qPrintable(message));
        }
        {
            TestFolder folder;
            QVERIFY(folder.scores().isValid());
            QSqlQuery(folder.scores()).exec(QStringLiteral("delete from regid"));
            QVERIFY(checkDataFiles().contains(QStringLiteral("score.dat")));
            // The main board itself refuses too, with a message and the program's end.
            FakePlatform& fake = static_cast<FakePlatform&>(platform());
            auto& board = forms().get<Mainbd>();
            QVERIFY(board.loadFailed());
            QVERIFY(fake.lastMessage().contains(QStringLiteral("score.dat")));
            QCOMPARE(fake.quitCodes, std::vector<int>{1});
        }
    }
};

QTEST_MAIN(MainBoardTest)
#include "test_mainboard.moc"
