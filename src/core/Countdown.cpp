#include "core/Countdown.h"

#include "core/Answers.h"

QString Countdown::remainingText() const { return QStringLiteral("剩余时间 ") + formatHms(left_); }

qint64 Countdown::remainingWholeMinutes() const
{
    const qint64 seconds = left_ < 0 ? 0 : left_;
    qint64 minutes = seconds / 60;
    const qint64 rest = seconds % 60;
    if (rest > 30 || (rest == 30 && minutes % 2 == 1))
        ++minutes;
    return minutes;
}
