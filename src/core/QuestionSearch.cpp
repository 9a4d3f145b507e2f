#include "core/QuestionSearch.h"

#include "store/Codec.h"
#include "store/Database.h"
#include "store/StudyTables.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <numeric>

namespace {
// Between two entries; typed text never holds it, so no word matches across two questions.
constexpr QChar kSeparator = QChar(0x0001);

// Full-width letters, digits and signs (U+FF01..U+FF5E) and the full-width blank become their
// ASCII forms, then case is folded: what a Chinese keyboard types in either width finds the other.
QString fold(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded) {
        const char16_t u = c.unicode();
        if (u >= 0xFF01 && u <= 0xFF5E)
            c = QChar(static_cast<char16_t>(u - 0xFEE0));
        else if (u == 0x3000)
            c = QLatin1Char(' ');
        else if (u == kSeparator.unicode())
            c = QLatin1Char(' ');
    }
    return folded.toCaseFolded();
}

struct KeptIndex {
    QString databasePath;
    QString table;
    quint64 generation = 0;
    std::shared_ptr<const QuestionSearchIndex> index;
};

quint64 textsGeneration = 0;
KeptIndex& kept()
{
    static KeptIndex index;
    return index;
}

QString firstLineOf(const QString& text)
{
    const QString trimmed = text.trimmed();
    const qsizetype end = trimmed.indexOf(QLatin1Char('\n'));
    return (end < 0 ? trimmed : trimmed.left(end)).trimmed();
}
}

QuestionSearchIndex::QuestionSearchIndex(const std::vector<SearchableQuestion>& questions)
{
    std::vector<const SearchableQuestion*> ordered;
    ordered.reserve(questions.size());
    for (const SearchableQuestion& question : questions)
        ordered.push_back(&question);
    std::stable_sort(ordered.begin(), ordered.end(), [](auto* a, auto* b) { return a->id < b->id; });

    starts_.reserve(ordered.size());
    hits_.reserve(ordered.size());
    for (const SearchableQuestion* question : ordered) {
        starts_.push_back(static_cast<int>(folded_.size()));
        // Each part on its own line, so that a word never runs from one part into the next.
        folded_ += fold(question->text);
        for (const QString& option : question->options)
            folded_ += QLatin1Char('\n') + fold(option);
        folded_ += QLatin1Char('\n') + fold(question->explanation);
        folded_ += kSeparator;
        hits_.push_back({question->id, question->chapter, question->type, firstLineOf(question->text)});
    }
    folded_.squeeze();
}

QStringList QuestionSearchIndex::searchWords(const QString& typed)
{
    QStringList words;
    for (const QString& word : fold(typed).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
        if (!words.contains(word))
            words << word;
    return words;
}

std::vector<SearchHit> QuestionSearchIndex::find(const QString& typed) const
{
    std::vector<SearchHit> found;
    QStringList words = searchWords(typed);
    if (words.isEmpty() || starts_.empty())
        return found;
    // The longest word is the rarest, as a rule: it picks the candidates, the others check them.
    std::stable_sort(words.begin(), words.end(), [](const QString& a, const QString& b) { return a.size() > b.size(); });
    const QStringView all(folded_);
    qsizetype from = 0;
    while (true) {
        const qsizetype at = all.indexOf(words.first(), from);
        if (at < 0)
            break;
        const auto entry = static_cast<size_t>(std::upper_bound(starts_.begin(), starts_.end(), static_cast<int>(at)) - starts_.begin() - 1);
        const qsizetype begin = starts_[entry];
        const qsizetype end = entry + 1 < starts_.size() ? starts_[entry + 1] : folded_.size();
        const QStringView text = all.sliced(begin, end - begin);
        const bool allWords = std::all_of(words.begin() + 1, words.end(), [&](const QString& word) { return text.contains(word); });
        if (allWords)
            found.push_back(hits_[entry]);
        from = end;
    }
    return found;
}

std::shared_ptr<const QuestionSearchIndex> QuestionSearchIndex::build(const QString& databasePath, const QString& table,
                                                                      const QString& questionKey,
                                                                      const QString& explanationKey, QString* error,
                                                                      const std::atomic<bool>* cancel)
{
    QSqlDatabase db = openDatabaseFile(databasePath, error);
    if (!db.isValid())
        return nullptr;
    std::vector<SearchableQuestion> questions;
    bool readOk = true;
    bool cancelled = false;
    {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(sql::searchableQuestions(table))) {
            readOk = false;
            if (error)
                *error = query.lastError().text();
        }
        while (readOk && query.next()) {
            if (cancel && cancel->load()) {
                cancelled = true;
                break;
            }
            SearchableQuestion question;
            question.id = query.value(0).toInt();
            question.chapter = query.value(1).toInt();
            question.type = query.value(2).toInt();
            question.text = DecodeStoredText(query.value(3).toString(), questionKey, kQuestionDivisor);
            for (int column = 4; column <= 8; ++column) {
                const QString option = query.value(column).toString();
                if (!option.isEmpty())
                    question.options << option;
            }
            question.explanation = DecodeStoredText(query.value(9).toString(), explanationKey, kQuestionDivisor);
            questions.push_back(std::move(question));
        }
    }
    closeDatabase(db);
    if (!readOk || cancelled)
        return nullptr;
    return std::make_shared<const QuestionSearchIndex>(questions);
}

quint64 bankTextsGeneration() { return textsGeneration; }

void noteBankTextsChanged()
{
    ++textsGeneration;
    kept() = KeptIndex();
}

std::shared_ptr<const QuestionSearchIndex> keptSearchIndex(const QString& databasePath, const QString& table)
{
    const KeptIndex& index = kept();
    if (index.index && index.generation == textsGeneration && index.databasePath == databasePath && index.table == table)
        return index.index;
    return nullptr;
}

void keepSearchIndex(const QString& databasePath, const QString& table, quint64 generation,
                     std::shared_ptr<const QuestionSearchIndex> index)
{
    if (generation == textsGeneration && index)
        kept() = KeptIndex{databasePath, table, generation, std::move(index)};
}
