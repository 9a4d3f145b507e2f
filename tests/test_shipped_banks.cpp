#include "core/ExamScoring.h"
#include "bankdata/BankFiles.h"
#include "bankdata/BankShape.h"
#include "bankdata/BankSource.h"
#include "bankdata/DataBuild.h"
#include "store/Database.h"
#include "store/LocalSettings.h"
#include "store/QuestionTypes.h"

#include <QTemporaryDir>
#include <QtTest>
#include <functional>

// The shipped banks are what a learner studies from: they must keep the shape of today's exam, and
// a paper or a mock exam marked with the shipped settings must come to 100 points.

namespace {
SourceBank shippedBank(const QString& table)
{
    SourceBank bank;
    QStringList problems;
    for (const QString& folder : bankFolders(QStringLiteral(ECONLAW_SOURCE_DATA)))
        if (folder.endsWith(QLatin1Char('/') + table)) {
            if (!parseBankFolder(folder, &bank, &problems))
                qWarning() << problems;
        }
    return bank;
}

AppSettings shippedSettings()
{
    AppSettings settings;
    QStringList problems;
    if (!parseSettingsFile(QStringLiteral(ECONLAW_SOURCE_DATA "/settings.txt"), &settings, &problems))
        qWarning() << problems;
    return settings;
}

// Every position answered with its key.
float allRightScore(const std::vector<int>& typeByPosition, const AppSettings& settings)
{
    AnswerList answers;
    const int size = static_cast<int>(typeByPosition.size()) - 1;
    for (int position = 1; position <= size; ++position)
        answers.set(position, QStringLiteral("1"));
    return markScore(typeByPosition, answers, answers, size, settings.DF, settings.QF);
}

using Mutation = std::function<void(SourceBank&)>;
SourceQuestion& firstOfType(SourceBank& bank, int type)
{
    for (SourceQuestion& q : bank.questions)
        if (q.type == type)
            return q;
    return bank.questions.front();
}
}  // namespace

Q_DECLARE_METATYPE(Mutation)

class ShippedBanksTest : public QObject {
    Q_OBJECT
private slots:
    // Measured on what the build writes, so that the learner's test.dat has the shape, not only the sources.
    void builtChapterBankHasTheExamShape()
    {
        QTemporaryDir dir;
        const QString data = dir.filePath(QStringLiteral("data"));
        const QStringList problems = buildDataFolder(QStringLiteral(ECONLAW_SOURCE_DATA), data);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
        QString error;
        QSqlDatabase db = openDatabaseFile(data + QStringLiteral("/test.dat"), &error);
        std::vector<SourceBank> banks;
        error = readAllBanks(db, readLocalSettings().questionKey, &banks);
        closeDatabase(db);
        QCOMPARE(error, QString());
        QCOMPARE(banks.size(), size_t(2));
        for (const SourceBank& bank : banks) {
            QCOMPARE(bank.questions.size(), shippedBank(bank.table).questions.size());
            const QStringList shape = bank.papers ? paperBankShapeProblems(bank) : chapterBankShapeProblems(bank);
            QVERIFY2(shape.isEmpty(), qPrintable(bank.table + QLatin1Char('\n') + shape.join('\n')));
        }
    }

    void paperBankHasTheExamShapeAndRepeatsNoChapterQuestion()
    {
        const SourceBank papers = shippedBank(QStringLiteral("12zjztsjjjf"));
        QVERIFY(!papers.questions.empty());
        QStringList problems = paperBankShapeProblems(papers);
        problems << sharedQuestionTexts(shippedBank(QStringLiteral("13cpajjf")), papers);
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join('\n')));
    }

    // The rules must notice a bank that breaks them: start from the shipped bank, break one thing.
    void shapeRulesNoticeABrokenBank_data()
    {
        QTest::addColumn<Mutation>("mutation");
        QTest::addColumn<QString>("expected");
        QTest::newRow("fifth option") << Mutation([](SourceBank& b) { firstOfType(b, kMultipleChoice).E = QStringLiteral("E项"); })
                                      << QStringLiteral("options");
        QTest::newRow("single-key multiple choice")
            << Mutation([](SourceBank& b) { firstOfType(b, kMultipleChoice).answer = QStringLiteral("2"); })
            << QStringLiteral("single key");
        QTest::newRow("no explanation") << Mutation([](SourceBank& b) { b.questions.back().explanation.clear(); })
                                        << QStringLiteral("has no explanation");
        QTest::newRow("same text twice")
            << Mutation([](SourceBank& b) { b.questions[1].question = b.questions[0].question; })
            << QStringLiteral("have the same text");
        QTest::newRow("case without material")
            << Mutation([](SourceBank& b) { firstOfType(b, kCaseAnalysis).hasPicture = false; })
            << QStringLiteral("needs its material");
        QTest::newRow("material page without its sub-questions") << Mutation([](SourceBank& b) {
            SourceQuestion& q = firstOfType(b, kCaseAnalysis);
            q.picture = q.picture.left(q.picture.indexOf("<h4>"));
        }) << QStringLiteral("does not show its sub-questions");
        QTest::newRow("true/false all true") << Mutation([](SourceBank& b) {
            for (SourceQuestion& q : b.questions)
                if (q.type == kTrueFalse && q.chapter == 3)
                    q.answer = QStringLiteral("1");
        }) << QStringLiteral("chapter 3: 100.0 % of the true/false answers are 正确");
        QTest::newRow("a chapter left out") << Mutation([](SourceBank& b) {
            std::erase_if(b.questions, [](const SourceQuestion& q) { return q.chapter == 7; });
        }) << QStringLiteral("chapter 7 holds 0.0 %");
    }
    void shapeRulesNoticeABrokenBank()
    {
        QFETCH(Mutation, mutation);
        QFETCH(QString, expected);
        SourceBank bank = shippedBank(QStringLiteral("13cpajjf"));
        QVERIFY(!bank.questions.empty());
        QVERIFY(chapterBankShapeProblems(bank).filter(expected).isEmpty());
        mutation(bank);
        const QStringList problems = chapterBankShapeProblems(bank);
        QVERIFY2(!problems.filter(expected).isEmpty(), qPrintable(problems.join('\n')));
    }

    void everyShippedPaperScoresOneHundredWithTheShippedSettings()
    {
        const SourceBank papers = shippedBank(QStringLiteral("12zjztsjjjf"));
        const AppSettings settings = shippedSettings();
        std::map<int, std::vector<int>> typesByPaper;
        for (const SourceQuestion& q : papers.questions) {
            auto& types = typesByPaper[q.paper];
            if (types.empty())
                types.push_back(0);   // positions count from 1
            types.push_back(q.type);
        }
        QVERIFY(typesByPaper.size() >= 4);
        for (const auto& [paper, types] : typesByPaper)
            QCOMPARE(allRightScore(types, settings), 100.0f);
    }

    void aMockExamWithTheShippedSettingsScoresOneHundred()
    {
        const AppSettings settings = shippedSettings();
        QCOMPARE(settings.Tt, 75);
        QCOMPARE(settings.QF, 0.0f);
        std::vector<int> types{0};
        for (size_t slot = 0; slot < kCountedTypes.size(); ++slot)
            types.insert(types.end(), static_cast<size_t>(settings.MN[slot]), kCountedTypes[slot]);
        QCOMPARE(allRightScore(types, settings), 100.0f);
    }
};

QTEST_GUILESS_MAIN(ShippedBanksTest)
#include "test_shipped_banks.moc"
