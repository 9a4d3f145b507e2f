#include "settings/NumberKeyFilter.h"

#include "platform/Platform.h"

#include <QKeyEvent>
#include <QLineEdit>

NumberKeyFilter::NumberKeyFilter(Kind kind, QObject* parent) : QObject(parent), kind_(kind) {}

bool NumberKeyFilter::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Backspace)
        return false;
    const QString typed = key->text();
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return false;
    if (typed.size() == 1 && typed.at(0) >= QLatin1Char('0') && typed.at(0) <= QLatin1Char('9'))
        return false;
    if (kind_ == Kind::Decimal && typed == QLatin1String(".")) {
        const auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && box->text().contains(QLatin1Char('.'))) {
            platform().beep();
            return true;
        }
        return false;
    }
    return true;
}
