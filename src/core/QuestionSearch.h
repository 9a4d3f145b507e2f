#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <vector>

// Finding questions of a bank by the words of their text, options or explanation. The texts are
// stored scrambled; the index decodes them into memory once and never writes them anywhere. A
// search is a substring match (Chinese is written without spaces) of every word typed, with case
// and full-width letters, digits and signs folded, so "ＶＡＴ" finds "vat".

struct SearchableQuestion {
    int id = 0;
    int chapter = 0;
    int type = 0;
    QString text;          // plain question text
    QStringList options;   // plain option texts
    QString explanation;   // plain explanation
};

struct SearchHit {
    int id = 0;
    int chapter = 0;
    int type = 0;
    QString firstLine;     // the first line of the question text
};

class QuestionSearchIndex {
public:
    explicit QuestionSearchIndex(const std::vector<SearchableQuestion>& questions);

    // Reads every question of the bank table on a connection of its own (so it may run on any
    // thread) and decodes its texts with the two keys. Null with *error when the file cannot be
    // read, null without error when `cancel` became true.
    static std::shared_ptr<const QuestionSearchIndex> build(const QString& databasePath, const QString& table,
                                                            const QString& questionKey, const QString& explanationKey,
                                                            QString* error = nullptr,
                                                            const std::atomic<bool>* cancel = nullptr);

    // The words of a typed search: split at blanks (full-width ones too), folded; empty when
    // nothing searchable was typed.
    static QStringList searchWords(const QString& typed);

    // The questions holding every word, in id order; none for an empty search.
    std::vector<SearchHit> find(const QString& typed) const;
    int size() const { return static_cast<int>(hits_.size()); }

private:
    QString folded_;                 // every question's folded texts, each entry ended by a separator
    std::vector<int> starts_;        // where each entry starts in folded_
    std::vector<SearchHit> hits_;    // what a hit shows, by entry
};

// The index prepared last for a bank is kept for the rest of the run, so a selector loaded again
// finds it ready. Whatever changes a bank's texts (the editor, an import, deleting questions) calls
// noteBankTextsChanged(), and an index prepared before that is no longer handed out. Screen thread
// only.
quint64 bankTextsGeneration();
void noteBankTextsChanged();
std::shared_ptr<const QuestionSearchIndex> keptSearchIndex(const QString& databasePath, const QString& table);
// Keeps an index prepared from the texts of `generation` (dropped when the texts changed since).
void keepSearchIndex(const QString& databasePath, const QString& table, quint64 generation,
                     std::shared_ptr<const QuestionSearchIndex> index);
