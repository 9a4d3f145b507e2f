#pragma once
#include <QString>
#include <vector>

// A list of answer texts indexed from 1, as the answer key and the learner's answers are kept.
// Reading outside the list gives the empty text; writing outside it is ignored.
class AnswerList {
public:
    void redim(int size) { entries_.assign(size > 0 ? static_cast<size_t>(size) : 0, QString()); }
    void clear() { entries_.clear(); }
    int size() const { return static_cast<int>(entries_.size()); }
    QString at(int position) const
    {
        return position >= 1 && position <= size() ? entries_[static_cast<size_t>(position - 1)] : QString();
    }
    void set(int position, const QString& text)
    {
        if (position >= 1 && position <= size())
            entries_[static_cast<size_t>(position - 1)] = text;
    }

private:
    std::vector<QString> entries_;
};
