#include "core/Answers.h"

#include "core/RunState.h"

QString correctAnswerTagFor(const QString& key)
{
    QString letters;
    for (QChar digit : key)
        if (digit >= QLatin1Char('1') && digit <= QLatin1Char('5'))
            letters += QChar(u'A' + (digit.unicode() - u'1'));
    return QStringLiteral("  【正确答案：") + letters + QStringLiteral("】 ");
}

QString CorrectAnswerTag()
{
    const RunState& state = runState();
    return correctAnswerTagFor(state.AnswerKeyList.at(state.CurrentPosition));
}

QString formatHms(qint64 seconds)
{
    if (seconds < 0)
        seconds = 0;
    const qint64 hours = seconds / 3600;
    const qint64 minutes = (seconds % 3600) / 60;
    const qint64 rest = seconds % 60;
    return QStringLiteral("%1:%2:%3").arg(hours).arg(minutes, 2, 10, QLatin1Char('0')).arg(rest, 2, 10, QLatin1Char('0'));
}
