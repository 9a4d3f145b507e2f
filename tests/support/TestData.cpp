#include "support/TestData.h"

#include "core/AutomaticBackups.h"

#include "platform/Forms.h"
#include "app/Navigator.h"
#include "core/RunState.h"
#include "platform/Look.h"
#include "bankdata/BankFiles.h"
#include "store/Database.h"
#include "store/LocalSettings.h"
#include "store/ProgramFolder.h"
#include "store/QuestionTypes.h"
#include "support/FakePlatform.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QSqlQuery>
#include <QStandardPaths>

SourceQuestion makeQuestion(int id, int type, int chapter, const QString& answer)
{
    SourceQuestion q;
    q.id = id;
    q.type = type;
    q.chapter = chapter;
    q.question = QStringLiteral("第%1题的题目文字").arg(id);
    if (type == kSingleChoice || type == kMultipleChoice || type == kOldCaseAnalysis) {
        q.A = QStringLiteral("选项A%1").arg(id);
        q.B = QStringLiteral("选项B%1").arg(id);
        q.C = QStringLiteral("选项C%1").arg(id);
        q.D = QStringLiteral("选项D%1").arg(id);
    }
    q.answer = answer;
    q.explanation = QStringLiteral("第%1题的解析").arg(id);
    q.origin = QStringLiteral("fixture id %1").arg(id);
    return q;
}

SourceQuestion withHistory(SourceQuestion q, int selnum, int rightnum, bool marked)
{
    q.selnum = selnum;
    q.rightnum = rightnum;
    q.marked = marked;
    return q;
}

SourceBank standardChapterBank()
{
    SourceBank bank;
    bank.table = QStringLiteral("13cpajjf");
    bank.key = QStringLiteral("cpajjf");
    bank.subject = QStringLiteral("经济法基础");
    bank.captions = {QStringLiteral("第一章 总论"), QStringLiteral("第二章 会计法律制度"), QStringLiteral("第三章 支付结算法律制度")};
    for (int chapter = 1; chapter <= 3; ++chapter) {
        const int base = chapter * 100;
        bank.questions.push_back(makeQuestion(base + 1, kSingleChoice, chapter, QStringLiteral("1")));
        bank.questions.push_back(makeQuestion(base + 2, kSingleChoice, chapter, QStringLiteral("2")));
        bank.questions.push_back(makeQuestion(base + 3, kSingleChoice, chapter, QStringLiteral("3")));
        bank.questions.push_back(makeQuestion(base + 4, kSingleChoice, chapter, QStringLiteral("4")));
        bank.questions.push_back(makeQuestion(base + 5, kMultipleChoice, chapter, QStringLiteral("124")));
        bank.questions.push_back(makeQuestion(base + 6, kMultipleChoice, chapter, QStringLiteral("13")));
        bank.questions.push_back(makeQuestion(base + 7, kTrueFalse, chapter, QStringLiteral("1")));
        bank.questions.push_back(makeQuestion(base + 8, kTrueFalse, chapter, QStringLiteral("2")));
        SourceQuestion caseQuestion = makeQuestion(base + 9, kCaseAnalysis, chapter, QStringLiteral("1"));
        caseQuestion.hasPicture = true;
        caseQuestion.picture = QByteArrayLiteral("<html><body><p>案例材料</p></body></html>");
        bank.questions.push_back(caseQuestion);
        bank.questions.push_back(makeQuestion(base + 10, kComposite, chapter, QStringLiteral("1")));
    }
    return bank;
}

SourceBank standardPaperBank()
{
    SourceBank bank;
    bank.table = QStringLiteral("12zjztsjjjf");
    bank.key = QStringLiteral("ztsjjjf");
    bank.subject = QStringLiteral("经济法试卷");
    bank.papers = true;
    bank.captions = {QStringLiteral("模拟试卷一"), QStringLiteral("模拟试卷二")};
    for (int paper = 1; paper <= 2; ++paper) {
        const int base = 1000 * paper;
        const int types[] = {kSingleChoice, kSingleChoice, kMultipleChoice, kTrueFalse, kTrueFalse, kCaseAnalysis, kComposite};
        const char* answers[] = {"2", "3", "13", "1", "2", "1", "1"};
        for (int i = 0; i < 7; ++i) {
            SourceQuestion q = makeQuestion(base + i + 1, types[i], 1, QString::fromLatin1(answers[i]));
            q.paper = paper;
            bank.questions.push_back(q);
        }
    }
    return bank;
}

AppSettings standardSettings()
{
    AppSettings settings;
    settings.SoftName = QStringLiteral("经济法基础学习系统");
    settings.MyTel = QStringLiteral("勤思软件工作室");
    settings.MyEmail = QStringLiteral("联系我们：qinsi-study@example.com");
    settings.MyShop = QStringLiteral("https://www.example.com/qinsi/shop");
    settings.MyTx = QStringLiteral("https://www.example.com/qinsi/contact");
    settings.MyQQ = QStringLiteral("https://www.example.com/qinsi/");
    return settings;
}

TestFolder::TestFolder(const std::vector<SourceBank>& banks, const AppSettings& settings)
{
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no temporary folder");
        return;
    }
    QDir(dir_.path()).mkpath(QStringLiteral("data"));
    setProgramFolderOverride(dir_.path());
    const LocalSettings keys = readLocalSettings();
    error_ = createQuestionDb(questionDbPath(), banks, keys.questionKey);
    if (error_.isEmpty())
        error_ = createScoreDb(scoreDbPath(), settings, keys.settingsKey);
}

TestFolder::~TestFolder()
{
    // Snapshots taken in the background read the folder: it goes only after them.
    waitForBackups();
    closeDatabase(questions_);
    closeDatabase(scores_);
    setProgramFolderOverride(QString());
}

QSqlDatabase& TestFolder::questions()
{
    if (!questions_.isValid())
        questions_ = openDatabaseFile(questionDbPath());
    return questions_;
}

QSqlDatabase& TestFolder::scores()
{
    if (!scores_.isValid())
        scores_ = openDatabaseFile(scoreDbPath());
    return scores_;
}

namespace {
QVariant firstValue(const QSqlDatabase& db, const QString& statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement) || !query.next())
        return {};
    return query.value(0);
}
}

QVariant TestFolder::questionValue(const QString& statement) { return firstValue(questions(), statement); }
QVariant TestFolder::scoreValue(const QString& statement) { return firstValue(scores(), statement); }

bool TestFolder::executeOnQuestions(const QString& statement)
{
    QSqlQuery query(questions());
    return query.exec(statement);
}

FakePlatform& resetProgram()
{
    static bool once = [] {
        QStandardPaths::setTestModeEnabled(true);
        installFontSubstitutions();
        installNavigator();
        return true;
    }();
    Q_UNUSED(once);
    forms().unloadAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetRunState();
    return installFakePlatform();
}
