#pragma once
#include <QValidator>

class QLineEdit;

// Keeps a box to the characters of its number, whichever way text comes in: typing, Ctrl+V, the
// context menu or drag and drop. Digits only, or digits with one point. A limit on the length holds
// for what the learner enters; a longer value the program puts in is shown whole, and may still be
// shortened. (A maximum length on the box would cut such a value instead.)
class NumberBoxValidator : public QValidator {
    Q_OBJECT
public:
    enum class Kind { Digits, Decimal };
    // Attaches itself to the box. A limit of 0 sets no length limit.
    NumberBoxValidator(Kind kind, int enteredLengthLimit, QLineEdit* box);

    State validate(QString& input, int& position) const override;

private:
    Kind kind_;
    int limit_;
    QString shown_;   // the text the box showed before this change
};
