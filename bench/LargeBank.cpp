#include "LargeBank.h"

#include "bankdata/BankFiles.h"
#include "bankdata/BankSource.h"
#include "store/LocalSettings.h"
#include "store/ProgramFolder.h"
#include "store/QuestionTypes.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>
#include <random>

namespace {
QString repeatText(const QString& piece, int length)
{
    QString text;
    while (text.size() < length)
        text += piece;
    return text.left(length);
}
}

QString prepareLargeBank(const LargeBankOptions& options)
{
    // Removed when the benchmark program ends (the bank takes about 200 MB).
    static std::unique_ptr<QTemporaryDir> dir;
    if (dir) {
        setProgramFolderOverride(dir->path());
        return dir->path();
    }
    dir = std::make_unique<QTemporaryDir>();
    QDir(dir->path()).mkpath(QStringLiteral("data"));
    setProgramFolderOverride(dir->path());

    int questions = options.questions;
    if (const int fromEnvironment = qEnvironmentVariableIntValue("ECONLAW_BENCH_QUESTIONS"); fromEnvironment > 0)
        questions = fromEnvironment;
    std::fprintf(stderr, "large bank: %d questions\n", questions);
    std::mt19937 random(options.seed);
    std::uniform_int_distribution<int> percent(0, 99);
    SourceBank bank;
    bank.table = QStringLiteral("13cpajjf");
    bank.key = QStringLiteral("cpajjf");
    bank.subject = QStringLiteral("经济法基础");
    for (int c = 1; c <= options.chapters; ++c)
        bank.captions << QStringLiteral("第%1章").arg(c);
    const QString questionPiece = QStringLiteral("根据支付结算法律制度的规定，下列关于票据行为的表述中，正确的是");
    const QString explanationPiece = QStringLiteral("本题考查票据行为的成立要件：行为人须具有票据能力，意思表示真实，内容合法并符合法定形式。");
    QByteArray picture(12 * 1024, 'x');
    picture.prepend("<html><body><p>");
    bank.questions.reserve(static_cast<size_t>(questions));
    for (int id = 1; id <= questions; ++id) {
        SourceQuestion q;
        q.id = id;
        q.chapter = 1 + (id - 1) % options.chapters;
        const int roll = percent(random);
        q.type = roll < 45 ? kSingleChoice : roll < 75 ? kMultipleChoice : roll < 92 ? kTrueFalse : roll < 98 ? kCaseAnalysis : kComposite;
        q.question = repeatText(questionPiece, 60 + percent(random));
        if (q.type == kSingleChoice || q.type == kMultipleChoice) {
            q.A = QStringLiteral("票据行为一经成立即具有法律效力");
            q.B = QStringLiteral("出票人必须在票据上签章");
            q.C = QStringLiteral("背书不得附有条件");
            q.D = QStringLiteral("保证人应当在票据上记载保证字样");
        }
        q.answer = q.type == kMultipleChoice ? QStringLiteral("124") : QString::number(1 + roll % (q.type == kSingleChoice ? 4 : 2));
        q.explanation = repeatText(explanationPiece, 120 + 2 * percent(random));
        if (id % 50 == 0) {
            q.hasPicture = true;
            q.picture = picture;
        }
        // Statistics as after some months of practice.
        const int done = percent(random) < 60 ? percent(random) % 6 : 0;
        q.selnum = 1 + done;
        q.rightnum = 1 + (done > 0 ? percent(random) % (done + 1) : 0);
        q.marked = percent(random) < 3;
        q.origin = QStringLiteral("generated");
        bank.questions.push_back(std::move(q));
    }
    const LocalSettings keys = readLocalSettings();
    QString error = createQuestionDb(questionDbPath(), {bank}, keys.questionKey);
    AppSettings settings;
    settings.MyTel = QStringLiteral("勤思软件工作室");
    if (error.isEmpty())
        error = createScoreDb(scoreDbPath(), settings, keys.settingsKey);
    if (!error.isEmpty()) {
        std::fprintf(stderr, "large bank: %s\n", qPrintable(error));
        return {};
    }
    return dir->path();
}
