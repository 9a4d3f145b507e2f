#include "bankdata/SourceWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <map>

namespace {

bool writeUtf8(const QString& path, const QString& text)
{
    QFile file(path);
    const QByteArray bytes = text.toUtf8();
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

std::vector<SourceQuestion> sortedById(std::vector<SourceQuestion> questions)
{
    std::stable_sort(questions.begin(), questions.end(),
                     [](const SourceQuestion& a, const SourceQuestion& b) { return a.id < b.id; });
    return questions;
}

// Which field of a question did not come back as written; empty when all did.
QString firstDifference(const SourceQuestion& a, const SourceQuestion& b)
{
    if (a.id != b.id) return QStringLiteral("id");
    if (a.type != b.type) return QStringLiteral("type");
    if (a.chapter != b.chapter) return QStringLiteral("chapter");
    if (a.paper != b.paper) return QStringLiteral("paper");
    if (a.question != b.question) return QStringLiteral("question text");
    if (a.A != b.A) return QStringLiteral("option A");
    if (a.B != b.B) return QStringLiteral("option B");
    if (a.C != b.C) return QStringLiteral("option C");
    if (a.D != b.D) return QStringLiteral("option D");
    if (a.E != b.E) return QStringLiteral("option E");
    if (a.answer != b.answer) return QStringLiteral("answer");
    if (a.explanation != b.explanation) return QStringLiteral("explanation");
    return {};
}

// Writes the question files of the bank into folder (which holds nothing else of the bank yet).
bool writeQuestionFiles(const SourceBank& bank, const QString& folder, QStringList* names)
{
    std::map<int, std::vector<const SourceQuestion*>> byNumber;
    for (const SourceQuestion& q : bank.questions)
        byNumber[bank.papers ? q.paper : q.chapter].push_back(&q);
    for (const auto& [number, questions] : byNumber) {
        const QString name = QStringLiteral("%1%2.txt")
                                 .arg(bank.papers ? QStringLiteral("paper") : QStringLiteral("ch"))
                                 .arg(number, 2, 10, QLatin1Char('0'));
        QString text;
        if (number >= 1 && number <= bank.captions.size())
            text += QStringLiteral("# ") + bank.captions.at(number - 1) + QStringLiteral("\n\n");
        for (const SourceQuestion* q : questions) {
            SourceQuestion plain = *q;
            plain.pictureFile.clear();
            plain.hasPicture = false;
            text += formatQuestionBlock(plain, bank.papers) + QLatin1Char('\n');
        }
        if (!writeUtf8(folder + QLatin1Char('/') + name, text))
            return false;
        *names << name;
    }
    return true;
}

// Reads the written bank back as the build would and compares it with what was meant.
QStringList verifyWritten(const SourceBank& bank, const QString& folder)
{
    SourceBank written;
    QStringList problems;
    parseBankFolder(folder, &written, &problems);
    problems << checkBank(written);
    if (!problems.isEmpty())
        return problems;
    const std::vector<SourceQuestion> meant = sortedById(bank.questions);
    const std::vector<SourceQuestion> read = sortedById(written.questions);
    if (meant.size() != read.size())
        return {QStringLiteral("%1: %2 questions were written, %3 read back").arg(folder).arg(meant.size()).arg(read.size())};
    for (size_t i = 0; i < meant.size(); ++i) {
        const QString field = firstDifference(meant[i], read[i]);
        if (!field.isEmpty())
            problems << QStringLiteral("%1: the %2 cannot be written in the readable form as it stands").arg(meant[i].origin, field);
    }
    return problems;
}

}  // namespace

QStringList questionFiles(const QString& folder)
{
    QStringList files = QDir(folder).entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    files.removeAll(QStringLiteral("bank.txt"));
    return files;
}

QStringList writeBankSource(const SourceBank& bank, const QString& folder, bool replaceQuestions, QStringList* notes)
{
    const QFileInfo target(folder);
    const QString headerPath = folder + QStringLiteral("/bank.txt");
    const bool bankFolder = QFileInfo::exists(headerPath);
    const QStringList oldFiles = bankFolder ? questionFiles(folder) : QStringList();
    if (target.exists() && !target.isDir())
        return {QStringLiteral("%1 is a file, not a folder").arg(folder)};
    if (target.exists() && !bankFolder && !QDir(folder).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        return {QStringLiteral("%1 is not empty and holds no bank.txt: choose a new folder").arg(folder)};
    if (!oldFiles.isEmpty() && !replaceQuestions)
        return {QStringLiteral("%1 already holds questions (%2): add --replace to replace them").arg(folder, oldFiles.join(QStringLiteral(", ")))};

    const QString parent = target.absolutePath();
    if (!QDir().mkpath(parent))
        return {QStringLiteral("%1 cannot be created").arg(parent)};
    QTemporaryDir temporary(parent + QStringLiteral("/.") + target.fileName() + QStringLiteral("-writing-XXXXXX"));
    if (!temporary.isValid())
        return {QStringLiteral("no temporary folder can be made in %1").arg(parent)};

    const bool headerWritten = bankFolder ? QFile::copy(headerPath, temporary.filePath(QStringLiteral("bank.txt")))
                                          : writeUtf8(temporary.filePath(QStringLiteral("bank.txt")), formatBankHeader(bank));
    QStringList names;
    if (!headerWritten || !writeQuestionFiles(bank, temporary.path(), &names))
        return {QStringLiteral("the bank cannot be written in %1").arg(temporary.path())};
    if (const QStringList problems = verifyWritten(bank, temporary.path()); !problems.isEmpty())
        return problems;

    if (!bankFolder) {
        if (target.exists() && !QDir().rmdir(folder))
            return {QStringLiteral("%1 cannot be replaced").arg(folder)};
        if (!QDir().rename(temporary.path(), folder))
            return {QStringLiteral("%1 cannot be moved to %2").arg(temporary.path(), folder)};
        *notes << QStringLiteral("wrote %1 with bank.txt and %2").arg(folder, names.join(QStringLiteral(", ")));
        return {};
    }
    for (const QString& name : oldFiles)
        if (!QFile::remove(folder + QLatin1Char('/') + name))
            return {QStringLiteral("%1/%2 cannot be removed").arg(folder, name)};
    for (const QString& name : names) {
        if (!QFile::rename(temporary.filePath(name), folder + QLatin1Char('/') + name)) {
            temporary.setAutoRemove(false);
            return {QStringLiteral("%1 cannot be moved into %2; the new question files are kept in %3")
                        .arg(temporary.filePath(name), folder, temporary.path())};
        }
    }
    if (!oldFiles.isEmpty())
        *notes << QStringLiteral("replaced %1 in %2").arg(oldFiles.join(QStringLiteral(", ")), folder);
    *notes << QStringLiteral("wrote %1 into %2, keeping its bank.txt").arg(names.join(QStringLiteral(", ")), folder);
    return {};
}
