#include "bankdata/BankSource.h"

#include "store/Codec.h"
#include "store/QuestionTypes.h"
#include "store/Statements.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>
#include <map>

namespace {

struct Field {
    QString name;
    QString value;
    int line = 0;
};

struct Block {
    std::vector<Field> fields;
    int firstLine = 0;
};

// Splits a file into blocks of "name: value" fields.
bool readBlocks(const QString& path, std::vector<Block>* blocks, QStringList* problems)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *problems << QStringLiteral("%1: cannot be read").arg(path);
        return false;
    }
    QByteArray bytes = file.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        *problems << QStringLiteral("%1: is not UTF-8 text").arg(path);
    const QStringList lines = text.split(QLatin1Char('\n'));
    Block current;
    auto finish = [&]() {
        if (!current.fields.empty())
            blocks->push_back(current);
        current = Block();
    };
    bool ok = true;
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines.at(i);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        const int lineNumber = i + 1;
        if (line.trimmed().isEmpty()) {
            finish();
            continue;
        }
        if (line.startsWith(QLatin1Char('#')))
            continue;
        if (line.at(0) == QLatin1Char(' ') || line.at(0) == QLatin1Char('\t')) {
            if (current.fields.empty()) {
                *problems << QStringLiteral("%1:%2: continuation line without a field above").arg(path).arg(lineNumber);
                ok = false;
                continue;
            }
            current.fields.back().value += QLatin1Char('\n') + line.trimmed();
            continue;
        }
        const qsizetype colon = line.indexOf(QLatin1Char(':'));
        if (colon <= 0) {
            *problems << QStringLiteral("%1:%2: expected \"name: value\"").arg(path).arg(lineNumber);
            ok = false;
            continue;
        }
        if (current.fields.empty())
            current.firstLine = lineNumber;
        current.fields.push_back({line.left(colon).trimmed(), line.mid(colon + 1).trimmed(), lineNumber});
    }
    finish();
    return ok;
}

bool parseInt(const QString& text, int* value)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (ok)
        *value = n;
    return ok;
}

QString where(const QString& path, int line) { return QStringLiteral("%1:%2").arg(path).arg(line); }

// A picture is a regular file inside the bank folder, checked by its real path: a bank handed on
// by someone else cannot make the build read files from elsewhere on the machine (a symbolic link
// out of the folder, a device), hang on a pipe, or swallow a file too large for a picture.
void readPicture(const QDir& dir, SourceQuestion* q, const QString& at, QStringList* problems)
{
    const QString bankFolder = QDir::cleanPath(dir.absolutePath());
    const QString path = QDir::cleanPath(dir.absoluteFilePath(q->pictureFile));
    const QString outside = at + QStringLiteral(": picture \"%1\" must be a file inside the bank folder").arg(q->pictureFile);
    if (QDir::isAbsolutePath(q->pictureFile) || !path.startsWith(bankFolder + QLatin1Char('/'))) {
        *problems << outside;
        return;
    }
    const QFileInfo link(path);
    if (!link.exists()) {
        *problems << at + QStringLiteral(": picture file \"%1\" not found").arg(q->pictureFile);
        return;
    }
    const QString realBank = QFileInfo(bankFolder).canonicalFilePath();
    const QFileInfo real(link.canonicalFilePath());
    if (realBank.isEmpty() || !real.filePath().startsWith(realBank + QLatin1Char('/'))) {
        *problems << outside + QStringLiteral(" (it leads to %1)").arg(real.filePath());
        return;
    }
    if (!real.isFile()) {
        *problems << at + QStringLiteral(": picture \"%1\" is not a regular file").arg(q->pictureFile);
        return;
    }
    if (real.size() > kMaxPictureBytes) {
        *problems << at + QStringLiteral(": picture file \"%1\" is larger than %2 MiB").arg(q->pictureFile).arg(kMaxPictureBytes / (1024 * 1024));
        return;
    }
    QFile picture(real.filePath());
    if (!picture.open(QIODevice::ReadOnly)) {
        *problems << at + QStringLiteral(": picture file \"%1\" cannot be read: %2").arg(q->pictureFile, picture.errorString());
        return;
    }
    q->picture = picture.read(kMaxPictureBytes + 1);   // the file may grow after it was looked at
    if (q->picture.size() > kMaxPictureBytes) {
        q->picture.clear();
        *problems << at + QStringLiteral(": picture file \"%1\" is larger than %2 MiB").arg(q->pictureFile).arg(kMaxPictureBytes / (1024 * 1024));
        return;
    }
    if (q->picture.isEmpty()) {
        *problems << at + QStringLiteral(": picture file \"%1\" is empty").arg(q->pictureFile);
        return;
    }
    q->hasPicture = true;
}

}  // namespace

int parseTypeName(const QString& text)
{
    const QString name = text.trimmed();
    for (const QuestionType& type : kQuestionTypes)
        if (name == QString::number(type.code) || name == QString::fromUtf8(type.sourceName)
            || name == QString::fromUtf8(type.longName))
            return type.code;
    return 0;
}

QString parseAnswerText(const QString& text, int type, QString* problem)
{
    const QString answer = text.trimmed();
    if (type == kTrueFalse) {
        if (answer == QStringLiteral("正确") || answer.compare(QStringLiteral("A"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("1");
        if (answer == QStringLiteral("错误") || answer.compare(QStringLiteral("B"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("2");
        *problem = QStringLiteral("a true/false answer must be 正确, 错误, A or B, not \"%1\"").arg(answer);
        return {};
    }
    if (type == kCaseAnalysis || type == kComposite) {
        if (answer == QStringLiteral("会做") || answer.compare(QStringLiteral("A"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("1");
        if (answer == QStringLiteral("不会") || answer.compare(QStringLiteral("B"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("2");
        *problem = QStringLiteral("a case answer is the expected self-assessment, A (会做) or B (不会), not \"%1\"").arg(answer);
        return {};
    }
    QSet<int> digits;
    for (QChar c : answer) {
        if (c == QLatin1Char(',') || c == QLatin1Char(' ') || c == QChar(0x3001) || c == QChar(0xFF0C))
            continue;
        const QChar upper = c.toUpper();
        if (upper < QLatin1Char('A') || upper > QLatin1Char('E')) {
            *problem = QStringLiteral("answer \"%1\" holds \"%2\", which is not an option letter A to E").arg(answer, QString(c));
            return {};
        }
        digits.insert(upper.unicode() - 'A' + 1);
    }
    if (digits.isEmpty()) {
        *problem = QStringLiteral("the answer is missing");
        return {};
    }
    if (type == kSingleChoice && digits.size() != 1) {
        *problem = QStringLiteral("a single-choice answer must be one letter, not \"%1\"").arg(answer);
        return {};
    }
    QString result;
    for (int d = 1; d <= 5; ++d)
        if (digits.contains(d))
            result += QString::number(d);
    return result;
}

QString answerLetters(const QString& digits)
{
    QString letters;
    for (QChar c : digits)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('5'))
            letters += QChar(u'A' + (c.unicode() - u'1'));
    return letters;
}

QString typeName(int type)
{
    if (const QuestionType* known = questionType(type))
        return QString::fromUtf8(known->sourceName);
    return QString::number(type);
}

QString answerText(int type, const QString& digits)
{
    if (type == kTrueFalse && digits == QStringLiteral("1"))
        return QStringLiteral("正确");
    if (type == kTrueFalse && digits == QStringLiteral("2"))
        return QStringLiteral("错误");
    return answerLetters(digits);
}

bool parseBankHeader(const QString& path, SourceBank* bank, QStringList* problems)
{
    const int problemsBefore = static_cast<int>(problems->size());
    std::vector<Block> header;
    readBlocks(path, &header, problems);
    for (const Block& block : header) {
        for (const Field& field : block.fields) {
            // The subject and the captions are shown on one line (window titles, chapter labels) and
            // the exchange files hold them so; a continuation line would be lost on the way back.
            if (field.value.contains(QLatin1Char('\n'))) {
                *problems << where(path, field.line) + QStringLiteral(": \"%1\" must be written on one line").arg(field.name);
                continue;
            }
            if (field.name == QStringLiteral("table"))
                bank->table = field.value;
            else if (field.name == QStringLiteral("key"))
                bank->key = field.value;
            else if (field.name == QStringLiteral("subject"))
                bank->subject = field.value;
            else if (field.name == QStringLiteral("list")) {
                if (field.value == QStringLiteral("papers"))
                    bank->papers = true;
                else if (field.value != QStringLiteral("chapters"))
                    *problems << where(path, field.line) + QStringLiteral(": list must be chapters or papers");
            } else {
                int number = 0;
                if (parseInt(field.name, &number) && number == bank->captions.size() + 1)
                    bank->captions << field.value;
                else
                    *problems << where(path, field.line)
                                     + QStringLiteral(": unknown field \"%1\" (list rows are numbered 1, 2, 3 … in order)").arg(field.name);
            }
        }
    }
    if (bank->table.isEmpty() || bank->key.isEmpty() || bank->subject.isEmpty())
        *problems << path + QStringLiteral(": table, key and subject are required");
    return problems->size() == problemsBefore;
}

bool parseBankFolder(const QString& folder, SourceBank* bank, QStringList* problems)
{
    const int problemsBefore = static_cast<int>(problems->size());
    *bank = SourceBank();
    bank->folder = folder;
    parseBankHeader(folder + QStringLiteral("/bank.txt"), bank, problems);

    const QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        if (name == QStringLiteral("bank.txt"))
            continue;
        const QString path = dir.filePath(name);
        std::vector<Block> blocks;
        readBlocks(path, &blocks, problems);
        for (const Block& block : blocks) {
            SourceQuestion q;
            q.origin = where(path, block.firstLine);
            QString answerText;
            int answerLine = block.firstLine;
            for (const Field& field : block.fields) {
                const QString& n = field.name;
                const QString at = where(path, field.line);
                if (n == QStringLiteral("id")) {
                    if (!parseInt(field.value, &q.id) || q.id <= 0)
                        *problems << at + QStringLiteral(": id must be a positive number");
                } else if (n == QStringLiteral("chapter")) {
                    if (!parseInt(field.value, &q.chapter))
                        *problems << at + QStringLiteral(": chapter must be a number");
                } else if (n == QStringLiteral("paper")) {
                    if (!parseInt(field.value, &q.paper))
                        *problems << at + QStringLiteral(": paper must be a number");
                } else if (n == QStringLiteral("type")) {
                    q.type = parseTypeName(field.value);
                    if (q.type == 0)
                        *problems << at + QStringLiteral(": unknown type \"%1\"").arg(field.value);
                } else if (n == QStringLiteral("question")) {
                    q.question = field.value;
                } else if (n == QStringLiteral("A")) {
                    q.A = field.value;
                } else if (n == QStringLiteral("B")) {
                    q.B = field.value;
                } else if (n == QStringLiteral("C")) {
                    q.C = field.value;
                } else if (n == QStringLiteral("D")) {
                    q.D = field.value;
                } else if (n == QStringLiteral("E")) {
                    q.E = field.value;
                } else if (n == QStringLiteral("answer")) {
                    answerText = field.value;
                    answerLine = field.line;
                } else if (n == QStringLiteral("explanation")) {
                    q.explanation = field.value;
                } else if (n == QStringLiteral("picture")) {
                    q.pictureFile = field.value;
                    readPicture(dir, &q, at, problems);
                } else if (n == QStringLiteral("marked")) {
                    q.marked = field.value == QStringLiteral("yes");
                } else {
                    *problems << at + QStringLiteral(": unknown field \"%1\"").arg(n);
                }
            }
            if (q.type != 0) {
                QString problem;
                q.answer = parseAnswerText(answerText, q.type, &problem);
                if (!problem.isEmpty())
                    *problems << where(path, answerLine) + QStringLiteral(": ") + problem;
            } else if (!block.fields.empty() && std::none_of(block.fields.begin(), block.fields.end(),
                                                              [](const Field& f) { return f.name == QStringLiteral("type"); })) {
                *problems << q.origin + QStringLiteral(": the question has no type");
            }
            bank->questions.push_back(q);
        }
    }
    return problems->size() == problemsBefore;
}

QStringList checkBankHeader(const SourceBank& bank)
{
    QStringList problems;
    const QString at = bank.folder + QStringLiteral("/bank.txt: ");
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!bank.table.isEmpty() && !plainName.match(bank.table).hasMatch())
        problems << at + QStringLiteral("table \"%1\" may hold only letters, digits and _").arg(bank.table);
    // The bank tables share test.dat with the chapter list and the side tables.
    if (sql::reservedQuestionTables().contains(bank.table.toLower())
        || bank.table.startsWith(QStringLiteral("sqlite_"), Qt::CaseInsensitive))
        problems << at + QStringLiteral("table \"%1\" is a name test.dat keeps for itself").arg(bank.table);
    return problems;
}

QStringList checkQuestion(const SourceBank& bank, const SourceQuestion& q)
{
    QStringList problems;
    const QString at = q.origin + QStringLiteral(": ");
    if (q.question.trimmed().isEmpty())
        problems << at + QStringLiteral("the question text is missing");
    const int listSize = static_cast<int>(bank.captions.size());
    const int number = bank.papers ? q.paper : q.chapter;
    if (number < 1 || number > listSize)
        problems << at + QStringLiteral("%1 %2 is not in the list of bank.txt (1 to %3)")
                             .arg(bank.papers ? QStringLiteral("paper") : QStringLiteral("chapter"))
                             .arg(number)
                             .arg(listSize);
    const bool choice = q.type == kSingleChoice || q.type == kMultipleChoice || q.type == kOldCaseAnalysis;
    const QString options[5] = {q.A, q.B, q.C, q.D, q.E};
    if (choice) {
        // Two to five options, filled from A without a gap.
        int filled = 0;
        for (int i = 0; i < 5; ++i)
            if (!options[i].trimmed().isEmpty())
                filled = i + 1;
        for (int i = 0; i < std::max(filled, 2); ++i)
            if (options[i].trimmed().isEmpty())
                problems << at + QStringLiteral("option %1 is missing").arg(QChar(u'A' + i));
        for (QChar digit : q.answer) {
            const int index = digit.unicode() - u'1';
            if (index >= 0 && index < 5 && options[index].trimmed().isEmpty())
                problems << at + QStringLiteral("the answer names option %1, which the question does not have").arg(QChar(u'A' + index));
        }
    } else if (q.type == kTrueFalse || q.type == kCaseAnalysis || q.type == kComposite) {
        if (!q.answer.isEmpty() && q.answer != QStringLiteral("1") && q.answer != QStringLiteral("2"))
            problems << at + QStringLiteral("the answer must be A or B");
    }
    if (q.answer.isEmpty())
        problems << at + QStringLiteral("the answer is missing");
    const std::pair<const QString*, const char*> scrambled[] = {{&q.question, "the question text"},
                                                                 {&q.explanation, "the explanation"}};
    for (const auto& [text, name] : scrambled) {
        const QString character = firstUnstorableCharacter(*text);
        if (!character.isEmpty())
            problems << at + QStringLiteral("%1 holds \"%2\" (U+%3), a character outside GBK that test.dat cannot store")
                                 .arg(QLatin1String(name), character)
                                 .arg(character.toUcs4().value(0), 4, 16, QLatin1Char('0'));
    }
    if (!q.pictureFile.isEmpty() && !q.hasPicture)
        problems << at + QStringLiteral("picture \"%1\" is missing").arg(q.pictureFile);
    return problems;
}

QStringList checkBank(const SourceBank& bank)
{
    QStringList problems = checkBankHeader(bank);
    QSet<int> ids;
    for (const SourceQuestion& q : bank.questions) {
        const QString at = q.origin + QStringLiteral(": ");
        if (q.id <= 0)
            problems << at + QStringLiteral("the question has no id");
        else if (ids.contains(q.id))
            problems << at + QStringLiteral("id %1 is used twice").arg(q.id);
        ids.insert(q.id);
        problems << checkQuestion(bank, q);
    }
    return problems;
}

bool parseSettingsFile(const QString& path, AppSettings* settings, QStringList* problems)
{
    const int problemsBefore = static_cast<int>(problems->size());
    std::vector<Block> blocks;
    readBlocks(path, &blocks, problems);
    AppSettings s;
    for (const Block& block : blocks) {
        for (const Field& field : block.fields) {
            const QString at = where(path, field.line) + QStringLiteral(": ");
            const QString& n = field.name;
            bool ok = true;
            auto asInt = [&](int* target) { *target = field.value.toInt(&ok); };
            auto asFloat = [&](float* target) { *target = field.value.toFloat(&ok); };
            auto asColour = [&](quint32* target) { *target = field.value.toUInt(&ok); };
            if (n == QStringLiteral("Tt")) asInt(&s.Tt);
            else if (n == QStringLiteral("Tj")) asInt(&s.Tj);
            else if (n == QStringLiteral("QF")) asFloat(&s.QF);
            else if (n == QStringLiteral("TBcolor")) asColour(&s.TBcolor);
            else if (n == QStringLiteral("DDcolor")) asColour(&s.DDcolor);
            else if (n == QStringLiteral("DCcolor")) asColour(&s.DCcolor);
            else if (n == QStringLiteral("YXcolor")) asColour(&s.YXcolor);
            else if (n == QStringLiteral("TMcolor")) asColour(&s.TMcolor);
            else if (n == QStringLiteral("FMcolor")) asColour(&s.FMcolor);
            else if (n == QStringLiteral("SoftName")) s.SoftName = field.value;
            else if (n == QStringLiteral("MyTel")) s.MyTel = field.value;
            else if (n == QStringLiteral("MyEmail")) s.MyEmail = field.value;
            else if (n == QStringLiteral("MyShop")) s.MyShop = field.value;
            else if (n == QStringLiteral("MyTx")) s.MyTx = field.value;
            else if (n == QStringLiteral("MyQQ")) s.MyQQ = field.value;
            else {
                bool known = false;
                for (int i = 0; i < 5; ++i) {
                    if (n == QLatin1String(kCountFields[i])) { asInt(&s.MN[i]); known = true; }
                    if (n == QLatin1String(kMarkFields[i])) { asFloat(&s.DF[i]); known = true; }
                }
                if (!known)
                    *problems << at + QStringLiteral("unknown field \"%1\"").arg(n);
            }
            if (!ok)
                *problems << at + QStringLiteral("\"%1\" is not a number").arg(field.value);
        }
    }
    *settings = s;
    return problems->size() == problemsBefore;
}

QStringList bankFolders(const QString& dataSourceFolder)
{
    QStringList folders;
    const QDir banks(dataSourceFolder + QStringLiteral("/banks"));
    for (const QString& name : banks.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
        if (QFileInfo::exists(banks.filePath(name) + QStringLiteral("/bank.txt")))
            folders << banks.filePath(name);
    return folders;
}

namespace {
QString formatValue(const QString& value)
{
    // Continuation lines keep multi-line texts readable.
    QString text = value;
    text.replace(QLatin1Char('\n'), QStringLiteral("\n  "));
    return text;
}
}

QString formatQuestionBlock(const SourceQuestion& q, bool papers)
{
    QString out;
    QTextStream s(&out);
    s << "id: " << q.id << '\n';
    if (papers)
        s << "paper: " << q.paper << '\n';
    if (q.chapter != 0 || !papers)
        s << "chapter: " << q.chapter << '\n';
    s << "type: " << typeName(q.type) << '\n';
    s << "question: " << formatValue(q.question) << '\n';
    const QString options[5] = {q.A, q.B, q.C, q.D, q.E};
    for (int i = 0; i < 5; ++i)
        if (!options[i].isEmpty())
            s << QChar(u'A' + i) << ": " << formatValue(options[i]) << '\n';
    s << "answer: " << answerText(q.type, q.answer) << '\n';
    if (!q.explanation.isEmpty())
        s << "explanation: " << formatValue(q.explanation) << '\n';
    if (!q.pictureFile.isEmpty())
        s << "picture: " << q.pictureFile << '\n';
    if (q.marked)
        s << "marked: yes\n";
    return out;
}

QString formatBankHeader(const SourceBank& bank)
{
    QString out;
    QTextStream s(&out);
    s << "table: " << bank.table << '\n' << "key: " << bank.key << '\n' << "subject: " << bank.subject << '\n'
      << "list: " << (bank.papers ? "papers" : "chapters") << '\n';
    for (int i = 0; i < bank.captions.size(); ++i)
        s << (i + 1) << ": " << bank.captions.at(i) << '\n';
    return out;
}
