#include "platform/NumberBoxValidator.h"

#include <QLineEdit>

NumberBoxValidator::NumberBoxValidator(Kind kind, int enteredLengthLimit, QLineEdit* box)
    : QValidator(box), kind_(kind), limit_(enteredLengthLimit), shown_(box->text())
{
    box->setValidator(this);
    connect(box, &QLineEdit::textChanged, this, [this](const QString& text) { shown_ = text; });
}

QValidator::State NumberBoxValidator::validate(QString& input, int& position) const
{
    Q_UNUSED(position);
    bool point = false;
    for (const QChar c : input) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            continue;
        if (kind_ == Kind::Decimal && c == QLatin1Char('.') && !point) {
            point = true;
            continue;
        }
        return Invalid;
    }
    if (limit_ > 0 && input.size() > limit_ && input.size() >= shown_.size())
        return Invalid;
    return Acceptable;
}
