/*
 * Tests the tool that turns a source folder (settings.txt plus banks/<name>/bank.txt and question
 * files) into the data folder holding test.dat. checkSources reads the sources and returns
 * problems as "file:line: message" text, and each test matches a fragment of that text.
 * buildDataFolder, installDataFolder and updateDataFolder must write nothing while any problem
 * stands. installDataFolder builds only when no data folder exists yet. updateDataFolder merges
 * changed sources into an existing test.dat, keeping the recorded statistics, and refuses while
 * the folder's lock is held. Each test works in its own QTemporaryDir, so no test sees another's
 * files.
 */
#include "bankdata/BankFiles.h"
#include "bankdata/BankSource.h"
#include "bankdata/DataBuild.h"
#include "store/Database.h"
#include "store/LocalSettings.h"
#include "store/ProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

namespace {
void writeText(const QString& path, const QString& text)
{
    // QFile::open does not create missing folders, so the parent path is made first. A failing
    // QVERIFY returns only from this helper: the test is marked failed, but the caller keeps
    // running.
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
}

// A minimal source folder: settings and one bank with the given question file.
QString makeSources(const QTemporaryDir& dir, const QString& questions)
{
    // The settings are copied from the shipped sources, so only the one bank written here varies
    // between tests.
    const QString root = dir.filePath(QStringLiteral("src"));
    QDir().mkpath(root);
    QFile::copy(QStringLiteral(ECONLAW_SOURCE_DATA "/settings.txt"), root + QStringLiteral("/settings.txt"));
    writeText(root + QStringLiteral("/banks/b1/bank.txt"),
              QStringLiteral("table: 13cpajjf\nkey: cpajjf\nsubject: 经济法基础\nlist: chapters\n1: 第一章\n2: 第二章\n"));
    writeText(root + QStringLiteral("/banks/b1/q.txt"), questions);
    return root;
}

// Three questions, the second one's text given; chapter list of `chapters` captions.
QString threeQuestions(const QString& secondText, const QString& thirdId = QStringLiteral("3"))
{
    // The two-argument arg() fills %1 and %2 in a single pass, so a marker inside secondText is
    // not substituted again. Questions 1 and 2 sit in chapter 1 and the third in chapter 2, and
    // question 2 is the single choice with answer B.
    return QStringLiteral("id: 1\nchapter: 1\ntype: 判断\nquestion: 第一题。\nanswer: 正确\nexplanation: 一。\n\n"
                          "id: 2\nchapter: 1\ntype: 单选\nquestion: %1\nA: 甲\nB: 乙\nC: 丙\nD: 丁\nanswer: B\nexplanation: 二。\n\n"
                          "id: %2\nchapter: 2\ntype: 判断\nquestion: 第三题。\nanswer: 错误\nexplanation: 三。\n")
        .arg(secondText, thirdId);
}

// Returns the first column of the first row, or an invalid QVariant when the statement fails or
// yields no row. The inner block destroys the query before the connection is closed.
QVariant valueOf(const QString& dataFolder, const QString& statement)
{
    QString error;
    QSqlDatabase db = openDatabaseFile(dataFolder + QStringLiteral("/test.dat"), &error);
    QVariant value;
    {
        QSqlQuery query(db);
        if (query.exec(statement) && query.next())
            value = query.value(0);
    }
    closeDatabase(db);
    return value;
}
}

// Each slot builds the sources it needs. The _data slots feed rows to the slot of the same name
// without the suffix.
class BankToolTest : public QObject {
    Q_OBJECT
private slots:
    void shippedSourcesPassTheCheck()
    {
        const QStringList problems = checkSources(QStringLiteral(ECONLAW_SOURCE_DATA));
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    void badQuestionsAreReportedWithTheirLine()
    {
        QTemporaryDir dir;
        const QString root = makeSources(dir, QStringLiteral(
            "id: 1\nchapter: 1\ntype: 单选\nquestion: 题一\nA: a\nB: b\nC: c\nD: d\nanswer: E\n\n"
            "id: 2\nchapter: 9\ntype: 判断\nquestion: 题二\nanswer: C\n\n"
            "id: 1\nchapter: 1\ntype: 填空\nquestion: 题三\nanswer: A\n\n"
            "id: 4\nchapter: 1\ntype: 多选\nA: a\nB: b\nC: c\nD: d\nanswer: AB\npicture: none.png\n"));
        const QStringList problems = checkSources(root);
        const QString all = problems.join('\n');
        QVERIFY2(all.contains(QStringLiteral("q.txt:1: the answer names option E")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("q.txt:15: a true/false answer must be")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("q.txt:11: chapter 9 is not in the list")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("q.txt:19: unknown type")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("id 1 is used twice")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("q.txt:31: picture file \"none.png\" not found")), qPrintable(all));
        QVERIFY2(all.contains(QStringLiteral("q.txt:23: the question text is missing")), qPrintable(all));

        // Nothing is written from bad sources.
        const QString dest = dir.filePath(QStringLiteral("out"));
        // A non-empty problem list means refusal, and the destination folder must not even be
        // created.
        QVERIFY(!buildDataFolder(root, dest).isEmpty());
        QVERIFY(!QFileInfo::exists(dest));
    }

    void checkFindsWhatTheBuildWouldLose_data()
    {
        QTest::addColumn<QString>("questions");
        QTest::addColumn<QString>("problem");
        const QString head = QStringLiteral("id: 1\nchapter: 1\ntype: 判断\n");
        QTest::newRow("question character outside GBK")
            << head + QStringLiteral("question: 笑😀\nanswer: A\n") << QStringLiteral("q.txt:1: the question text holds \"😀\" (U+1f600)");
        QTest::newRow("explanation character outside GBK")
            << head + QStringLiteral("question: 题\nanswer: A\nexplanation: 对✓\n") << QStringLiteral("q.txt:1: the explanation holds \"✓\"");
        QTest::newRow("picture outside the bank folder")
            << head + QStringLiteral("question: 题\nanswer: A\npicture: ../../settings.txt\n")
            << QStringLiteral("q.txt:6: picture \"../../settings.txt\" must be a file inside the bank folder");
        QTest::newRow("picture at an absolute path")
            << head + QStringLiteral("question: 题\nanswer: A\npicture: " ECONLAW_SOURCE_DATA "/settings.txt\n")
            << QStringLiteral("must be a file inside the bank folder");
        QTest::newRow("empty picture")
            << head + QStringLiteral("question: 题\nanswer: A\npicture: empty.png\n") << QStringLiteral("q.txt:6: picture file \"empty.png\" is empty");
    }
    void checkFindsWhatTheBuildWouldLose()
    {
        QFETCH(QString, questions);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        const QString root = makeSources(dir, questions);
        // Written for every row, though only the empty-picture row refers to it.
        writeText(root + QStringLiteral("/banks/b1/empty.png"), QString());
        const QString all = checkSources(root).join('\n');
        QVERIFY2(all.contains(problem), qPrintable(all));
        // Every row here must also stop the build.
        QVERIFY(!buildDataFolder(root, dir.filePath(QStringLiteral("out"))).isEmpty());
    }

    // Only a regular file inside the bank folder is read as a picture, by its real path, up to the
    // size limit; anything else is refused by name, and the build neither hangs nor aborts.
    void picturesAreRegularFilesInsideTheBank_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("problem");   // empty: accepted
        QTest::newRow("link out of the folder") << "link out" << "q.txt:6: picture \"p.png\" must be a file inside the bank folder";
        QTest::newRow("link to a device") << "device" << "q.txt:6: picture \"p.png\" must be a file inside the bank folder";
        QTest::newRow("pipe") << "fifo" << "q.txt:6: picture \"p.png\" is not a regular file";
        QTest::newRow("too large") << "large" << "q.txt:6: picture file \"p.png\" is larger than 8 MiB";
        QTest::newRow("link inside the folder") << "link in" << "";
    }
    void picturesAreRegularFilesInsideTheBank()
    {
        QFETCH(QString, kind);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        // Every row refers to p.png. The rows differ only in what p.png is: secret.txt lies
        // outside src, while real.png lies inside the bank folder.
        const QString root = makeSources(dir, QStringLiteral("id: 1\nchapter: 1\ntype: 判断\nquestion: 题\nanswer: A\npicture: p.png\n"));
        const QString picture = root + QStringLiteral("/banks/b1/p.png");
        writeText(dir.filePath(QStringLiteral("secret.txt")), QStringLiteral("outside"));
        writeText(root + QStringLiteral("/banks/b1/real.png"), QStringLiteral("inside"));
        // A relative link target ("real.png") resolves against the link's own folder, so "link in"
        // stays inside the bank. The /dev/zero link is refused as outside the folder because its
        // real path is checked.
        if (kind == QLatin1String("link out"))
            QVERIFY(QFile::link(dir.filePath(QStringLiteral("secret.txt")), picture));
        else if (kind == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), picture));
        else if (kind == QLatin1String("fifo"))
            QCOMPARE(::mkfifo(QFile::encodeName(picture).constData(), 0600), 0);
        else if (kind == QLatin1String("link in"))
            QVERIFY(QFile::link(QStringLiteral("real.png"), picture));
        else {
            QFile large(picture);
            QVERIFY(large.open(QIODevice::WriteOnly));
            // resize() extends the file to one byte over kMaxPictureBytes without writing the data
            // by hand.
            QVERIFY(large.resize(kMaxPictureBytes + 1));
        }
        const QStringList found = checkSources(root);
        const QString all = found.join('\n');
        // For the accepted link no problem may mention a picture at all.
        if (problem.isEmpty()) {
            QVERIFY2(!all.contains(QStringLiteral("picture")), qPrintable(all));
            return;
        }
        QVERIFY2(all.contains(problem), qPrintable(all));
        QVERIFY(!buildDataFolder(root, dir.filePath(QStringLiteral("out"))).isEmpty());
    }

    void bankHeadersTheBuildCannotHold_data()
    {
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("problem");
        const QString rest = QStringLiteral("subject: 经济法基础\nlist: chapters\n1: 第一章\n");
        QTest::newRow("key of another bank")
            << QStringLiteral("table: 13other\nkey: cpajjf\n") + rest << QStringLiteral("b2/bank.txt: key cpajjf is used by another bank");
        QTest::newRow("the chapter table's name")
            << QStringLiteral("table: zhang\nkey: other\n") + rest << QStringLiteral("b2/bank.txt: table \"zhang\" is a name test.dat keeps for itself");
        QTest::newRow("subject over two lines")
            << QStringLiteral("table: 13other\nkey: other\nsubject: 经济法\n  基础\nlist: chapters\n1: 第一章\n")
            << QStringLiteral("b2/bank.txt:3: \"subject\" must be written on one line");
        QTest::newRow("caption over two lines")
            << QStringLiteral("table: 13other\nkey: other\nsubject: 经济法基础\nlist: chapters\n1: 第一章\n  总论\n")
            << QStringLiteral("b2/bank.txt:5: \"1\" must be written on one line");
        QTest::newRow("blank in the table name")
            << QStringLiteral("table: 13 other\nkey: other\n") + rest << QStringLiteral("b2/bank.txt: table \"13 other\" may hold only letters, digits and _");
    }
    void bankHeadersTheBuildCannotHold()
    {
        QFETCH(QString, header);
        QFETCH(QString, problem);
        QTemporaryDir dir;
        const QString root = makeSources(dir, QStringLiteral("id: 1\nchapter: 1\ntype: 判断\nquestion: 题\nanswer: A\n"));
        writeText(root + QStringLiteral("/banks/b2/bank.txt"), header);
        // b2's questions are valid, so the only problem left is in its header.
        writeText(root + QStringLiteral("/banks/b2/q.txt"), QStringLiteral("id: 1\nchapter: 1\ntype: 判断\nquestion: 题\nanswer: B\n"));
        const QString all = checkSources(root).join('\n');
        QVERIFY2(all.contains(problem), qPrintable(all));
    }

    // The first install builds and reports built. It leaves test.dat, score.dat and both wav
    // files, and no ".building" sibling folder. selnum is then set to 5 on every row. The second
    // install must report no problems, must not build, and must leave the 5 in place.
    void buildWritesEverythingAndInstallNeverReplaces()
    {
        QTemporaryDir dir;
        const QString dest = dir.filePath(QStringLiteral("bin/data"));
        bool built = false;
        QStringList problems = installDataFolder(QStringLiteral(ECONLAW_SOURCE_DATA), dest, &built);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QVERIFY(built);
        for (const char* name : {"test.dat", "score.dat", "mc1.wav", "mc2.wav"})
            QVERIFY2(QFileInfo::exists(dest + QLatin1Char('/') + QLatin1String(name)), name);
        QVERIFY(!QFileInfo::exists(dest + QStringLiteral(".building")));

        QString error;
        QSqlDatabase db = openDatabaseFile(dest + QStringLiteral("/test.dat"), &error);
        QVERIFY2(db.isValid(), qPrintable(error));
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral(R"(update "13cpajjf" set selnum=5)")));
        // finish() ends the query before the connection is closed.
        query.finish();
        closeDatabase(db);

        problems = installDataFolder(QStringLiteral(ECONLAW_SOURCE_DATA), dest, &built);
        QVERIFY(problems.isEmpty());
        QVERIFY(!built);
        db = openDatabaseFile(dest + QStringLiteral("/test.dat"), &error);
        QSqlQuery kept(db);
        // min(selnum) is 5 only if every row still holds the value written above.
        QVERIFY(kept.exec(QStringLiteral(R"(select min(selnum) from "13cpajjf")")) && kept.next());
        QCOMPARE(kept.value(0).toInt(), 5);
        kept.finish();
        closeDatabase(db);
    }

    // A learner who already has a data folder gets new and changed questions without losing what
    // the old ones recorded.
    void updateBringsNewQuestionsAndKeepsProgress()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("bin/data"));
        QString sources = makeSources(dir, threeQuestions(QStringLiteral("旧题干（ ）。")));
        QStringList problems = buildDataFolder(sources, data);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QString error;
        QSqlDatabase db = openDatabaseFile(data + QStringLiteral("/test.dat"), &error);
        // Statistics are given to question 2 only, so the update must carry them across while
        // rewording its text.
        QVERIFY(execute(db, QStringLiteral(R"(update "13cpajjf" set selnum = 7, rightnum = 4, bz = 1, havesel = 1 where id = 2)"), &error));
        closeDatabase(db);

        // Question 2 reworded, 3 dropped, 4 new, a third chapter.
        writeText(sources + QStringLiteral("/banks/b1/q.txt"), threeQuestions(QStringLiteral("新题干（ ）。"), QStringLiteral("4")));
        writeText(sources + QStringLiteral("/banks/b1/bank.txt"),
                  QStringLiteral("table: 13cpajjf\nkey: cpajjf\nsubject: 经济法基础\nlist: chapters\n1: 第一章\n2: 第二章\n3: 第三章\n"));
        // Run 0 adds 4, keeps 1 and 2, and removes 3. Run 1 finds 1, 2 and 4 unchanged, so it
        // reports 0 added, 3 kept and 0 removed.
        for (int run = 0; run < 2; ++run) {   // a second update changes nothing more
            QStringList notes;
            problems = updateDataFolder(sources, data, &notes);
            QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
            QCOMPARE(notes.value(0), run == 0 ? QStringLiteral("13cpajjf: 1 added, 2 kept with their statistics, 1 removed")
                                              : QStringLiteral("13cpajjf: 0 added, 3 kept with their statistics, 0 removed"));
            QCOMPARE(valueOf(data, QStringLiteral(R"(select group_concat(id) from (select id from "13cpajjf" order by id))")).toString(),
                     QStringLiteral("1,2,4"));
            QCOMPARE(valueOf(data, QStringLiteral(R"(select selnum || '/' || rightnum || '/' || bz || '/' || havesel from "13cpajjf" where id = 2)")).toString(),
                     QStringLiteral("7/4/1/1"));
            // The new question 4 starts at 1/1/0.
            QCOMPARE(valueOf(data, QStringLiteral(R"(select selnum || '/' || rightnum || '/' || bz from "13cpajjf" where id = 4)")).toString(),
                     QStringLiteral("1/1/0"));
            // Three caption rows for key cpajjf, now that chapter 3 is listed.
            QCOMPARE(valueOf(data, QStringLiteral("select count(*) from zhang where tbn = 'cpajjf'")).toInt(), 3);
        }
        db = openDatabaseFile(data + QStringLiteral("/test.dat"), &error);
        SourceBank stored;
        // readBank returns an empty string on success. Index 1 is question 2, whose text must be
        // the new one even though its statistics were kept.
        QCOMPARE(readBank(db, QStringLiteral("13cpajjf"), QStringLiteral("cpajjf"), readLocalSettings().questionKey, &stored), QString());
        closeDatabase(db);
        QCOMPARE(stored.questions.at(1).question, QStringLiteral("新题干（ ）。"));
    }

    void updateRefusesWhatWouldHurtTheData()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("bin/data"));
        QString sources = makeSources(dir, threeQuestions(QStringLiteral("旧题干（ ）。")));
        QVERIFY(buildDataFolder(sources, data).isEmpty());
        QStringList notes;

        // A bad source is reported and nothing is written.
        writeText(sources + QStringLiteral("/banks/b1/q.txt"),
                  threeQuestions(QStringLiteral("新题干（ ）。")).replace(QStringLiteral("answer: B"), QStringLiteral("answer: F")));
        QVERIFY(!updateDataFolder(sources, data, &notes).isEmpty());
        // The program running on the folder holds its lock.
        writeText(sources + QStringLiteral("/banks/b1/q.txt"), threeQuestions(QStringLiteral("新题干（ ）。")));
        {
            // tryLock(0) does not wait. The lock is released when the block ends, before the next
            // attempt.
            QLockFile running(dataFolderLockPath(data));
            QVERIFY(running.tryLock(0));
            const QStringList problems = updateDataFolder(sources, data, &notes);
            QVERIFY2(problems.value(0).contains(QStringLiteral("close it first")), qPrintable(problems.join('\n')));
        }
        // Nothing to update.
        QVERIFY(!updateDataFolder(sources, dir.filePath(QStringLiteral("nowhere")), &notes).isEmpty());
        // None of the three refused updates leaves a note.
        QVERIFY(notes.isEmpty());
        // Still three rows and the old wording of question 2. Nothing from the refused updates
        // reached test.dat, not even from the locked attempt, whose sources were valid.
        QCOMPARE(valueOf(data, QStringLiteral(R"(select count(*) from "13cpajjf")")).toInt(), 3);
        QString error;
        QSqlDatabase db = openDatabaseFile(data + QStringLiteral("/test.dat"), &error);
        SourceBank stored;
        QCOMPARE(readBank(db, QStringLiteral("13cpajjf"), QStringLiteral("cpajjf"), readLocalSettings().questionKey, &stored), QString());
        closeDatabase(db);
        QCOMPARE(stored.questions.at(1).question, QStringLiteral("旧题干（ ）。"));
    }

    // Letters A to E become digits 1 to 5 in any case ("c" gives "3"). Multiple-choice letters are
    // sorted and blanks dropped, so "DA B" gives "124". For type 3, 正确 gives 1 and B gives 2. Two
    // letters on a single choice, or a letter past E, give "" with a problem.
    void answersAreStoredAsDigits_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("digits");
        QTest::newRow("single") << 1 << "c" << "3";
        QTest::newRow("multiple, any order") << 2 << "DA B" << "124";
        QTest::newRow("true") << 3 << "正确" << "1";
        QTest::newRow("false as letter") << 3 << "B" << "2";
        QTest::newRow("case") << 5 << "A" << "1";
        QTest::newRow("two letters for single") << 1 << "AB" << "";
        QTest::newRow("letter beyond E") << 2 << "AF" << "";
    }
    void answersAreStoredAsDigits()
    {
        QFETCH(int, type);
        QFETCH(QString, text);
        QFETCH(QString, digits);
        QString problem;
        QCOMPARE(parseAnswerText(text, type, &problem), digits);
        // A problem is set exactly when no digits come back.
        QCOMPARE(problem.isEmpty(), !digits.isEmpty());
    }
};

// Only files and the database are used, so no GUI application object is needed.
QTEST_GUILESS_MAIN(BankToolTest)
#include "test_bank_tool.moc"
